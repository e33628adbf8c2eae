/*
 * Builds the syndicates' three printed documents and the descriptors of the preview windows that
 * show them. A caller fills a DatosInforme or DatosHoja with texts, and a Contenido function
 * writes them to a ReportDocument between startDoc and endDoc. The two season reports share one
 * path: empezar sets up the page, tituloNegrita prints the head, resumen the caption and value
 * pairs, detalle the jornada table. The jornada sheet uses the first two and then places three
 * tables of its own by setting the vertical position and left margin. Font, colour and margin
 * persist in the document, so the order of the calls decides how each paragraph looks.
 */
#include "syndicates/ui/documentospena.h"

#include "common/fabricante.h"
#include "platform/ui/grid.h"
#include "platform/ui/reportdocument.h"
#include "syndicates/pena.h"

namespace DocumentosPena {

namespace {

// The colours are in BGR order, with red in the lowest byte: 0xC0E0FF splits into blue C0 (192),
// green E0 (224) and red FF (255).
constexpr quint32 AzulMarino = 0x800000u;    // RGB 0, 0, 128
constexpr quint32 Amarillo = 0x80FFFFu;      // RGB 255, 255, 128
constexpr quint32 Salmon = 0xC0E0FFu;        // RGB 255, 224, 192
constexpr quint32 Crema = 0xEAF8FFu;         // RGB 255, 248, 234
constexpr quint32 AmarilloClaro = 0xB9FDFFu; // RGB 255, 253, 185
constexpr quint32 AzulClaro = 0xFEEFE2u;     // RGB 226, 239, 254
// Goes to TableProperty::Align as a plain number, while right-aligned cells pass
// ReportAlign::Right.
constexpr int Izquierda = 6;

QString web()
{
    return QString::fromUtf8(Fabricante::Web);
}

QString sin(const QString &texto)
{
    return pena::SinBlancos(texto);
}

// Gathers what the three previews have in common: each is modal, and its three buttons share one
// left edge and one size, differing only in their tops.
PreviewDescriptor descriptor(const char *caption, ControlName<PreviewWindow> nombre, int ayuda,
                             QSize window, QRect preview, int left, std::array<int, 3> tops,
                             QSize button)
{
    PreviewDescriptor d;
    d.caption = QString::fromUtf8(caption);
    d.objectName = nombre.text();
    d.helpContext = ayuda;
    d.modal = true;
    d.window = window;
    d.preview = preview;
    d.buttonsLeft = left;
    d.buttonTops = tops;
    d.button = button;
    return d;
}

// Page set-up, footer and header of the two season reports.
void empezar(ReportDocument &doc, int margen, const QString &pie, const QString &cabecera)
{
    // The bars split footer and header into left, centre and right parts. The footer puts `pie` at
    // the left and the page number at the right; the header leaves two parts empty, so its text
    // lands at the right.
    doc.startDoc();
    doc.setPaperSize(9);
    doc.setMarginLeft(margen);
    doc.setFontName(QStringLiteral("Arial"));
    doc.setHeaderFont(QStringLiteral("Arial"), 9);
    doc.setFooter(pie + QStringLiteral("||Página %d"));
    doc.setHeader(QStringLiteral("||") + cabecera);
}

// The header's right part of a season report: the name cut to 35, trimmed, and the season.
QString cabeceraTemporada(const QString &nombre, const QString &titulo)
{
    // The season is the last five characters of the title, so a title ending in "Temporada 23-24"
    // gives "Temp. 23-24". The cut to 35 comes before the trimming, so blanks left at the cut go
    // too.
    return sin(nombre.left(35)) + QStringLiteral("  Temp. ") + titulo.right(5);
}

// Leaves bold, size 14, underline and navy text switched on. The caller's next paragraph is
// printed in that style, and the caller must then turn underline and bold off itself.
void tituloNegrita(ReportDocument &doc)
{
    doc.setFontBold(true);
    doc.setTextColor(AzulMarino);
    doc.setFontSize(18);
    doc.paragraph(QStringLiteral("Corvanta - Peñas"));
    doc.setFontSize(14);
    doc.setFontUnderline(true);
}

// The summary of a season report: caption and value pairs from body row 2, the last row empty.
void resumen(ReportDocument &doc, int filas, const QString &fila1,
             const QList<std::pair<QString, QString>> &pares)
{
    // `filas` counts the optional first row, the pairs and the closing row, so it must be at least
    // the number of pairs plus two. With 8, rows 2 to 7 hold up to six pairs and row 8 stays
    // empty.
    doc.startTable();
    doc.addTable(QStringLiteral("<3500|>2500"), {}, {});
    doc.setTableBorder(TableBorder::None);
    doc.setTableCell(TableProperty::Rows, 0, 0, filas);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, filas - 1, 2, 330);
    // Row 1 spans both columns, since `fila1` is a single line of text and not a caption with a
    // value.
    doc.setTableCell(TableProperty::ColSpan, 1, 1, 2);
    if (!fila1.isEmpty())
        doc.setTableCell(TableProperty::Text, 1, 1, fila1);
    int r = 2;
    for (const auto &[etiqueta, valor] : pares) {
        doc.setTableCell(TableProperty::Text, r, 1, sin(etiqueta));
        doc.setTableCell(TableProperty::Text, r, 2, sin(valor));
        ++r;
    }
    // After the loop r is one past the last pair, hence r - 1: three pairs leave r at 5, and the
    // values in rows 2 to 4 are coloured.
    doc.setTableCell(TableProperty::ForeColor, 2, 2, r - 1, 2, kReportButtonText);
    doc.setTableCell(TableProperty::RowSetting, filas, 1, filas, 2, true);
    doc.endTable();
}

// The detail of a season report: a title row, the headings in body row 2 and one shaded row
// per grid row from body row 4, two empty rows closing it.
void detalle(ReportDocument &doc, const QString &formato, const QString &titulo,
             const QStringList &cabeceras, const QList<QStringList> &filas)
{
    // The headings decide the number of columns, so `formato` must describe as many columns as
    // `cabeceras` has entries.
    const int cols = int(cabeceras.size());
    doc.startTable();
    doc.addTable(formato, QStringLiteral(" "), {}, Amarillo);
    doc.setTableBorder(TableBorder::Grid);
    // The five starting rows are a blank one, the headings, another blank one and the two that
    // close the table. Each grid row adds one more: three grid rows give 8 rows, with data in 4 to
    // 6 and rows 7 and 8 empty.
    doc.setTableCell(TableProperty::Rows, 0, 0, 5);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, cols, 350);
    doc.setTableCell(TableProperty::RowHeight, 1, 1, 3, cols, 315);
    doc.setTableCell(TableProperty::ColSpan, 0, 1, cols);
    doc.setTableCell(TableProperty::Text, 0, 1, titulo);
    doc.setTableCell(TableProperty::Align, 0, 1, Izquierda);
    doc.setTableCell(TableProperty::FontSize, 0, 1, 13);
    doc.setTableCell(TableProperty::Bold, 0, 1, 2, cols, true);
    doc.setTableCell(TableProperty::Underline, 2, 1, 2, cols, true);
    for (int c = 0; c < cols; ++c)
        doc.setTableCell(TableProperty::Text, 2, c + 1, cabeceras[c]);
    for (int i = 1; i <= int(filas.size()); ++i) {
        // Grid row i goes to body row i + 3, which already exists because the table has i + 4 rows
        // at this point. Odd rows are Salmon and even ones Crema. Below, value(c) yields an empty
        // text when a row has fewer cells than there are headings.
        doc.setTableCell(TableProperty::BackColor, i + 3, 1, i + 3, cols, i % 2 ? Salmon : Crema);
        for (int c = 0; c < cols; ++c)
            doc.setTableCell(TableProperty::Text, i + 3, c + 1, filas[i - 1].value(c));
        doc.setTableCell(TableProperty::Rows, 0, 0,
                         doc.tableCell(TableProperty::Rows, 0, 0).toInt() + 1);
    }
    // Set after the loop because the row count is final only then; the range runs from the first
    // data row to the end of the table.
    doc.setTableCell(TableProperty::ForeColor, 4, 1,
                     doc.tableCell(TableProperty::Rows, 0, 0).toInt(), cols, kReportButtonText);
    doc.endTable();
}

} // namespace

