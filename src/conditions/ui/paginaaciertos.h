#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Aciertos": up to 50 groups of hits. One grid names signs the base allows for the group shown,
// the other its chosen hits and misses, always complementary.
class PaginaAciertos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaAciertos(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QLabel> etiquetaGrupoAciertos{"Label31"};
        static constexpr ControlName<Grid> rejillaSignosAciertos{"MSFlexGrid6"};
        static constexpr ControlName<Grid> rejillaAciertosFallos{"MSFlexGrid7"};
        // Command9_0 .. Command9_3
        static constexpr ControlName<QPushButton> botonesGrupoAciertos{"Command9"};
        static constexpr ControlName<QPushButton> botonDesactivarAciertos{"Command10"};
        static constexpr ControlName<QComboBox> listaToleranciaAciertos{"Combo7"};
        static constexpr ControlName<QPushButton> botonReiniciarGrupoAciertos{"Command30"};
    };

    void disponer();
    // Group NAGrup drawn in full from the state; box 6 shows its flag.
    void mostrar() override;
    void mostrarTolerancia();
    // A tolerance list that shows nothing shows 0, and TolAciertos becomes 0.
    void toleranciaACero();

    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarGrupoAciertos(int a);

private:
    void pulsarSigno(int fila, int columna);
    void navegarGruposAciertos(int i);
    void pulsarAciertosFallos(int fila, int columna);
    void desactivarAciertos();
    void elegirToleranciaAciertos();
    void pintarRangos();
    void mostrarActivacion();

    QLabel *etiquetaGrupoAciertos = nullptr;
    Grid *rejillaSignosAciertos = nullptr;
    Grid *rejillaAciertosFallos = nullptr;
    QComboBox *listaToleranciaAciertos = nullptr;
    std::array<QPushButton *, 4> botonesGrupoAciertos{};
    QPushButton *botonDesactivarAciertos = nullptr;
    QPushButton *botonReiniciarGrupoAciertos = nullptr;
};
