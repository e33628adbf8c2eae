/*
 * Classifies key presses for the numeric boxes: only character keys outside '0' to '9' count as
 * non-numeric, and Enter is tested separately.
 */
#include "teclasajuste.h"

#include "season/ui/teclas.h"

#include <QKeyEvent>

bool teclaNoNumerica(const QKeyEvent *event)
{
    if (claseTecla(event) != ClaseTecla::Caracter)
        return false;
    const QChar c = caracterTecla(event);
    return !(c >= u'0' && c <= u'9');
}

bool esTeclaEnter(const QKeyEvent *event)
{
    return claseTecla(event) == ClaseTecla::Enter;
}
