#pragma once

#include "conditions/ui/paginacondicion.h"

class Grid;
class QPushButton;

// "Generales": the chosen least and most V, "X" and "2" marked in the counts grid: row n + 1
// stands for the count n (0..14), column 1 V, 2 "X", 3 "2". A silver cell is impossible for the
// base, a white one possible, a green one chosen; the green cells of a column always form one
// stretch.
class PaginaGenerales : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaGenerales(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<Grid> rejillaGenerales{"MSFlexGrid2"};
        static constexpr ControlName<QPushButton> botonReiniciarGenerales{"Command17"};
    };

    void disponer();
    void mostrar() override;
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarGenerales();

    // Repaints the value cells from the possible counts MinV..Max2: a count outside its column's
    // range turns silver, a possible cell that is not green turns white, a green one inside
    // stays. True when a green cell fell outside its range (a chosen count was lost).
    bool pintarPosibles();
    // The chosen general counts from the green cells: a column without green cells takes its
    // possible limits, any other the first and last green count, with the cells between painted
    // green. "Activar" ends ticked when any column has a green cell.
    void recalcular();

private:
    // A click on the cell (fila, columna): a white cell turns green and a green one white,
    // then the chosen limits follow the green cells.
    void pulsarCasilla(int fila, int columna);

    Grid *rejillaGenerales = nullptr;
    QPushButton *botonReiniciarGenerales = nullptr;
};
