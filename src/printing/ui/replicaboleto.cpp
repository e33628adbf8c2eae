/*
 * Draws slip replicas on a PrintSurface, in a landscape layout or turned upright. ImprimirReplicas
 * walks the played columns and passes each to ImprimirColumnaReplica, which prints its signs and,
 * at a slip's first column, also the outline and the header. The helpers share the surface's font,
 * draw style and current position, so each sets what it needs before printing. The offset in
 * t.contorno moves a landscape replica down the sheet.
 */
#include "replicaboleto.h"

#include "platform/ui/printsurface.h"

namespace {

// Only the rows of the sign grid; the Pleno al 15 is placed by the header functions, one step past
// the last of them.
constexpr int Partidos = 14;

const QString AvisoRecorte = QStringLiteral(
    "Si no imprime en el dorso de los boletos debe recortar por las líneas de puntos");

void situar(PrintSurface &s, double x, double y)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
}

// With LineEnd the print position moves on, so the caller sets both coordinates before the next
// mark; Stay keeps the row, and setting x is enough.
void marca(PrintSurface &s, PrintSurface::End fin = PrintSurface::End::LineEnd)
{
    s.print(MarcaBoleto(), fin);
}

// The frame is 9072 by 5894 twips. With the second replica 7900 lower, the first frame ends at
// MgSup + 4479 and the second notice starts at MgSup + 6250, so they do not meet. The dashed style
// stays set on return; marcas puts the solid one back.
void marco(PrintSurface &s, const ContornoReplica &c)
{
    const double izq = c.calibracion.MgIzq;
    const double B = double(c.calibracion.MgSup) + c.desplazamiento;
    s.setDrawStyle(1);
    s.line(izq - 340, B - 1415, izq + 8732, B - 1415);
    s.line(izq - 340, B + 4479, izq + 8732, B + 4479);
    s.line(izq - 340, B - 1415, izq - 340, B + 4479);
    s.line(izq + 8732, B - 1415, izq + 8732, B + 4479);
    situar(s, izq + 750, B - 1650);
    s.setFontSize(9);
    s.setFontBold(false);
    s.print(AvisoRecorte);
}

void marcas(PrintSurface &s, const ContornoReplica &c)
{
    s.setDrawStyle(0);
    const double DH = c.calibracion.DH;
    const double DV = c.calibracion.DV;
    const double izq = c.calibracion.MgIzq;
    const double sup = c.calibracion.MgSup;
    const double B = sup + c.desplazamiento;
    // Corners relative to the slip's top left, u across and v down. The first five marks sit at
    // fixed places on the left edge; the two with esquina touch the points (0, DV) and (DH, DV),
    // so only they move with DH and DV.
    struct Marca
    {
        double u1, v1, u2, v2;
        bool esquina;
    };
    const Marca figuras[] = {
        {-230, 0, -170, 230, false},        {-230, 1360, -170, 1590, false},
        {-230, 1701, -170, 1931, false},    {-230, 2041, -170, 2271, false},
        {-230, 2721, -170, 2951, false},    {-150, DV, 0, DV + 170, true},
        {DH, DV, DH + 150, DV + 170, true},
    };
    for (const Marca &m : figuras) {
        if (c.disposicion == DisposicionReplica::Apaisada) {
            s.box(izq + m.u1, B + m.v1, izq + m.u2, B + m.v2);
            continue;
        }
        // A quarter turn: the slip's left edge along the top of the page. The corner squares
        // are drawn from their left side on the page.
        const double x1 = 8300 - sup - m.v1;
        // With MgIzq 2000, MgSup 2000 and no offset, the mark from (-230, 1360) to (-170, 1590)
        // gets x from 4940 to 4710 and y from 420 to 480. As v grows x shrinks, so x2 is the left
        // side.
        const double x2 = 8300 - sup - m.v2;
        const double y1 = izq + c.desplazamiento - 1350 + m.u1;
        const double y2 = izq + c.desplazamiento - 1350 + m.u2;
        if (m.esquina)
            s.box(x2, y1, x1, y2);
        else
            s.box(x1, y1, x2, y2);
    }
}

