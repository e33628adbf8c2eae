/*
 * Tests the window that lists the winning columns by slip, and its printout. A bet is an ordinal
 * paired with its hits; llenar turns the bets into grid rows sorted by slip and column, and the
 * print button draws those rows page by page. The printing tests put FakePrinters and a
 * RecordingSurface in place before the click, then compare the text, font and position of each
 * recorded operation. The click returns when the job has ended, so the results can be read
 * straight after it.
 */
#include "columns/columnasacertadas.h"
#include "columns/ui/ventanacolumnasacertadas.h"
#include "platform/ui/grid.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/twips.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/principalsimulada.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using Acertadas = VentanaColumnasAcertadas::Controles;
using Avance = JobProgress::Controls;

namespace {

// Reads all four columns, including the hidden column 1, which holds the slip number without
// thousands dots.
QStringList fila(const Grid &g, int r)
{
    return {g.text(r, 0), g.text(r, 1), g.text(r, 2), g.text(r, 3)};
}

} // namespace

class TestVentanaColumnasAcertadas : public QObject
{
    Q_OBJECT

    PrincipalSimulada principal;

private slots:
    // Runs once before the tests. The jornada and the name set here form the second heading line
    // of the printout, "Jornada 12, Mi peña".
    void initTestCase()
    {
        principal.jornada.jornada = "12";
        principal.estadoComb.setNombre("Mi peña");
    }

