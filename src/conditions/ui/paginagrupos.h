#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Grupos": up to 50 groups of matches. One grid picks the matches of the group shown, the other
// its chosen count ranges of "1", "X", "2" and V (yellow possible, magenta chosen).
class PaginaGrupos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaGrupos(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QLabel> etiquetaGrupo{"Label30"};
        static constexpr ControlName<Grid> rejillaPartidosGrupo{"MSFlexGrid4"};
        static constexpr ControlName<Grid> rejillaRangosGrupo{"MSFlexGrid5"};
        // Command7_0 .. Command7_3
        static constexpr ControlName<QPushButton> botonesGrupo{"Command7"};
        // Command6_0 .. Command6_1
        static constexpr ControlName<QPushButton> botonesMarcarTodos{"Command6"};
        static constexpr ControlName<QPushButton> botonDesactivarGrupos{"Command8"};
        static constexpr ControlName<QComboBox> listaToleranciaGrupos{"Combo6"};
        static constexpr ControlName<QPushButton> botonReiniciarGrupo{"Command28"};
    };

    void disponer();
    // Group NGrup drawn in full from the state and the base; box 5 shows its flag.
    void mostrar() override;
    // The tolerance list shows TolGrupos.
    void mostrarTolerancia();
    // A tolerance list that shows nothing shows 0, and TolGrupos becomes 0.
    void toleranciaACero();

    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarGrupo(int g);

private:
    void pulsarPartido(int fila);
    void marcarTodos(int i);
    void navegarGrupos(int i);
    void pulsarRangoGrupo(int fila, int columna);
    void desactivarGrupos();
    void elegirToleranciaGrupos();
    // Adds match `fila` to the group shown or takes it out: the group is composed again and
    // left inactive.
    void alternarPartido(int fila);
    void pintarRangos();
    void mostrarActivacion();

    QLabel *etiquetaGrupo = nullptr;
    Grid *rejillaPartidosGrupo = nullptr;
    Grid *rejillaRangosGrupo = nullptr;
    QComboBox *listaToleranciaGrupos = nullptr;
    std::array<QPushButton *, 2> botonesMarcarTodos{};
    std::array<QPushButton *, 4> botonesGrupo{};
    QPushButton *botonDesactivarGrupos = nullptr;
    QPushButton *botonReiniciarGrupo = nullptr;
};