// Row 0 is the heading, so the copy starts at 1, and a grid with nothing but its heading gives an
// empty list.
QList<QStringList> filasBajoCabecera(const Grid &grid, int columnas)
{
    QList<QStringList> filas;
    for (int i = 1; i < grid.rows(); ++i) {
        QStringList &fila = filas.emplaceBack();
        for (int c = 0; c < columnas; ++c)
            fila << grid.text(i, c);
    }
    return filas;
}

PreviewDescriptor DescriptorInformePena()
{
    // The button tops lie 450 apart and each button is 325 high, which leaves 125 between them.
    return descriptor("Corvanta [Informe Peña]", VistaInformePena, AyudaInformePena, {11880, 8490},
                      {240, 120, 9135, 8175}, 9960, {6870, 7320, 7770}, {1455, 325});
}

PreviewDescriptor DescriptorApostantes()
{
    return descriptor("Corvanta [Apostantes]", VistaApostantes, AyudaVistaApostantes, {13230, 9525},
                      {240, 120, 9495, 9135}, 10680, {7950, 8400, 8850}, {1455, 325});
}

PreviewDescriptor DescriptorJornada()
{
    return descriptor("Corvanta [Peñas]", VistaJornada, AyudaPenas, {13230, 9525},
                      {270, 135, 10170, 9165}, 11085, {7710, 8205, 8715}, {1620, 375});
}

