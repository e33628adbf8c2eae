/*
 * Runs VentanaEquipos against real record files in a temporary folder. A test writes a season with
 * Temporada, queues menu picks and answers in FakeUi, builds the window on that folder and drives
 * its controls with synthetic keys and clicks. It then compares what the window shows with what is
 * on disk, read afresh each time. The expected team counts, NEq1 and NEq2, live in settings shared
 * by all tests, so init resets them, and a test needing other values writes them before building
 * its window. Index 0 of a paired control belongs to the first división, index 1 to the second.
 */
#include "common/recordfile.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "season/ui/ventanaequipos.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Equipos = VentanaEquipos::Controles;

namespace {

// A data folder with the season Temporada1415 and its teams.
struct Temporada
{
    // Must stay the first member: ruta and carpeta are initialised from it, in declaration order.
    // The folder is deleted with the fixture, so a test declares the fixture before its window and
    // the window goes first.
    QTemporaryDir dir;
    QString ruta = dir.path();
    QString carpeta = ruta + "/Temporada1415";

    // Teams are written in the order given, not sorted, so tests can tell file order from list
    // order. Rating 50 and points 9 differ from the rating 10 of a newly added team and the points
    // 0 of a new season, which shows whether a value was kept or reset.
    explicit Temporada(const QList<std::pair<QString, int>> &equipos)
    {
        QDir().mkdir(carpeta);
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1415");
        // The first record here names the folder of the current season. newSeason expects it to
        // change, and newSeasonRefusals expects it to stay.
        writeRecords<RegTemporada>(ruta + "/Tempor.rar", {t});
        QList<RegEquipo> regs;
        for (const auto &[nombre, division] : equipos) {
            RegEquipo e;
            e.Temporada = QStringLiteral("14/15");
            e.Equipo = nombre;
            e.Division = quint8(division);
            e.Valoracion = 50;
            e.Puntos = 9;
            regs << e;
        }
        writeRecords<RegEquipo>(carpeta + "/Nomeq.rar", regs);
        writeRecords<RegJornada>(carpeta + "/Jornadas.rar", {RegJornada{}});
    }

    // Reads the file on each call, so it shows what the window stored and not what it displays.
    // The path stays on Temporada1415 even after the window has moved to a new season.
    QList<RegEquipo> equipos() const { return readRecords<RegEquipo>(carpeta + "/Nomeq.rar"); }
    // Names in file order, trimmed so that padding in the stored field does not affect
    // comparisons.
    QStringList nombres() const
    {
        QStringList out;
        for (const RegEquipo &e : equipos())
            out << e.Equipo.trimmed();
        return out;
    }
    // A single default record in Jlig2.rar is enough for the window to treat the league calendar
    // as created. Tests call this before building the window.
    void iniciarCalendario() const
    {
        writeRecords<RegPartidoLiga>(carpeta + "/Jlig2.rar", {RegPartidoLiga{}});
    }
};

// With a value this overload writes the setting; the one below, with the key alone, reads it back.
void setting(const char *key, const QString &value)
{
    Settings::save(Settings::kMainApp, "Valores", QString::fromUtf8(key), value);
}

QString setting(const char *key)
{
    return Settings::get(Settings::kMainApp, "Valores", QString::fromUtf8(key));
}

// Collects column 0 from top to bottom, so comparing the result checks the order of the rows as
// well as their names.
QStringList filas(Grid *g)
{
    QStringList out;
    for (int r = 0; r < g->rows(); ++r)
        out << g->text(r, 0);
    return out;
}

// The events go to the viewport because that is where an item view takes its mouse input, and
// visualItemRect gives coordinates relative to it. The row must exist. For a right click, the menu
// choice has to be queued in FakeUi beforehand.
void pulsar(Grid *g, int fila, Qt::MouseButton boton)
{
    QTest::mousePress(g->viewport(), boton, {}, g->visualItemRect(g->item(fila, 0)).center());
    QTest::mouseRelease(g->viewport(), boton, {}, g->visualItemRect(g->item(fila, 0)).center());
}

// insert() adds at the cursor and does not empty the box, so a caller must clear a box that
// already holds a name or rating. Unlike writing to the file directly, it still goes through the
// limits of the box.
void escribir(QLineEdit *box, const QString &texto)
{
    box->insert(texto); // keyClicks types ASCII only

    // Return is what makes the window act on the text; until then nothing is added or changed.
    QTest::keyClick(box, Qt::Key_Return);
}

const QString Repetido =
    QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");

} // namespace

