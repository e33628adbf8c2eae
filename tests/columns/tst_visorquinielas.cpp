/*
 * Builds the report of all the played slips and checks it as a reader would see it, by the words
 * and positions in its PDF and by painted pixels. Most tests write a document into estado and call
 * construir, which lets VisorQuinielas::Contenido fill a ReportDocument, writes it as a PDF and
 * returns its words with their boxes. Report measures are divided by 20 to compare them with PDF
 * positions. The last two tests go through Mostrar and its preview window instead, with FakeUi
 * taking the dialogs.
 */
#include "columns/ui/visorquinielas.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"
#include "platform/ui/reportpreview.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/pdfwords.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Visor = PreviewWindow::Controls;

namespace {

// The header of each slip ("Quin. nº " and its number) as one box, in slip order.
QList<Word> headers(const QList<Word> &words)
{
    // The map sorts by slip number whatever the order of the words in the PDF. A repeated number
    // would replace the earlier entry, so the size of the result counts distinct numbers.
    QMap<int, Word> porNumero;
    for (qsizetype i = 0; i + 2 < words.size(); ++i) {
        if (words[i].text == QLatin1String("Quin.") && words[i + 1].text == QStringLiteral("nº"))
            porNumero.insert(
                words[i + 2].text.toInt(),
                Word{words[i].page, words[i].box.united(words[i + 2].box), words[i + 2].text});
    }
    return porNumero.values();
}

// Left to right.
QList<Word> porX(QList<Word> words)
{
    // The list is the function's own copy, so the caller's order is kept. Page and height are
    // ignored, which suits words of slips that stand side by side on one page.
    std::sort(words.begin(), words.end(),
              [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return words;
}

DatosJornada jornada()
{
    DatosJornada j;
    j.jornada = QStringLiteral("12");
    j.fecha = QStringLiteral("13/12/2015");
    return j;
}

// Columns whose Pleno al 15 is "MM" but for the given records: signs never use "M" or "0", so
// those characters in the document come from the pleno row alone.
void plenos(const QString &ruta, int count, const QMap<int, QByteArray> &otros,
            const QList<int> &excluidas = {})
{
    QList<RegColumna> columnas;
    for (int n = 1; n <= count; ++n) {
        // An excluded record is still written and keeps its place in the file; it is only marked
        // as not played.
        RegColumna c = columnaNumerada(n, !excluidas.contains(n));
        // Each value in otros needs at least two characters, since both are read below.
        const QByteArray p = otros.value(n, "MM");
        c.Pleno = {p[0], p[1]};
        columnas.append(c);
    }
    writeRecords(ruta, columnas);
}

} // namespace

class TestVisorQuinielas : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by the tests and not reset between them, so each one that builds from it must first
    // set its document and counts.
    EstadoCombinacion estado;
    // In PDF units, so it allows 20 of the report's own units.
    const double tol = 1.0;

    // Builds the preview of the state's played set and reads it back from its PDF.
    QList<Word> construir(ReportDocument &doc, int *pages = nullptr, int *nuevas = nullptr)
    {
        int paginasNuevas = 0;
        // The callback only counts its calls; the total is read once the whole report has been
        // built.
        VisorQuinielas::Contenido(doc, jornada(), estado, [&] { ++paginasNuevas; });
        if (nuevas)
            *nuevas = paginasNuevas;
        // Each call writes over the same file, which works because the words are read back before
        // returning.
        const QString pdf = dir.filePath(QStringLiteral("visor.pdf"));
        writeReportPdf(doc, pdf);
        return pdfWords(pdf, pages);
    }

private slots:
    void initTestCase() { estado.setNombre(QStringLiteral("Mi peña")); }

    void twentySlipsAPageInBandsOfFive_data()
    {
        // The step between neighbouring tables depends on the set played, so both sets are run
        // through the same checks.
        QTest::addColumn<bool>("condicionada");
        QTest::addColumn<int>("paso");
        QTest::newRow("conditioned") << true << 2160;
        QTest::newRow("reduced") << false << 2150;
    }

    void twentySlipsAPageInBandsOfFive()
    {
        QFETCH(bool, condicionada);
        QFETCH(int, paso);
        // 26 slips: 21 on page 1 would overflow; slip 21 opens page 2.
        documentoJugado(estado, dir.path(), condicionada, 26 * 8);
        ReportDocument doc;
        int pages = 0;
        int nuevas = 0;
        const QList<Word> words = construir(doc, &pages, &nuevas);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(pages, 2);
        // The callback is called for the page added after the first, not for the first itself.
        QCOMPARE(nuevas, 1);
        const QList<Word> h = headers(words);
        QCOMPARE(h.size(), 26);
        for (int s = 1; s <= 26; ++s)
            QCOMPARE(h[s - 1].page, s <= 20 ? 1 : 2);
        // The first "21" found must be on page 2, so page 1 may not contain that word. value(0)
        // avoids indexing an empty list if it is missing.
        QCOMPARE(find(words, QStringLiteral("21")).value(0).page, 2);

        // Tables of a band share their top and stand one step apart from x 600.
        const double centro = h[0].box.center().x() - 600 / 20.0;
        QVERIFY(qAbs(centro - 1820 / 40.0) < tol); // centered over columns 1 to 7
        for (int s = 1; s <= 26; ++s) {
            // Slip 7 has q = 1 and banda = 1: it is compared with slip 6, h[5], and stands 2160 /
            // 20 = 108 to its right in the conditioned set.
            const int q = (s - 1) % 5;
            const int banda = (s - 1) / 5;
            QVERIFY2(qAbs(h[s - 1].box.center().x() - h[banda * 5].box.center().x() -
                          q * paso / 20.0) < tol,
                     qPrintable(QString::number(s)));
            QVERIFY(qAbs(h[s - 1].box.top() - h[banda * 5].box.top()) < tol);
        }
        // Bands follow each other alike; the first band of page 2 starts at y 1680.
        const double banda = h[5].box.top() - h[0].box.top();
        QVERIFY(banda > 270 / 20.0 + 15 * 5);
        // Index 20 is left out because slip 21 opens page 2, so its distance from slip 16 is not a
        // band's height.
        for (int b : {10, 15, 25})
            QVERIFY(qAbs(h[b].box.top() - h[b - 5].box.top() - banda) < tol);
        // How far the header's text lies below the top of its table. It is measured on page 2,
        // where the table's top is known, and used below to work back to the table's top on page
        // 1.
        const double dentro = h[20].box.top() - 1680 / 20.0;
        QVERIFY2(dentro > 0 && dentro < 270 / 20.0, qPrintable(QString::number(dentro)));
        QVERIFY(qAbs(h[20].box.center().x() - (600 / 20.0 + centro)) < tol);
        // On page 1 the first band starts 180 under the two title lines.
        ReportDocument medida;
        medida.startDoc();
        medida.setFontName(QStringLiteral("Arial"));
        medida.setFontBold(true);
        medida.setFontSize(16);
        double titulos = medida.fontHeight();
        medida.setFontSize(12);
        medida.setFontUnderline(true);
        titulos += medida.fontHeight();
        QVERIFY(qAbs(h[0].box.top() - dentro - (1000 + titulos + 180) / 20.0) < tol);

        // Header, footer and product line on every page; the title only on page 1.
        QCOMPARE(find(words, QStringLiteral("JORNADA")).size(), 2);
        QCOMPARE(find(words, QStringLiteral("Página")).size(), 2);
        // Two product lines, one on each page, and the title.
        QCOMPARE(find(words, QStringLiteral("Corvanta")).size(), 3);
        QCOMPARE(find(words, QStringLiteral("Quinielas")).size(), 1);
        QCOMPARE(find(words, QStringLiteral("peña")).size(), 1);
        const Word titulo = find(words, QStringLiteral("Quinielas"))[0];
        QVERIFY(titulo.box.bottom() < h[0].box.top());
    }

    void pleno_of_the_first_column_and_a_short_last_slip()
    {
        // Slip 1: records 1, 3..9 (2 excluded), its first column's pleno "0M"; slip 2: record 10
        // alone with pleno "M0".
        const QString documento = dir.filePath(QStringLiteral("plenos.tqr"));
        RegCombinacion r;
        // Makes "cnd" the set played, so the report reads the file that plenos writes at RutaCnd.
        r.Juega.assign(u"cnd");
        writeRecord(documento, 1, r);
        estado.ArchivoCombinacion = documento;
        estado.NumRegCnd = 10;
        estado.NumColCnd = 9;
        // Record 3 is the second column of slip 1, so its "00" must not be printed: in place of
        // "0M" it would make three zeros instead of two.
        plenos(RutaCnd(documento), 10, {{1, "0M"}, {3, "00"}, {10, "M0"}}, {2});
        ReportDocument doc;
        const QList<Word> words = construir(doc);
        const QList<Word> h = headers(words);
        QCOMPARE(h.size(), 2);
        // Slip 2 stands to the right of slip 1, so after sorting index 0 belongs to slip 1 and
        // index 1 to slip 2.
        const QList<Word> ceros = porX(find(words, QStringLiteral("0")));
        const QList<Word> emes = porX(find(words, QStringLiteral("M")));
        QCOMPARE(ceros.size(), 2);
        QCOMPARE(emes.size(), 2);
        // Slip 1: "0" in column 1, "M" in column 2; slip 2: "M" in column 1, "0" in column 2.
        const double x0 = 600 / 20.0;
        const double x1 = (600 + 2160) / 20.0;
        // A column is 260 / 20 = 13 wide in the PDF. A word centred 19.5 from the table's left
        // edge gives int(1.5) + 1, column 2.
        auto columna = [&](const Word &w, double izquierda) {
            return int((w.box.center().x() - izquierda) / 13.0) + 1;
        };
        QCOMPARE(columna(ceros[0], x0), 1);
        QCOMPARE(columna(emes[0], x0), 2);
        QCOMPARE(columna(emes[1], x1), 1);
        QCOMPARE(columna(ceros[1], x1), 2);
        QVERIFY(qAbs(ceros[0].box.top() - emes[0].box.top()) < tol);

        // The short table keeps 8 columns and 15 body rows: column 8 of row 15 has its colour.
        const double scale = 0.1;
        QImage image(int(doc.pageWidth() * scale), int(doc.pageHeight() * scale),
                     QImage::Format_RGB32);
        // A new QImage has undefined contents, so without this the white check below would mean
        // nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        doc.paintPage(painter, 1);
        painter.end();
        // The "M" of slip 2 is in its pleno row, so its height, turned back into report units,
        // gives the y of row 15.
        const double y15 = emes[1].box.center().y() * 20;
        // The middle of column 8: 2760 + 1820 + 130 = 4710, pixel 471.
        const double x8 = 600 + 2160 + 7 * 260 + 130;
        QCOMPARE(image.pixelColor(int(x8 * scale), int(y15 * scale)), QColor(255, 218, 172));
        // x 4940 is past the eight columns, and would fall inside a third table, which would start
        // at 4920. White shows that neither reaches there.
        const double x9 = 600 + 2160 + 8 * 260 + 100;
        QCOMPARE(image.pixelColor(int(x9 * scale), int(y15 * scale)), QColor(Qt::white));
    }

    void excludedColumnsTakeNoNumber()
    {
        // 16 of the 17 columns are played, exactly two slips; counting the excluded one would open
        // a third.
        documentoJugado(estado, dir.path(), true, 17, {5});
        ReportDocument doc;
        const QList<Word> words = construir(doc);
        QCOMPARE(headers(words).size(), 2);
        // Counts the words themselves, because headers would merge two slips with the same number.
        QCOMPARE(find(words, QStringLiteral("nº")).size(), 2);
    }

    void noPlayedColumn()
    {
        documentoJugado(estado, dir.path(), false, 3, {1, 2, 3});
        ReportDocument doc;
        int pages = 0;
        const QList<Word> words = construir(doc, &pages);
        QCOMPARE(pages, 1);
        // With nothing to place, the report must still be closed and keep its title page.
        QVERIFY(doc.isEnded());
        QCOMPARE(headers(words).size(), 0);
        QCOMPARE(find(words, QStringLiteral("Corvanta")).size(), 2); // product line and title
        QCOMPARE(find(words, QStringLiteral("Página")).size(), 1);
        QCOMPARE(find(words, QStringLiteral("JORNADA")).size(), 1);
        QCOMPARE(find(words, QStringLiteral("Fecha:")).size(), 1);
    }

    void windowSavesThePdfOfItsPages()
    {
        // 21 slips are one more than a page holds, so the saved PDF must have both pages.
        documentoJugado(estado, dir.path(), true, 21 * 8);
        PrincipalSimulada principal;
        principal.estadoComb.ArchivoCombinacion = estado.ArchivoCombinacion;
        principal.estadoComb.NumRegCnd = estado.NumRegCnd;
        principal.estadoComb.NumColCnd = estado.NumColCnd;
        principal.jornada = jornada();
        PreviewWindow *w = VisorQuinielas::Mostrar(principal);
        QVERIFY(w);
        QCOMPARE(VisorQuinielas::Mostrar(principal), w);
        QCOMPARE(w->preview()->pageCount(), 2);
        const QString pdf = dir.filePath(QStringLiteral("todas.pdf"));
        FakeUi ui;
        // The answer to the save dialog has to be ready before the click that opens it.
        ui.saveFile(pdf);
        control(w, Visor::savePdfButton)->click();
        QCOMPARE(ui.fileDialogs.size(), 1);
        QCOMPARE(ui.fileDialogs[0].request.filter, QString("Archivo PDF (*.pdf)|*.pdf|"));
        QCOMPARE(pdfPages(pdf), 2);
        // This class has no cleanup, and a window left open would be handed back by the next
        // Mostrar.
        delete w;
    }

    void noDocumentKeepsTheTitlePage()
    {
        EstadoCombinacion vacio;
        PrincipalSimulada principal;
        principal.jornada = jornada();
        FakeUi ui;
        PreviewWindow *w = VisorQuinielas::Mostrar(principal);
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: "));
        // The error does not prevent the window from opening with its title page.
        QCOMPARE(w->document().pageCount(), 1);
        delete w;
    }
};

CORVANTA_TEST_MAIN(TestVisorQuinielas)
#include "tst_visorquinielas.moc"