void cabeceraApaisada(PrintSurface &s, const TrabajoReplica &t, const RegColumna &c, qint64 boleto,
                      const QString &nombre)
{
    const GeometriaBoleto &g = t.geometria;
    const double desplazamiento = t.contorno.desplazamiento;
    s.setFontSize(11);
    s.setFontBold(false);
    situar(s, g.origenX + 600, double(t.contorno.calibracion.MgSup) - 850 + desplazamiento);
    s.print(CabeceraBoleto(nombre, boleto));
    s.setCurrentY(s.currentY() - 40);
    s.setFontSize(8);
    s.setCurrentX(g.origenX + 600);
    s.print(LineaProducto());

    s.setFontSize(14);
    s.setFontBold(true);
    // Row 14 counted from 0, just under the last match. The two goal fields start 13 steps apart,
    // at 7 and 20.
    situar(s, float(g.origenX) + float(7 + DesplazamientoGoles(c.Pleno[0])) * g.pasoX,
           float(g.origenY) + 14 * g.pasoY + float(desplazamiento));
    marca(s, PrintSurface::End::Stay);
    s.setCurrentX(float(g.origenX) + float(20 + DesplazamientoGoles(c.Pleno[1])) * g.pasoX);
    marca(s);
}

// Uses no sheet offset, as two replicas a sheet are for landscape only. Rows run leftwards here,
// so the Pleno al 15 lies 15 steps left of origenX, one beyond match 14.
void cabeceraVertical(PrintSurface &s, const TrabajoReplica &t, const RegColumna &c, qint64 boleto,
                      const QString &nombre)
{
    const GeometriaBoleto &g = t.geometria;
    s.setFontSize(11);
    s.setFontBold(false);
    situar(s, double(g.origenX) - t.contorno.calibracion.DV, 7670);
    s.print(CabeceraBoleto(nombre, boleto), PrintSurface::End::Stay);
    s.setFontSize(8);
    s.setCurrentY(s.currentY() + 60);
    s.print(u' ' + LineaProducto());

    s.setFontSize(14);
    s.setFontBold(true);
    const float x = float(g.origenX) - 15 * g.pasoX;
    situar(s, x, float(g.origenY) + float(7 + DesplazamientoGoles(c.Pleno[0])) * g.pasoY);
    marca(s);
    situar(s, x, float(g.origenY) + float(20 + DesplazamientoGoles(c.Pleno[1])) * g.pasoY);
    marca(s);
}

} // namespace

void ImprimirContornoReplica(PrintSurface &s, const ContornoReplica &c)
{
    if (c.marco)
        marco(s, c);
    marcas(s, c);
}

void ImprimirColumnaReplica(PrintSurface &s, const TrabajoReplica &t, const RegColumna &columna,
                            int posicion, qint64 boleto, const QString &nombre)
{
    const bool vertical = t.contorno.disposicion == DisposicionReplica::Vertical;
    const GeometriaBoleto &g = t.geometria;
    s.setFontSize(14);
    s.setFontBold(true);
    for (int m = 1; m <= Partidos; ++m) {
        // Each column takes three steps, one per possible sign: column 3 starts at 3 * (3 - 1) =
        // 6, and the sign adds its own offset.
        const int desplazamiento =
            3 * (posicion - 1) + DesplazamientoSigno(columna.Signos[size_t(m - 1)]);
        if (vertical) {
            situar(s, float(g.origenX) - float(m) * g.pasoX,
                   float(g.origenY) + float(desplazamiento) * g.pasoY);
        } else {
            situar(s, float(g.origenX) + float(desplazamiento) * g.pasoX,
                   float(g.origenY) + float(m - 1) * g.pasoY + float(t.contorno.desplazamiento));
        }
        marca(s);
    }
    // The outline and header belong to the whole slip, so they are drawn once, with its first
    // column.
    if (posicion != 1)
        return;
    ImprimirContornoReplica(s, t.contorno);
    if (vertical)
        cabeceraVertical(s, t, columna, boleto, nombre);
    else
        cabeceraApaisada(s, t, columna, boleto, nombre);
}

void ImprimirReplicas(PrintSurface &s, const ConjuntoJugado &jugado, qint32 lim1, qint32 lim2,
                      TrabajoReplica &t, const QString &nombre,
                      const std::function<void()> &entrePaginas)
{
    t.contorno.desplazamiento = 0;
    int impresos = 0;
    // impresos counts the slips of this run, so the half of the sheet does not depend on the slip
    // number. With two a sheet, slips 4 to 6 print as 4 above and 5 below, a new page, then 6
    // above; no new page follows 6, and the offset stays at 7900.
    RecorrerBoletos(jugado.ruta, jugado.registros, lim1, lim2, [&](const ColumnaImpresa &c) {
        if (c.posicion == 1)
            ++impresos;
        ImprimirColumnaReplica(s, t, c.registro, c.posicion, c.boleto, nombre);
        if (c.posicion != ColumnasPorBoleto)
            return;
        if (t.dosPorHoja && impresos % 2 == 1) {
            t.contorno.desplazamiento = DesplazamientoSegundaReplica;
            return;
        }
        t.contorno.desplazamiento = 0;
        s.newPage();
        if (entrePaginas)
            entrePaginas();
    });
}
