/*
 * Tests the window where a user types a column by hand and adds it to a saved conditioned set.
 * Most tests build the set with preparar, type 14 signs into the grid and press the include
 * button, then compare the counts in estadoComb, the records on disk and the messages shown. Two
 * files matter: the saved one next to the document and the work file Cmb.tmp, whose path is the
 * same for all tests. Slips hold eight columns, and the tests around 8, 15 and 16 columns cover
 * what happens when an added column starts a new slip.
 */
#include "columns/ui/ventanaanadircolumnas.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Anadir = VentanaAnadirColumnas::Controles;

namespace {

// Counts the saves and plays the random completion as adding one played column.
struct Principal : PrincipalSimulada
{
    int guardados = 0;
    int aleatorias = 0;
    QString temporada;
    void Guardar() override { ++guardados; }
    // Raises only the two counts and writes no record, so after a random completion the files hold
    // fewer columns than NumColCnd says.
    void AleatoriaCon() override
    {
        ++aleatorias;
        ++estadoComb.NumRegCnd;
        ++estadoComb.NumColCnd;
    }
    QString rutaTemporada() const override { return temporada; }
};

// The 14 matches and the signs typed.
Grid *rejilla(QWidget &v)
{
    return control(v, Anadir::rejillaColumna);
}

// This path does not depend on the temporary folder of a test, so whatever one test leaves here is
// met by the next.
QString trabajo()
{
    return QDir(RutaTrabajo()).filePath(QStringLiteral("Cmb.tmp"));
}

// A saved conditioned set of n columns and its work file.
void preparar(Principal &p, const QString &carpeta, int n, const QList<int> &excluidas = {})
{
    QDir().mkpath(RutaTrabajo());
    documentoJugado(p.estadoComb, carpeta, true, n, excluidas);
    // QFile::copy refuses to overwrite, so a work file left by an earlier test has to go first.
    QFile::remove(trabajo());
    QVERIFY(QFile::copy(RutaCnd(p.estadoComb.ArchivoCombinacion), trabajo()));
    // This value is expected as the Pleno of a column added to the work file; see
    // lastSlipYesThenClose.
    p.estadoComb.Pleno15Base = QStringLiteral("21");
}

// Sends the keys one by one to the grid. The grid moves its own current row after an accepted
// sign, so the caller only chooses the starting row.
void teclear(VentanaAnadirColumnas &v, const QString &signos)
{
    for (QChar c : signos)
        QTest::keyClicks(rejilla(v), QString(c));
}

QString signosDe(const RegColumna &c)
{
    // The length is given explicitly, so the conversion reads the 14 signs and does not look for a
    // terminator.
    return QString::fromLatin1(c.Signos.data(), 14);
}

} // namespace

