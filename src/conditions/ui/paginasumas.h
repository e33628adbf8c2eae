#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>
#include <optional>

class Grid;
class QLineEdit;
class QPushButton;

// "Sumas": the percentages of each match's signs (MSFlexGrid8, held in PorcSignosRejilla), the
// least and most sum a column can reach (Label32(4), Label32(7)) and the limits typed in
// Text3(0) and Text3(1).
class PaginaSumas : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaSumas(PestanasCondiciones &pestanas);

    Grid *MSFlexGrid8 = nullptr;
    std::array<QLabel *, 8> Label32{};
    std::array<QLineEdit *, 2> Text3{};
    std::array<QLineEdit *, 3> Text2{};
    QPushButton *Command32 = nullptr;
    QPushButton *Command34 = nullptr; // "% &Automático"

    // Start-up: 50/30/20 in every match.
    void disponer();
    // The grid from the state, then ConSumas.
    void mostrar() override;
    // The limits in force shown in the limit boxes (a document opened with a least sum above 0).
    void mostrarLimites();
    // The possible sums shown; with a cell empty there are none: the box goes off and the
    // limit boxes are emptied and locked.
    void ConSumas();
    // Balances the match of the current row after its current cell changed.
    void SumaCien();
    void MSFlexGrid8_KeyPress(QChar tecla);
    void MSFlexGrid8_KeyDown(int tecla);
    void Text3_Change(int i);
    void ReiniciarSumas();
    // The percentages of every match estimated from the season's clubs and recent results.
    void Command34_Click();

    // The click handling of a ticked box: the limits typed, refused with the message unless
    // valid; valid ones take the limits and the grid's percentages into force.
    bool validarYPonerEnVigor();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::optional<int> limite(int i) const;
    void pintarFila(int partido);
    void ponerEnVigor();
};
