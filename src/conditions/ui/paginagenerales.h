#pragma once

#include "conditions/ui/paginacondicion.h"

class Grid;
class QPushButton;

// "Generales": the chosen least and most V, "X" and "2" marked in the counts grid.
class PaginaGenerales : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaGenerales(PestanasCondiciones &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<Grid> rejillaGenerales{"MSFlexGrid2"};
        static constexpr ControlName<QPushButton> botonReiniciarGenerales{"Command17"};
    };

    Grid *rejillaGenerales = nullptr;
    QPushButton *botonReiniciarGenerales = nullptr;

    void disponer();
    void mostrar() override;
    // A click on the cell (fila, columna): a white cell turns green and a green one white,
    // then the chosen limits follow the green cells.
    void pulsarCasilla(int fila, int columna);
    void ReiniciarGenerales();
};
