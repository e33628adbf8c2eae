/*
 * Checks the standings window: the order and colours of its table, the recount it runs on request,
 * and the keys and pastes its division box accepts. Team counts and played jornadas come from the
 * settings, teams and results from files in a temporary folder, and both are prepared before each
 * window is built. FakeUi holds the answers to the questions and records the messages. The tests
 * then look at the grid and, for the recount, at the teams file, since a refused recount must
 * leave that file byte for byte the same.
 */
#include "common/recordfile.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "platform/ui/windowkeys.h"
#include "season/registros.h"
#include "season/ui/ventanaclasificacion.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Clasificacion = VentanaClasificacion::Controles;

namespace {

// Compared whole with the message shown, so a change of wording in the window has to be made here
// too.
const QString Pregunta = QStringLiteral(
    "Este proceso puede ser muy largo y sólo es preciso realizarlo cuando se observa algún error "
    "en la clasificación. ¿Desea no obstante hacerlo ahora?");

// Saves one of the values the window works from. It has to be called before the window is
// constructed.
void poner(const QString &clave, const QString &v)
{
    Settings::save(Settings::kMainApp, QStringLiteral("Valores"), clave, v);
}

// Gives counters that no recount of the two jornadas below could produce, 9 played and a
// difference of -3, so a record left alone is easily told from a recounted one.
RegEquipo equipo(const QString &nombre, int division, int posicion, int puntos = 0)
{
    RegEquipo e;
    e.Temporada = u"14/15";
    e.Equipo = nombre;
    e.Division = quint8(division);
    e.Posicion = quint8(posicion);
    e.Puntos = quint8(puntos);
    e.Jugados = 9;
    e.DiferenciaGoles = -3;
    return e;
}

// Leaves the sign and date unset: the recount gets its points from the goals.
RegPartidoLiga partido(int jornada, int numero, const QString &local, const QString &visitante,
                       int gl, int gv)
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Marca = u"15";
    p.Temporada = u"14/15";
    p.Division = 1;
    p.Partido = quint8(numero);
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    p.GolesLocal = quint8(gl);
    p.GolesVisitante = quint8(gv);
    return p;
}

// Four teams of 1ª with stale counters and two of 2ª; jornadas 1 and 2 of 1ª played.
void escribirTemporada(const QString &carpeta)
{
    // The stored positions run against the file order, Alba last and Dolmen first, so a table
    // shown in file order would fail.
    writeRecords(carpeta + "/" + ArchivoEquipos,
                 QList<RegEquipo>{equipo("Alba", 1, 4), equipo("Boira", 1, 3),
                                  equipo("Cierzo", 1, 2), equipo("Dolmen", 1, 1),
                                  equipo("Ebro", 2, 1, 7), equipo("Faro", 2, 2, 5)});
    // These results give Alba 6 points, Dolmen 4, Cierzo 1 and Boira 0, which turns the stored
    // order round at the top.
    writeRecords(carpeta + "/" + ArchivoLiga,
                 QList<RegPartidoLiga>{partido(1, 1, "Alba", "Boira", 2, 0),
                                       partido(1, 2, "Cierzo", "Dolmen", 1, 1),
                                       partido(2, 1, "Alba", "Cierzo", 3, 0),
                                       partido(2, 2, "Boira", "Dolmen", 0, 1)});
}

Grid *rejilla(const VentanaClasificacion &w)
{
    return control(w, Clasificacion::rejillaClasificacion);
}

QComboBox *listaDivision(const VentanaClasificacion &w)
{
    return control(w, Clasificacion::listaDivisiones);
}

// What a player's choice in the list does: the index changes and the list reports it.
void elegirDivision(const VentanaClasificacion &w, int indice)
{
    QComboBox *lista = listaDivision(w);
    lista->setCurrentIndex(indice);
    // Qt emits activated() for a user's own choice and not for setCurrentIndex(), so it is emitted
    // by hand.
    emit lista->activated(indice);
}

// One cell stands for its whole row. Row 0 holds the headings, so the row number is also the
// position.
QColor fondo(const VentanaClasificacion &w, int fila)
{
    return rejilla(w)->cellBackColor(fila, 5);
}

} // namespace