class TestVentanaAnadirColumnas : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsTheJornada()
    {
        QTemporaryDir dir;
        Principal p;
        p.temporada = dir.path();
        p.jornada.jornada = QStringLiteral("5");
        QList<RegPartidoQuiniela> registros;
        // Writes two jornadas of 15 matches, 30 records in all. The teams of jornada 4 come first
        // in the file, so a window that ignored the jornada would show "L4-1" instead of "L5-1".
        for (int j : {4, 5}) {
            for (int m = 1; m <= 15; ++m) {
                RegPartidoQuiniela r;
                r.Jornada = quint8(j);
                r.Marca = MarcaQuiniela;
                r.Partido = quint8(m);
                r.EquipoLocal.assign(QStringLiteral("L%1-%2").arg(j).arg(m));
                r.EquipoVisitante.assign(QStringLiteral("V%1-%2").arg(j).arg(m));
                registros.append(r);
            }
        }
        writeRecords(QDir(dir.path()).filePath(QStringLiteral("Jquin.rar")), registros);
        VentanaAnadirColumnas v(p);
        QCOMPARE(v.objectName(), QStringLiteral("Form41"));
        for (int r = 0; r < 14; ++r) {
            QCOMPARE(rejilla(v)->text(r, 0), QString::number(r + 1));
            QCOMPARE(rejilla(v)->text(r, 1), QStringLiteral("L5-%1").arg(r + 1));
            QCOMPARE(rejilla(v)->text(r, 2), QStringLiteral("V5-%1").arg(r + 1));
        }
        // After loading, the cursor stands on the sign cell of the last match. For this reason the
        // typing tests move to row 0 first.
        QCOMPARE(rejilla(v)->currentRow(), 13);
        QCOMPARE(rejilla(v)->currentColumn(), 3);
        QCOMPARE(rejilla(v)->cellBackColor(0, 0), QColor(255, 128, 0));
        QCOMPARE(rejilla(v)->cellBackColor(4, 1), QColor(255, 255, 192));
        QVERIFY(rejilla(v)->cellBold(0, 3));
        QVERIFY(!rejilla(v)->cellBold(0, 1));
        // The window is light blue (&H00FFC0C0&, blue in the high byte), not pink.
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
        QCOMPARE(v.grab().toImage().pixelColor(3, 3), QColor(192, 192, 255));
    }

    void keys()
    {
        FakeUi ui;
        Principal p;
        VentanaAnadirColumnas v(p);
        v.show();
        rejilla(v)->setCurrentRow(0);
        // Only 1, X and 2 count. The 0, 3 and a are ignored without moving the cursor, and the
        // lower-case x is stored as "X", so the five keys fill rows 0 and 1.
        teclear(v, QStringLiteral("0x3a1"));
        QCOMPARE(rejilla(v)->text(0, 3), QStringLiteral("X"));
        QCOMPARE(rejilla(v)->text(1, 3), QStringLiteral("1"));
        // Twelve 2s fill rows 2 to 13. The cursor then stays on the last row, so the thirteenth
        // key, X, replaces the 2 already there.
        teclear(v, QStringLiteral("222222222222X"));
        QCOMPARE(rejilla(v)->currentRow(), 13);
        QCOMPARE(rejilla(v)->text(13, 3), QStringLiteral("X"));
        QCOMPARE(rejilla(v)->cellForeColor(13, 3), QColor(0, 0, 255));
        QTest::keyClick(rejilla(v), Qt::Key_Delete);
        QCOMPARE(rejilla(v)->text(13, 3), QString());
        // "Eliminar" over a team cell empties that row's sign.
        rejilla(v)->setText(5, 1, QStringLiteral("Equipo"));
        // The choice is queued before the click, because the menu opens and is answered while the
        // click is handled.
        ui.menu(Anadir::accionEliminar.text());
        const QRect celda = rejilla(v)->visualRect(rejilla(v)->model()->index(5, 1));
        QTest::mouseClick(rejilla(v)->viewport(), Qt::RightButton, {}, celda.center());
        QCOMPARE(rejilla(v)->text(5, 3), QString());
        // Rows 5 and 13 are empty by now, so the include button stops at the message about missing
        // signs.
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(ui.texts(), QStringList{"tiene que introducir todos los signos de la columna."});
    }

    void duplicate_data()
    {
        QTest::addColumn<QList<int>>("excluidas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("played") << QList<int>{}
                                << "Esta columna ya está incluida en la combinación, columna 12";
        QTest::newRow("excluded")
            << QList<int>{12}
            << "Esta columna ya está incluida en la combinación, columna 12, aunque está "
               "excluida manualmente. Puede anular la exclusión.";
    }

    // Types column 12 of a set of 20 again. The window must name its position, and when the column
    // is excluded by hand the text also says that the exclusion can be undone.
    void duplicate()
    {
        QFETCH(QList<int>, excluidas);
        QFETCH(QString, texto);
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 20, excluidas);
        VentanaAnadirColumnas v(p);
        v.show();
        rejilla(v)->setCurrentRow(0);
        const QString signos = signosDe(columnaNumerada(12));
        teclear(v, signos);
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(ui.texts(), QStringList{texto});
        // A refused column changes nothing: the work file keeps its 20 records, nothing is saved,
        // and the typed signs stay in the grid to be corrected.
        QCOMPARE(readRecords<RegColumna>(trabajo()).size(), 20);
        QCOMPARE(p.guardados, 0);
        QCOMPARE(rejilla(v)->text(0, 3), signos.left(1));
    }

    // Sixteen columns fill two slips, so the new one is alone on a third (17 = 2 x 8 + 1) and the
    // window asks for a companion. After Yes the user is expected to type it; leaving without
    // doing so adds a random one.
    void lastSlipYesThenClose()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 16);
        VentanaAnadirColumnas v(p);
        v.show();
        rejilla(v)->setCurrentRow(0);
        teclear(v, QStringLiteral("22222222222222"));
        ui.answer(Answer::Yes);
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(ui.texts(), QStringList{"Es preciso agregar una columna para completar el último "
                                         "boleto. ¿Desea añadirla manualmente?"});
        QCOMPARE(p.estadoComb.NumColCnd, 17);
        QCOMPARE(p.estadoComb.NumRegCnd, 17);
        // Completo stays false while the companion is pending, and this is what the exit button
        // has to act on.
        QVERIFY(!v.Completo);
        QVERIFY(p.estadoComb.Anadida);
        QCOMPARE(p.guardados, 1);
        // The grid is emptied after a successful add, ready for the next column.
        QCOMPARE(rejilla(v)->text(0, 3), QString());
        const auto t = readRecords<RegColumna>(trabajo());
        const auto g = readRecords<RegColumna>(RutaCnd(p.estadoComb.ArchivoCombinacion));
        QCOMPARE(signosDe(t.last()), QStringLiteral("22222222222222"));
        // The last record of the work file carries the base Pleno "21", whereas the last record of
        // the saved file carries the Pleno of column 16.
        QCOMPARE(t.last().Pleno, (std::array<char, 2>{'2', '1'}));
        QCOMPARE(g.last().Pleno, columnaNumerada(16).Pleno);
        // Once a column has been added by hand, condicionadas() gives no value.
        QCOMPARE(p.estadoComb.condicionadas(), std::optional<qint64>());

        // Closing supplies the missing companion: one random completion, 17 to 18 columns, and a
        // second save.
        control(v, Anadir::botonSalir)->click();
        QVERIFY(!v.isVisible());
        QCOMPARE(p.aleatorias, 1);
        QCOMPARE(p.estadoComb.NumColCnd, 18);
        QCOMPARE(p.guardados, 2);
    }

    // Eight columns plus one leaves a single column on the second slip. Answering No adds the
    // random companion at once, so the count goes 8, 9, 10 with one save for each step.
    void lastSlipNoAddsRandom()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 8);
        VentanaAnadirColumnas v(p);
        v.show();
        rejilla(v)->setCurrentRow(0);
        teclear(v, QStringLiteral("22222222222222"));
        ui.answer(Answer::No);
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(p.aleatorias, 1);
        QCOMPARE(p.estadoComb.NumColCnd, 10);
        QCOMPARE(p.guardados, 2);
        QVERIFY(v.Completo);
        // The set is already complete, so leaving must not add a second random column.
        control(v, Anadir::botonSalir)->click();
        QCOMPARE(p.aleatorias, 1);
    }

    // The sixteenth column fills the second slip, so no companion is needed. No answer is queued,
    // and none may be asked for.
    void noQuestionAt16()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 15);
        VentanaAnadirColumnas v(p);
        rejilla(v)->setCurrentRow(0);
        teclear(v, QStringLiteral("22222222222222"));
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(p.estadoComb.NumColCnd, 16);
    }

    // When the work file cannot be written, the add must fail as a whole: one error message, the
    // count still 5, the saved file still with 5 records and no save.
    void failedAppendKeepsCounts()
    {
        FakeUi ui;
        QTemporaryDir dir;
        Principal p;
        preparar(p, dir.path(), 5);
        QFile::remove(trabajo());
        QVERIFY(QDir().mkpath(trabajo())); // the work file cannot be written
        VentanaAnadirColumnas v(p);
        rejilla(v)->setCurrentRow(0);
        teclear(v, QStringLiteral("22222222222222"));
        control(v, Anadir::botonIncluir)->click();
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(p.estadoComb.NumColCnd, 5);
        QCOMPARE(readRecords<RegColumna>(RutaCnd(p.estadoComb.ArchivoCombinacion)).size(), 5);
        QCOMPARE(p.guardados, 0);
        // QFile::remove does not delete folders, so one left at this shared path would make the
        // copy in preparar fail in a later test.
        QDir(trabajo()).removeRecursively();
    }
};

CORVANTA_TEST_MAIN(TestVentanaAnadirColumnas)
#include "tst_ventanaanadircolumnas.moc"
