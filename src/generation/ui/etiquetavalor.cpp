/*
 * Builds an empty value box from a rectangle that rectTwips converts; `padre` owns the label, so
 * callers need not delete it.
 */
#include "etiquetavalor.h"

#include "platform/ui/twips.h"

#include <QLabel>

QLabel *etiquetaValor(QWidget *padre, const QString &nombre, const QRect &twips)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}
