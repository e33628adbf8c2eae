/*
 * Measures window parts in the current style, so it needs a running QApplication.
 */
#include "platform/ui/metrics.h"

#include "platform/ui/twips.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>

int menuBarHeightPixels()
{
    // A temporary bar with one menu gives the height of a filled bar.
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&Archivo"));
    return bar.sizeHint().height();
}

int verticalScrollBarWidthTwips()
{
    return pixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