    void layout()
    {
        VentanaColumnasAcertadas w(principal);
        QCOMPARE(w.objectName(), QString("Form28"));
        QCOMPARE(w.windowTitle(), QString("Corvanta [Columnas acertadas]"));
        QVERIFY(w.isModal());
        QCOMPARE(control(w, Acertadas::etiquetaTitulo)->text(),
                 QString("Localización de Columnas acertadas"));
        QCOMPARE(control(w, Acertadas::botonCancelar)->text(), QString("&Cancelar"));
        QCOMPARE(control(w, Acertadas::botonImprimir)->text(), QString("&Imprimir"));
        const Grid &g = *control(w, Acertadas::rejillaAciertos);
        QCOMPARE(g.rows(), 1);
        QCOMPARE(g.cols(), 4);
        QCOMPARE(g.fixedRows(), 1);
        QCOMPARE(fila(g, 0), QStringList({"Boleto", "", "Columna", "Aciertos"}));
        const int barra = pixelsToTwips(w.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // The three visible columns share what the scroll bar leaves, less 10 twips each. With a
        // bar of 255 twips that is (4092 - 255) / 3 - 10 = 1269. The check below allows one twip
        // for rounding, since the bar width depends on the style in use.
        const int ancho = qRound((4092 - barra) / 3.0 - 10);
        QVERIFY(qAbs(g.colWidth(0) - ancho) <= 1);
        QCOMPARE(g.colWidth(2), g.colWidth(0));
        QCOMPARE(g.colWidth(3), g.colWidth(0));
        QCOMPARE(g.colWidth(1), 0);
        QVERIFY(g.isColumnHidden(1));
        QCOMPARE(g.cellAlignment(0, 2), Qt::Alignment(Qt::AlignCenter));
    }

    // Slips hold eight bets, both numbers counting from one: slip = (ordinal - 1) / 8 + 1 and
    // column = (ordinal - 1) % 8 + 1. Bet 8 is thus the last of slip 1 and bet 9 the first of slip
    // 2. For 7993, 7992 / 8 = 999 exactly, which gives slip 1000, column 1. The tab-separated
    // fields are the slip with dots, the plain slip, the column and the hits.
    void rowOfABet_data()
    {
        QTest::addColumn<qint64>("ordinal");
        QTest::addColumn<QString>("fila");
        QTest::newRow("8") << qint64(8) << "1\t1\t8\t15";
        QTest::newRow("9") << qint64(9) << "2\t2\t1\t15";
        QTest::newRow("16") << qint64(16) << "2\t2\t8\t15";
        QTest::newRow("1") << qint64(1) << "1\t1\t1\t15";
        QTest::newRow("7,993") << qint64(7993) << "1.000\t1000\t1\t15";
        QTest::newRow("4,782,969") << qint64(4782969) << "597.872\t597872\t1\t15";
    }

    void rowOfABet()
    {
        QFETCH(qint64, ordinal);
        // The fetched variable hides the helper function fila inside this test.
        QFETCH(QString, fila);
        QCOMPARE(filaColumnaAcertada(ordinal, 15), fila);
    }

    void filledAndSortedBySlipAndColumn()
    {
        VentanaColumnasAcertadas w(principal);
        // This row must be gone after the next call: llenar replaces the list and does not append
        // to it.
        QVERIFY(w.llenar({{1, 13}})); // left from an earlier fill
        // The lists for 15, 14, 13 ... in turn; a 15-hit bet stands in the 14 list too.
        const std::vector<std::pair<qint64, int>> apuestas = {{7996, 15}, {7996, 14}, {7992, 14},
                                                              {16, 13},   {9, 12},    {10, 10}};
        QVERIFY(w.llenar(apuestas));
        const Grid &g = *control(w, Acertadas::rejillaAciertos);
        QList<QStringList> filas;
        for (int r = 0; r < g.rows(); ++r)
            filas.append(fila(g, r));
        // The order is numeric, so slip 999 comes before "1.000", which a comparison of the
        // displayed text would put first. Bet 7996 appears in two lists and keeps both rows, the
        // 15 before the 14.
        QCOMPARE(filas, (QList<QStringList>{{"Boleto", "", "Columna", "Aciertos"},
                                            {"2", "2", "1", "12"},
                                            {"2", "2", "2", "10"},
                                            {"2", "2", "8", "13"},
                                            {"999", "999", "8", "14"},
                                            {"1.000", "1000", "4", "15"},
                                            {"1.000", "1000", "4", "14"}}));

        // A stop says so.
        VentanaColumnasAcertadas otra(principal);
        // The callback gets a running count and stops the fill by returning true, here at 3;
        // llenar then returns false.
        QVERIFY(!otra.llenar(apuestas, [](qint64 n) { return n == 3; }));
    }

    // Checks the layout of a short list: three heading lines, one line of captions, then the rows.
    // The bets are given as 7996 and 9 but print in grid order, slip 2 first, and the hidden
    // column is left out.
    void printsRightAlignedRows()
    {
        VentanaColumnasAcertadas w(principal);
        QVERIFY(w.llenar({{7996, 15}, {9, 12}}));
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(surface.sent.size(), 1);
        QCOMPARE(surface.paperCode, 9);
        QCOMPARE(surface.orientationCode, 1);
        const QList<PrintOp> t = RecordingSurface::texts(surface.sent[0]);
        // Three headings and three captions make six texts, and each of the two rows adds three
        // more.
        QCOMPARE(t.size(), 6 + 2 * 3);
        QCOMPARE(t[0].text, QString("Corvanta"));
        QCOMPARE(t[0].from, QPointF(1500, 600));
        QCOMPARE(t[0].font, (PrintFont{"Arial", 16, true, true, true}));
        QCOMPARE(t[1].text, QString("Jornada 12, Mi peña"));
        QCOMPARE(t[1].from, QPointF(1500, 1000));
        QCOMPARE(t[1].font, (PrintFont{"Courier New", 14, true, false, false}));
        QCOMPARE(t[2].text, QString("Localización de Columnas acertadas"));
        QCOMPARE(t[2].font, (PrintFont{"Courier New", 14, false, false, true}));
        QCOMPARE(t[2].from.x(), 1500.0);
        QVERIFY(t[2].from.y() > 1000);
        const PrintFont titulos{"Courier New", 12, false, false, true};
        // The gap between the title and the captions must be greater than 300, whatever the exact
        // line height of the font.
        const double linea3 = t[3].from.y() - t[2].from.y() - 300;
        QVERIFY(linea3 > 0);
        const double xs[] = {2500, 3700, 5050};
        const QString ts[] = {"Boleto", "Columna", "Aciertos"};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(t[3 + k].text, ts[k]);
            QCOMPARE(t[3 + k].from, QPointF(xs[k], t[3].from.y()));
            QCOMPARE(t[3 + k].font, titulos);
        }
        const PrintFont cuerpo{"Courier New", 12, false, false, false};
        // The surface measures with its current font, so the body font has to be set before the
        // height and widths are taken.
        surface.setFont(cuerpo);
        const double alto = surface.textHeight();
        // These are right edges. A number starts at its edge less its own width, so "2" and
        // "1.000" end at the same 3000.
        const double fines[] = {3000, 4200, 5620};
        const QStringList esperadas[] = {{"2", "1", "12"}, {"1.000", "4", "15"}};
        for (int r = 0; r < 2; ++r) {
            // The first row lies one text height plus 100 below the captions, and later rows
            // follow at one height plus 50. With a height of 200 that would be 300 and 550 below.
            const double y = t[3].from.y() + alto + 100 + r * (alto + 50);
            for (int k = 0; k < 3; ++k) {
                const PrintOp &o = t[6 + 3 * r + k];
                QCOMPARE(o.text, esperadas[r][k]);
                QCOMPARE(o.font, cuerpo);
                QCOMPARE(o.from, QPointF(fines[k] - surface.textWidth(o.text), y));
            }
        }
    }

