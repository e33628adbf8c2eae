#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Aciertos": up to 50 groups of hits. MSFlexGrid6 names signs the base allows for the group
// shown, MSFlexGrid7 its chosen hits and misses, always complementary.
class PaginaAciertos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaAciertos(PestanasCondiciones &pestanas);

    QLabel *Label31 = nullptr;
    Grid *MSFlexGrid6 = nullptr;
    Grid *MSFlexGrid7 = nullptr;
    QComboBox *Combo7 = nullptr;
    std::array<QPushButton *, 4> Command9{};
    QPushButton *Command10 = nullptr;
    QPushButton *Command30 = nullptr;

    void disponer();
    // Group NAGrup drawn in full from the state; box 6 shows its flag.
    void mostrar() override;
    void mostrarTolerancia();

    void MSFlexGrid6_Click(int fila, int columna);
    void Command9_Click(int i);
    void MSFlexGrid7_MouseDown(int fila, int columna);
    void Command10_Click();
    void Combo7_Click();
    void ReiniciarGrupoAciertos(int a);

private:
    void DibujarFlex7();
    void mostrarActivacion();
};
