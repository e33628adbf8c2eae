/*
 * Prints the marks of played columns on official slips at the positions a GeometriaBoleto gives.
 * ImprimirCaraBoletos walks the columns of the chosen slips and hands each to ImprimirColumnaCara,
 * which picks the landscape or the portrait routine. Both use the same grid: three sign boxes for
 * each column along one axis, one match for each step along the other. The test print works from
 * the raw distances instead, without rounding them to 16 bits.
 */
#include "caraboleto.h"

#include "common/conversiones.h"
#include "platform/ui/printsurface.h"

#include <algorithm>

namespace {

constexpr int Partidos = 14;

void situar(PrintSurface &s, float x, float y)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
}

void marca(PrintSurface &s, PrintSurface::End fin = PrintSurface::End::LineEnd)
{
    s.print(MarcaBoleto(), fin);
}

void columnaApaisada(PrintSurface &s, const GeometriaBoleto &g, const RegColumna &c, int k,
                     qint64 boleto, const QString &nombre)
{
    s.setFontSize(14);
    for (int m = 1; m <= Partidos; ++m) {
        // Column k starts three pitches after the one before it, so column 2 starts at origenX + 3
        // * pasoX; the offset of the sign is then added to that.
        float x = float(g.origenX) + float(3 * (k - 1)) * g.pasoX;
        x = x + float(DesplazamientoSigno(c.Signos[size_t(m - 1)])) * g.pasoX;
        situar(s, x, float(g.origenY) + float(m - 1) * g.pasoY);
        marca(s);
    }
    if (k != 1)
        return;
    s.setFontSize(12);
    situar(s, float(g.origenX + 600), 125);
    s.print(CabeceraBoleto(nombre, boleto));
    s.setFontSize(8);
    situar(s, float(g.origenX + 600), float(s.currentY()) - 40);
    s.print(LineaProducto());

    s.setFontSize(14);
    float x = float(g.origenX) + 7 * g.pasoX;
    x = x + float(DesplazamientoGoles(c.Pleno[0])) * g.pasoX;
    situar(s, x, float(g.origenY) + 14 * g.pasoY);
    // The first goal mark keeps its line open, so the second lands at the same height with only
    // its X set.
    marca(s, PrintSurface::End::Stay);
    x = float(g.origenX) + 20 * g.pasoX;
    x = x + float(DesplazamientoGoles(c.Pleno[1])) * g.pasoX;
    s.setCurrentX(x);
    marca(s);
}

void columnaVertical(PrintSurface &s, const GeometriaBoleto &g, const RegColumna &c, int k,
                     qint64 boleto, const QString &nombre)
{
    s.setFontSize(14);
    for (int m = 1; m <= Partidos; ++m) {
        float y = float(g.origenY) + float(3 * (k - 1)) * g.pasoY;
        y = y + float(DesplazamientoSigno(c.Signos[size_t(m - 1)])) * g.pasoY;
        // Matches run from right to left: match 1 stands 13 pitches from origenX and match 14 on
        // it.
        situar(s, float(g.origenX) + float(Partidos - m) * g.pasoX, y);
        marca(s);
    }
    if (k != 1)
        return;
    s.setFontSize(12);
    const QString cabecera = CabeceraBoleto(nombre, boleto);
    const float yCabecera = float(g.origenY) + 24 * g.pasoY + 20;
    situar(s, float(g.origenX - 200), yCabecera);
    s.print(cabecera, PrintSurface::End::Stay);
    // The width has to be measured while the 12-point font is set; taken at 8 points it would come
    // out too short for the header.
    const float ancho = float(s.textWidth(cabecera));
    s.setFontSize(8);
    situar(s, float(g.origenX) + ancho, yCabecera + 60);
    s.print(LineaProducto());

    s.setFontSize(14);
    // Held at the page edge when the origin is less than one pitch in: the portrait factory values
    // give 275 - 284 = -9, so x is 0.
    const float x = std::max(float(g.origenX) - g.pasoX, 0.0f);
    situar(s, x, float(g.origenY) + float(7 + DesplazamientoGoles(c.Pleno[0])) * g.pasoY);
    marca(s);
    situar(s, x, float(g.origenY) + float(20 + DesplazamientoGoles(c.Pleno[1])) * g.pasoY);
    marca(s);
}

} // namespace

void ImprimirColumnaCara(PrintSurface &s, const GeometriaBoleto &g, OrientacionBoleto orientacion,
                         const RegColumna &columna, int posicion, qint64 boleto,
                         const QString &nombre)
{
    if (orientacion == OrientacionBoleto::Vertical)
        columnaVertical(s, g, columna, posicion, boleto, nombre);
    else
        columnaApaisada(s, g, columna, posicion, boleto, nombre);
}

void ImprimirCaraBoletos(PrintSurface &s, const ConjuntoJugado &jugado, qint32 lim1, qint32 lim2,
                         const GeometriaBoleto &g, OrientacionBoleto orientacion,
                         const QString &nombre, const std::function<void()> &entrePaginas)
{
    s.setFont(PrintFont{QStringLiteral("Arial"), 8, true});
    RecorrerBoletos(jugado.ruta, jugado.registros, lim1, lim2, [&](const ColumnaImpresa &c) {
        ImprimirColumnaCara(s, g, orientacion, c.registro, c.posicion, c.boleto, nombre);
        // A slip that ends before its last position gets no new page here and no call to
        // entrePaginas.
        if (c.posicion == ColumnasPorBoleto) {
            s.newPage();
            if (entrePaginas)
                entrePaginas();
        }
    });
}

void ImprimirPruebaCara(PrintSurface &s, OrientacionBoleto orientacion, const DistanciasBoleto &d)
{
    const double a = valorNumerico(d[0]);
    const double b = valorNumerico(d[1]);
    const double c = valorNumerico(d[2]);
    const double dd = valorNumerico(d[3]);
    s.setFont(PrintFont{QStringLiteral("Arial"), 8, true});
    const bool vertical = orientacion == OrientacionBoleto::Vertical;
    // In portrait a is measured from the right: the factory 3930 gives 7897 - 3930 = 3967, which
    // equals 275 + 13 * 284, the place of match 1.
    s.setCurrentX(vertical ? 7897 - a : a);
    s.setCurrentY(b);
    s.print(QStringLiteral("X"));
    s.setCurrentX(vertical ? c : 9072 - c);
    s.setCurrentY(vertical ? 9072 - dd : 5897 - dd);
    s.print(QStringLiteral("X"));
}