class TestVentanaEquipos : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. Three teams in the first
    // división are few enough for a test to fill it, while 20 leaves room in the second.
    void init()
    {
        setting("NEq1", "3");
        setting("NEq2", "20");
    }

    // The file has Sevilla before Betis, and the list must show them sorted. The count box shows
    // the stored 3, not the two teams listed, and is locked because its list has teams. Adding
    // stays open, as there is no calendar yet.
    void loadsSortedAndLocksCounts()
    {
        Temporada t({{"Sevilla", 1}, {"Elche", 2}, {"Betis", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        QCOMPARE(w.objectName(), QStringLiteral("Form2"));
        QCOMPARE(control(w, Equipos::textoTemporada)->text(), QStringLiteral("14/15"));
        QCOMPARE(filas(control(w, Equipos::rejillasEquipos, 0)), (QStringList{"Betis", "Sevilla"}));
        QCOMPARE(filas(control(w, Equipos::rejillasEquipos, 1)), QStringList{"Elche"});
        QCOMPARE(control(w, Equipos::textosCuenta, 0)->text(), QStringLiteral("3"));
        QVERIFY(control(w, Equipos::textosCuenta, 0)->isReadOnly());
        QVERIFY(control(w, Equipos::opcionAnadir)->isEnabled());
        QVERIFY(!control(w, Equipos::textosNombre, 0)->isReadOnly());
        QVERIFY(ui.boxes.isEmpty());

        // A stored count longer than the box takes by typing shows as stored.
        setting("NEq2", "020");
        VentanaEquipos otra(t.ruta, "Temporada1415");
        QCOMPARE(control(otra, Equipos::textosCuenta, 1)->text(), QStringLiteral("020"));
    }

    // An empty aviso marks a name that must be accepted; guardado is then the name expected in the
    // file, which can be shorter than the one typed.
    void addingTeams_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("new team") << "Almería"
                                  << ""
                                  << "Almería";
        // Elche is in the second división and is typed into the box of the first, so the duplicate
        // check has to cover both lists.
        QTest::newRow("in the other división") << "Elche" << Repetido << "";
        // Duplicates are compared with case: "elche" is accepted beside the existing "Elche".
        QTest::newRow("case differs") << "elche"
                                      << ""
                                      << "elche";
        // The box takes no more than is stored, so nothing is cut behind the user's back.
        QTest::newRow("longer than stored") << "Deportivo de La Coruña"
                                            << ""
                                            << "Deportivo de La";
    }
    void addingTeams()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, aviso);
        QFETCH(QString, guardado);
        Temporada t({{"Sevilla", 1}, {"Elche", 2}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        escribir(control(w, Equipos::textosNombre, 0), nombre);
        if (aviso.isEmpty()) {
            QVERIFY(ui.boxes.isEmpty());
            // The new record goes to the end of the file, after Elche, whereas the list below
            // shows it before Sevilla. That holds for "elche" too, although a lowercase e comes
            // after a capital S in character codes.
            QCOMPARE(t.nombres(), (QStringList{"Sevilla", "Elche", guardado}));
            const RegEquipo e = t.equipos().last();
            QCOMPARE(e.Division, quint8(1));
            // 10 is what the rating box holds in a fresh window; the test never touches that box.
            QCOMPARE(e.Valoracion, quint8(10));
            QCOMPARE(e.Temporada.text(), QStringLiteral("14/15"));
            QCOMPARE(filas(control(w, Equipos::rejillasEquipos, 0)),
                     (QStringList{guardado, "Sevilla"}));
            QVERIFY(control(w, Equipos::textosNombre, 0)->text().isEmpty());
        } else {
            // A refused name must leave the file as it was, with the two original teams.
            QCOMPARE(ui.texts(), QStringList{aviso});
            QCOMPARE(t.nombres(), (QStringList{"Sevilla", "Elche"}));
        }
    }

    // Two separate refusals. The first división is full, since init set its count to 3 and three
    // teams are stored. The second has room, so there the rating is the only obstacle.
    void fullDivisionAndBadRatingAddNothing()
    {
        Temporada t({{"A", 1}, {"B", 1}, {"C", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        escribir(control(w, Equipos::textosNombre, 0), "D");
        QCOMPARE(ui.texts(), QStringList{"Ya hay introducidos 3 Equipos."});

        auto *valoracion = control(w, Equipos::textosValoracion, 1);
        // 300 does not fit the quint8 in which the rating is stored. The window must refuse it,
        // because a plain conversion would wrap it to 44.
        valoracion->setText("300");
        escribir(control(w, Equipos::textosNombre, 1), "Elche");
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("Error: La valoración tiene que ser un número entero de 0 a 255."));
        QCOMPARE(t.nombres(), (QStringList{"A", "B", "C"}));
        QCOMPARE(control(w, Equipos::rejillasEquipos, 1)->rows(), 0);
    }

    // Goes through both ways into rename mode, the list's menu and the radio button. Between them
    // it checks the duplicate refusal, the confirmation, and which fields of the record survive.
    void renaming()
    {
        Temporada t({{"Sevilla", 1}, {"Málaga", 1}, {"Elche", 2}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        auto *lista = control(w, Equipos::rejillasEquipos, 0); // Málaga, Sevilla
        auto *nombre = control(w, Equipos::textosNombre, 0);

        // Queued before the click, because the menu is opened and answered while the click is
        // being handled.
        ui.menu("Modificar");
        pulsar(lista, 1, Qt::RightButton);
        QCOMPARE(nombre->text(), QStringLiteral("Sevilla"));
        QVERIFY(control(w, Equipos::opcionModificar)->isChecked());
        QCOMPARE(control(w, Equipos::textosValoracion, 0)->text(), QStringLiteral("50"));

        // The box holds Sevilla and escribir only inserts, so the old name has to go first. Elche
        // is in the other división, which shows that renaming checks both lists too.
        nombre->clear();
        escribir(nombre, "Elche");
        QCOMPARE(ui.texts(), QStringList{Repetido});

        nombre->clear();
        ui.answer(Answer::Yes);
        escribir(nombre, "Albacete");
        QCOMPARE(ui.boxes.last().message.text,
                 QStringLiteral("¿Está seguro de que desea modificar el Equipo Sevilla?"));
        QCOMPARE(ui.boxes.last().message.defaultAnswer, Answer::Yes);
        // The record is rewritten in place: Albacete takes Sevilla's position at the start of the
        // file and keeps its 9 points.
        QCOMPARE(t.nombres(), (QStringList{"Albacete", "Málaga", "Elche"}));
        QCOMPARE(t.equipos().first().Puntos, quint8(9));
        QCOMPARE(filas(lista), (QStringList{"Málaga", "Albacete"})); // not re-sorted
        // A finished rename puts the window back in adding mode, so the next name typed is a new
        // team.
        QVERIFY(control(w, Equipos::opcionAnadir)->isChecked());

        // choosing "Modificar" by hand in a fresh window (rating box at its initial 10): the
        // rename keeps the team's rating
        VentanaEquipos w2(t.ruta, "Temporada1415");
        // A new window sorts its list again, so Albacete is now row 0 here while it still stands
        // at row 1 in the first window.
        pulsar(control(w2, Equipos::rejillasEquipos, 0), 0, Qt::LeftButton);
        control(w2, Equipos::opcionModificar)->click();
        auto *nombre2 = control(w2, Equipos::textosNombre, 0);
        QCOMPARE(nombre2->text(), QStringLiteral("Albacete"));
        nombre2->clear();
        ui.answer(Answer::Yes);
        escribir(nombre2, "Murcia");
        QCOMPARE(t.nombres(), (QStringList{"Murcia", "Málaga", "Elche"}));
        // 50 is the team's own rating. A 10 here would mean the untouched rating box had been
        // written over it.
        QCOMPARE(t.equipos()[0].Valoracion, quint8(50));
    }

    // Letters typed on a list leave its cursor on the team clicked.
    void keysOnAListMoveNothing()
    {
        Temporada t({{"Sevilla", 1}, {"Málaga", 1}, {"Betis", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        w.show();
        auto *lista = control(w, Equipos::rejillasEquipos, 0); // Betis, Málaga, Sevilla
        // "s" and "m" begin Sevilla and Málaga. The keyboard search of an item view would move the
        // current row to one of them.
        teclearEnCelda(*lista, 0, 0, QStringLiteral("sm"));
        QCOMPARE(lista->currentRow(), 0);
        // Modificar takes the team on the current row, so a cursor moved by stray keys would lead
        // to renaming the wrong team.
        control(w, Equipos::opcionModificar)->click();
        QCOMPARE(control(w, Equipos::textosNombre, 0)->text(), QStringLiteral("Betis"));
        QVERIFY(ui.boxes.isEmpty());
    }

    // A and C are in the first list and B in the second. Answering No must keep all three;
    // answering Yes removes A from both file and list and leaves the order of the others alone.
    void deleting()
    {
        Temporada t({{"A", 1}, {"B", 2}, {"C", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        auto *lista = control(w, Equipos::rejillasEquipos, 0);
        // Two replies for one click: the menu choice first, then the answer to the confirmation it
        // leads to.
        ui.menu("Eliminar").answer(Answer::No);
        pulsar(lista, 0, Qt::RightButton);
        QCOMPARE(t.nombres(), (QStringList{"A", "B", "C"}));

        ui.menu("Eliminar").answer(Answer::Yes);
        pulsar(lista, 0, Qt::RightButton);
        QCOMPARE(ui.boxes.last().message.text,
                 QStringLiteral("¿Está seguro de que desea eliminar el Equipo A?"));
        QCOMPARE(t.nombres(), (QStringList{"B", "C"}));
        QCOMPARE(filas(lista), QStringList{"C"});
        // No Nomeq2.rar may remain beside the team file once the deletion is done.
        QVERIFY(!QFile::exists(t.carpeta + "/Nomeq2.rar"));
    }

    // With a calendar, teams can no longer be added, renamed or deleted. A rating can still
    // change, through a box that stays hidden until Shift+V is pressed in the name box.
    void calendarLocksAllButTheRating()
    {
        Temporada t({{"Sevilla", 1}, {"Elche", 2}});
        t.iniciarCalendario();
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        QVERIFY(!control(w, Equipos::opcionAnadir)->isEnabled());
        QVERIFY(!control(w, Equipos::opcionModificar)->isEnabled());
        QVERIFY(control(w, Equipos::textosNombre, 1)->isReadOnly());
        auto *lista = control(w, Equipos::rejillasEquipos, 1);

        ui.menu("Eliminar");
        pulsar(lista, 0, Qt::RightButton);
        QCOMPARE(ui.texts(), QStringList{"Al estar creadas las Jornadas de Liga ya no se puede "
                                         "eliminar ningún Equipo."});

        // The menu still loads the team into the name box although the Modificar radio button is
        // disabled. The rating change further down depends on that.
        ui.menu("Modificar");
        pulsar(lista, 0, Qt::RightButton);
        auto *nombre = control(w, Equipos::textosNombre, 1);
        auto *valoracion = control(w, Equipos::textosValoracion, 1);
        // isHidden() is used because the window is never shown here: isVisible() would be false
        // for every child, whether or not it had been hidden on purpose.
        QVERIFY(valoracion->isHidden());
        QTest::keyClick(nombre, Qt::Key_V, Qt::ShiftModifier);
        QVERIFY(!valoracion->isHidden());
        QCOMPARE(nombre->text(), QStringLiteral("Elche")); // locked: V typed nothing

        // The name box is read-only but still reacts to Return, and the answer must be the refusal
        // and not a question.
        QTest::keyClick(nombre, Qt::Key_Return);
        QCOMPARE(ui.texts().last(), QStringLiteral("Al estar creadas las Jornadas de Liga ya no "
                                                   "se puede modificar ningún Equipo."));

        // Without this the old rating would stay in front of the new digits, as escribir only
        // inserts.
        valoracion->clear();
        ui.answer(Answer::Yes);
        escribir(valoracion, "77");
        QCOMPARE(
            ui.boxes.last().message.text,
            QStringLiteral("¿Está seguro de que desea modificar la valoración del Equipo Elche?"));
        // Elche is the second record of the file. Checking Sevilla as well shows that the change
        // went to the right record and touched no other.
        const RegEquipo e = t.equipos()[1];
        QCOMPARE(e.Equipo.trimmed(), QStringLiteral("Elche"));
        QCOMPARE(e.Valoracion, quint8(77));
        QCOMPARE(t.equipos()[0].Valoracion, quint8(50));
    }

    // The first división has a team, so its count is locked; the second is empty, so its count can
    // be edited. The test leaves each box in turn and checks where the focus ends up, what is said
    // and what is stored.
    void countBoxes()
    {
        Temporada t({{"Sevilla", 1}});
        setting("NEq1", "12");
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        w.show();
        // Focus changes reach the boxes only in an active window, so the test waits for that
        // before moving the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        const QString aviso = QStringLiteral("Sólo se puede cambiar el número de Equipos de la "
                                             "categoría mientras que no aparezca introducido "
                                             "ningún Equipo.");
        // a locked box out of range lets the focus go
        control(w, Equipos::textosCuenta, 0)->setFocus();
        control(w, Equipos::textosNombre, 0)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts(), QStringList{aviso});
        QVERIFY(control(w, Equipos::textosNombre, 0)->hasFocus());

        auto *cuenta = control(w, Equipos::textosCuenta, 1);
        cuenta->setFocus();
        cuenta->clear();
        // The x is dropped and the digits join up as 26, one above the limit of 25, which sets up
        // the refusal on leaving the box.
        QTest::keyClicks(cuenta, "2x6");
        QCOMPARE(cuenta->text(), QStringLiteral("26"));
        // The key the box dropped is told.
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts().last(), takesMessage(BoxKind::Digits));
        control(w, Equipos::textosNombre, 1)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts().last(),
                 QStringLiteral("El número de Equipos debe estar comprendido entre 18 y 25."));
        QVERIFY(cuenta->hasFocus());
        // The rejected 26 must not have reached the settings; the 20 from init is still there.
        QCOMPARE(setting("NEq2"), QStringLiteral("20"));

        // Two Backspaces remove the 6 and the 2, so typing 22 gives a value in range. Leaving the
        // box then stores it and shows a longer notice.
        QTest::keyClick(cuenta, Qt::Key_Backspace);
        QTest::keyClick(cuenta, Qt::Key_Backspace);
        QTest::keyClicks(cuenta, "22");
        control(w, Equipos::textosNombre, 1)->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(ui.texts().last().startsWith("Si no está seguro del número de equipos"));
        QCOMPARE(setting("NEq2"), QStringLiteral("22"));
    }

    // A row gives the way out (Escape or the Salir button), the text typed in the season box and
    // the text typed in the first count box. The rows with 30 use a complete season, so the count
    // is the only invalid entry.
    void leavingNeverTraps_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("temporada");
        QTest::addColumn<QString>("cuenta");
        QTest::newRow("Escape, nothing typed") << true << ""
                                               << "";
        QTest::newRow("Escape, half a season") << true << "15/"
                                               << "";
        QTest::newRow("Salir, half a season") << false << "15/"
                                              << "";
        QTest::newRow("Escape, count out of range") << true << "15/16"
                                                    << "30";
        QTest::newRow("Salir, count out of range") << false << "15/16"
                                                   << "30";
    }
    // However invalid the text typed, leaving must raise no complaint about format or range. The
    // question about unsaved changes is allowed, and only when something was typed.
    void leavingNeverTraps()
    {
        QFETCH(bool, escape);
        QFETCH(QString, temporada);
        QFETCH(QString, cuenta);
        Temporada t(QList<std::pair<QString, int>>{});
        // Empty counts and no teams leave the boxes open for typing, and make it visible if
        // leaving stored anything.
        setting("NEq1", "");
        setting("NEq2", "");
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        auto *caja = control(w, Equipos::textoTemporada);
        caja->setFocus();
        QTest::keyClicks(caja, temporada);
        if (!cuenta.isEmpty()) {
            // caja moves on to the count box so that Escape is sent to the box that has the focus.
            caja = control(w, Equipos::textosCuenta, 0);
            caja->setFocus();
            QTest::keyClicks(caja, cuenta);
        }
        // Typing and moving between boxes may already have produced notices, so only those after
        // this point are counted.
        const qsizetype avisosAntes = ui.boxes.size();
        auto salir = [&] {
            if (escape)
                QTest::keyClick(caja, Qt::Key_Escape);
            else
                QTest::mouseClick(control(w, Equipos::botonSalir), Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        const bool cambios = !temporada.isEmpty();
        if (cambios) {
            // An unsaved change asks first; No keeps the window.
            ui.answer(Answer::No);
            salir();
            QVERIFY(w.isVisible());
            // No is the default, so a hasty Return keeps the window and the typed text.
            QCOMPARE(ui.boxes.last().message.defaultAnswer, Answer::No);
            ui.answer(Answer::Yes);
        }
        salir();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // With changes there are exactly two boxes, one answered No and one answered Yes; without
        // changes there are none.
        QCOMPARE(ui.boxes.size(), avisosAntes + (cambios ? 2 : 0));
        for (const QString &texto : ui.texts().mid(avisosAntes))
            QCOMPARE(texto, QStringLiteral("Hay cambios sin guardar que se perderán. ¿Desea salir "
                                           "de todos modos?"));
        QCOMPARE(setting("NEq1"), QString());
        QVERIFY(t.equipos().isEmpty());
    }

    // Once a list has teams the season box takes nothing, by any road, and says why beside it:
    // a run of keys once, a paste each time.
    void seasonOfTeamsSaysWhy()
    {
        Temporada t({{"Sevilla", 1}, {"Elche", 2}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        auto *caja = control(w, Equipos::textoTemporada);
        caja->setFocus();
        // Five refused keys in a row give one notice and the paste below gives another, hence two
        // equal texts at the end.
        QTest::keyClicks(caja, "16/17");
        QGuiApplication::clipboard()->setText(QStringLiteral("16/17"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caja->text(), QStringLiteral("14/15"));
        const QString porque = QStringLiteral("La Temporada sólo puede cambiarse mientras las dos "
                                              "listas de Equipos están vacías.");
        QCOMPARE(ui.texts(), (QStringList{porque, porque}));
        QVERIFY(ui.boxes.constFirst().notice && ui.boxes.constLast().notice);
    }

    // The season "15/1" lacks its last digit. Return must refuse it and keep the focus in the box,
    // and adding a team must be refused as well.
    void aHalfSeasonIsNeverStored()
    {
        Temporada t(QList<std::pair<QString, int>>{});
        setting("NEq1", "20");
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        const QString formato =
            QStringLiteral("Tiene que introducir la Temporada en formato '13/14'.");
        auto *temporada = control(w, Equipos::textoTemporada);
        temporada->setFocus();
        QTest::keyClicks(temporada, "15/1");
        QTest::keyClick(temporada, Qt::Key_Return);
        QCOMPARE(ui.texts(), QStringList{formato});
        QVERIFY(temporada->hasFocus());

        // Reached another way (through "&Salir" and Tab), a team still waits for the season.
        control(w, Equipos::botonSalir)->setFocus();
        control(w, Equipos::textosNombre, 0)->setFocus();
        // The season is checked again when a team is added, since moving the focus from code gets
        // past the refusal in the season box.
        escribir(control(w, Equipos::textosNombre, 0), "Betis");
        QCOMPARE(ui.texts().last(), formato);
        QVERIFY(t.equipos().isEmpty());
        QVERIFY(control(w, Equipos::rejillasEquipos, 0)->rows() == 0);
    }

    // Creates season 15/16 from one that already has a calendar, then checks the files, the
    // settings, the signal and the state of the window.
    void newSeason()
    {
        Temporada t({{"Sevilla", 1}, {"Elche", 2}});
        t.iniciarCalendario();
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        QSignalSpy cambiada(&w, &VentanaEquipos::temporadaCambiada);
        // Replies in the order they are asked for: the confirmation, the season, the count of the
        // first división and the count of the second.
        ui.answer(Answer::Ok).input("15/16").input("20").input("22");
        control(w, Equipos::botonNuevaTemporada)->click();

        QCOMPARE(ui.boxes.first().message.buttons, Buttons::OkCancel);
        QCOMPARE(ui.boxes.first().message.defaultAnswer, Answer::Cancel);
        QVERIFY(ui.texts().last().startsWith("Se ha creado la nueva Temporada."));
        // The folder name is the season without its slash, so 15/16 gives Temporada1516.
        QCOMPARE(readRecord<RegTemporada>(t.ruta + "/Tempor.rar", 1).Carpeta.text(),
                 QStringLiteral("Temporada1516"));
        // The teams are copied with the new season written in them. Ratings carry over at 50,
        // while points go from 9 back to 0.
        const QList<RegEquipo> nuevos = readRecords<RegEquipo>(t.ruta + "/Temporada1516/Nomeq.rar");
        QCOMPARE(nuevos.size(), 2);
        QCOMPARE(nuevos[0].Temporada.text(), QStringLiteral("15/16"));
        QCOMPARE(nuevos[0].Valoracion, quint8(50));
        QCOMPARE(nuevos[0].Puntos, quint8(0));
        QCOMPARE(setting("NEq1"), QStringLiteral("20"));
        QCOMPARE(setting("NEq2"), QStringLiteral("22"));
        QCOMPARE(cambiada.size(), 1);
        QCOMPARE(cambiada[0], (QVariantList{"Temporada1516", "15/16"}));
        QCOMPARE(control(w, Equipos::textoTemporada)->text(), QStringLiteral("15/16"));
        // The locks came from the old season's calendar. The new one has none, so the same window
        // must open up again.
        QVERIFY(control(w, Equipos::opcionAnadir)->isEnabled());
        QVERIFY(!control(w, Equipos::textosNombre, 0)->isReadOnly());

        // the window now works on the new season: a deletion is allowed and goes there
        ui.menu("Eliminar").answer(Answer::Yes);
        pulsar(control(w, Equipos::rejillasEquipos, 1), 0, Qt::RightButton);
        QCOMPARE(readRecords<RegEquipo>(t.ruta + "/Temporada1516/Nomeq.rar").size(), 1);
        // The old season keeps both teams: the copy is independent and the deletion did not reach
        // it.
        QCOMPARE(t.equipos().size(), 2);
    }

    // Few or no teams are no reason to refuse a división.
    void newSeasonSmallCounts()
    {
        Temporada t({{"Sevilla", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        // 0 is outside the 18 to 25 that countBoxes sees enforced for the second división, yet
        // here it is accepted and stored.
        ui.answer(Answer::Ok).input("15/16").input("16").input("0");
        control(w, Equipos::botonNuevaTemporada)->click();
        QVERIFY(ui.texts().last().startsWith("Se ha creado la nueva Temporada."));
        QCOMPARE(setting("NEq1"), QStringLiteral("16"));
        QCOMPARE(setting("NEq2"), QStringLiteral("0"));
        QCOMPARE(control(w, Equipos::textosCuenta, 1)->text(), QStringLiteral("0"));
    }

    // respuestas are typed in order: the season, then the counts. A row stops at the reply that
    // must be refused.
    void newSeasonRefusals_data()
    {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QString>("aviso");
        const QString formato =
            QStringLiteral("No ha introducido la Temporada en formato 'aa/aa'.");
        QTest::newRow("no slash") << QStringList{"1415"} << formato;
        QTest::newRow("dash") << QStringList{"14-15"} << formato;
        // Five characters with a slash in the middle, the same shape as 15/16. A check on length
        // and slash alone would let it through and use it in a folder name.
        QTest::newRow("path-like") << QStringList{"a//.."} << formato;
        QTest::newRow("cancelled") << QStringList{""} << formato;
        QTest::newRow("24 teams") << QStringList{"15/16", "24"}
                                  << "El número de equipos no puede ser mayor que 23.";
        // The first count is valid and the refusal comes at the second, so this row shows that
        // nothing is stored until every reply has been checked.
        QTest::newRow("2ª not a number") << QStringList{"15/16", "20", "x"}
                                         << "El número de equipos introducido no es correcto.";
        QTest::newRow("current season")
            << QStringList{"14/15"} << "La Temporada 14/15 es la Temporada actual.";
    }
    void newSeasonRefusals()
    {
        QFETCH(QStringList, respuestas);
        QFETCH(QString, aviso);
        Temporada t({{"Sevilla", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        ui.answer(Answer::Ok);
        for (const QString &r : respuestas)
            ui.input(r);
        control(w, Equipos::botonNuevaTemporada)->click();
        QCOMPARE(ui.texts().last(), aviso);
        // No folder may be left behind by a refused attempt, and the current season, its points
        // and the counts must be untouched.
        QCOMPARE(QDir(t.ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"Temporada1415"});
        QCOMPARE(readRecord<RegTemporada>(t.ruta + "/Tempor.rar", 1).Carpeta.text(),
                 QStringLiteral("Temporada1415"));
        QCOMPARE(t.equipos()[0].Puntos, quint8(9));
        QCOMPARE(setting("NEq1"), QStringLiteral("3"));
    }

    // Cancelling the first question ends it: there is no second box and no request for the season.
    void newSeasonCancelled()
    {
        Temporada t({{"Sevilla", 1}});
        FakeUi ui;
        VentanaEquipos w(t.ruta, "Temporada1415");
        ui.answer(Answer::Cancel);
        control(w, Equipos::botonNuevaTemporada)->click();
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.inputs.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestVentanaEquipos)
#include "tst_ventanaequipos.moc"
