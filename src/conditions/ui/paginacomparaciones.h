#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "Comparaciones": the match lists A to D in a grid and eight rows comparing the count of a sign
// in one list with the count of a sign in another. The rows lie on a panel that the scroll bar
// moves inside its window.
class PaginaComparaciones : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaComparaciones(ContenedorPaginas &pestanas);

    using Filas = std::array<QComboBox *, NumFilasComparacion>;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<Grid> rejillaColumnas{"MSFlexGrid11"};
        static constexpr ControlName<QLineEdit> cabecerasColumnas{"Text4"}; // Text4_0 .. Text4_3
        static constexpr ControlName<QWidget> ventanaFilas{"Picture5"};
        static constexpr ControlName<QWidget> panelFilas{"Picture6"};
        // Check2_0 .. Check2_7
        static constexpr ControlName<QCheckBox> casillasComparacion{"Check2"};
        static constexpr ControlName<QComboBox> listasSigno1{"Combo8"};    // Combo8_0 .. Combo8_7
        static constexpr ControlName<QComboBox> listasColumna1{"Combo9"};  // Combo9_0 .. Combo9_7
        static constexpr ControlName<QComboBox> listasOperador{"Combo10"}; // Combo10_0 .. Combo10_7
        static constexpr ControlName<QComboBox> listasSigno2{"Combo11"};   // Combo11_0 .. Combo11_7
        static constexpr ControlName<QComboBox> listasColumna2{"Combo12"}; // Combo12_0 .. Combo12_7
        static constexpr ControlName<QScrollBar> barraFilas{"VScroll1"};
        static constexpr ControlName<QPushButton> botonReiniciarComparaciones{"Command47"};
    };

    void disponer();
    // The lists, the rows' choices and boxes and box 8 from the state.
    void mostrar() override;
    // An opened document: every row is checked again by the row handlers, as if its choices
    // had just been made, and the count follows.
    void revisarFilas();
    // The base of match `partido` (0..13) changed: a list holding it shows its new signs and
    // every row goes off. True when some list holds it.
    bool cambioDeBase(int partido);

    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarComparaciones();
    // The rows back at the top of their window.
    void subirFilas();

private:
    void pulsarCasilla(int fila, int columna);
    // A choice in one of the five lists of row i.
    void elegirEnFila(int i);
    void marcarFila(int i, bool marcada);
    void mostrarListas();
    std::array<int, 5> codigos(int i) const;

    Grid *rejillaColumnas = nullptr;
    std::array<QLineEdit *, 4> cabecerasColumnas{};
    QWidget *ventanaFilas = nullptr;
    QWidget *panelFilas = nullptr;
    QScrollBar *barraFilas = nullptr;
    std::array<QCheckBox *, NumFilasComparacion> casillasComparacion{};
    Filas listasSigno1{}, listasColumna1{}, listasOperador{}, listasSigno2{}, listasColumna2{};
    QPushButton *botonReiniciarComparaciones = nullptr;
};
