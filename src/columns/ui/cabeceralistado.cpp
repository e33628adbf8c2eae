#include "cabeceralistado.h"

#include "iconoprograma.h"
#include "platform/ui/printsurface.h"

void ImprimirCabeceraListado(PrintSurface &p, double x, double y, bool conIcono)
{
    p.setPaperSize(PrintSurface::PaperA4);
    p.setOrientation(PrintSurface::Portrait);
    double xNombre = x;
    if (conIcono) {
        const QImage icono = iconoPrograma();
        if (!icono.isNull())
            p.picture(icono, x, y);
        xNombre = x + 500;
    }
    p.setFont({QStringLiteral("Arial"), 16, true, true, true});
    p.setCurrentX(xNombre);
    p.setCurrentY(y);
    p.print(QStringLiteral("Corvanta"));
}
