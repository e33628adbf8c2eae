/*
 * Runs VentanaJornadasQuiniela against record files in a temporary folder. The helpers type and
 * click as a user would, in the order the window asks for: jornada number, date, league jornada,
 * then teams from the list or from the free text box, which fill the 15 matches. Saving writes the
 * matches to Jquin.rar and, for a new jornada, one record to Jornadas.rar. Tests compare those
 * files with the grid, and use their absence to prove that a refused save wrote nothing.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "season/ui/ventanajornadasquiniela.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using JornadasQuiniela = VentanaJornadasQuiniela::Controles;

namespace {

// Writes the team file alone, two teams per división, straight into the folder. Jquin.rar and
// Jornadas.rar do not exist until a test or the window creates them.
struct Temporada
{
    // Has to come before ruta, which is initialised from it. The folder goes away with the
    // fixture.
    QTemporaryDir dir;
    QString ruta = dir.path();

    Temporada()
    {
        QList<RegEquipo> regs;
        for (const auto &[n, d] : QList<std::pair<QString, int>>{
                 {"Sevilla", 1}, {"Betis", 1}, {"Elche", 2}, {"Xerez", 2}}) {
            RegEquipo e;
            e.Temporada = QStringLiteral("14/15");
            e.Equipo = n;
            e.Division = quint8(d);
            regs << e;
        }
        writeRecords<RegEquipo>(ruta + "/Nomeq.rar", regs);
    }
    QList<RegPartidoQuiniela> partidos() const
    {
        return readRecords<RegPartidoQuiniela>(ruta + "/Jquin.rar");
    }
};

// A stored match whose names show its place, such as L2 and V2 for match 2. Its season is 13/14
// while the teams say 14/15, so a rewrite that replaced the season would be noticed. Matches 1 to
// 14 have the result "2" and match 15 has "F".
RegPartidoQuiniela partido(int jornada, int num)
{
    RegPartidoQuiniela p;
    p.Jornada = quint8(jornada);
    p.Partido = quint8(num);
    p.Marca = QStringLiteral("14");
    p.Temporada = QStringLiteral("13/14");
    p.Fecha = toOleDate(QDate(2014, 5, 4));
    p.Division = 1;
    p.JornadaLiga1 = 36;
    p.EquipoLocal = QStringLiteral("L%1").arg(num);
    p.EquipoVisitante = QStringLiteral("V%1").arg(num);
    p.Signo = num < 15 ? QStringLiteral("2") : QStringLiteral("F");
    return p;
}

// Works from the model index and not from an item, so it can also click a cell that has no item
// yet.
void pulsar(Grid *g, int fila, int columna, Qt::MouseButton boton)
{
    const QPoint p = g->visualRect(g->model()->index(fila, columna)).center();
    QTest::mousePress(g->viewport(), boton, {}, p);
    QTest::mouseRelease(g->viewport(), boton, {}, p);
}

// Sends real key events, so the key handling of the box runs; setText would go round it.
void teclear(QWidget &w, ControlName<QLineEdit> caja, int indice, const QString &texto)
{
    QTest::keyClicks(control(w, caja, indice), texto);
}

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
// signal is emitted by hand.
void elegirDivision(QWidget &w, int indice)
{
    auto *c = control(w, JornadasQuiniela::listaDivisiones);
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

// Types into the editor of the combo box. The window reacts to each key, so typing "12" passes
// through jornada 1 first.
void escribirJornada(QWidget &w, const QString &texto)
{
    QTest::keyClicks(control(w, JornadasQuiniela::listaJornadas)->lineEdit(), texto);
}

// The box starts with the word "Fecha" in it. The windows here are never shown, so focus does not
// arrive by itself and the event is sent directly. A box that already holds a date must be cleared
// by the caller.
void fecha(QWidget &w, const char *texto)
{
    auto *box = control(w, JornadasQuiniela::textoFecha);
    QFocusEvent entrada(QEvent::FocusIn);
    QCoreApplication::sendEvent(box, &entrada);
    QTest::keyClicks(box, QString::fromLatin1(texto));
}

// Adds a team typed under "Otros Equipos" (Enter acts as a double click).
void otro(QWidget &w, const QString &nombre)
{
    auto *box = control(w, JornadasQuiniela::textoOtrosEquipos);
    QTest::mousePress(box, Qt::LeftButton);
    QTest::keyClicks(box, nombre);
    QTest::keyClick(box, Qt::Key_Return);
}

// The columns are match number, home team, away team and división. The last has zero width on
// screen, but its text can still be read.
QStringList fila(Grid *g, int r)
{
    return {g->text(r, 0), g->text(r, 1), g->text(r, 2), g->text(r, 3)};
}

} // namespace

class TestVentanaJornadasQuiniela : public QObject
{
    Q_OBJECT
private slots:
    // The file has jornada 12 before 3 and the list must show 3 first. Sorting as text would give
    // 12 first, so the order has to be numeric.
    void loads()
    {
        Temporada t;
        QList<RegPartidoQuiniela> file;
        for (int j : {12, 3}) {
            for (int n = 1; n <= 15; ++n)
                file << partido(j, n);
        }
        writeRecords<RegPartidoQuiniela>(t.ruta + "/Jquin.rar", file);
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        QCOMPARE(w.objectName(), QStringLiteral("Form4"));
        QCOMPARE(control(w, JornadasQuiniela::etiquetaTitulo)->text(),
                 QStringLiteral("Jornadas de Quinielas 14/15"));
        auto *jornadas = control(w, JornadasQuiniela::listaJornadas);
        QCOMPARE(jornadas->count(), 2);
        QCOMPARE(jornadas->itemText(0), QStringLiteral("3"));
        QCOMPARE(jornadas->itemText(1), QStringLiteral("12"));
        QVERIFY(jornadas->currentText().isEmpty());
        QCOMPARE(control(w, JornadasQuiniela::listaDivisiones)->currentIndex(), -1);
        auto *rejilla = control(w, JornadasQuiniela::rejillaJornada);
        QCOMPARE(rejilla->rows(), 15);
        QCOMPARE(rejilla->text(14, 0), QStringLiteral("15"));
        QCOMPARE(rejilla->colWidth(3), 0);

        // typing 1 then 2 loads jornada 1, then 12; a third digit is refused
        escribirJornada(w, "1");
        QCOMPARE(rejilla->text(0, 1), QString());
        QCOMPARE(control(w, JornadasQuiniela::textoFecha)->text(), QStringLiteral("Fecha"));
        escribirJornada(w, "2");
        QCOMPARE(fila(rejilla, 1), (QStringList{"2", "L2", "V2", "1"}));
        QCOMPARE(control(w, JornadasQuiniela::textosJornadaLiga, 0)->text(), QStringLiteral("36"));
        QCOMPARE(control(w, JornadasQuiniela::textosJornadaLiga, 1)->text(), QString());
        escribirJornada(w, "5");
        QCOMPARE(jornadas->currentText(), QStringLiteral("12"));
    }

    // Fills in a new jornada from nothing, with the refusals met along the way, and then checks
    // the records, the signal and the emptied form.
    void newJornada()
    {
        Temporada t;
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        QSignalSpy agregada(&w, &VentanaJornadasQuiniela::jornadaAgregada);
        auto *rejilla = control(w, JornadasQuiniela::rejillaJornada);
        auto *equipos = control(w, JornadasQuiniela::rejillaEquipos);

        escribirJornada(w, "7");
        ui.menu(""); // the pop-up opened before a date switches adding off
        QTest::mousePress(control(w, JornadasQuiniela::textoOtrosEquipos), Qt::RightButton);
        otro(w, "Milan");
        QCOMPARE(ui.texts(), QStringList{"Antes de introducir los Equipos tiene que seleccionar "
                                         "la Jornada e indicar la Fecha."});
        // The refused name stays in the box and would otherwise be joined to the next one typed.
        control(w, JornadasQuiniela::textoOtrosEquipos)->clear();
        fecha(w, "14/09/14");
        elegirDivision(w, 0); // Betis, Sevilla
        ui.menu("Agregar completando");
        // Row 1 is Sevilla, a team of the first división, so the league jornada of that división
        // must be given before it can be placed.
        pulsar(equipos, 1, 0, Qt::RightButton);
        QCOMPARE(ui.texts().last(), QStringLiteral("Debe introducir el número de la jornada de "
                                                   "Liga de 1ª División de que se trate."));
        QCOMPARE(rejilla->text(0, 1), QString());

        teclear(w, JornadasQuiniela::textosJornadaLiga, 0, "3");
        ui.menu("Agregar completando");
        pulsar(equipos, 1, 0, Qt::RightButton); // Sevilla, then a team of no división
        otro(w, "Milan");
        QCOMPARE(control(w, JornadasQuiniela::textoOtrosEquipos)->text(), QString());
        otro(w, "Inter"); // row 1: Inter, then Betis decides the marker
        ui.menu("Agregar completando");
        pulsar(equipos, 0, 0, Qt::RightButton);
        // The last team placed decides the marker. Sevilla and then Milan, which has no división,
        // leaves it blank; Inter and then Betis gives 1.
        QCOMPARE(fila(rejilla, 0), (QStringList{"1", "Sevilla", "Milan", ""}));
        QCOMPARE(fila(rejilla, 1), (QStringList{"2", "Inter", "Betis", "1"}));

        // Only 4 of the 30 places are filled, so the save is refused and must not create the file.
        control(w, JornadasQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts().last(), QStringLiteral("No están introducidos todos los Equipos."));
        QVERIFY(!QFile::exists(t.ruta + "/Jquin.rar"));

        // i runs from 4 to 29, which is 26 teams. With the 4 already placed they make 30, two for
        // each of the 15 matches.
        for (int i = 4; i < 30; ++i)
            otro(w, QStringLiteral("Otro%1").arg(i));
        control(w, JornadasQuiniela::botonGuardar)->click();

        const QList<RegPartidoQuiniela> p = t.partidos();
        QCOMPARE(p.size(), 15);
        // A blank marker in the grid is stored as división 0.
        QCOMPARE(p[0].Division, quint8(0));
        QCOMPARE(p[1].Division, quint8(1));
        QCOMPARE(p[1].EquipoVisitante.trimmed(), QStringLiteral("Betis"));
        QCOMPARE(p[14].Partido, quint8(15));
        QCOMPARE(p[14].Jornada, quint8(7));
        // The league jornada is stored in match 15 as well, although both of its teams came from
        // the free text box.
        QCOMPARE(p[14].JornadaLiga1, quint8(3));
        QCOMPARE(p[14].Temporada.text(), QStringLiteral("14/15"));
        QCOMPARE(fromOleDate(p[14].Fecha), QDate(2014, 9, 14));
        QCOMPARE(encodeRecord(p[14]).at(50), '\0');
        // A new jornada also gets one record here, with a column of fifteen spaces.
        const QList<RegJornada> r = readRecords<RegJornada>(t.ruta + "/Jornadas.rar");
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].Jornada, qint16(7));
        QCOMPARE(r[0].Temporada.text(), QStringLiteral("14/15"));
        QCOMPARE(r[0].Columna.text(), QString(15, ' '));

        QCOMPARE(agregada.size(), 1);
        QCOMPARE(agregada[0][0].toString(), QStringLiteral("7"));
        auto *jornadas = control(w, JornadasQuiniela::listaJornadas);
        // After saving, the new number is in the list but not selected, and the form is blank
        // again, ready for another jornada.
        QCOMPARE(jornadas->count(), 1);
        QCOMPARE(jornadas->itemText(0), QStringLiteral("7"));
        QVERIFY(jornadas->currentText().isEmpty());
        QCOMPARE(fila(rejilla, 0), (QStringList{"", "", "", ""}));
        QCOMPARE(control(w, JornadasQuiniela::textoFecha)->text(), QStringLiteral("Fecha"));
    }

    // Each row breaks one rule. 71 and 0 lie just outside the accepted range of 1 to 70 and come
    // with a league jornada, so the number is the only thing wrong.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("jornada");
        QTest::addColumn<QString>("liga2");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("2ª without its league jornada")
            << "8"
            << ""
            << "Tiene que consignar la Jornada de 2ª División que entra en la Quiniela.";
        QTest::newRow("jornada above 70")
            << "71"
            << "30"
            << "El número de la Jornada tiene que estar entre 1 y 70.";
        QTest::newRow("jornada 0") << "0"
                                   << "30"
                                   << "El número de la Jornada tiene que estar entre 1 y 70.";
    }
    void saveRefusals()
    {
        QFETCH(QString, jornada);
        QFETCH(QString, liga2);
        QFETCH(QString, aviso);
        Temporada t;
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        escribirJornada(w, jornada);
        fecha(w, "1/9/14");
        elegirDivision(w, 1);
        // Needed for now, because a team of the second división cannot be placed without it. The
        // value under test replaces it just before saving.
        teclear(w, JornadasQuiniela::textosJornadaLiga, 1, "30");
        // 29 teams leave a single place free, the away side of match 15, which the click on Elche
        // then fills.
        for (int i = 1; i < 30; ++i)
            otro(w, QStringLiteral("Otro%1").arg(i));
        ui.menu("Agregar completando"); // the last team placed marks match 15 as 2ª
        pulsar(control(w, JornadasQuiniela::rejillaEquipos), 0, 0, Qt::RightButton);
        control(w, JornadasQuiniela::textosJornadaLiga, 1)->setText(liga2);
        control(w, JornadasQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts().last(), aviso);
        QVERIFY(t.partidos().isEmpty());
        QVERIFY(!QFile::exists(t.ruta + "/Jornadas.rar"));
    }

    // Changes a stored jornada and saves it again. The 15 records must be replaced where they are,
    // keeping the results and season they had.
    void rewrite()
    {
        Temporada t;
        QList<RegPartidoQuiniela> file;
        for (int n = 1; n <= 15; ++n)
            file << partido(9, n);
        writeRecords<RegPartidoQuiniela>(t.ruta + "/Jquin.rar", file);
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        auto *rejilla = control(w, JornadasQuiniela::rejillaJornada);
        escribirJornada(w, "9");
        QCOMPARE(fila(rejilla, 14), (QStringList{"15", "L15", "V15", "1"}));
        QCOMPARE(control(w, JornadasQuiniela::textoFecha)->text(), QStringLiteral("04/05/14"));

        ui.menu("Eliminar");
        // Empties the away side of match 15, so the first attempt to save is refused as
        // incomplete.
        pulsar(rejilla, 14, 2, Qt::RightButton);
        // The box holds 04/05/14, and the new date would otherwise be added to it.
        control(w, JornadasQuiniela::textoFecha)->clear();
        fecha(w, "11/05/14");
        control(w, JornadasQuiniela::botonGuardar)->click();
        QCOMPARE(ui.texts().last(), QStringLiteral("No están introducidos todos los Equipos."));

        // Selects the away side of match 1. "Nuevo" still goes to the empty place in match 15, and
        // the selected cell matters only for the replacement that follows.
        pulsar(rejilla, 0, 2, Qt::LeftButton);
        otro(w, "Nuevo"); // row 15 away
        ui.menu("Agregar sustituyendo");
        auto *box = control(w, JornadasQuiniela::textoOtrosEquipos);
        QTest::keyClicks(box, "Cambio");
        QTest::mousePress(box, Qt::RightButton); // away team of match 1
        control(w, JornadasQuiniela::botonGuardar)->click();

        const QList<RegPartidoQuiniela> p = t.partidos();
        QCOMPARE(p.size(), 15); // a rewrite appends nothing
        QCOMPARE(p[0].EquipoVisitante.trimmed(), QStringLiteral("Cambio"));
        // The stored división was 1. "Cambio" belongs to none, so the marker drops to 0.
        QCOMPARE(p[0].Division, quint8(0));
        QCOMPARE(p[0].Signo.text(), QStringLiteral("2")); // the result stays with match 1
        QCOMPARE(p[0].Temporada.text(), QStringLiteral("13/14"));
        QCOMPARE(p[14].EquipoVisitante.trimmed(), QStringLiteral("Nuevo"));
        QCOMPARE(p[14].Signo.text(), QStringLiteral("F"));
        QCOMPARE(fromOleDate(p[14].Fecha), QDate(2014, 5, 11));
        QCOMPARE(p[14].JornadaLiga1, quint8(36));
        // The jornada existed already, so rewriting it must not register it again.
        QVERIFY(!QFile::exists(t.ruta + "/Jornadas.rar"));
        QCOMPARE(rejilla->text(14, 2), QStringLiteral("Nuevo"));
    }

    // Saving straight after removing a team closes the window as accepted, with no message and the
    // file unchanged, although the cell is blank. In rewrite, the same removal followed by a new
    // date is refused as incomplete.
    void noChangeCloses()
    {
        Temporada t;
        QList<RegPartidoQuiniela> file;
        for (int n = 1; n <= 15; ++n)
            file << partido(9, n);
        writeRecords<RegPartidoQuiniela>(t.ruta + "/Jquin.rar", file);
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        escribirJornada(w, "9");
        QCOMPARE(control(w, JornadasQuiniela::textoFecha)->text(), QStringLiteral("04/05/14"));
        ui.menu("Eliminar");
        pulsar(control(w, JornadasQuiniela::rejillaJornada), 3, 1, Qt::RightButton);
        QCOMPARE(control(w, JornadasQuiniela::rejillaJornada)->text(3, 1), QString());
        control(w, JornadasQuiniela::botonGuardar)->click();
        QVERIFY(ui.texts().isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Compares whole records, so a change in any compared field or in their order would show.
        QCOMPARE(t.partidos(), file);
    }

    void leagueBoxKeys()
    {
        Temporada t;
        FakeUi ui;
        VentanaJornadasQuiniela w(t.ruta);
        // The letter is dropped and the digits around it are kept, giving 12.
        teclear(w, JornadasQuiniela::textosJornadaLiga, 0, "1a2");
        QCOMPARE(control(w, JornadasQuiniela::textosJornadaLiga, 0)->text(), QStringLiteral("12"));
        // The box tells its refusal once the key has been handled.
        QCoreApplication::processEvents();
        QCOMPARE(ui.texts(),
                 QStringList{"Sólo tiene que introducir el número de la Jornada de Liga."});
    }
};

CORVANTA_TEST_MAIN(TestVentanaJornadasQuiniela)
#include "tst_ventanajornadasquiniela.moc"
