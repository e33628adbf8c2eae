#pragma once

#include "platform/ui/twips.h"

#include <QFocusEvent>
#include <QWidget>

// Places a control from the classic layout, given in twips.
inline void colocar(QWidget *w, int x, int y, int ancho, int alto)
{
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(ancho), twipsToPixels(alto));
}

// Focus moves that come from a message box or a pop-up opening are not the user leaving a box.
inline bool esFocoDelUsuario(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}
