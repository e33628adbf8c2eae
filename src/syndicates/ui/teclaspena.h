#pragma once

#include "platform/ui/boxrule.h"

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

// The rule on the value of a box whose keys follow `regla`: what arrives by any other road meets
// the same rule.
BoxKind tipoCaja(ReglaTecla regla);
