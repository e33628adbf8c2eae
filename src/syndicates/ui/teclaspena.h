#pragma once

class QKeyEvent;
class QLineEdit;

// What the syndicate windows' boxes let the user type.
enum class ReglaTecla
{
    Libre,
    Letras,         // A to Z and a to z
    Digitos,        // 0 to 9
    SinPuntoNiComa, // anything but "." and ","
    Importe         // digits and ","; a "." typed becomes ","
};

// Whether a key press typed into the box is swallowed by the rule (Backspace and keys that only
// move always pass; the importe rule types its "," itself). Enter is left to the caller.
bool teclaRechazada(QLineEdit *box, const QKeyEvent *event, ReglaTecla regla);

bool esEnter(const QKeyEvent *event);
