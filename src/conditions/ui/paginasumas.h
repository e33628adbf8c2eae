#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>
#include <optional>

class Grid;
class QLineEdit;
class QPushButton;

// "Sumas": the percentages of each match's signs (held in PorcSignosRejilla), the least and most
// sum a column can reach (etiquetasSumas[4], etiquetasSumas[7]) and the least and most sum typed
// in textosLimiteSuma[0] and [1].
class PaginaSumas : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaSumas(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<Grid> rejillaPorcentajes{"MSFlexGrid8"};
        static constexpr ControlName<QLineEdit> cabecerasPorcentajes{"Text2"}; // Text2_0 .. Text2_2
        static constexpr ControlName<QLabel> etiquetasSumas{"Label32"};    // Label32_0 .. Label32_7
        static constexpr ControlName<QLineEdit> textosLimiteSuma{"Text3"}; // Text3_0 .. Text3_1
        static constexpr ControlName<QPushButton> botonReiniciarSumas{"Command32"};
        static constexpr ControlName<QPushButton> botonPorcentajesAutomaticos{"Command34"};
    };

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
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarSumas();

    // The click handling of a ticked box: the limits typed, refused with the message unless
    // valid; valid ones take the limits and the grid's percentages into force.
    // PestanasCondiciones calls it when box 7 is ticked.
    bool validarYPonerEnVigor();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A digit typed in a percentage cell.
    void teclearEnRejilla(QChar tecla);
    // Delete empties the current percentage cell, Backspace takes its last digit.
    void borrarEnRejilla(int tecla);
    // A limit box edited: valid limits take force and tick the box, others untick it.
    void limiteSumaCambiado();
    // The percentages of every match estimated from the season's clubs and recent results.
    void calcularPorcentajesAutomaticos();
    std::optional<int> limite(int i) const;
    void pintarFila(int partido);
    void ponerEnVigor();

    Grid *rejillaPorcentajes = nullptr;
    std::array<QLabel *, 8> etiquetasSumas{};
    std::array<QLineEdit *, 2> textosLimiteSuma{};
    std::array<QLineEdit *, 3> cabecerasPorcentajes{};
    QPushButton *botonReiniciarSumas = nullptr;
    QPushButton *botonPorcentajesAutomaticos = nullptr;
};
