#pragma once

#include "platform/ui/controlname.h"

#include <QRect>
#include <array>
#include <functional>
#include <optional>

class Grid;
class PasosPrincipal;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the quick-combination windows share.

// The table of reduced systems into grid (Form57 and Form20): header rows, 73 rows, bold marks.
// Column 0 holds the check boxes of Form20; Form57 hides it.
void LlenarTablaReducciones(Grid &grid, bool conCasillas);

// A wizard panel: captionless, 6510 x 7215 twips, kept above its owner (the main window) without
// taking the focus.
void PrepararAsistente(QWidget &ventana);

// The heading of the basic and percentages wizards: bold, underlined, 14 points, blue, centered.
void ResaltarTitulo(QLabel &titulo);

// The lasting names of the buttons of the basic and percentages wizards, which both declare among
// their controls.
struct BotonesAsistente
{
    static constexpr ControlName<QPushButton> botonGenerar{"Command1"};
    static constexpr ControlName<QPushButton> botonEstadisticas{"Command4"};
    static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
    static constexpr ControlName<QPushButton> botonSalir{"Command3"};
};

// The buttons of the basic and percentages wizards, given as "&Generar", "&Estadísticas",
// "Ay&uda", "&Salir", the i-th at posicion(i). Estadísticas
// (waiting for the statistics or not, as esperar) and Salir do nothing while corriendo; Generar is
// left to the window.
void CrearBotonesAsistente(QWidget &ventana, const std::array<QPushButton **, 4> &botones,
                           const std::function<QRect(int)> &posicion, PasosPrincipal &principal,
                           const bool &corriendo, bool esperar, int ayuda);

// The end of a run that made the combination: the waiting label goes, the user is told, the
// wizard closes.
void TerminarAsistente(QWidget &ventana, QLabel &espera, bool &corriendo);

// The price of n bets in the Spanish currency format ("4,50 €").
QString TextoPrecio(double euros);

// What the columns box holds when it can't be read as a number of columns.
inline const QString AvisoColumnas =
    QStringLiteral("El número de columnas tiene que ser un número: \"%1\" no lo es.");

// The columns box of the wizards takes the columns that pay for an amount, or is emptied.
using ColumnasDeCaja = std::function<void(std::optional<qint64>)>;

// The price box of the basic and percentages wizards. The keys go in as typed; every edit
// reads the whole text as every price box reads it and hands `columnas` the bets it pays for at
// the price of one bet, when it pays for any. Leaving the box checks it (RevisarCajaImporte).
void PrepararCajaImporte(QLineEdit &caja, const ColumnasDeCaja &columnas);

// The amount of the price box checked (RevisarImporte): an amount that pays for bets shows as
// the price of the columns it pays for, in the currency format, and a refused one empties the
// box and the columns. When the player has to be told (no amount, less than a bet, not whole
// bets, more columns than exist) the message shows after that. False when the player was told
// something.
bool RevisarCajaImporte(QLineEdit &caja, const ColumnasDeCaja &columnas);

// A columns box holding more columns than exist is told so (once for a run of keys pressed on)
// and holds all of them; true then.
bool LimitarColumnas(QLineEdit &caja);
