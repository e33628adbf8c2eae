#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

// How the season windows' text boxes see a key press.
enum class ClaseTecla
{
    Enter,     // Return or Enter
    Borrar,    // Backspace or Delete
    Caracter,  // a key that types (or pastes, as Ctrl+V does) text
    Navegacion // Tab, arrows, modifiers: never filtered
};

ClaseTecla claseTecla(const QKeyEvent *event);

// The typed character of a Caracter key.
QChar caracterTecla(const QKeyEvent *event);

// A box that shows no context menu and takes no drops: where the right button is the window's
// own; what else arrives meets the box's rule (BoxRule).
void sinMenuContextual(QLineEdit *box);

// A date box shows "Fecha" in grey while empty of a date; the text itself is the placeholder.
inline const QString MarcadorFecha = QStringLiteral("Fecha");
void mostrarMarcadorFecha(QLineEdit *box);
// The box as it takes the focus: the placeholder goes, the text colour comes back.
void quitarMarcadorFecha(QLineEdit *box);
// Empty, in the ordinary text colour.
void vaciarFecha(QLineEdit *box);

// What a key does in a date box: digits, "/" and the erasing keys are typing; other characters
// are refused with the date-format message.
enum class TeclaFecha
{
    Enter,
    Aceptada,
    Rechazada,
    Libre
};
TeclaFecha teclaFecha(const QKeyEvent *event);
inline const QString AvisoFormatoFecha =
    QStringLiteral("Tiene que introducir la fecha en formato 'dd/mm/aa'.");
