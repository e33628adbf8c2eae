#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QPushButton;

// "Interrupciones": the range MinInt..MaxInt of sign changes, marked in the grid (row r + 1 for r
// changes). The marks are always one stretch, or none for 0..13.
class PaginaInterrupciones : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaInterrupciones(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<Grid> rejillaInterrupciones{"MSFlexGrid3"};
        static constexpr ControlName<QPushButton> botonReiniciarInterrupciones{"Command23"};
    };

    void disponer();
    void mostrar() override;
    // MinInt 0, MaxInt 13, no mark; the box and the count stay.
    void InterAcero();
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarInterrupciones();

private:
    // Toggles a value cell; only the ends of the range move.
    void pulsarCasilla(int fila, int columna);

    Grid *rejillaInterrupciones = nullptr;
    QPushButton *botonReiniciarInterrupciones = nullptr;

    std::array<bool, 14> m_marcas{};
};
