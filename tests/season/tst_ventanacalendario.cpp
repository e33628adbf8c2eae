/*
 * Drives the calendar window with simulated clicks and keys over a temporary season folder, then
 * compares what its grids show with what reaches "Jlig2.rar". The folder and the team-count
 * setting are prepared first, because the window is built on them. FakeUi supplies the choice for
 * each context menu and collects the messages the window raises. The usual path is to choose a
 * jornada, type its date, right-click teams into the match grid and save; the tests vary or break
 * one of those steps.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "season/ui/ventanacalendario.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Calendario = VentanaCalendario::Controles;

namespace {

// A season folder whose 1ª División has four teams: two matches a jornada, six jornadas.
struct Temporada
{
    QTemporaryDir dir;
    // Initialised from dir, so it has to stay declared after it: members are built in order of
    // declaration.
    QString ruta = dir.path();

    // Writes the teams but no "Jlig2.rar". Tests that start without matches count on partidos()
    // giving an empty list in that case.
    Temporada()
    {
        QList<RegEquipo> regs;
        for (const char *n : {"Sevilla", "Betis", "Elche", "Málaga", "Xerez"}) {
            RegEquipo e;
            e.Temporada = QStringLiteral("14/15");
            e.Equipo = QString::fromUtf8(n);
            // One team goes to 2ª so that a change of division is visible in the teams list.
            e.Division = QByteArray(n) == "Xerez" ? 2 : 1;
            regs << e;
        }
        writeRecords<RegEquipo>(ruta + "/Nomeq.rar", regs);
        Settings::save(Settings::kMainApp, "Valores", "NEq1", "4");
    }
    // Reads the file again on each call, so a check made after a save sees what is on disk and not
    // what the window holds.
    QList<RegPartidoLiga> partidos() const
    {
        return readRecords<RegPartidoLiga>(ruta + "/Jlig2.rar");
    }
    void guardar(const QList<RegPartidoLiga> &p) const
    {
        writeRecords<RegPartidoLiga>(ruta + "/Jlig2.rar", p);
    }
};

// Builds a 1ª match as if already stored and played. All of them share the date 24/08/14, so a
// different date read back can only come from the window.
RegPartidoLiga partido(int jornada, int num, const QString &local, const QString &visitante)
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Division = 1;
    p.Partido = quint8(num);
    p.Marca = QStringLiteral("15");
    p.Temporada = QStringLiteral("14/15");
    p.Fecha = toOleDate(QDate(2014, 8, 24));
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    // The match number doubles as the home goals, so a result read back tells which match it
    // belonged to: 2 goals means match 2.
    p.GolesLocal = quint8(num);
    p.Signo = QStringLiteral("1");
    return p;
}

// The cell's centre in viewport coordinates, which is what the simulated mouse events need.
QPoint centro(Grid *g, int fila, int columna)
{
    return g->visualRect(g->model()->index(fila, columna)).center();
}

// An item view receives its mouse events through the viewport, so press and release are sent there
// and not to the grid itself.
void pulsar(Grid *g, int fila, int columna, Qt::MouseButton boton)
{
    QTest::mousePress(g->viewport(), boton, {}, centro(g, fila, columna));
    QTest::mouseRelease(g->viewport(), boton, {}, centro(g, fila, columna));
}

// The teams list of 1ª reads Betis, Elche, Málaga, Sevilla.
void agregar(FakeUi &ui, VentanaCalendario &w, int fila, const char *orden = "Agregar completando")
{
    // The choice is handed over before the click, because the right click is what opens the menu
    // that uses it.
    ui.menu(QString::fromLatin1(orden));
    pulsar(control(w, Calendario::rejillaEquipos), fila, 0, Qt::RightButton);
}

// Types a date into the box as a player would. Most tests never show the window, and setFocus()
// alone then delivers no focus-in event, so one is sent by hand before the keys.
void escribirFecha(VentanaCalendario &w, const char *fecha)
{
    auto *box = control(w, Calendario::textoFecha);
    box->setFocus();
    QFocusEvent entrada(QEvent::FocusIn);
    QCoreApplication::sendEvent(box, &entrada);
    QTest::keyClicks(box, QString::fromLatin1(fecha));
}

// Flattens each match to "local-visitante", so a row without teams reads "-".
QStringList rejilla(Grid *g)
{
    QStringList out;
    for (int r = 0; r < g->rows(); ++r)
        out << g->text(r, 0) + "-" + g->text(r, 1);
    return out;
}

} // namespace

// Each test declares the folder, then FakeUi, then the window. Locals are destroyed in reverse
// order, so the window goes first, while what it works with still exists.
class TestVentanaCalendario : public QObject
{
    Q_OBJECT
private slots:
    void loadsTheFirstDivision()
    {
        Temporada t;
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        QCOMPARE(w.objectName(), QStringLiteral("Form3"));
        QCOMPARE(control(w, Calendario::etiquetaTitulo)->text(),
                 QStringLiteral("Jornadas de Liga 14/15"));
        QCOMPARE(control(w, Calendario::listaDivisiones)->currentText(), QStringLiteral("1ª"));
        auto *jornadas = control(w, Calendario::listaJornadas);
        // Four teams meet twice: 2 * (4 - 1) = 6 jornadas.
        QCOMPARE(jornadas->count(), 6);
        // No jornada is chosen on opening, and the date box shows the word "Fecha" in place of a
        // date.
        QCOMPARE(jornadas->currentIndex(), -1);
        auto *equipos = control(w, Calendario::rejillaEquipos);
        QCOMPARE(equipos->rows(), 4);
        QCOMPARE(equipos->text(2, 0), QStringLiteral("Málaga"));
        QCOMPARE(control(w, Calendario::rejillaJornada)->rows(), 2);
        QCOMPARE(control(w, Calendario::textoFecha)->text(), QStringLiteral("Fecha"));

        control(w, Calendario::listaDivisiones)->setCurrentIndex(1);
        // 22 teams give 2 * 21 = 42 jornadas of 22 / 2 = 11 matches, whatever the number of teams
        // on file: only Xerez is listed.
        QCOMPARE(jornadas->count(), 42); // NEq2 defaults to 22
        QCOMPARE(control(w, Calendario::rejillaJornada)->rows(), 11);
        QCOMPARE(equipos->rows(), 1);
    }

    // Follows a new jornada from the first refused click to the save, with a check at each stage
    // that an incomplete entry is refused with its message.
    void newJornada()
    {
        Temporada t;
        t.guardar({partido(1, 1, "Betis", "Elche")}); // half a jornada: shown, not complete
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        auto *jornadas = control(w, Calendario::listaJornadas);
        auto *rejillaJornada = control(w, Calendario::rejillaJornada);
        auto *equipos = control(w, Calendario::rejillaEquipos);
        // Neither jornada nor date is set yet. The click and the double click together raise a
        // single message.
        pulsar(equipos, 0, 0, Qt::LeftButton);
        QTest::mouseDClick(equipos->viewport(), Qt::LeftButton, {}, centro(equipos, 0, 0));
        QCOMPARE(ui.texts(), QStringList{"Antes de introducir los Equipos tiene que seleccionar "
                                         "la Jornada e indicar la Fecha."});
        // Index 2 is jornada 3, which is not on file, so its grid starts empty.
        jornadas->setCurrentIndex(2);

        escribirFecha(w, "14/09/14");
        // Sevilla fills the home cell, Betis the away cell, and the second Sevilla is refused
        // because it is already in the grid.
        for (int fila : {3, 0, 3})
            agregar(ui, w, fila);
        QCOMPARE(ui.texts().last(), QStringLiteral("Este Equipo ya está introducido."));
        QCOMPARE(rejilla(rejillaJornada), (QStringList{"Sevilla-Betis", "-"}));

        control(w, Calendario::botonGuardar)->click();
        QCOMPARE(ui.texts().last(), QStringLiteral("No están introducidos todos los Equipos."));
        // The refused save left the file with the one match it had.
        QCOMPARE(t.partidos().size(), 1);

        agregar(ui, w, 1);
        agregar(ui, w, 2);
        control(w, Calendario::botonGuardar)->click();
        const QList<RegPartidoLiga> p = t.partidos();
        // The new matches are added after the stored one: 1 + 2 = 3 records, so jornada 3 starts
        // at index 1.
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[1].Jornada, quint8(3));
        QCOMPARE(p[1].Partido, quint8(1));
        QCOMPARE(p[2].Partido, quint8(2));
        QCOMPARE(p[2].EquipoLocal.trimmed(), QStringLiteral("Elche"));
        QCOMPARE(p[2].EquipoVisitante.trimmed(), QStringLiteral("Málaga"));
        QCOMPARE(fromOleDate(p[2].Fecha), QDate(2014, 9, 14));
        // Checked on the encoded bytes: an unplayed match ends in zero bytes, not in a space for
        // its sign.
        QCOMPARE(encodeRecord(p[2]).right(3), QByteArray(3, '\0')); // 0-0, no sign
        // A save moves on to the next jornada, from 3 to 4, and that one is still empty.
        QCOMPARE(jornadas->currentText(), QStringLiteral("4"));
        QCOMPARE(rejilla(rejillaJornada), (QStringList{"-", "-"}));
    }

    // Keys typed on either grid neither move its cursor nor change a team.
    void keysOnTheGridsMoveNothing()
    {
        Temporada t;
        t.guardar({partido(1, 1, "Betis", "Elche"), partido(1, 2, "Sevilla", "Málaga")});
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        w.show();
        control(w, Calendario::listaJornadas)->setCurrentIndex(0);
        auto *equipos = control(w, Calendario::rejillaEquipos);
        // An item view normally searches by typed letters, so "se" would carry the cursor from
        // Betis to Sevilla.
        teclearEnCelda(*equipos, 0, 0, QStringLiteral("se"));
        QCOMPARE(equipos->currentRow(), 0);
        auto *rejillaJornada = control(w, Calendario::rejillaJornada);
        // Here "m" would lead from Elche down to Málaga in the same column.
        teclearEnCelda(*rejillaJornada, 0, 1, QStringLiteral("ms"));
        QCOMPARE(rejillaJornada->currentRow(), 0);
        QCOMPARE(rejillaJornada->currentColumn(), 1);
        QCOMPARE(rejilla(rejillaJornada), (QStringList{"Betis-Elche", "Sevilla-Málaga"}));
        QVERIFY(ui.boxes.isEmpty());
    }

    void lastJornadaMovesToTheFirst()
    {
        Temporada t;
        t.guardar({partido(1, 1, "Betis", "Elche"), partido(1, 2, "Málaga", "Sevilla")});
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        auto *jornadas = control(w, Calendario::listaJornadas);
        // Index 5 is jornada 6, the last one, so the save has no next jornada to move to and goes
        // back to the first.
        jornadas->setCurrentIndex(5);
        // Day and month may be typed with a single digit.
        escribirFecha(w, "1/6/15");
        for (int fila : {0, 1, 2, 3})
            agregar(ui, w, fila);
        control(w, Calendario::botonGuardar)->click();
        QCOMPARE(t.partidos().size(), 4);
        QCOMPARE(jornadas->currentText(), QStringLiteral("1"));
        QCOMPARE(rejilla(control(w, Calendario::rejillaJornada)),
                 (QStringList{"Betis-Elche", "Málaga-Sevilla"}));
        // This is the date stored with jornada 1, so the one typed for jornada 6 does not linger
        // in the box.
        QCOMPARE(control(w, Calendario::textoFecha)->text(), QStringLiteral("24/08/14"));
    }

    void storedJornadaChanges_data()
    {
        QTest::addColumn<bool>("equipo");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("date only") << false << true;
        QTest::newRow("a team only") << true << false;
        QTest::newRow("both") << true << true;
    }
    // Edits a jornada already on file and saves it, with the date and a team changed separately
    // and together, to show that each kind of change is written without disturbing the other.
    void storedJornadaChanges()
    {
        QFETCH(bool, equipo);
        QFETCH(bool, fecha);
        Temporada t;
        t.guardar({partido(2, 1, "Betis", "Elche"), partido(2, 2, "Málaga", "Sevilla")});
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        control(w, Calendario::listaJornadas)->setCurrentIndex(1);
        auto *rejillaJornada = control(w, Calendario::rejillaJornada);
        QCOMPARE(rejilla(rejillaJornada), (QStringList{"Betis-Elche", "Málaga-Sevilla"}));
        auto *caja = control(w, Calendario::textoFecha);
        QCOMPARE(caja->text(), QStringLiteral("24/08/14"));

        if (fecha) {
            caja->setFocus();
            // The stored date has eight characters, "24/08/14", so eight backspaces from the end
            // empty the box.
            QTest::keyClick(caja, Qt::Key_End);
            for (int i = 0; i < 8; ++i)
                QTest::keyClick(caja, Qt::Key_Backspace);
            QTest::keyClicks(caja, "31/08/14");
        }
        if (equipo) {
            // The left click marks the away cell of match 2 as the one to replace.
            pulsar(rejillaJornada, 1, 1, Qt::LeftButton);
            agregar(ui, w, 1, "Agregar sustituyendo"); // Elche in place of Sevilla
        }
        control(w, Calendario::botonGuardar)->click();
        // Elche already plays in match 1, yet replacing raises no message, unlike adding a
        // repeated team.
        QVERIFY(ui.texts().isEmpty());

        const QList<RegPartidoLiga> p = t.partidos();
        QCOMPARE(p[1].EquipoVisitante.trimmed(),
                 equipo ? QStringLiteral("Elche") : QStringLiteral("Sevilla"));
        QCOMPARE(p[1].GolesLocal, quint8(2)); // results stay with the match number
        QCOMPARE(p[1].Signo.text(), QStringLiteral("1"));
        // The date belongs to the whole jornada, so it has to change in both matches or in
        // neither.
        for (const RegPartidoLiga &r : p)
            QCOMPARE(fromOleDate(r.Fecha), fecha ? QDate(2014, 8, 31) : QDate(2014, 8, 24));
    }

    void nothingToSave()
    {
        Temporada t;
        t.guardar({partido(2, 1, "Betis", "Elche"), partido(2, 2, "Málaga", "Sevilla")});
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        // Index 3 is jornada 4. Without stored matches it has no date, and the date is what the
        // save asks for first.
        control(w, Calendario::listaJornadas)->setCurrentIndex(3); // not stored
        control(w, Calendario::botonGuardar)->click();
        QCOMPARE(ui.texts(), QStringList{"Tiene que introducir la fecha de la Jornada."});

        control(w, Calendario::listaJornadas)->setCurrentIndex(1);
        ui.menu("Eliminar");
        pulsar(control(w, Calendario::rejillaJornada), 0, 0, Qt::RightButton);
        QCOMPARE(control(w, Calendario::rejillaJornada)->text(0, 0), QString());
        control(w, Calendario::botonGuardar)->click();
        // A dialog's result starts as Rejected, so Accepted shows that the save ended it. Emptying
        // a cell is not written: Betis is still in the file.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t.partidos()[0].EquipoLocal.trimmed(), QStringLiteral("Betis"));
    }

    void otherDivisionWithoutJornadaWritesNothing()
    {
        Temporada t;
        // With four teams in 2ª as well, both divisions have two matches a jornada and the filled
        // grid fits either.
        Settings::save(Settings::kMainApp, "Valores", "NEq2", "4");
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        control(w, Calendario::listaJornadas)->setCurrentIndex(0);
        escribirFecha(w, "24/08/14");
        for (int fila : {0, 1, 2, 3})
            agregar(ui, w, fila);
        control(w, Calendario::listaDivisiones)->setCurrentIndex(1); // no jornada chosen, grid kept
        QCOMPARE(rejilla(control(w, Calendario::rejillaJornada)),
                 (QStringList{"Betis-Elche", "Málaga-Sevilla"}));
        control(w, Calendario::botonGuardar)->click();
        QCOMPARE(ui.texts().last(), QStringLiteral("Tiene que seleccionar la Jornada de Liga."));
        // A full grid and a date are not enough: without a jornada, the teams of 1ª must not be
        // written under 2ª.
        QVERIFY(t.partidos().isEmpty());
    }

    void dateBoxKeys()
    {
        Temporada t;
        FakeUi ui;
        VentanaCalendario w(t.ruta);
        control(w, Calendario::listaJornadas)->setCurrentIndex(0);
        // The letter is dropped and the other two keys stay, which leaves "1/".
        escribirFecha(w, "1a/");
        QCOMPARE(control(w, Calendario::textoFecha)->text(), QStringLiteral("1/"));
        // The box tells its refusal once the key has been handled.
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts(), QStringList{"Tiene que introducir la fecha en formato 'dd/mm/aa'."});

        // a date that is no date stops the save before anything is written
        for (int fila : {0, 1, 2, 3})
            agregar(ui, w, fila);
        // All four teams are in place, so the unfinished date "1/" is the only thing left to stop
        // the save.
        control(w, Calendario::botonGuardar)->click();
        QVERIFY(ui.texts().last().startsWith("Error: "));
        QVERIFY(t.partidos().isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestVentanaCalendario)
#include "tst_ventanacalendario.moc"
