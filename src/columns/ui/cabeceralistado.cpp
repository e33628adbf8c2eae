/*
 * Sets up the page of a printed list and prints the program's name, with or without an icon. Both
 * overloads share one helper that takes the icon by pointer: a null pointer leaves the name at x,
 * while a null image draws nothing but still moves the name to the right.
 */
#include "cabeceralistado.h"

#include "iconoprograma.h"
#include "platform/ui/printsurface.h"

#include <QImage>

namespace {

void paginaYNombre(PrintSurface &p, const QImage *icono, double x, double y)
{
    p.setPaperSize(PrintSurface::PaperA4);
    p.setOrientation(PrintSurface::Portrait);
    double xNombre = x;
    if (icono != nullptr) {
        if (!icono->isNull())
            p.picture(*icono, x, y);
        xNombre = x + 500;
    }
    p.setFont({QStringLiteral("Arial"), 16, true, true, true});
    p.setCurrentX(xNombre);
    p.setCurrentY(y);
    p.print(QStringLiteral("Corvanta"));
}

} // namespace

void ImprimirCabeceraListado(PrintSurface &p, double x, double y, bool conIcono)
{
    if (conIcono) {
        const QImage icono = iconoPrograma();
        paginaYNombre(p, &icono, x, y);
    } else {
        paginaYNombre(p, nullptr, x, y);
    }
}

void ImprimirCabeceraListado(PrintSurface &p, double x, double y, const QImage &icono)
{
    paginaYNombre(p, &icono, x, y);
}