void ContenidoInformePena(ReportDocument &doc, const DatosInforme &v)
{
    // The margin and fonts set here hold for the whole report, and the header repeats the
    // syndicate's name with its season.
    empezar(doc, 1300, QStringLiteral("Corvanta(") + web() + u')',
            cabeceraTemporada(v.pena, v.titulo));
    tituloNegrita(doc);
    // Printed bold, underlined and at size 14, as tituloNegrita left the document; the underline
    // goes off straight after it, the bold only after the title line.
    doc.paragraph(v.pena);
    doc.setFontUnderline(false);
    doc.setFontSize(11);
    doc.paragraph({});
    doc.paragraph(sin(v.titulo));
    doc.setFontBold(false);

    // The empty first text leaves row 1 blank. Eight rows give room for six pairs, in rows 2 to 7.
    resumen(doc, 8, {}, v.resumen);
    doc.setFontSize(10);
    doc.paragraph({});
    doc.paragraph({});
    // Five column widths for five headings. Cells are placed by position, so each row of
    // v.jornadas must hold its values in the order of these headings.
    detalle(doc, QStringLiteral(">1000|>2000|>2000|>2000|>2000"),
            QStringLiteral("Detalle de Jornadas jugadas"),
            {QStringLiteral("Jornada"), QStringLiteral("Invertido"), QStringLiteral("Obtenido"),
             QStringLiteral("Gastos"), QStringLiteral("Resultado")},
            v.jornadas);
    doc.endDoc();
}

void ContenidoApostante(ReportDocument &doc, const DatosInforme &v)
{
    // Here the header carries the member's name instead of the syndicate's, which appears in the
    // body below.
    empezar(doc, 1300, QStringLiteral("Corvanta(") + web() + u')',
            cabeceraTemporada(v.apostante, v.titulo));
    tituloNegrita(doc);
    doc.paragraph(QStringLiteral("Informe de Apostantes"));
    doc.setFontUnderline(false);
    doc.setFontSize(11);
    doc.paragraph(QStringLiteral("Peña: ") + sin(v.pena));
    doc.paragraph({});
    doc.paragraph(sin(v.apostante));
    doc.setFontBold(false);

    // Row 1 shows the DNI line. Seven rows leave 2 to 6 for the pairs, one fewer than in the
    // syndicate's report.
    resumen(doc, 7, sin(v.dni), v.resumen);
    doc.setFontSize(10);
    doc.paragraph({});
    doc.paragraph({});
    // The member's table has no "Gastos" column, so its rows carry four values and not five.
    detalle(doc, QStringLiteral(">1000|>2000|>2000|>2000"), QStringLiteral("Detalle de Jornadas"),
            {QStringLiteral("Jornada"), QStringLiteral("Invertido"), QStringLiteral("Obtenido"),
             QStringLiteral("Resultado")},
            v.jornadas);
    doc.endDoc();
}

