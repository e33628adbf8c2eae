/*
 * Lays the played columns out as a report of small tables, one a slip, and shows it in a preview
 * window. Mostrar gives the preview a function that runs Contenido, which sets up the page and
 * title and then reads the columns once, in the reader's order. hacerTabla opens a table at the
 * first column of a slip; Contenido fills one table column per played record and closes the table
 * when the slip is full or the records run out.
 */
#include "visorquinielas.h"

#include "columns/boletos.h"
#include "columns/conjuntojuega.h"
#include "common/combinacion.h"
#include "common/lectorcolumnas.h"
#include "common/numberformat.h"
#include "common/win1252.h"
#include "platform/eventpump.h"
#include "platform/ui/reportdocument.h"

namespace VisorQuinielas {

namespace {

constexpr int TablasPorBanda = 5;
constexpr int BandasPorPagina = 4;
constexpr int MargenTablas = 600;
constexpr int SeparacionBandas = 180;
constexpr int FilasCuerpo = 15;
// The bytes run blue, green, red: 0xACDAFF is blue AC, green DA, red FF.
constexpr quint32 AzulMarino = 0x800000;  // RGB 0, 0, 128
constexpr quint32 Sombra = 0xFFC0C0;      // RGB 192, 192, 255
constexpr quint32 Anaranjado = 0xACDAFF;  // RGB 255, 218, 172
constexpr quint32 Amarillento = 0xD5FFFF; // RGB 255, 255, 213

// Leaves the font at size 8 and the position far down the page, so Contenido sets its own height
// after each call. The angle goes back to 0, or the text that follows would be turned too.
void lineaProducto(ReportDocument &doc)
{
    doc.setTextAngle(900);
    doc.setCurrentX(500);
    doc.setCurrentY(15300);
    doc.setFontSize(8);
    doc.text(LineaProducto());
    doc.setTextAngle(0);
}

// Leaves the table open: Contenido writes the signs and must call endTable. Row 0 is the heading,
// rows 1 to 14 the matches and row 15 the pleno. Setting Rows makes the body rows, so it comes
// before they are coloured or sized.
void hacerTabla(ReportDocument &doc, const QString &cabecera)
{
    doc.startTable();
    doc.setTablePenWidth(50);
    doc.addTable(QStringLiteral("^280|^280|^280|^280|^280|^280|^280|^280"), QStringLiteral(" "), {},
                 Sombra);
    doc.setTableBorder(TableBorder::Grid);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, ColumnasPorBoleto, 270);
    doc.setTableCell(TableProperty::Rows, 0, 0, FilasCuerpo);
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 7);
    doc.setTableCell(TableProperty::Align, 0, 1, int(ReportAlign::Center));
    doc.setTableCell(TableProperty::Text, 0, 1, cabecera);
    const struct
    {
        int desde, hasta;
        quint32 color;
    } grupos[] = {{1, 4, Anaranjado},
                  {5, 8, Amarillento},
                  {9, 11, Anaranjado},
                  {12, 14, Amarillento},
                  {15, 15, Anaranjado}};
    for (const auto &g : grupos)
        doc.setTableCell(TableProperty::BackColor, g.desde, 1, g.hasta, ColumnasPorBoleto, g.color);
    // Takes over from the 280 in the column format. Eight columns of 260 make 2080, which fits in
    // the 2150 or 2160 that Contenido allows from one table to the next.
    doc.setTableCell(TableProperty::ColWidth, 1, 1, FilasCuerpo, ColumnasPorBoleto, 260);
    doc.setTableCell(TableProperty::FontName, 1, 1, FilasCuerpo, ColumnasPorBoleto,
                     QStringLiteral("Arial Narrow"));
}

QString caracter(char c)
{
    return QString(fromWindows1252(c));
}

} // namespace

PreviewDescriptor descriptor()
{
    PreviewDescriptor d;
    d.caption = QStringLiteral("Corvanta [Visor de Quinielas]");
    d.objectName = Vista.text();
    d.helpContext = 1042;
    d.modal = false;
    d.window = QSize(13230, 9525);
    d.preview = QRect(240, 120, 9375, 9255);
    d.buttonsLeft = 10800;
    d.buttonTops = {7830, 8280, 8730};
    d.button = QSize(1455, 330);
    return d;
}

