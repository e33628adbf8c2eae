/*
 * Exercises the slip viewer against column files written into a temporary folder. The viewer gets
 * its file and counts from a callback, is loaded once with Cargar, and is then moved from slip to
 * slip through the scroll bar, after which the tests read the grid and the labels back. Expected
 * signs come from columnaNumerada, so a test needs just a column's number to know what a slip must
 * show. A slip holds eight columns, in grid columns 1 to 8, with column 0 kept for the match
 * numbers.
 */
#include "platform/ui/grid.h"
#include "printing/ui/vistaboleto.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Vista = VistaBoleto::Controles;

namespace {

// Joins the fourteen rows of one grid column from top to bottom. Empty cells add nothing, so an
// emptied column compares equal to QString().
QString columnaRejilla(const Grid &g, int c)
{
    QString s;
    for (int r = 0; r < 14; ++r)
        s += g.text(r, c);
    return s;
}

// The length is given because the signs are read as a block of fourteen, not up to a terminator.
QString signos(const RegColumna &c)
{
    return QString::fromLatin1(c.Signos.data(), 14);
}

} // namespace

class TestVistaBoleto : public QObject
{
    Q_OBJECT
private slots:
    void layoutAndFirstSlip()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        escribirColumnas(ruta, 12, {1});
        VistaBoleto vista([&] { return ConjuntoJugado{ruta, 12, 11}; });
        vista.Cargar();
        const Grid &g = *control(vista, Vista::rejillaColumnas);
        QCOMPARE(g.rows(), 14);
        QCOMPARE(g.cols(), 9);
        QCOMPARE(g.text(0, 0), QString("1 "));
        QCOMPARE(g.text(13, 0), QString("14 "));
        QCOMPARE(g.cellBackColor(0, 0), QColor(255, 128, 0));
        QCOMPARE(g.cellBackColor(10, 8), QColor(193, 202, 253));
        QCOMPARE(g.cellBackColor(4, 0), QColor(255, 192, 128));
        QCOMPARE(g.cellBackColor(13, 1), QColor(220, 232, 254));
        QCOMPARE(control(vista, Vista::etiquetaPleno)->text(), QString("Pleno al 15"));
        QCOMPARE(control(vista, Vista::etiquetaBoleto)->text(), QString("BOLETO"));

        // Eleven columns at eight a slip need two slips: 8 + 3.
        QCOMPARE(control(vista, Vista::barraBoletos)->maximum(), 2);
        // The {1} given to the writer keeps column 1 off the slips, so the first one runs from
        // column 2 to column 9.
        QCOMPARE(columnaRejilla(g, 1), signos(columnaNumerada(2)));
        QCOMPARE(columnaRejilla(g, 8), signos(columnaNumerada(9)));
        QCOMPARE(control(vista, Vista::etiquetaSignosPleno)->text(),
                 QString("2-0")); // column 2: "2", "0"
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString("1 "));

        // The last slip holds three columns; the rest of the grid is emptied.
        control(vista, Vista::barraBoletos)->setValue(2);
        QCOMPARE(columnaRejilla(g, 1), signos(columnaNumerada(10)));
        QCOMPARE(columnaRejilla(g, 3), signos(columnaNumerada(12)));
        QCOMPARE(columnaRejilla(g, 4), QString());
        QCOMPARE(control(vista, Vista::etiquetaSignosPleno)->text(), QString("2-2")); // column 10
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString("2 "));
    }

    void slip1000()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.red");
        escribirColumnas(ruta, 8000);
        VistaBoleto vista([&] { return ConjuntoJugado{ruta, 8000, 8000}; });
        vista.Cargar();
        control(vista, Vista::barraBoletos)->setValue(1000);
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString("1.000 "));
        // Slip 1000 starts after 999 × 8 = 7992 columns.
        QCOMPARE(columnaRejilla(*control(vista, Vista::rejillaColumnas), 1),
                 signos(columnaNumerada(7993)));
        QVERIFY(!control(vista, Vista::rejillaColumnas)->isHidden());
    }

    void missingFileHidesTheGrid()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        VistaBoleto vista([&] { return ConjuntoJugado{ruta, 16, 16}; });
        vista.Cargar(); // no message at load
        // The range comes from the counts in the callback, 16 / 8 = 2, and so is set even with no
        // file to read.
        QCOMPARE(control(vista, Vista::barraBoletos)->maximum(), 2);
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString());

        FakeUi ui;
        control(vista, Vista::barraBoletos)->setValue(2);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: No existe el archivo "));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(control(vista, Vista::rejillaColumnas)->isHidden());
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString());

        // Once the file is there, moving to a slip shows the grid again.
        escribirColumnas(ruta, 16);
        // The bar already stands at 2, and setting a slider to its present value emits nothing, so
        // it has to pass through 1 first.
        control(vista, Vista::barraBoletos)->setValue(1);
        control(vista, Vista::barraBoletos)->setValue(2);
        QVERIFY(!control(vista, Vista::rejillaColumnas)->isHidden());
        QCOMPARE(control(vista, Vista::etiquetaNumeroBoleto)->text(), QString("2 "));
        QCOMPARE(ui.boxes.size(), 1);
    }
};

CORVANTA_TEST_MAIN(TestVistaBoleto)
#include "tst_vistaboleto.moc"
