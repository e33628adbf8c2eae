/*
 * Tests a key event for Enter through the season's key classifier.
 */
#include "syndicates/ui/teclaspena.h"

#include "season/ui/teclas.h"

#include <QKeyEvent>

bool esEnter(const QKeyEvent *event)
{
    return claseTecla(event) == ClaseTecla::Enter;
}
