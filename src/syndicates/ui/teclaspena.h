#pragma once

class QKeyEvent;

// What the syndicate windows' boxes let the user type.
enum class ReglaTecla
{
    Libre,
    Letras,        // A to Z and a to z
    Digitos,       // 0 to 9
    SinPuntoNiComa // anything but "." and ","
};

// Whether a key press typed into the box is swallowed by the rule (Backspace and keys that only
// move always pass). Enter is left to the caller.
bool teclaRechazada(const QKeyEvent *event, ReglaTecla regla);

bool esEnter(const QKeyEvent *event);