// The tests share no window or folder, only the settings, which init() sets again.
class TestVentanaClasificacion : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a count changed by one of them does not reach
    // the next. The values match escribirTemporada(): four teams, two teams, two jornadas.
    void init()
    {
        poner(QStringLiteral("NEq1"), QStringLiteral("4"));
        poner(QStringLiteral("NEq2"), QStringLiteral("2"));
        poner(QStringLiteral("MaxJor1ª"), QStringLiteral("2"));
    }

    void muestraLaTablaPorPosicion()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        // One heading row and four teams.
        QCOMPARE(rejilla(w)->rows(), 5);
        QCOMPARE(rejilla(w)->text(0, 1), QStringLiteral("EQUIPO"));
        QCOMPARE(rejilla(w)->text(1, 1), QStringLiteral("Dolmen"));
        QCOMPARE(rejilla(w)->text(4, 0), QStringLiteral("4"));
        QCOMPARE(rejilla(w)->text(4, 1), QStringLiteral("Alba"));
        // The stale counters appear as stored: opening the window recounts nothing.
        QCOMPARE(rejilla(w)->text(4, 3), QStringLiteral("9"));
        QCOMPARE(rejilla(w)->text(4, 9), QStringLiteral("-3"));

        elegirDivision(w, 1);
        QCOMPARE(rejilla(w)->rows(), 3);
        QCOMPARE(rejilla(w)->text(1, 1), QStringLiteral("Ebro"));
        QCOMPARE(rejilla(w)->text(1, 2), QStringLiteral("7"));
        QVERIFY(ui.texts().isEmpty());

        // The spy has to exist before the click, since it records only what is emitted after it is
        // made.
        QSignalSpy soltar(&w, &VentanaClasificacion::soltarBoton);
        control(w, Clasificacion::botonSalir)->click();
        QCOMPARE(soltar.size(), 1);
        QCOMPARE(soltar.at(0).at(0).toInt(), 13);
    }

    // Here division is the index in the list, 0 for 1ª and 1 for 2ª, while fila is a position in
    // the table. Most rows stand at either side of a colour border.
    void zonas_data()
    {
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("equipos");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QColor>("color");
        const QColor verde(128, 255, 128), azul(192, 192, 255), rojo(255, 128, 128),
            amarillo(255, 255, 192);
        QTest::newRow("1ª cuarto") << 0 << 20 << 4 << verde;
        QTest::newRow("1ª sexto") << 0 << 20 << 6 << azul;
        QTest::newRow("1ª séptimo") << 0 << 20 << 7 << amarillo;
        QTest::newRow("1ª de 22, 17") << 0 << 22 << 17 << amarillo;
        // With 22 teams red begins at 18 in 1ª but at 19 in 2ª, and with only 18 teams in 1ª the
        // last row is still red.
        QTest::newRow("1ª de 22, 18") << 0 << 22 << 18 << rojo;
        QTest::newRow("1ª de 22, último") << 0 << 22 << 22 << rojo;
        QTest::newRow("1ª de 18, último") << 0 << 18 << 18 << rojo;
        QTest::newRow("2ª segundo") << 1 << 22 << 2 << verde;
        QTest::newRow("2ª tercero") << 1 << 22 << 3 << azul;
        QTest::newRow("2ª de 22, 18") << 1 << 22 << 18 << amarillo;
        QTest::newRow("2ª de 22, 19") << 1 << 22 << 19 << rojo;
    }

    void zonas()
    {
        QFETCH(int, division);
        QFETCH(int, equipos);
        QFETCH(int, fila);
        QFETCH(QColor, color);
        // The number of teams is set before the window is built, because it decides how many rows
        // there are.
        poner(division == 0 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
              QString::number(equipos));
        // The folder stays empty, so the colours checked depend on the position and the number of
        // teams, not on any team being there.
        QTemporaryDir dir;
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        elegirDivision(w, division);
        QCOMPARE(rejilla(w)->rows(), equipos + 1);
        QCOMPARE(fondo(w, fila), color);
    }

    // The recount is first declined and then accepted. Only the second may touch the file, and
    // then only the records of the division on show.
    void recalcularReconstruyeSoloSuDivision()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        const QByteArray antes = readFile(dir.path() + "/" + ArchivoEquipos);

        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        ui.answer(Answer::No);
        control(w, Clasificacion::botonRecalcular)->click();
        QCOMPARE(ui.texts(), QStringList{Pregunta});
        // No is the default answer, so pressing Enter on the question does not start the recount.
        QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::No);
        QCOMPARE(readFile(dir.path() + "/" + ArchivoEquipos), antes);

        ui.answer(Answer::Yes);
        control(w, Clasificacion::botonRecalcular)->click();
        const auto equipos = readRecords<RegEquipo>(dir.path() + "/" + ArchivoEquipos);
        // Alba is still the first record though its position went from 4 to 1: the recount changes
        // counters, not the order of the file.
        QCOMPARE(equipos[0].Equipo.trimmed(), QStringLiteral("Alba"));
        // Won 2-0 and 3-0, three points each.
        QCOMPARE(equipos[0].Puntos, quint8(6));
        QCOMPARE(equipos[0].Jugados, quint8(2));
        QCOMPARE(equipos[0].Posicion, quint8(1));
        QCOMPARE(equipos[3].Puntos, quint8(4)); // Dolmen: a draw and a win
        // The whole record is compared, with its 9 played and -3, so nothing of 2ª was recounted.
        QCOMPARE(equipos[4], equipo("Ebro", 2, 1, 7));
        QCOMPARE(equipos[5], equipo("Faro", 2, 2, 5));
        QCOMPARE(rejilla(w)->text(1, 1), QStringLiteral("Alba"));
        // One question for each click, and no message at the end of the recount.
        QCOMPARE(ui.texts().size(), 2);
    }

    // The división box takes what is typed as it stands, neither completed nor added to the list.
    void divisionTecleada()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        w.show();
        listaDivision(w)->setFocus();
        // Two backspaces from the end remove both characters of "1ª".
        QTest::keyClick(listaDivision(w), Qt::Key_End);
        QTest::keyClick(listaDivision(w), Qt::Key_Backspace);
        QTest::keyClick(listaDivision(w), Qt::Key_Backspace);
        QTest::keyClicks(listaDivision(w), QStringLiteral("1"));
        // By default an editable combo box adds typed text to its list on Return, so the count of
        // 2 checked below shows that this one does not.
        QTest::keyClick(listaDivision(w), Qt::Key_Return);
        QCOMPARE(listaDivision(w)->currentText(), QStringLiteral("1"));
        QCOMPARE(listaDivision(w)->count(), 2);
        QVERIFY(ui.boxes.isEmpty());
    }

    // A división box holding no whole división ("2", or a refused paste that left it empty)
    // recalculates nothing: no standing on disk is zeroed, and the player is told to choose one.
    void divisionIncompletaNoRecalcula_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("queda"); // what the box takes of a paste, as of the same keys
        QTest::addColumn<QString>("fuera"); // what the paste left out, named
        QTest::newRow("2 tecleado") << "2" << false << "2" << QString();
        // Once "1" is in the box none of the other three characters can follow it, and each is
        // named in the message.
        QTest::newRow("12x9 pegado") << "12x9" << true << "1" << QStringLiteral("«2», «x» y «9»");
        // "3" is no division, and "ª" cannot stand without its digit, so the box stays empty.
        QTest::newRow("3ª pegado")
            << QStringLiteral("3ª") << true << QString() << QStringLiteral("«3» y «ª»");
    }

    // Empties the box, fills it by keys or by a paste, and tries to recalculate. Both ways must
    // end in the same refusal.
    void divisionIncompletaNoRecalcula()
    {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(QString, queda);
        QFETCH(QString, fuera);
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        WindowKeys teclas;
        // The filter sits on the application, so it sees keys sent to any widget. It is a local
        // object, and Qt drops it as a filter when it is destroyed.
        qApp->installEventFilter(&teclas);
        VentanaClasificacion w(dir.path());
        w.show();
        // Focus and the clipboard shortcut depend on an active window, so the keys wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        const QByteArray antes = readFile(dir.path() + "/" + ArchivoEquipos);
        QComboBox *lista = listaDivision(w);
        lista->setFocus();
        // The box opens with a division in it, so it is selected and deleted first.
        QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lista, Qt::Key_Backspace);
        if (pegado) {
            QApplication::clipboard()->setText(texto);
            QTest::keyClick(lista, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(lista, texto);
        }
        QCOMPARE(lista->currentText(), queda);
        // What the paste left out was said beside the box.
        const QStringList dicho =
            pegado ? QStringList{takesMessage(BoxKind::Division) +
                                 QStringLiteral(" No se han tomado: %1.").arg(fuera)}
                   : QStringList();
        QCOMPARE(ui.texts(), dicho);
        control(w, Clasificacion::botonRecalcular)->click();
        // The refusal is the only message added: the question about the long process is not
        // reached, so no answer is queued.
        QCOMPARE(ui.texts(), dicho + QStringList{"Tiene que elegir la División: 1ª o 2ª."});
        QCOMPARE(readFile(dir.path() + "/" + ArchivoEquipos), antes);
    }

    // With no jornada played there is nothing to recount from. An accepted recount then blanks the
    // four team rows and keeps the headings.
    void sinJornadasRecalcularVaciaLaTabla()
    {
        poner(QStringLiteral("MaxJor1ª"), QStringLiteral("0"));
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        ui.answer(Answer::Yes);
        control(w, Clasificacion::botonRecalcular)->click();
        for (int fila = 1; fila <= 4; ++fila)
            QCOMPARE(rejilla(w)->text(fila, 1), QString());
        QCOMPARE(rejilla(w)->text(0, 2), QStringLiteral("Ptos."));
    }

    // F1 reaches the help; Escape leaves as "&Salir" does, releasing the toolbar button.
    void teclasAyudaYSalir()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        WindowKeys teclas;
        qApp->installEventFilter(&teclas);
        VentanaClasificacion w(dir.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, kLongWaitMs));
        // If no widget inside has the focus, the keys go to the window itself.
        QWidget *foco = w.focusWidget() ? w.focusWidget() : &w;
        QTest::keyClick(foco, Qt::Key_F1);
        QCOMPARE(ui.texts().size(), 1);
        // The message that the help is not installed is the proof that F1 got as far as asking for
        // it.
        QVERIFY(ui.texts().first().contains(QStringLiteral("no está instalada")));
        // Escape has to take the same way out as the button: the window hides and the signal is
        // emitted once, not twice.
        QSignalSpy soltar(&w, &VentanaClasificacion::soltarBoton);
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(soltar.size(), 1);
    }

    // The settings allow three rows while the file puts Alba in position 4. The window has no row
    // for it and reports a single error, with no icon, as it is built.
    void posicionFueraDeLaTabla()
    {
        poner(QStringLiteral("NEq1"), QStringLiteral("3"));
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaClasificacion w(dir.path());
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
    }
};

CORVANTA_TEST_MAIN(TestVentanaClasificacion)
#include "tst_ventanaclasificacion.moc"
