/*
 * Drives the league results window as a player would and checks both the screen and the files a
 * save leaves behind. Each test writes a small season into a temporary folder and opens the window
 * on it; those that save then read the record files again to compare matches, pool signs and
 * standings. The settings values and the history file live outside that folder, so they are reset
 * before each test. Message boxes and menus go to a FakeUi, whose answers must be set before the
 * action that asks for them.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "season/ui/ventanaresultadosliga.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ResultadosLiga = VentanaResultadosLiga::Controles;

namespace {

const QString Temporada = QStringLiteral("14/15");
const QDate Dia1(2014, 8, 24);

// One match of the test league. The goals default to 0, so a match given without them is stored as
// 0-0 and its cells show "0", not blanks.
struct Partido
{
    int jornada;
    int division;
    int numero;
    const char *local;
    const char *visitante;
    int gl = 0;
    int gv = 0;
};

// Two divisiones of four teams: two matches a jornada, six jornadas.
const QList<Partido> Calendario{{1, 1, 1, "Alba", "Boira"},  {1, 1, 2, "Cierzo", "Dolmen"},
                                {1, 2, 1, "Ebro", "Faro"},   {1, 2, 2, "Gales", "Huesca"},
                                {2, 1, 1, "Alba", "Cierzo"}, {2, 1, 2, "Boira", "Dolmen"},
                                {3, 1, 1, "Alba", "Dolmen"}, {3, 1, 2, "Boira", "Cierzo"}};

// A key with no value comes back as "?", so a check against "0" or "1" can't pass on a default.
QString valor(const QString &clave)
{
    return Settings::get(Settings::kMainApp, QStringLiteral("Valores"), clave, QStringLiteral("?"));
}

void poner(const QString &clave, const QString &v)
{
    Settings::save(Settings::kMainApp, QStringLiteral("Valores"), clave, v);
}

// Records keep the order of the list, so a test can use a position in it as an index into the file
// read back: jlig2[1] is Cierzo-Dolmen of jornada 1.
void escribirLiga(const QString &carpeta, const QList<Partido> &partidos)
{
    QList<RegPartidoLiga> jlig2;
    for (const Partido &p : partidos) {
        RegPartidoLiga r;
        r.Jornada = quint8(p.jornada);
        r.Marca = u"15";
        // Jornadas are a week apart: jornada 1 falls on 24/08/14, jornada 2 on 31/08/14 and
        // jornada 3 on 07/09/14.
        r.Fecha = toOleDate(Dia1.addDays(7 * (p.jornada - 1)));
        r.Temporada = Temporada;
        r.Division = quint8(p.division);
        r.Partido = quint8(p.numero);
        r.EquipoLocal = QString::fromUtf8(p.local);
        r.EquipoVisitante = QString::fromUtf8(p.visitante);
        r.GolesLocal = quint8(p.gl);
        r.GolesVisitante = quint8(p.gv);
        jlig2.append(r);
    }
    writeRecords(carpeta + "/" + ArchivoLiga, jlig2);
}

// Writes teams, league matches, one pool of fifteen matches and that pool's jornada record. Tests
// that need goals stored beforehand pass their own altered copy of the calendar.
void escribirTemporada(const QString &carpeta, const QList<Partido> &partidos = Calendario)
{
    QList<RegEquipo> equipos;
    int i = 0;
    for (const char *nombre :
         {"Alba", "Boira", "Cierzo", "Dolmen", "Ebro", "Faro", "Gales", "Huesca"}) {
        RegEquipo e;
        e.Temporada = Temporada;
        e.Equipo = QString::fromUtf8(nombre);
        // The first four names go to division 1 and the other four to division 2, so their order
        // has to agree with the divisions in Calendario.
        e.Division = quint8(i++ < 4 ? 1 : 2);
        equipos.append(e);
    }
    writeRecords(carpeta + "/" + ArchivoEquipos, equipos);
    escribirLiga(carpeta, partidos);

    QList<RegPartidoQuiniela> jquin;
    for (int p = 1; p <= 15; ++p) {
        RegPartidoQuiniela r;
        r.Jornada = 7;
        r.Marca = u"14";
        r.Partido = quint8(p);
        r.Temporada = Temporada;
        // Only pool matches 3 and 15 name teams of the league, the two pairs that meet in jornada
        // 1 of division 1. A league result saved for those pairs can therefore reach the pool,
        // while the other thirteen have no league match to take a sign from.
        r.EquipoLocal = p == 3    ? QStringLiteral("Alba")
                        : p == 15 ? QStringLiteral("Cierzo")
                                  : QStringLiteral("Otro%1").arg(p);
        r.EquipoVisitante = p == 3    ? QStringLiteral("Boira")
                            : p == 15 ? QStringLiteral("Dolmen")
                                      : QStringLiteral("Rival%1").arg(p);
        jquin.append(r);
    }
    writeRecords(carpeta + "/" + ArchivoQuiniela, jquin);
    RegJornada j;
    j.Temporada = Temporada;
    j.Jornada = 7;
    // One blank for each of the fifteen matches: position p - 1 holds the sign of match p.
    j.Columna = QString(15, QLatin1Char(' '));
    writeRecords(carpeta + "/" + ArchivoJornadas, QList<RegJornada>{j});
}

// The stored name is trimmed before comparing, so padding around it doesn't matter. An unknown
// team gives a default record.
RegEquipo equipo(const QString &carpeta, const QString &nombre)
{
    for (const RegEquipo &e : readRecords<RegEquipo>(carpeta + "/" + ArchivoEquipos))
        if (e.Equipo.trimmed() == nombre)
            return e;
    return {};
}

// Adds up the matches played by the teams of a division, so every match counts twice, once for
// each side: a full jornada of two matches adds 4.
int jugados(const QString &carpeta, int division)
{
    int total = 0;
    for (const RegEquipo &e : readRecords<RegEquipo>(carpeta + "/" + ArchivoEquipos))
        if (e.Division == division)
            total += e.Jugados;
    return total;
}

Grid *rejilla(const VentanaResultadosLiga &w)
{
    return control(w, ResultadosLiga::rejillaResultados);
}

Grid *clasificacion(const VentanaResultadosLiga &w)
{
    return control(w, ResultadosLiga::rejillaClasificacion);
}

QComboBox *listaDivisiones(const VentanaResultadosLiga &w)
{
    return control(w, ResultadosLiga::listaDivisiones);
}

QComboBox *listaJornadas(const VentanaResultadosLiga &w)
{
    return control(w, ResultadosLiga::listaJornadas);
}

// What a player's choice of `texto` in a list does: the index changes and the list reports it.
void elegir(QComboBox *lista, const QString &texto)
{
    const int indice = lista->findText(texto);
    QVERIFY2(indice >= 0, qPrintable(texto));
    lista->setCurrentIndex(indice);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the helper has to emit it itself.
    emit lista->activated(indice);
}

void elegirJornada(const VentanaResultadosLiga &w, int jornada)
{
    elegir(listaJornadas(w), QString::number(jornada));
}

} // namespace

class TestVentanaResultadosLiga : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function.
    void init()
    {
        QVERIFY(QDir().mkpath(RutaTrabajo()));
        // Matches saved by an earlier test would otherwise still be in the history and upset the
        // count of records checked after a save.
        QFile::remove(RutaTrabajo() + "/" + ArchivoHistorico);
        // Four teams in each division, as escribirTemporada writes them. The maximum jornadas
        // start at 0, meaning no jornada is in the standings yet; a test that needs another value
        // sets it after this and before it opens the window.
        poner(QStringLiteral("NEq1"), QStringLiteral("4"));
        poner(QStringLiteral("NEq2"), QStringLiteral("4"));
        poner(QStringLiteral("MaxJor1ª"), QStringLiteral("0"));
        poner(QStringLiteral("MaxJor2ª"), QStringLiteral("0"));
    }

    void guardarLlevaElResultadoALaQuinielaYALaClasificacion()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaResultadosLiga w(dir.path(), Temporada, QString());
        w.show();
        // Both lists write in dark red (&H000000C0&, blue in the high byte).
        for (QComboBox *lista : {listaDivisiones(w), listaJornadas(w)})
            QCOMPARE(lista->palette().color(QPalette::ButtonText), QColor(192, 0, 0));
        QCOMPARE(listaDivisiones(w)->currentText(), QStringLiteral("1ª"));
        // Four teams meeting twice need 2 x (4 - 1) = 6 jornadas. The list offers them all, though
        // the league file holds matches for the first three only.
        QCOMPARE(listaJornadas(w)->count(), 6);
        QCOMPARE(rejilla(w)->rows(), 2);

        elegirJornada(w, 1);
        QCOMPARE(rejilla(w)->text(1, 0).trimmed(), QStringLiteral("Cierzo"));
        QCOMPARE(rejilla(w)->text(0, 2), QStringLiteral("0"));
        QCOMPARE(control(w, ResultadosLiga::etiquetaFecha)->text(), QStringLiteral("24/08/14"));
        QVERIFY(!control(w, ResultadosLiga::botonGuardar)->isEnabled());

        // Each digit fills a cell and moves on: the first 1 goes to (0, 2), the second to (0, 3),
        // and the cursor then wraps to the home goals of the next row. The last cell has nowhere
        // to go, so after "42" the cursor stays at (1, 3).
        QTest::keyClicks(rejilla(w), QStringLiteral("11"));
        QCOMPARE(rejilla(w)->currentRow(), 1);
        QCOMPARE(rejilla(w)->currentColumn(), 2);
        QVERIFY(control(w, ResultadosLiga::botonGuardar)->isEnabled());
        QTest::keyClicks(rejilla(w), QStringLiteral("42"));
        QCOMPARE(rejilla(w)->currentRow(), 1);
        QCOMPARE(rejilla(w)->currentColumn(), 3);
        control(w, ResultadosLiga::botonGuardar)->click();
        QVERIFY(ui.texts().isEmpty());

        const auto jquin = readRecords<RegPartidoQuiniela>(dir.path() + "/" + ArchivoQuiniela);
        // Index 2 is pool match 3, Alba-Boira, where 1-1 gives X. Index 14 is match 15,
        // Cierzo-Dolmen, where both scores count and 4-2 is kept as the single letter O.
        QCOMPARE(jquin[2].Signo.text(), QStringLiteral("X"));
        QCOMPARE(jquin[14].Signo.text(), QStringLiteral("O"));
        // Two blanks, X, eleven blanks and O: fifteen positions, with the matches that have no
        // league result left blank.
        QCOMPARE(readRecords<RegJornada>(dir.path() + "/" + ArchivoJornadas)[0].Columna.text(),
                 QStringLiteral("  X           O"));
        QCOMPARE(valor(QStringLiteral("MaxJor1ª")), QStringLiteral("1"));
        // Cierzo leads after winning 4-2, and Alba has one point from its draw.
        QCOMPARE(equipo(dir.path(), "Cierzo").Posicion, quint8(1));
        QCOMPARE(equipo(dir.path(), "Alba").Puntos, quint8(1));
        QCOMPARE(clasificacion(w)->text(1, 1), QStringLiteral("Cierzo"));

        // saving the same jornada again counts it once and keeps one history record a match
        control(w, ResultadosLiga::botonGuardar)->click();
        // Two matches with two teams each make 4; counting the jornada twice would give 8.
        QCOMPARE(jugados(dir.path(), 1), 4);
        QCOMPARE(readRecords<RegPartidoLiga>(RutaTrabajo() + "/" + ArchivoHistorico).size(), 2);
        QCOMPARE(valor(QStringLiteral("MaxJor1ª")), QStringLiteral("1"));
    }

    // Goals typed after a click land in the cell clicked.
    void golesTecleadosEnLaCeldaPulsada()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaResultadosLiga w(dir.path(), Temporada, QString());
        w.show();
        elegirJornada(w, 1);
        Grid &g = *rejilla(w);
        // The cells are filled out of order, last row first, so the goals can only end up right if
        // the click moves the current cell. The second entry also shows that typing moves on from
        // the clicked cell, to (0, 3).
        teclearEnCelda(g, 1, 3, QStringLiteral("2"));
        teclearEnCelda(g, 0, 2, QStringLiteral("3"));
        QCOMPARE(g.text(0, 2) + '-' + g.text(0, 3) + ' ' + g.text(1, 2) + '-' + g.text(1, 3),
                 QStringLiteral("3-0 0-2"));
        QCOMPARE(g.currentRow(), 0);
        QCOMPARE(g.currentColumn(), 3);
    }

    void jornadaPorEncimaDelMaximoSeAnadeSolaYLaDeDebajoRecalcula()
    {
        QTemporaryDir dir;
        QList<Partido> partidos = Calendario;
        partidos[0].gl = 1; // jornadas 1 and 2 have results not yet in the standings
        partidos[4].gv = 2;
        escribirTemporada(dir.path(), partidos);
        // The standings claim to reach jornada 1 while every team still has zero matches played.
        // That makes the two ways of updating tell themselves apart by the totals below.
        poner(QStringLiteral("MaxJor1ª"), QStringLiteral("1"));
        FakeUi ui;
        VentanaResultadosLiga w(dir.path(), Temporada, QString());
        w.show();

        elegirJornada(w, 3);
        // Alba-Dolmen 2-1 and Boira-Cierzo 3-0. Jornada 3 is above the maximum of 1, so its
        // matches are added to the totals as they stand and jornada 2 is not filled in.
        QTest::keyClicks(rejilla(w), QStringLiteral("2130"));
        control(w, ResultadosLiga::botonGuardar)->click();
        QCOMPARE(valor(QStringLiteral("MaxJor1ª")), QStringLiteral("3"));
        QCOMPARE(jugados(dir.path(), 1), 4); // jornada 3 alone
        // PosJornada counts from zero, so index 2 is jornada 3.
        QCOMPARE(equipo(dir.path(), "Alba").PosJornada[2], equipo(dir.path(), "Alba").Posicion);

        elegirJornada(w, 2);
        // Jornada 2 is now below the maximum of 3, so saving it rebuilds the standings: 3 jornadas
        // x 2 matches x 2 teams = 12. The maximum stays at 3, and division 2 is not touched.
        QTest::keyClicks(rejilla(w), QStringLiteral("3"));
        control(w, ResultadosLiga::botonGuardar)->click();
        QCOMPARE(jugados(dir.path(), 1), 12); // jornadas 1 to 3 from zero
        QCOMPARE(valor(QStringLiteral("MaxJor1ª")), QStringLiteral("3"));
        QCOMPARE(jugados(dir.path(), 2), 0);
        QVERIFY(ui.texts().isEmpty());
    }

    void filaIncompletaPreguntaYSeSalta()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaResultadosLiga w(dir.path(), Temporada, QString());
        w.show();
        elegirJornada(w, 1);
        QTest::keyClicks(rejilla(w), QStringLiteral("3"));
        QTest::keyClick(rejilla(w), Qt::Key_Delete); // away goals of row 0 now empty
        // A letter is no goal, so the cell stays empty and row 0 remains incomplete with only its
        // home goals.
        QTest::keyClicks(rejilla(w), QStringLiteral("x"));
        rejilla(w)->setCurrentCell(1, 2);
        QTest::keyClicks(rejilla(w), QStringLiteral("21"));

        // The whole file is kept as bytes, so answering No is shown to leave every record as it
        // was, not just the goals.
        const QByteArray antes = [&] {
            QFile f(dir.path() + "/" + ArchivoLiga);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ui.answer(Answer::No);
        control(w, ResultadosLiga::botonGuardar)->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral(
                                 "No están introducidos todos los resultados, ¿desea no obstante "
                                 "continuar?")});
        QCOMPARE(ui.boxes[0].message.icon, Icon::Question);
        QFile f(dir.path() + "/" + ArchivoLiga);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        // Closed before the second save, so the test holds no open handle on the file that is
        // about to be written.
        f.close();

        ui.answer(Answer::Yes);
        control(w, ResultadosLiga::botonGuardar)->click();
        const auto jlig2 = readRecords<RegPartidoLiga>(dir.path() + "/" + ArchivoLiga);
        // Row 0 is skipped whole: the 3 typed for Alba is not stored and the old 0 stays, while
        // row 1 is saved as 2-1. Pool match 3 is the skipped pair, so it gets no sign.
        QCOMPARE(jlig2[0].GolesLocal, quint8(0));
        QCOMPARE(jlig2[1].GolesLocal, quint8(2));
        QCOMPARE(
            readRecords<RegPartidoQuiniela>(dir.path() + "/" + ArchivoQuiniela)[2].Signo.isNull(),
            true);
    }

    void teclasQueNoCambianNadaNoHabilitanGuardar()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        VentanaResultadosLiga w(dir.path(), Temporada, QString());
        w.show();
        elegirJornada(w, 1);
        // Typing 0 over a stored 0 changes nothing but still moves to (0, 3). Delete then empties
        // that cell and Backspace finds it empty; neither enables saving.
        QTest::keyClicks(rejilla(w), QStringLiteral("0"));
        QTest::keyClick(rejilla(w), Qt::Key_Delete);
        QTest::keyClick(rejilla(w), Qt::Key_Backspace);
        QVERIFY(!control(w, ResultadosLiga::botonGuardar)->isEnabled());
        QCOMPARE(rejilla(w)->text(0, 3), QString());

        // The menu choice is set first because the right click below opens the menu and takes it
        // at once.
        ui.menu(ResultadosLiga::accionEliminar.text());
        const QRect celda = rejilla(w)->visualRect(rejilla(w)->model()->index(1, 2));
        QTest::mousePress(rejilla(w)->viewport(), Qt::RightButton, {}, celda.center());
        QCOMPARE(rejilla(w)->text(1, 2), QString());
        QVERIFY(!control(w, ResultadosLiga::botonGuardar)->isEnabled());
    }

    void otraDivisionConservaLaJornada()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        // The third argument is a date as dd/MM/yy. Here it is 31/08/14, the date of jornada 2, so
        // the window opens on that jornada.
        VentanaResultadosLiga w(dir.path(), Temporada, Dia1.addDays(7).toString("dd/MM/yy"));
        w.show();
        QCOMPARE(listaJornadas(w)->currentText(), QStringLiteral("2"));
        QCOMPARE(rejilla(w)->text(0, 1).trimmed(), QStringLiteral("Cierzo"));

        elegirJornada(w, 1);
        // Jornada 1 is chosen first because it is the one for which division 2 has matches in
        // Calendario.
        elegir(listaDivisiones(w), QStringLiteral("2ª"));
        QCOMPARE(listaJornadas(w)->currentText(), QStringLiteral("1"));
        QCOMPARE(rejilla(w)->text(0, 0).trimmed(), QStringLiteral("Ebro"));

        QSignalSpy soltar(&w, &VentanaResultadosLiga::soltarBoton);
        control(w, ResultadosLiga::botonSalir)->click();
        QCOMPARE(soltar.size(), 1);
        // The signal carries the number 11 when the window is left with its exit button.
        QCOMPARE(soltar.at(0).at(0).toInt(), 11);
    }

    void fechaDeQuinielaNoValida()
    {
        QTemporaryDir dir;
        escribirTemporada(dir.path());
        FakeUi ui;
        // A date that can't be read gives one message without an icon, and the window still opens,
        // with no jornada selected.
        VentanaResultadosLiga w(dir.path(), Temporada, QStringLiteral("32/13/aa"));
        w.show();
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QCOMPARE(listaJornadas(w)->currentIndex(), -1);
    }
};

CORVANTA_TEST_MAIN(TestVentanaResultadosLiga)
#include "tst_ventanaresultadosliga.moc"
