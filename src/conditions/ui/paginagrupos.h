#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Grupos": up to 50 groups of matches. MSFlexGrid4 picks the matches of the group shown,
// MSFlexGrid5 its chosen count ranges of "1", "X", "2" and V (yellow possible, magenta chosen).
class PaginaGrupos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaGrupos(PestanasCondiciones &pestanas);

    QLabel *Label30 = nullptr;
    Grid *MSFlexGrid4 = nullptr;
    Grid *MSFlexGrid5 = nullptr;
    QComboBox *Combo6 = nullptr;
    std::array<QPushButton *, 2> Command6{};
    std::array<QPushButton *, 4> Command7{};
    QPushButton *Command8 = nullptr;
    QPushButton *Command28 = nullptr;

    void disponer();
    // Group NGrup drawn in full from the state and the base; box 5 shows its flag.
    void mostrar() override;
    // The tolerance list shows TolGrupos.
    void mostrarTolerancia();

    void MSFlexGrid4_Click(int fila);
    void Command6_Click(int i);
    void Command7_Click(int i);
    void MSFlexGrid5_MouseDown(int fila, int columna);
    void Command8_Click();
    void Combo6_Click();
    void ReiniciarGrupo(int g);

private:
    // Adds match `fila` to the group shown or takes it out: the group is composed again and
    // left inactive.
    void Flex4(int fila);
    void DibujarFlex5();
    void mostrarActivacion();
};
