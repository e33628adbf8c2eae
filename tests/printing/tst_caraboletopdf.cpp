// Slip 1 printed through the program's QPrinter with PDF output, read back with the poppler
// tools: every mark where the calibration puts it, plus the printer's margin.

#include "platform/ui/printer.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/columnas.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A word of the page and its top left corner, measured from the top left of the page as pdftotext
// gives it.
struct Palabra
{
    QString texto;
    QPointF arribaIzquierda; // points
};

QList<Palabra> palabras(const QString &html)
{
    // Captures the left and top edges and the text, in that order. The right and bottom edges are
    // matched but not kept.
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Palabra> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())});
    }
    return out;
}

// A tenth of a point is two of the slip's own units, at twenty to the point. That leaves room for
// the rounding of the PDF and of the tool's decimals.
bool cerca(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= 0.1 && std::abs(a.y() - b.y()) <= 0.1;
}

} // namespace

class TestCaraBoletoPdf : public QObject
{
    Q_OBJECT
private slots:
    void slipOneAtTheLandscapeDefaults()
    {
        // Without the tools the test fails rather than being skipped.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty() &&
                     !QStandardPaths::findExecutable("pdftoppm").isEmpty(),
                 "the poppler tools are not installed");
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        // Twelve columns are written but slip 1 takes only the first eight, so marks from the
        // other four would break the count below.
        const QList<RegColumna> columnas = escribirColumnas(ruta, 12);
        const QString pdf = dir.filePath("boleto.pdf");

        FakePrinters impresoras({"PDF"}, "PDF");
        // A reference to the printer the program uses, so these settings must be made before the
        // window prints.
        QPrinter &printer = currentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(18, 24, 18, 24), QPageLayout::Point);
        // Read back from the layout, so the expected points use the margins in force rather than
        // the ones asked for.
        const QMarginsF margen = printer.pageLayout().margins(QPageLayout::Point);

        FakeUi ui;
        VentanaImprimirBoletos ventana({[&] {
                                            return ConjuntoJugado{ruta, 12, 12};
                                        },
                                        [] { return QString("Boletos"); }});
        ui.answer(Answer::Ok);
        ventana.ImprimirTodos(1, 1);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(QFile::exists(pdf));

        const QString html = dir.filePath("boleto.html");
        QCOMPARE(QProcess::execute("pdftotext", {"-bbox", pdf, html}), 0);
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<Palabra> todas = palabras(QString::fromUtf8(f.readAll()));

        // Turns slip units into page points. With a left margin of 18, the origin 2340 becomes 117
        // + 18 = 135.
        const auto punto = [&](double x, double y) {
            return QPointF(x / 20 + margen.left(), y / 20 + margen.top());
        };
        // Written as plain numbers, so the check does not lean on the geometry code. The 24 sign
        // cells are 23 steps apart from end to end, and the 14 matches 13.
        const double origenX = 2340, origenY = 1040, pasoX = 4882.0 / 23, pasoY = 3727.0 / 13;
        QList<QPointF> esperadas;
        for (int k = 1; k <= 8; ++k) {
            const RegColumna &c = columnas.at(k - 1);
            for (int m = 1; m <= 14; ++m) {
                const int s = DesplazamientoSigno(c.Signos[size_t(m - 1)]);
                esperadas.append(
                    punto(origenX + (3 * (k - 1) + s) * pasoX, origenY + (m - 1) * pasoY));
            }
        }
        const RegColumna &primera = columnas.first();
        // Only the first column's pleno is printed, on the row below match 14, with local values
        // from cell 7 and visitor values from cell 20.
        esperadas.append(punto(origenX + (7 + DesplazamientoGoles(primera.Pleno[0])) * pasoX,
                               origenY + 14 * pasoY));
        esperadas.append(punto(origenX + (20 + DesplazamientoGoles(primera.Pleno[1])) * pasoX,
                               origenY + 14 * pasoY));

        QList<QPointF> marcas;
        for (const Palabra &p : todas) {
            if (p.texto == QString(QChar(0xB0)))
                marcas.append(p.arribaIzquierda);
        }
        // Eight columns of 14 signs plus the two pleno marks.
        QCOMPARE(marcas.size(), 114);
        for (const QPointF &e : esperadas) {
            // Each mark found is removed, so one mark cannot satisfy two expected points. As the
            // counts are equal, finding every point also proves there is no stray mark.
            const auto hallada = std::find_if(marcas.begin(), marcas.end(),
                                              [&](const QPointF &m) { return cerca(m, e); });
            QVERIFY2(hallada != marcas.end(),
                     qPrintable(QStringLiteral("no mark at (%1, %2)").arg(e.x()).arg(e.y())));
            marcas.erase(hallada);
        }

        // The set's name has no spaces, so the tool returns it as a single word and its corner is
        // the header's.
        const auto cabecera = std::find_if(todas.begin(), todas.end(),
                                           [](const Palabra &p) { return p.texto == "Boletos"; });
        QVERIFY(cabecera != todas.end());
        QVERIFY2(cerca(cabecera->arribaIzquierda, punto(origenX + 600, 125)),
                 qPrintable(QStringLiteral("header at (%1, %2)")
                                .arg(cabecera->arribaIzquierda.x())
                                .arg(cabecera->arribaIzquierda.y())));

        const QString png = dir.filePath("boleto");
        // At 72 dots per inch a pixel is a point. With -singlefile the tool adds no page number,
        // so the image is exactly the given name plus ".png".
        QCOMPARE(QProcess::execute("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, png}), 0);
        const QImage pagina(png + ".png");
        QVERIFY(!pagina.isNull());
        if (!qEnvironmentVariableIsEmpty("CORVANTA_KEEP_PRINTS"))
            pagina.save(qEnvironmentVariable("CORVANTA_KEEP_PRINTS") + "/boleto-cara.png");
    }
};

CORVANTA_TEST_MAIN(TestCaraBoletoPdf)
#include "tst_caraboletopdf.moc"
