/*
 * Tests three report windows: the columns rejected per filter, the reduction figures, and the
 * conditions that one column fails. The two grid reports are built on a PrincipalSimulada and the
 * reduction report on two plain numbers; no test calls a fill or show step, so the state must be
 * complete before the window is constructed. The tests then read the text back from the controls.
 * Grid rows are flattened to "first|second" strings, so that a whole report is compared as one
 * list, order included.
 */
#include "columns/informescolumnas.h"
#include "columns/ui/ventanafallos.h"
#include "columns/ui/ventanarechazadas.h"
#include "columns/ui/ventanareduccion.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using Fallos = VentanaFallos::Controles;
using Rechazadas = VentanaRechazadas::Controles;
using Reduccion = VentanaReduccion::Controles;

namespace {

// The report grid each of these windows shows.
Grid &rejillaDe(VentanaRechazadas &v)
{
    return *control(v, Rechazadas::rejillaRechazos);
}

Grid &rejillaDe(VentanaFallos &v)
{
    return *control(v, Fallos::rejillaFallos);
}

// Starts at row 1 because row 0 holds the captions, which the tests check on their own. A grid
// with nothing but captions gives an empty list.
QStringList filasDe(const Grid &g)
{
    QStringList filas;
    for (int r = 1; r < g.rows(); ++r)
        filas.append(g.text(r, 0) + QLatin1Char('|') + g.text(r, 1));
    return filas;
}

// Gives the rows computed without a window the same "condition|filter" form as the grid rows, so
// one expected list serves for both.
QStringList filasDe(const std::vector<FilaAnalisis> &v)
{
    QStringList filas;
    for (const FilaAnalisis &f : v)
        filas.append(f.condicion + QLatin1Char('|') + f.filtro);
    return filas;
}

// A base of "1" on every match but "1X" on match 3.
void baseDeUnos(PronosticoBase &base)
{
    for (int m = 0; m < 14; ++m)
        base.setMarcado(m, 0, true);
    // Matches and signs count from zero here: index 2 is match 3 and sign 1 is the X. The mark is
    // added to the "1" set by the loop, so match 3 accepts both signs.
    base.setMarcado(2, 1, true);
}

} // namespace

class TestInformesColumnas : public QObject
{
    Q_OBJECT
private slots:
    // With all counters untouched the report still has its total row, in bold and showing 0, while
    // filters without rejections get no row.
    void rejectionsEmpty()
    {
        PrincipalSimulada p;
        VentanaRechazadas v(p);
        QCOMPARE(v.objectName(), QStringLiteral("Form26"));
        QCOMPARE(filasDe(rejillaDe(v)), QStringList{"Total rechazadas|0"});
        QVERIFY(rejillaDe(v).cellBold(1, 0));
        QVERIFY(rejillaDe(v).cellBold(1, 1));
        QCOMPARE(rejillaDe(v).text(0, 0), QStringLiteral("Filtro"));
        QCOMPARE(rejillaDe(v).text(0, 1), QStringLiteral("Número"));
    }

    // Gives each counter a different value, so that a row reading the wrong one shows up in the
    // comparison. The total is their sum: 3 + 1500 + 2 + 1 + 4 + 5 + 6 = 1521, shown with a dot
    // for the thousands.
    void rejectionsRows()
    {
        PrincipalSimulada p;
        RechazosCondiciones &r = p.estadoCond.Rechazos;
        r.NRep = 3;
        r.NGral = 1500;
        // Array slots count from zero and captions from one: slot 0 is "Grupo nº 1", slot 49 is
        // "Grupo nº 50", and slot 6 of the hits is "Aciertos nº 7".
        r.RechazosGrupo[0] = 2;
        r.RechazosGrupo[49] = 1;
        r.RechazosAcierto[6] = 4;
        r.RechazosTolGrupos = 5;
        r.RechazosTolAciertos = 6;
        // The tolerances do not enter the total. They only supply the number inside the captions
        // "Más de 3 Grupos fallados" and "Más de 2 Grupos de Ac. fallados".
        p.estadoCond.TolGrupos = 3;
        p.estadoCond.TolAciertos = 2;
        VentanaRechazadas v(p);
        const QStringList esperadas{"Condiciones Generales|1.500",
                                    "Grupo nº 1|2",
                                    "Grupo nº 50|1",
                                    "Más de 3 Grupos fallados|5",
                                    "Aciertos nº 7|4",
                                    "Más de 2 Grupos de Ac. fallados|6",
                                    "Repeticiones|3",
                                    "Total rechazadas|1.521"};
        QCOMPARE(filasDe(rejillaDe(v)), esperadas);
        // Stops before the last row: of the eight data rows only row 8, the total, is bold.
        for (int f = 1; f < rejillaDe(v).rows() - 1; ++f)
            QVERIFY(!rejillaDe(v).cellBold(f, 0) && !rejillaDe(v).cellBold(f, 1));
        QVERIFY(rejillaDe(v).cellBold(8, 1));
    }

