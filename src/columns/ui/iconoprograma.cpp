/*
 * Gives the application's window icon as an image for printing.
 */
#include "iconoprograma.h"

#include <QApplication>
#include <QIcon>

QImage iconoPrograma()
{
    const QIcon icono = QApplication::windowIcon();
    if (icono.isNull())
        return {};
    return icono.pixmap(32, 32).toImage();
}