void Contenido(ReportDocument &doc, const DatosJornada &jornada, const EstadoCombinacion &estado,
               const std::function<void()> &nuevaPagina)
{
    doc.startDoc();
    doc.setPaperSize(9);
    doc.setMarginLeft(600);
    doc.setMarginRight(600);
    doc.setMarginTop(1000);
    doc.setMarginBottom(1200);
    doc.setHeaderDistance(500);
    doc.setFooterDistance(800);
    doc.setHeaderFont(QStringLiteral("Arial"), 9);
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFooter(QStringLiteral("||Página %d"));
    doc.setHeader(QStringLiteral("||JORNADA ") + jornada.jornada + QStringLiteral(" de ") +
                  jornada.fecha);
    doc.setFontBold(false);
    lineaProducto(doc);

    doc.setFontBold(true);
    doc.setTextColor(AzulMarino);
    doc.setFontSize(16);
    doc.setCurrentX(600);
    doc.setCurrentY(1000);
    doc.paragraph(QStringLiteral("Corvanta - Quinielas"));
    doc.setFontSize(12);
    doc.setFontUnderline(true);
    doc.paragraph(QStringLiteral("Jornada nº: ") + jornada.jornada + QStringLiteral(", Fecha: ") +
                  jornada.fecha + QStringLiteral(", Nombre: ") + estado.nombre());
    doc.setFontUnderline(false);
    doc.setFontBold(false);
    doc.setFontSize(8);
    doc.setTextColor(kReportButtonText);

    const bool condicionada = documentoJuegaCondicionada(estado.ArchivoCombinacion);
    const ConjuntoJugado jugado = conjuntoJugado(estado, condicionada);
    const int paso = condicionada ? 2160 : 2150;
    // s numbers the slips through the whole document, q is the place in the band and b the band on
    // the page, both from 1.
    qint32 s = 0;
    int q = 0;
    int b = 1;
    double arribaBanda = 0;
    int c = 0; // columns placed in the open table
    LectorColumnas lector(jugado.ruta, jugado.registros);
    RegColumna r;
    while (lector.siguiente(r)) {
        if (!r.jugada())
            continue;
        if (c == 0) {
            ++s;
            ++q;
            // Slip 6 takes q past 5 and starts band 2; slip 21 also takes b past 4 and starts a
            // new page at band 1.
            if (q > TablasPorBanda) {
                q = 1;
                if (++b > BandasPorPagina) {
                    b = 1;
                    doc.newPage();
                    if (nuevaPagina)
                        nuevaPagina();
                    lineaProducto(doc);
                    doc.setCurrentY(1500);
                }
            }
            if (q == 1) {
                // The top is kept so that the other tables of the band can return to it; each
                // endTable has moved the position down.
                doc.setCurrentY(doc.currentY() + SeparacionBandas);
                arribaBanda = doc.currentY();
            }
            doc.setCurrentY(arribaBanda);
            doc.setMarginLeft(MargenTablas + (q - 1) * paso);
            hacerTabla(doc, QStringLiteral("Quin. nº ") + formatNumber(double(s), u"#,##0"));
        }
        ++c;
        for (int m = 0; m < 14; ++m)
            doc.setTableCell(TableProperty::Text, m + 1, c, caracter(r.Signos[m]));
        if (c == 1) {
            doc.setTableCell(TableProperty::Text, FilasCuerpo, 1, caracter(r.Pleno[0]));
            doc.setTableCell(TableProperty::Text, FilasCuerpo, 2, caracter(r.Pleno[1]));
        }
        if (c == ColumnasPorBoleto) {
            doc.endTable();
            c = 0;
        }
    }
    // A last slip with fewer columns still has its table open.
    if (c > 0)
        doc.endTable();
    doc.endDoc();
}

PreviewWindow *Mostrar(EstadoPrincipal &principal, QWidget *parent)
{
    return PreviewWindow::display(
        descriptor(),
        [&principal](ReportDocument &doc) {
            // Jornada and combination are read when the preview builds the document, not when
            // Mostrar is called, so principal must still exist then.
            EventPump eventos;
            Contenido(doc, principal.datosJornada(), principal.estado(),
                      [&eventos] { eventos.flush(); });
        },
        parent);
}

} // namespace VisorQuinielas
