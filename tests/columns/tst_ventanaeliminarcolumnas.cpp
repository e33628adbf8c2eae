/*
 * Drives the column-removal window through its own controls and checks the grid, the counters in
 * estadoComb and the two record files against each other. Each test calls preparar before it
 * builds the window, so the saved document and the working copy start out equal. Principal takes
 * the place of the main window and counts what it is asked to do, which lets the closing tests
 * tell a random addition from a manual one. Answers and menu choices are queued in FakeUi before
 * the click that needs them, because the boxes and menus open inside that click.
 */
#include "columns/ui/ventanaeliminarcolumnas.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using Eliminar = VentanaEliminarColumnas::Controles;

namespace {

// Counts the calls the window makes on the main window, so a test can check that an action saved
// exactly once or not at all.
struct Principal : PrincipalSimulada
{
    int guardados = 0;
    int aleatorias = 0;
    // Runs inside Guardar, while the window is still in the middle of the action that saves. It is
    // empty unless a test sets it, hence the check before the call.
    std::function<void()> alGuardar;
    void Guardar() override
    {
        ++guardados;
        if (alGuardar)
            alGuardar();
    }
    // Raises both counters as one more played column would, but writes no record, so tests that
    // reach it compare counters and not file contents.
    void AleatoriaCon() override
    {
        ++aleatorias;
        ++estadoComb.NumRegCnd;
        ++estadoComb.NumColCnd;
    }
};

// The page of ten columns.
Grid *rejilla(QWidget &v)
{
    return control(v, Eliminar::rejillaColumnas);
}

// A right click on grid column c of the page, where the column's menu opens.
void pulsarDerecho(QWidget &v, int c)
{
    // Row 3 is just a row within the column. visualRect answers in viewport coordinates, so the
    // click has to go to the viewport and not to the grid itself.
    const QRect celda = rejilla(v)->visualRect(rejilla(v)->model()->index(3, c));
    QTest::mouseClick(rejilla(v)->viewport(), Qt::RightButton, {}, celda.center());
}

// The working copy of the columns. After a change it has to agree with the saved file at RutaCnd,
// and the tests read both.
QString trabajo()
{
    return QDir(RutaTrabajo()).filePath(QStringLiteral("Cmb.tmp"));
}

// Writes a document of n played columns, with the numbers in excluidas marked as excluded, and
// copies its column file to the working file. The order matters: the folder must exist and the
// document must be written before there is anything to copy.
void preparar(Principal &p, const QString &carpeta, int n, const QList<int> &excluidas = {})
{
    QDir().mkpath(RutaTrabajo());
    documentoJugado(p.estadoComb, carpeta, true, n, excluidas);
    // QFile::copy refuses to overwrite, so a working file left by an earlier test has to go first.
    QFile::remove(trabajo());
    QVERIFY(QFile::copy(RutaCnd(p.estadoComb.ArchivoCombinacion), trabajo()));
}

// Both ends are included, and a start above the end gives an empty list: rango(18, 20) is 18, 19,
// 20.
QList<int> rango(int desde, int hasta)
{
    QList<int> l;
    for (int n = desde; n <= hasta; ++n)
        l.append(n);
    return l;
}

// The colours of grid row 15, the state row: green for a played column, red for an excluded one.
const QColor Verde(128, 255, 128);
const QColor Rojo(255, 0, 0);

} // namespace