    // An empty list is still printed, with headings and captions but no rows.
    void headerOnlyPrintsTheHeading()
    {
        VentanaColumnasAcertadas w(principal);
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(surface.sent.size(), 1);
        const QList<PrintOp> t = RecordingSurface::texts(surface.sent[0]);
        QCOMPARE(t.size(), 6);
        QSet<double> lineas;
        for (const PrintOp &o : t)
            lineas.insert(o.from.y());
        // Six texts on four distinct heights: the three captions must share exactly the same line.
        QCOMPARE(lineas.size(), 4);
    }

    void longListRepeatsTheCaptions()
    {
        VentanaColumnasAcertadas w(principal);
        std::vector<std::pair<qint64, int>> apuestas;
        for (int n = 1; n <= 120; ++n)
            apuestas.emplace_back(n, 10);
        QVERIFY(w.llenar(apuestas));
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(surface.sent.size(), 1);
        const PrintDocument &doc = surface.sent[0];
        QVERIFY(doc.size() >= 2);
        int filas = 0;
        for (int pagina = 0; pagina < doc.size(); ++pagina) {
            const QList<PrintOp> &ops = doc[pagina].ops;
            // Later pages start straight with the captions at height 600, without the three
            // headings, so the first operations of the page are the captions.
            if (pagina > 0) {
                QCOMPARE(ops[0].text, QString("Boleto"));
                QCOMPARE(ops[0].from, QPointF(2500, 600));
                QCOMPARE(ops[2].text, QString("Aciertos"));
                QVERIFY(ops[0].font.underline);
            }
            for (const PrintOp &o : ops) {
                // Leaves at least 250 below the top of each text, so that no line runs off the
                // printable area.
                QVERIFY(o.from.y() + 250 < surface.printableHeight());
                // Counts rows by their hits column. The position test is needed because bets 73 to
                // 80 are on slip 10 and print the same "10" further left.
                filas += o.text == QLatin1String("10") && o.from.x() > 5050;
            }
        }
        QCOMPARE(filas, 120);
    }

    // A list of more than 200 pages asks with the pages it takes, the count of the pages then
    // drawn; "&Detener" between pages drops the job and says so.
    void longPrintAsksPagesAndStops()
    {
        VentanaColumnasAcertadas w(principal);
        std::vector<std::pair<qint64, int>> apuestas;
        // With 11000 rows the job passes 200 pages as long as a page takes fewer than 55 of them,
        // and the check on paginas confirms it.
        for (qint64 n = 1; n <= 11000; ++n)
            apuestas.emplace_back(n, 14);
        QVERIFY(w.llenar(apuestas));
        w.show();
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        ui.answer(Answer::Yes);
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(surface.sent.size(), 1);
        const qint64 paginas = surface.sent[0].size();
        QVERIFY(paginas > 200);
        // Six texts for headings and first captions, three for each row, and three repeated
        // captions for each page after the first.
        QCOMPARE(RecordingSurface::texts(surface.sent[0]).size(),
                 6 + 11000 * 3 + (paginas - 1) * 3);
        QCOMPARE(
            ui.texts(),
            QStringList{
                QStringLiteral("Se van a imprimir %1 páginas. ¿Desea continuar?").arg(paginas)});

        // Refusing the question must leave the number of sent documents at one.
        ui.answer(Answer::No);
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(surface.sent.size(), 1);

        ui.answer(Answer::Yes);
        int paginaAlParar = 0;
        // Has to exist before the click, because the click does not return until the job is over.
        // It waits for the progress window to appear, notes the page reached and presses the stop
        // button from inside the running job.
        const MidJobCheck enMedio([] { return JobProgress::shown() != nullptr; },
                                  [&] {
                                      paginaAlParar = surface.page();
                                      pulsarBoton(*JobProgress::shown(), Avance::stopButton);
                                  });
        control(w, Acertadas::botonImprimir)->click();
        QVERIFY(enMedio.ran());
        // Shows that the stop came part way through, after the job had begun and before its last
        // page.
        QVERIFY(paginaAlParar >= 1 && paginaAlParar < paginas);
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        // The stopped job is dropped whole: still only the document from the first run has been
        // sent, with no partial one added.
        QCOMPARE(surface.sent.size(), 1);
        QVERIFY(w.isVisible());
    }

    // With no printer available the print button reports the error in a box without an icon and
    // leaves the window open. Cancel then closes it with the Rejected result.
    void printErrorKeepsTheWindow()
    {
        VentanaColumnasAcertadas w(principal);
        QVERIFY(w.llenar({{3, 14}}));
        w.show();
        FakePrinters none;
        FakeUi ui;
        control(w, Acertadas::botonImprimir)->click();
        QCOMPARE(ui.texts(), QStringList{"Error: No hay ninguna impresora disponible."});
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(w.isVisible());
        control(w, Acertadas::botonCancelar)->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

CORVANTA_TEST_MAIN(TestVentanaColumnasAcertadas)
#include "tst_ventanacolumnasacertadas.moc"
