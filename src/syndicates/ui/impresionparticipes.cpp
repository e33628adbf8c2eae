/*
 * Prints the member list straight onto a PrintSurface, placing each text by coordinates. A heading
 * is printed once, then the names run down the page from the position each print leaves behind.
 * When a page is full and a name still follows, the footer is drawn and a new page begins; the
 * last page gets its footer after the loop.
 */
#include "syndicates/ui/impresionparticipes.h"

#include "common/fabricante.h"
#include "platform/ui/printsurface.h"

namespace {

constexpr double Izquierda = 1200;

PrintFont fuente(const char *nombre, double puntos, bool negrita = false, bool cursiva = false,
                 bool subrayada = false)
{
    return {QString::fromLatin1(nombre), puntos, negrita, cursiva, subrayada};
}

// After the print, currentY is the height for the next line, and the callers build on that.
void texto(PrintSurface &s, double x, double y, const QString &t)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(t);
}

// Measures from the bottom of the printable area. It leaves its own font set, so a caller that
// prints on must set its font again.
void pie(PrintSurface &s, double derecha)
{
    const double alto = s.printableHeight();
    s.line(Izquierda, alto - 1400, derecha, alto - 1400);
    s.setFont(fuente("Courier New", 9));
    texto(s, Izquierda, alto - 1300,
          QStringLiteral("Corvanta (") + QString::fromLatin1(Fabricante::Web) + u')');
    s.setFont(fuente("Courier New", 10));
    const QString pagina = QStringLiteral("Pág.") + QString::number(s.page());
    // The width is taken after setFont, so that it matches the font printed and the text ends
    // exactly at `derecha`.
    texto(s, derecha - s.textWidth(pagina), alto - 1300, pagina);
}

} // namespace

void ImprimirParticipes(PrintSurface &s, const QString &nombrePena, const QString &temporada,
                        const QStringList &nombres)
{
    PrintJob trabajo(s);
    s.setPaperSize(PrintSurface::PaperA4);
    s.setOrientation(PrintSurface::Portrait);
    s.setDrawStyle(0);
    const double derecha = s.printableWidth() - 1500;

    s.setFont(fuente("Arial", 16, true, true, true));
    texto(s, Izquierda, 600, nombrePena);
    s.setFont(fuente("Courier New", 14, true));
    texto(s, Izquierda, 1100, temporada);
    const double raya1 = s.currentY() + 100;
    s.line(Izquierda, raya1, derecha, raya1);
    const double raya2 = raya1 + 60;
    s.line(Izquierda, raya2, derecha, raya2);
    s.setFont(fuente("Courier New", 12, true, false, true));
    texto(s, Izquierda, raya2 + 250, QStringLiteral("Relación de Apostantes en base de datos"));

    const PrintFont lista = fuente("Courier New", 11);
    s.setFont(lista);
    double y = s.currentY() + 150;
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        texto(s, Izquierda, y, nombres[i]);
        // The limit lies 200 above the footer's rule. With a printable height of 16000 the rule is
        // at 14600, and no name starts below 14400.
        y = s.currentY();
        // A page holds no footer alone: the break waits for a name to follow.
        if (y > s.printableHeight() - 1600 && i + 1 < nombres.size()) {
            pie(s, derecha);
            s.newPage();
            // Needed because pie left its footer font on the surface.
            s.setFont(lista);
            y = 1500;
        }
    }
    // An empty list still gives one page, with heading and footer.
    pie(s, derecha);
    trabajo.end();
}