void ContenidoJornada(ReportDocument &doc, const DatosHoja &v)
{
    const QString &jornada = v.jornada;
    empezar(doc, 1200, QStringLiteral("Corvanta (") + web() + u')',
            sin(v.nombre) + QStringLiteral(" Jornada: ") + sin(jornada) +
                QStringLiteral(" Fecha: ") + sin(v.fecha));
    tituloNegrita(doc);
    doc.paragraph(sin(v.nombre));
    doc.setFontSize(10);
    doc.setFontBold(false);
    doc.paragraph({});
    // Remembered so that the right-hand table can later start at this height, after the left one
    // has been drawn further down.
    const int arriba = int(doc.currentY());
    doc.paragraph({});
    doc.setFontUnderline(false);
    doc.paragraph(sin(v.temporada) + QStringLiteral("  Jornada: ") + jornada +
                  QStringLiteral("  Fecha: ") + v.fecha);
    doc.paragraph({});
    // A fixed height, so the left table starts at the same place whatever the lines above took up.
    doc.setCurrentY(4350);

    // What was played, at the left.
    doc.startTable();
    doc.addTable(QStringLiteral("<1900|>1900"), QStringLiteral(" "), {});
    doc.setTableBorder(TableBorder::Grid);
    // Row 1 stays blank, rows 2 to 4 take the three pairs (k + 2) and row 5 closes the table.
    doc.setTableCell(TableProperty::Rows, 0, 0, 5);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 4, 2, 350);
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 2);
    doc.setTableCell(TableProperty::Bold, 0, 1, true);
    doc.setTableCell(TableProperty::Underline, 0, 1, true);
    doc.setTableCell(TableProperty::FontSize, 0, 1, 12);
    doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Jugado"));
    const std::pair<const char *, QString> jugado[] = {
        {"Nº Columnas", v.columnas},
        {"Importe", v.importe},
        {"Nº de Apostantes", v.apostantes},
    };
    for (int k = 0; k < 3; ++k) {
        // Read as UTF-8 because two of the captions contain "º".
        doc.setTableCell(TableProperty::Text, k + 2, 1, QString::fromUtf8(jugado[k].first));
        doc.setTableCell(TableProperty::Text, k + 2, 2, sin(jugado[k].second));
    }
    doc.setTableCell(TableProperty::RowSetting, 5, 1, 5, 2, true);
    doc.setTableCell(TableProperty::ForeColor, 2, 2, 5, 2, kReportButtonText);
    doc.endTable();

    // What was won, at the right, from the top of the information line.
    doc.setCurrentY(arriba);
    // Clears the left table, which starts at 1200 and is 1900 + 1900 wide, so it ends at about
    // 5000. The margin stays in force until it is set back for the members' table.
    doc.setMarginLeft(6600);
    doc.startTable();
    doc.addTable(QStringLiteral("<1000|>1200|^300|>1600"), QStringLiteral(" "), {});
    doc.setTableBorder(TableBorder::Grid);
    // The 13 body rows are: 1 blank, 2 the headings, 3 to 8 the hits, 9 blank, 10 to 12 the totals
    // and 13 the closing row.
    doc.setTableCell(TableProperty::Rows, 0, 0, 13);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, 4, 350);
    doc.setTableCell(TableProperty::RowHeight, 1, 1, 13, 4, 315);
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 4);
    doc.setTableCell(TableProperty::Bold, 0, 1, true);
    doc.setTableCell(TableProperty::Underline, 0, 1, true);
    doc.setTableCell(TableProperty::FontSize, 0, 1, 13);
    doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Obtenido"));
    doc.setTableCell(TableProperty::ColSpan, 2, 1, 2);
    doc.setTableCell(TableProperty::Align, 2, 1, int(ReportAlign::Right));
    doc.setTableCell(TableProperty::Text, 2, 1, QStringLiteral("Col.acertadas"));
    doc.setTableCell(TableProperty::Text, 2, 4, QStringLiteral("Cobra c/u"));
    doc.setTableCell(TableProperty::Underline, 2, 1, 2, 4, true);
    for (int k = 0; k < 6; ++k) {
        // Runs downwards from 15: k = 0 writes "De 15" in row 3 and k = 5 writes "De 10" in row 8.
        // Both arrays must follow that same order.
        doc.setTableCell(TableProperty::Text, k + 3, 1, QStringLiteral("De %1").arg(15 - k));
        doc.setTableCell(TableProperty::Text, k + 3, 2, sin(v.acertadas[k]));
        doc.setTableCell(TableProperty::Text, k + 3, 3, QStringLiteral("X"));
        doc.setTableCell(TableProperty::Text, k + 3, 4, sin(v.premios[k]));
    }
    const std::pair<const char *, QString> cobrado[] = {
        {"Total cobrado", v.totalCobrado},
        {"Gastos", v.gastos},
        {"A repartir", v.aRepartir},
    };
    for (int k = 0; k < 3; ++k) {
        // Starts at row 10, leaving row 9 as a gap. Columns 1 and 2 merge for the caption and 3
        // and 4 for the amount, which is why the amount is written to column 3.
        const int r = k + 10;
        doc.setTableCell(TableProperty::ColSpan, r, 1, 2);
        doc.setTableCell(TableProperty::Align, r, 1, Izquierda);
        doc.setTableCell(TableProperty::ColSpan, r, 3, 2);
        doc.setTableCell(TableProperty::Align, r, 3, int(ReportAlign::Right));
        doc.setTableCell(TableProperty::Text, r, 1, QString::fromUtf8(cobrado[k].first));
        doc.setTableCell(TableProperty::Text, r, 3, sin(cobrado[k].second));
    }
    doc.setTableCell(TableProperty::RowSetting, 13, 1, 13, 4, true);
    // Only the figures get the button text colour; captions and the "X" column are left out of the
    // ranges. The amount in row 12 takes the colour handed over with the data.
    doc.setTableCell(TableProperty::ForeColor, 3, 2, 8, 2, kReportButtonText);
    doc.setTableCell(TableProperty::ForeColor, 3, 4, 8, 4, kReportButtonText);
    doc.setTableCell(TableProperty::ForeColor, 10, 3, 11, 3, kReportButtonText);
    doc.setTableCell(TableProperty::ForeColor, 12, 3, v.colorARepartir);
    doc.endTable();

    // The members' shares, under both.
    doc.setCurrentY(doc.currentY() + 125);
    doc.setMarginLeft(1200);
    doc.setTextAlign(ReportAlign::Center);
    doc.startTable();
    // The narrow first and last columns are side margins. Data, headings and shading use columns 2
    // to 5 only, hence the c + 2 below.
    doc.addTable(QStringLiteral("100|<4000|>1600|>1600|>1800|100"), QStringLiteral(" "), {},
                 Amarillo);
    // Grows as in detalle: five rows to begin with and one more for each member, whose row is i +
    // 3, so two empty rows remain at the end.
    doc.setTableCell(TableProperty::Rows, 0, 0, 5);
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 2);
    doc.setTableCell(TableProperty::Bold, 0, 1, true);
    doc.setTableCell(TableProperty::FontSize, 0, 1, 12);
    doc.setTableCell(TableProperty::Align, 0, 1, Izquierda);
    doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Apostantes"));
    doc.setTableCell(TableProperty::Bold, 2, 2, 2, 5, true);
    doc.setTableCell(TableProperty::Underline, 2, 2, 2, 5, true);
    const char *cabeceras[] = {"Nombre", "Jugado", "Particip.%", "Obtenido"};
    for (int c = 0; c < 4; ++c)
        doc.setTableCell(TableProperty::Text, 2, c + 2, QString::fromLatin1(cabeceras[c]));
    for (int i = 1; i <= int(v.apostantesHoja.size()); ++i) {
        doc.setTableCell(TableProperty::BackColor, i + 3, 2, i + 3, 5,
                         i % 2 ? AzulClaro : AmarilloClaro);
        for (int c = 0; c < 4; ++c)
            doc.setTableCell(TableProperty::Text, i + 3, c + 2, v.apostantesHoja[i - 1].value(c));
        doc.setTableCell(TableProperty::Rows, 0, 0,
                         doc.tableCell(TableProperty::Rows, 0, 0).toInt() + 1);
    }
    // Reads the row count after the loop, so that every member's row is covered however many were
    // added.
    doc.setTableCell(TableProperty::ForeColor, 4, 2,
                     doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 5, kReportButtonText);
    doc.endTable();
    doc.endDoc();
}

} // namespace DocumentosPena
