#pragma once

#include "conditions/estadocondiciones.h"

#include <QTabWidget>
#include <array>

class BusyState;
class EstadoPrincipal;
class Grid;
class PaginaCondicion;
class PaginaGenerales;
class PaginaSeguidos;
class PaginaInterrupciones;
class PaginaParejas;
class PaginaTrios;
class PaginaSumas;
class PaginaRepeticiones;
class PaginaIntConsecutivas;
class PaginaGrupos;
class PaginaAciertos;
class PaginaComparaciones;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// SSTab2, the conditions tab set: tab i is the page of condition kind i, with its activation
// box Check1(i). The members below point into the pages.
class PestanasCondiciones : public QTabWidget
{
    Q_OBJECT
public:
    // `ocupado` is the main window's busy state: the guarded handlers of the pages hold it.
    PestanasCondiciones(EstadoPrincipal &principal, BusyState &ocupado, QWidget *parent = nullptr);

    EstadoPrincipal &principal() { return m_principal; }
    BusyState &ocupado() { return m_ocupado; }

    std::array<PaginaCondicion *, NumTiposCondicion> paginas{};
    PaginaGenerales *paginaGenerales = nullptr;
    PaginaSeguidos *paginaSeguidos = nullptr;
    PaginaInterrupciones *paginaInterrupciones = nullptr;
    PaginaParejas *paginaParejas = nullptr;
    PaginaTrios *paginaTrios = nullptr;
    PaginaSumas *paginaSumas = nullptr;
    PaginaRepeticiones *paginaRepeticiones = nullptr;
    PaginaIntConsecutivas *paginaIntConsecutivas = nullptr;
    PaginaGrupos *paginaGrupos = nullptr;
    PaginaAciertos *paginaAciertos = nullptr;
    PaginaComparaciones *paginaComparaciones = nullptr;

    // A click on Check1(i) by the user: the state takes the box's value, then, unless the
    // window is busy, the click handling runs.
    void Check1_Pulsada(int i, bool marcada);
    // A box ticked or unticked by code: when its value really changes, the state takes it and,
    // unless the window is busy, the click handling runs.
    void ponerActivacion(int i, bool activa);
    // The click handling of box i once the state holds its value: the combination is changed
    // and "Boletos" off, boxes 5 and 6 activate the group shown, a ticked box 7 validates the
    // sum limits and takes them into force (or unticks itself with a message), then the count.
    void Check1_Click(int i);
    // NCond := the count of active conditions.
    void NumeroDeCondiciones();

    std::array<QCheckBox *, NumTiposCondicion> Check1{};
    Grid *MSFlexGrid2 = nullptr;  // general counts
    Grid *MSFlexGrid3 = nullptr;  // interruptions
    Grid *MSFlexGrid4 = nullptr;  // signs of the group of matches shown
    Grid *MSFlexGrid5 = nullptr;  // count ranges of that group
    Grid *MSFlexGrid6 = nullptr;  // signs of the group of hits shown
    Grid *MSFlexGrid7 = nullptr;  // limits of that group
    Grid *MSFlexGrid8 = nullptr;  // sums: percentages per match
    Grid *MSFlexGrid11 = nullptr; // comparisons: matches of columns A to D
    std::array<QComboBox *, 8> Combo3{};
    std::array<QComboBox *, 18> Combo4{};
    std::array<QComboBox *, 54> Combo5{};
    QComboBox *Combo6 = nullptr;
    QComboBox *Combo7 = nullptr;
    std::array<QComboBox *, NumFilasComparacion> Combo8{}, Combo9{}, Combo10{}, Combo11{},
        Combo12{};
    std::array<QCheckBox *, NumFilasComparacion> Check2{};
    std::array<QComboBox *, 8> Combo13{};
    std::array<QComboBox *, 2> Combo14{};
    std::array<QLineEdit *, 2> Text3{};
    std::array<QLineEdit *, 3> Text2{};
    std::array<QLabel *, 8> Label32{};
    QLabel *Label30 = nullptr;
    QLabel *Label31 = nullptr;
    QPushButton *Command17 = nullptr, *Command20 = nullptr, *Command23 = nullptr,
                *Command14 = nullptr, *Command26 = nullptr, *Command28 = nullptr,
                *Command30 = nullptr, *Command32 = nullptr, *Command47 = nullptr,
                *Command50 = nullptr, *Command54 = nullptr;

    // The start-up layout of the grids and the tolerance lists.
    void disponer();

    // Lowest and highest sum of percentages any column can reach.
    void ConSumas();
    // Every page painted again from the condition state.
    void mostrar();
    // Shows a group of matches (1 next, -1 previous, else that group) or of hits.
    void MoverGrup(int inc);
    void MoverAGrup(int inc);
    // Shows group n itself, whatever its number (MoverGrup takes 1 and -1 as moves).
    void MostrarGrupo(int n);
    void MostrarAGrupo(int n);

    // The "&Reiniciar" buttons.
    void ReiniciarGenerales();
    void ReiniciarSeguidos();
    void ReiniciarInterrupciones();
    void ReiniciarParejas();
    void ReiniciarTrios();
    void ReiniciarSumas();
    void ReiniciarComparaciones();
    void ReiniciarRepeticiones();
    void ReiniciarIntConsecutivas();
    void ReiniciarGrupo(int grupo);
    void ReiniciarGrupoAciertos(int grupo);

private:
    EstadoPrincipal &m_principal;
    BusyState &m_ocupado;
    EstadoCondiciones &m_estado;
};