    // The probability is R / C and the reduction is what remains. For 60 out of 243 that is 24,69%
    // and 75,31%. The reduction drops trailing zeros ("50%", "87,5%") while the probability keeps
    // two decimals ("50,00%"). With C = 0 there is no quotient, and both show a dash.
    void reduction_data()
    {
        QTest::addColumn<qint64>("c");
        QTest::addColumn<qint64>("r");
        QTest::addColumn<QString>("reduccion");
        QTest::addColumn<QString>("probabilidad");
        QTest::newRow("60/243") << qint64(243) << qint64(60) << "75,31%"
                                << "24,69%";
        QTest::newRow("4/8") << qint64(8) << qint64(4) << "50%"
                             << "50,00%";
        QTest::newRow("25/200") << qint64(200) << qint64(25) << "87,5%"
                                << "12,50%";
        QTest::newRow("2/3") << qint64(3) << qint64(2) << "33,33%"
                             << "66,67%";
        QTest::newRow("R = C") << qint64(1234567) << qint64(1234567) << "0%"
                               << "100,00%";
        QTest::newRow("R = 0") << qint64(50) << qint64(0) << "100%"
                               << "0,00%";
        QTest::newRow("C = 0") << qint64(0) << qint64(0) << "-"
                               << "-";
    }

    void reduction()
    {
        QFETCH(qint64, c);
        QFETCH(qint64, r);
        QFETCH(QString, reduccion);
        QFETCH(QString, probabilidad);
        // The total comes first and the reduced count second, the reverse of the order in the row
        // names such as "60/243".
        VentanaReduccion v(c, r);
        QCOMPARE(v.objectName(), QStringLiteral("Form24"));
        QCOMPARE(control(v, Reduccion::etiquetasCifra, 0)->text(), reduccion);
        QCOMPARE(control(v, Reduccion::etiquetasCifra, 1)->text(), probabilidad);
    }

    // A column that breaks two conditions must list both, the base before the manual exclusion.
    void failedConditions()
    {
        FakeUi ui;
        QTemporaryDir dir;
        PrincipalSimulada p;
        baseDeUnos(p.pronostico);
        // Column 1 of the saved set, excluded by hand, fails the base at match 2.
        documentoJugado(p.estadoComb, dir.path(), true, 3, {1});
        const RegColumna c = columnaNumerada(1);
        QString columna = QString::fromLatin1(c.Signos.data(), 14);
        const QStringList esperadas{"Quiniela Base|Fallo en pronóstico",
                                    "Eliminadas|Apuesta eliminada manualmente"};
        // The last two characters are the Pleno al 15, which follows the 14 signs.
        VentanaFallos v(p, columna + QStringLiteral("00"));
        QCOMPARE(v.objectName(), QStringLiteral("Form23"));
        QCOMPARE(rejillaDe(v).text(0, 0), QStringLiteral("Condición"));
        QCOMPARE(rejillaDe(v).text(0, 1), QStringLiteral("Filtro"));
        QCOMPARE(filasDe(rejillaDe(v)), esperadas);
        // Only the 14 signs count: another Pleno al 15 gives the same rows, window or not.
        QCOMPARE(filasDe(VentanaFallos::filasFallos(p, columna + QStringLiteral("M2"))), esperadas);
        // A column inside the base, not excluded: the header alone.
        VentanaFallos limpia(p, QStringLiteral("11111111111111"));
        // The string of 14 signs without a Pleno is accepted too, and a column that fails nothing
        // raises no message.
        QCOMPARE(rejillaDe(limpia).rows(), 1);
        QCOMPARE(ui.boxes.size(), 0);
    }

    void failedConditionsErrorKeepsRows()
    {
        FakeUi ui;
        QTemporaryDir dir;
        PrincipalSimulada p;
        baseDeUnos(p.pronostico);
        documentoJugado(p.estadoComb, dir.path(), true, 3);
        // The played column file cannot be read.
        QFile::remove(RutaCnd(p.estadoComb.ArchivoCombinacion));
        // A folder takes the name of the deleted file, so the path exists but cannot be opened as
        // a file. This gives a read error rather than a missing file.
        QVERIFY(
            QDir(dir.path()).mkdir(QFileInfo(RutaCnd(p.estadoComb.ArchivoCombinacion)).fileName()));
        VentanaFallos v(p, QStringLiteral("2XXXXXXXXXXXXX"));
        // The base is checked before the file is needed, so its row survives the error. The column
        // has a 2 on match 1, where the base accepts only "1".
        QCOMPARE(filasDe(rejillaDe(v)), QStringList{"Quiniela Base|Fallo en pronóstico"});
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(filasDe(VentanaFallos::filasFallos(p, QStringLiteral("2XXXXXXXXXXXXX"))),
                 QStringList{"Quiniela Base|Fallo en pronóstico"});
        // The call without a window reports the error as well, which brings the count from one box
        // to two.
        QCOMPARE(ui.boxes.size(), 2);
    }
};

// The test class carries Q_OBJECT inside a source file, so the moc output has to be included here,
// after the class.
CORVANTA_TEST_MAIN(TestInformesColumnas)
#include "tst_informescolumnas.moc"