class TestVentanaEliminarColumnas : public QObject
{
    Q_OBJECT
private slots:
    void pagesOf25()
    {
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 25, {3});
        VentanaEliminarColumnas v(p);
        QCOMPARE(v.objectName(), QStringLiteral("Form46"));
        // With a step of 1 the bar has one position per column, so its maximum equals the 25
        // columns.
        QCOMPARE(v.Paso, 1);
        QCOMPARE(control(v, Eliminar::barraPaginas)->maximum(), 25);
        QCOMPARE(control(v, Eliminar::barraPaginas)->pageStep(), 5);
        QCOMPARE(rejilla(v)->text(0, 1), QStringLiteral("Col. 1"));
        QCOMPARE(rejilla(v)->text(15, 0), QStringLiteral("Eliminada"));
        QCOMPARE(rejilla(v)->text(14, 0), QStringLiteral("P. 14"));
        QCOMPARE(rejilla(v)->cellBackColor(15, 3), Rojo);
        QCOMPARE(rejilla(v)->cellBackColor(15, 4), Verde);
        // The three figures are the total, the excluded and the played columns: 25 = 1 + 24. The
        // labels carry a trailing space.
        QCOMPARE(control(v, Eliminar::cifrasCuentas, 0)->text(), QStringLiteral("25 "));
        QCOMPARE(control(v, Eliminar::cifrasCuentas, 1)->text(), QStringLiteral("1 "));
        QCOMPARE(control(v, Eliminar::cifrasCuentas, 2)->text(), QStringLiteral("24 "));
        const RegColumna c1 = columnaNumerada(1);
        QCOMPARE(rejilla(v)->text(1, 1), QString(QLatin1Char(c1.Signos[0])));
        control(v, Eliminar::barraPaginas)->setValue(20);
        QCOMPARE(rejilla(v)->text(0, 5), QStringLiteral("Col. 20"));
        const RegColumna c25 = columnaNumerada(25);
        // Rows 1 to 14 hold the signs, so row r shows Signos[r - 1]. Column 25 is the last record,
        // and the grid columns after it must be blank, not keep signs from the page drawn before.
        for (int r = 1; r <= 14; ++r) {
            QCOMPARE(rejilla(v)->text(r, 6), QString(QLatin1Char(c25.Signos[r - 1])));
            for (int c = 7; c <= 10; ++c)
                QCOMPARE(rejilla(v)->text(r, c), QString());
        }
    }

    // With this many columns a bar position stands for two of them: position v starts the page at
    // column 2v - 1. Position 20000 starts at 39.999 and position 20001 at 40.001, so 20001
    // positions are enough to reach the last column.
    void pagesOf40001()
    {
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 40001);
        VentanaEliminarColumnas v(p);
        QCOMPARE(v.Paso, 2);
        QCOMPARE(control(v, Eliminar::barraPaginas)->maximum(), 20001);
        control(v, Eliminar::barraPaginas)->setValue(20000);
        QCOMPARE(rejilla(v)->text(0, 1), QStringLiteral("Col. 39.999"));
        // Columns 39.999, 40.000 and 40.001 take grid columns 1 to 3, and the fourth has no record
        // behind it.
        QVERIFY(!rejilla(v)->text(1, 3).isEmpty());
        QVERIFY(rejilla(v)->text(1, 4).isEmpty());
        control(v, Eliminar::barraPaginas)->setValue(20001);
        QCOMPARE(rejilla(v)->text(0, 1), QStringLiteral("Col. 40.001"));
        QVERIFY(!rejilla(v)->text(1, 1).isEmpty());
        QVERIFY(rejilla(v)->text(1, 2).isEmpty());
    }

    // With no records the heading still reads "Col. 1", and removing or closing must neither fail
    // nor ask anything.
    void emptySet()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 0);
        VentanaEliminarColumnas v(p);
        // Shown first, since a window that was never visible would pass the !isVisible() check at
        // the end without having closed.
        v.show();
        QCOMPARE(rejilla(v)->text(0, 1), QStringLiteral("Col. 1"));
        QCOMPARE(control(v, Eliminar::cifrasCuentas, 0)->text(), QStringLiteral("0 "));
        control(v, Eliminar::comboComparacion)->setCurrentIndex(0);
        control(v, Eliminar::comboCantidad)->setCurrentIndex(0);
        control(v, Eliminar::comboSigno)->setCurrentIndex(0);
        control(v, Eliminar::botonEliminar)->click();
        QCOMPARE(QFileInfo(trabajo()).size(), 0);
        control(v, Eliminar::botonSalir)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(ui.boxes.size(), 0);
    }

    void excludeByCriterion()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 24);
        VentanaEliminarColumnas v(p);
        control(v, Eliminar::comboComparacion)->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the test emits it to make the label follow.
        emit control(v, Eliminar::comboComparacion)->activated(2);
        QCOMPARE(control(v, Eliminar::etiquetaDeA)->text(), QStringLiteral("a"));
        // Only the comparison has been chosen so far, so the button must answer with the message
        // and change nothing.
        control(v, Eliminar::botonEliminar)->click();
        QCOMPARE(ui.texts(), QStringList{"Tiene que seleccionar los tres parámetros."});
        // Igual a 0 Doses: every column without a "2" goes.
        control(v, Eliminar::comboCantidad)->setCurrentIndex(0);
        control(v, Eliminar::comboSigno)->setCurrentIndex(2);
        control(v, Eliminar::botonEliminar)->click();
        // The expected set is counted here straight from the signs, independently of the window.
        // It must not be empty, or the checks below would pass with nothing removed.
        QList<int> sinDoses;
        for (int n = 1; n <= 24; ++n) {
            const RegColumna c = columnaNumerada(n);
            if (std::count(c.Signos.begin(), c.Signos.end(), '2') == 0)
                sinDoses.append(n);
        }
        QVERIFY(!sinDoses.isEmpty());
        const int jugadas = 24 - int(sinDoses.size());
        QCOMPARE(p.estadoComb.NumColCnd, jugadas);
        QCOMPARE(p.guardados, 1);
        QCOMPARE(control(v, Eliminar::cifrasCuentas, 2)->text(),
                 QStringLiteral("%1 ").arg(jugadas));
        const auto t = readRecords<RegColumna>(trabajo());
        const auto g = readRecords<RegColumna>(RutaCnd(p.estadoComb.ArchivoCombinacion));
        // Column n is record n - 1 in both files, with '1' for excluded and '0' for played. Only
        // the first ten columns are on the page, so the colour check stops there.
        for (int n = 1; n <= 24; ++n) {
            const char esperado = sinDoses.contains(n) ? '1' : '0';
            QCOMPARE(t[n - 1].Estado, esperado);
            QCOMPARE(g[n - 1].Estado, esperado);
            if (n <= 10)
                QCOMPARE(rejilla(v)->cellBackColor(15, n), esperado == '0' ? Verde : Rojo);
        }
        // With exclusions the next one asks; Cancel leaves everything.
        ui.answer(Answer::Cancel);
        control(v, Eliminar::comboComparacion)->setCurrentIndex(0);
        control(v, Eliminar::botonEliminar)->click();
        // Two texts in total: the earlier message about the three parameters and this question.
        // The save count stays at 1 because Cancel comes before anything is written.
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts().last().startsWith(QStringLiteral("Esta eliminación de apuestas es")));
        QCOMPARE(p.guardados, 1);

        control(v, Eliminar::botonJugarTodas)->click();
        QCOMPARE(p.estadoComb.NumColCnd, 24);
        QCOMPARE(p.guardados, 2);
        for (const RegColumna &c :
             readRecords<RegColumna>(RutaCnd(p.estadoComb.ArchivoCombinacion)))
            QCOMPARE(c.Estado, '0');
        QCOMPARE(rejilla(v)->cellBackColor(15, 1), Verde);
        // No exclusions now: no question.
        control(v, Eliminar::comboCantidad)->setCurrentIndex(14);
        control(v, Eliminar::botonEliminar)->click();
        QCOMPARE(ui.texts().size(), 2);
    }

    // The rows that ask have a played count one above a multiple of 8 (1, 9, 17). The exact
    // multiples, zero included, close without a question.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("jugadas");
        QTest::addColumn<bool>("pregunta");
        for (int j : {1, 9, 17})
            QTest::addRow("%d", j) << j << true;
        for (int j : {0, 8, 16})
            QTest::addRow("%d", j) << j << false;
    }

    void closeQuestion()
    {
        QFETCH(int, jugadas);
        QFETCH(bool, pregunta);
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        // Excluding jugadas + 1 to 20 leaves exactly jugadas played: for 9, columns 10 to 20 are
        // out.
        preparar(p, dir.path(), 20, rango(jugadas + 1, 20));
        VentanaEliminarColumnas v(p);
        v.show();
        // The first No declines to rehabilitate an excluded column and the second declines to add
        // one by hand, which leaves the random addition. With 9 played the window closes with 10,
        // after one save.
        if (pregunta)
            ui.answer(Answer::No).answer(Answer::No);
        control(v, Eliminar::botonSalir)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(ui.boxes.size(), pregunta ? 2 : 0);
        QCOMPARE(p.aleatorias, pregunta ? 1 : 0);
        QCOMPARE(p.estadoComb.NumColCnd, pregunta ? jugadas + 1 : jugadas);
        QCOMPARE(p.guardados, pregunta ? 1 : 0);
    }

    void closeAddingByHand_data()
    {
        QTest::addColumn<bool>("anade");
        QTest::newRow("added") << true;
        QTest::newRow("closed without adding") << false;
    }

    // Closing with 9 played and answering No, then Yes, hands over to anadirManual. If the user
    // adds nothing there, a random column is added instead, so both rows end with 10 played and
    // one save.
    void closeAddingByHand()
    {
        QFETCH(bool, anade);
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 20, rango(10, 20));
        int manuales = 0;
        p.anadirManual = [&] {
            ++manuales;
            if (anade) {
                ++p.estadoComb.NumRegCnd;
                ++p.estadoComb.NumColCnd;
                p.estadoComb.Anadida = true;
            }
        };
        // The flag starts raised, as an earlier addition would leave it. The row that adds nothing
        // still expects a random column, so the old value must not be taken for a new addition.
        p.estadoComb.Anadida = true;
        VentanaEliminarColumnas v(p);
        v.show();
        ui.answer(Answer::No).answer(Answer::Yes);
        control(v, Eliminar::botonSalir)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(manuales, 1);
        QCOMPARE(p.aleatorias, anade ? 0 : 1);
        QCOMPARE(p.estadoComb.NumColCnd, 10);
        QCOMPARE(p.guardados, 1);
    }

    // Answering Yes keeps the window open so that the user can rehabilitate a column with the
    // right button. Once column 10 is played again the count is 10, and the second close goes
    // through with no further box.
    void closeKeepingAnExcludedColumn()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 20, rango(10, 20));
        VentanaEliminarColumnas v(p);
        v.show();
        ui.answer(Answer::Yes);
        control(v, Eliminar::botonSalir)->click();
        QVERIFY(v.isVisible());
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("Rehabilite una de las columnas eliminadas pinchando sobre ella "
                                "con el botón derecho del ratón."));
        // The choice is queued before the click because the menu opens and is answered within it.
        ui.menu(Eliminar::accionJugar.text());
        pulsarDerecho(v, 10);
        QCOMPARE(p.estadoComb.NumColCnd, 10);
        QCOMPARE(rejilla(v)->cellBackColor(15, 10), Verde);
        QCOMPARE(readRecords<RegColumna>(trabajo())[9].Estado, '0');
        QCOMPARE(readRecords<RegColumna>(RutaCnd(p.estadoComb.ArchivoCombinacion))[9].Estado, '0');
        control(v, Eliminar::botonSalir)->click();
        QVERIFY(!v.isVisible());
        // Still the first question and its instruction only.
        QCOMPARE(ui.boxes.size(), 2);
    }

    void columnMenu()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 12);
        VentanaEliminarColumnas v(p);
        v.show();
        control(v, Eliminar::barraPaginas)->setValue(5); // columns 5 to 12 in grid columns 1 to 8
        ui.menu(Eliminar::accionNoJugar.text());
        // With the bar at 5, grid column 2 is column 5 + 2 - 1 = 6, which is record 5 in the file.
        pulsarDerecho(v, 2);
        // The column was already played when its menu opened, so playing it again was not on
        // offer.
        QVERIFY(!control(v, Eliminar::accionJugar)->isEnabled());
        QCOMPARE(readRecords<RegColumna>(trabajo())[5].Estado, '1');
        QCOMPARE(p.estadoComb.NumColCnd, 11);
        // An empty grid column of the page has no menu: no queued answer is taken.
        pulsarDerecho(v, 9);
        QCOMPARE(ui.pending(), 0);
    }

    // Tries to close the window from inside Guardar, while the click on botonJugarTodas is still
    // running. Nine played columns would raise the closing question, so the absence of boxes shows
    // that the refusal comes before it.
    void closeRefusedWhileBusy()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 9);
        VentanaEliminarColumnas v(p);
        v.show();
        // Starts as false so that the test also fails if Guardar is never reached.
        bool visible = false;
        p.alGuardar = [&] {
            v.reject();
            visible = v.isVisible();
        };
        control(v, Eliminar::botonJugarTodas)->click();
        QVERIFY(visible);
        QCOMPARE(ui.boxes.size(), 0);
    }
};

CORVANTA_TEST_MAIN(TestVentanaEliminarColumnas)
#include "tst_ventanaeliminarcolumnas.moc"
