/*
 * Drives the main window through the base step of a combination: choosing a jornada, marking signs
 * and Pleno goals, the summary that follows, saving and opening, and the launch of quick
 * combinations. The window tests write a pools file, create a FakeUi, start the window and then
 * act through clicks, keys or direct calls, checking the widgets as well as the state objects
 * behind them. FakeUi is given its answers before the action that raises a box or file dialog, and
 * is declared ahead of the window so that it outlives it. Marks set directly through base() are
 * followed by a call to QuinComp when the test needs the summary recomputed, while a click on the
 * grid sets that off by itself.
 */
#include "app/documento.h"
#include "app/ui/botonespaso.h"
#include "app/ui/marcoestado.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalprueba.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Cuadro = CuadroBase::Controles;
using Estado = MarcoEstado::Controles;
using Base = PestanasBase::Controles;
using Menu = MenuPrincipal::Controles;
using Paso = BotonesPaso::Controles;

using namespace jornadas;

using Pagina = PaginaCondicion::Controles;
using Generales = PaginaGenerales::Controles;
using Seguidos = PaginaSeguidos::Controles;
using Grupos = PaginaGrupos::Controles;
using Comparaciones = PaginaComparaciones::Controles;

// Joins the two goal cells of the Pleno row, the fifteenth, so one comparison covers both: home
// goal "1" and away goal "M" give "1|M", and two empty cells give "|". Column 3 lies between them
// and holds no goal.
QString goles(VentanaPrincipal &w)
{
    const Grid &g = *control(w.cuadroBase, Cuadro::rejillaBase);
    return g.text(14, 2) + u'|' + g.text(14, 4);
}

// The point is in viewport coordinates, as visualRect gives them, so the events built from it must
// go to g.viewport() and not to the grid itself.
QPoint centro(Grid &g, int fila, int columna)
{
    return g.visualRect(g.model()->index(fila, columna)).center();
}

// Sends a real press and release to the base grid, so the window's own handlers run, unlike a call
// to setMarcado. Sign columns start at 2: sign 0 ("1") is column 2, sign 1 ("X") column 3 and sign
// 2 ("2") column 4. A second click on the same sign takes the mark off again.
void pulsar(VentanaPrincipal &w, int fila, int columna, Qt::MouseButton boton = Qt::LeftButton)
{
    Grid &g = *control(w.cuadroBase, Cuadro::rejillaBase);
    QTest::mousePress(g.viewport(), boton, {}, centro(g, fila, columna));
    QTest::mouseRelease(g.viewport(), boton, {}, centro(g, fila, columna));
}

} // namespace

// Qt Test runs the private slots as tests, pairing each one with the slot of the same name ending
// in _data, whose rows it repeats. Because the Q_OBJECT class is defined in a .cpp, its .moc has
// to be included after the definition.
class TestPasoBase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A started main window with the jornada list read from the pools file.
    std::unique_ptr<VentanaPrincipal> ventana() { return principalIniciada(); }

private slots:
    // Called by Qt Test before each test function and again before each data row, so preparation
    // needed per row belongs here.
    void init() { prepararTrabajo(); }

    // Called by Qt Test even after a failed check has made the test return early, so windows left
    // open by a test that stopped halfway are covered too.
    void cleanup() { cerrarVentanas(); }

    // ------------------------------------------------------------ jornada choice

    void eleccionDeJornada_data()
    {
        QTest::addColumn<QString>("jornada");
        QTest::newRow("la primera") << "7";
        QTest::newRow("la última") << "9";
    }

    // Soils the conditions, the marks and the grid's enabled state by hand, then chooses a jornada
    // and checks what is cleared and what stays. The two rows pick the first and last entries of a
    // list of three, where an index off by one would show.
    void eleccionDeJornada()
    {
        QFETCH(QString, jornada);
        escribirJornadas({7, 8, 9});
        FakeUi ui;
        auto w = ventana();
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->count(), 3);
        EstadoCondiciones &c = w->condiciones();
        // Set so that the checks at the end can tell a kept condition from a cleared one:
        // repetitions must survive the choice, while the groups and hits set below must not.
        c.activas[CondRepeticiones] = 1;
        c.N1R = 3;
        c.NCond = 1;
        // Groups other than the shown one are emptied too.
        c.GrupoPartido(4, 7) = true;
        c.GrupoActivo[7] = true;
        c.NGrup = 7;
        c.AciertoSignos(0, 9) = {'1', ' ', ' '};
        c.AciertoActivo[9] = true;
        c.NAGrup = 9;
        // Match 3 gets a "2" and the grid is disabled, so that the later checks for no marks and
        // an enabled grid can't pass merely because nothing happened.
        w->base().setMarcado(2, 2, true);
        control(w->cuadroBase, Cuadro::rejillaBase)->setEnabled(false);

        elegir(*w, jornada);
        QCOMPARE(ui.boxes.size(), 0);
        const Grid &g = *control(w->cuadroBase, Cuadro::rejillaBase);
        QCOMPARE(g.text(0, 1), QStringLiteral("L%1-1 - V1").arg(jornada));
        QCOMPARE(g.text(14, 1), QStringLiteral("L%1-15 - V15").arg(jornada));
        QCOMPARE(g.text(0, 5), QString("1"));
        QCOMPARE(g.text(14, 5), QString("0"));
        QCOMPARE(w->base().jornada(), jornada);
        // The jornada number is the day, padded to two digits: "7" gives "07/10/15".
        QCOMPARE(control(w->cuadroBase, Cuadro::textoFecha)->text(),
                 QStringLiteral("%1/10/15").arg(jornada, 2, u'0'));
        QVERIFY(g.isEnabled());
        QCOMPARE(w->base().signosMarcados(2), 0);
        // A marked cell shows "X" in whichever sign column it is, an unmarked one shows its own
        // sign, so "2" here means that the mark is gone from the screen as well.
        QCOMPARE(g.text(2, 4), QString("2"));

        // A new combination on the base step.
        const EstadoCombinacion &e = w->estado();
        // Only the base step is open, as the new combination has no complete base yet.
        QVERIFY(e.pasoHabilitado(0));
        for (int paso = 1; paso < 5; ++paso)
            QVERIFY(!e.pasoHabilitado(paso));
        QCOMPARE(BotonesPaso::color(control(*w, Paso::botones, 0)), BotonesPaso::ColorActual);
        QCOMPARE(BotonesPaso::color(control(*w, Paso::botones, 1)), BotonesPaso::ColorNormal);
        QVERIFY(!w->pestanasBase->isTabEnabled(PestanasBase::PestanaRapida));
        QVERIFY(w->pestanasBase->isVisible());
        QCOMPARE(w->pestanasBase->currentIndex(), 0);
        QCOMPARE(control(w->marcoEstado, Estado::etiquetaGuardada)->text(), QString("NO"));
        QCOMPARE(e.alDirecto(), std::nullopt);
        QCOMPARE(e.NumRegCnd, 0);
        // Repetitions are not reset by a choice.
        QCOMPARE(c.activas[CondRepeticiones], quint8(1));
        QCOMPARE(c.N1R, quint8(3));
        // The one condition still counted is repetitions, which the choice left alone.
        QCOMPARE(NumeroDeCondiciones(c), 1);
        QVERIFY(!c.GrupoPartido(4, 7));
        QVERIFY(!c.GrupoActivo[7]);
        QCOMPARE(c.AciertoSignos(0, 9), (std::array<char, 3>{' ', ' ', ' '}));
        QVERIFY(!c.AciertoActivo[9]);
        // The selected group and hits group go back to the first, having been left at 7 and 9
        // above.
        QCOMPARE(c.NGrup, 0);
        QCOMPARE(c.NAGrup, 0);
    }

    // Two ways of backing out of the save question: Cancel itself, or Yes on a combination without
    // a name, whose save dialog is then cancelled. Both must end in the same state.
    void cancelarDejaLaBase_data()
    {
        QTest::addColumn<bool>("conNombre");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("Cancelar") << true << int(Answer::Cancel);
        QTest::newRow("Sí, guardar como cancelado") << false << int(Answer::Yes);
    }

    // Changing jornada with a complete base asks whether to save. Backing out must put the list
    // back on the old jornada and keep teams, marks, counts and steps as they were; only then does
    // answering No move on.
    void cancelarDejaLaBase()
    {
        QFETCH(bool, conNombre);
        QFETCH(int, respuesta);
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        if (conNombre)
            w->estado().setNombre(QStringLiteral("siete"));
        const auto marcas = w->base().marcas();

        // The answer is queued before the choice because the question comes up while elegir is
        // running.
        ui.answer(Answer(respuesta));
        // An empty path stands for a cancelled save dialog. With a name already set no dialog is
        // expected, so none is queued.
        if (!conNombre)
            ui.saveFile(QString());
        elegir(*w, "8");
        QCOMPARE(ui.texts().first(), QString("¿Desea guardar la Quiniela actual?"));
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->currentText(), QString("7"));
        QCOMPARE(w->base().jornada(), QString("7"));
        QCOMPARE(w->base().marcas(), marcas);
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L7-1 - V1"));
        // completarBase leaves one double, in match 1, so the base still comes to 2 columns.
        QCOMPARE(w->estado().alDirecto(), std::optional<double>(2));
        QVERIFY(w->estado().pasoHabilitado(1));

        // Saying No loads the new jornada, asked once.
        ui.answer(Answer::No);
        // Counted from here because the boxes of the cancelled attempt are still in the list.
        // Exactly one more shows that putting the list back to "7" did not leave a second question
        // behind.
        const qsizetype antes = ui.boxes.size();
        elegir(*w, "8");
        QCOMPARE(ui.boxes.size(), antes + 1);
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L8-1 - V1"));
    }

    // Answering Yes saves the outgoing combination before the new jornada is loaded: the file must
    // carry 7 although the window ends on 8. The name given by that save must not pass to the new
    // combination.
    void siGuardaConSuJornada()
    {
        escribirJornadas();
        const QString ruta = m_dir.filePath(QStringLiteral("siete.tqr"));
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        ui.answer(Answer::Yes).saveFile(ruta);
        elegir(*w, "8");
        QCOMPARE(Documento::LeerDocumento(ruta).Jornada, quint8(7));
        QCOMPARE(w->base().jornada(), QString("8"));
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L8-1 - V1"));
        QCOMPARE(w->estado().nombre(), QString());
    }

    // A failed read must be told to the user and otherwise undone: the list returns to "7", and
    // teams and marks stay.
    void jornadaIlegibleNoCambiaNada()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        w->base().setMarcado(3, 1, true);
        // A directory under the file's own name makes the read fail while the path still exists,
        // which is not the same case as a missing file.
        QFile::remove(archivoQuiniela());
        QVERIFY(QDir().mkpath(archivoQuiniela()));

        elegir(*w, "8");
        // A single box, and it is the error, so no save question came ahead of it.
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->currentText(), QString("7"));
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L7-1 - V1"));
        QVERIFY(w->base().marcado(3, 1));
    }

    // The list is rebuilt from the pools file only while DatosActualizados is set. The first
    // refresh finds the flag off and keeps the two old entries although the file now has three;
    // the second rebuilds the list, keeps the selection and clears the flag.
    void listaRehechaTrasUnaDescarga()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "8");
        escribirJornadas({7, 8, 3});
        w->refrescarJornadas();
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->count(), 2);
        w->estado().DatosActualizados = true;
        w->refrescarJornadas();
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->count(), 3);
        // Jornada 3 was written last but is listed first, so the index of "8" changes and the
        // selection has to be restored by its text.
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->itemText(0), QString("3"));
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->currentText(), QString("8"));
        QVERIFY(!w->estado().DatosActualizados);
    }

    // ------------------------------------------------------------ grid input

    void cualquierBotonAlterna_data()
    {
        QTest::addColumn<int>("boton");
        QTest::newRow("izquierdo") << int(Qt::LeftButton);
        QTest::newRow("derecho") << int(Qt::RightButton);
    }

    // Left and right buttons do the same: a first click marks the sign, a second removes it.
    // Column 3 is sign 1, hence marcado(5, 1).
    void cualquierBotonAlterna()
    {
        QFETCH(int, boton);
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        const auto b = Qt::MouseButton(boton);
        pulsar(*w, 5, 3, b);
        QVERIFY(w->base().marcado(5, 1));
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(5, 3), QString("X"));
        QVERIFY(control(w->cuadroBase, Cuadro::rejillaBase)->cellBold(5, 3));
        QVERIFY(w->estado().CambiosQB);
        pulsar(*w, 5, 3, b);
        QVERIFY(!w->base().marcado(5, 1));
        // In the "X" column only the case of the letter tells the states apart: "X" is marked and
        // "x" unmarked, so the font and colour checks matter here.
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(5, 3), QString("x"));
        // QColor ignores the alpha byte of a QRgb and makes the colour opaque, so leaving it out
        // of the constant is harmless. The order is red, green, blue, unlike colorFromBgr further
        // down.
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->cellForeColor(5, 3),
                 QColor(QRgb(0xFF8000)));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // Clicks on columns 0 and 1 carry no sign and must leave everything alone. A click on the
    // middle cell of the Pleno row also alters no text, yet it counts as a change of the
    // combination.
    void columnasSinSignoYCeldaDeGol()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        EstadoCombinacion &e = w->estado();
        // Puts the combination in the state of one saved and worked through to the last step, so
        // that a wrongly handled click would show as a lost flag.
        e.setGuardada(true);
        e.setPasoHabilitado(3, true);
        e.setPasoHabilitado(4, true);
        e.CambiosQB = false;
        const auto marcas = w->base().marcas();

        for (int c : {0, 1})
            pulsar(*w, 2, c);
        QCOMPARE(w->base().marcas(), marcas);
        QVERIFY(e.guardada());
        QVERIFY(e.pasoHabilitado(4));
        QVERIFY(!e.CambiosQB);

        // The middle cell of the Pleno row changes no text but the combination is changed.
        pulsar(*w, 14, 3);
        QCOMPARE(goles(*w), QString("1|M"));
        QVERIFY(!e.guardada());
        QCOMPARE(control(w->marcoEstado, Estado::etiquetaGuardada)->text(), QString("NO"));
        // The later steps close because the combination is no longer the saved one, while step 1
        // stays open as the base is still complete.
        QVERIFY(!e.pasoHabilitado(3));
        QVERIFY(!e.pasoHabilitado(4));
        QVERIFY(e.pasoHabilitado(1));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // The goals notice comes up once for each of the two goal cells: two clicks on the home cell
    // give one box, and the away cell gives its own. A second window shows neither.
    void avisoDeGolesUnaVez()
    {
        escribirJornadas();
        {
            // This block ends both the window and its FakeUi, so the second half starts with no
            // boxes recorded. What silences the notice there must therefore be kept outside the
            // window.
            FakeUi ui;
            auto w = ventana();
            elegir(*w, "7");
            pulsar(*w, 14, 2);
            pulsar(*w, 14, 2);
            QCOMPARE(ui.texts(), QStringList{AvisoGoles});
            QCOMPARE(ui.boxes.first().message.icon, Icon::Information);
            pulsar(*w, 14, 4);
            QCOMPARE(ui.boxes.size(), 2);
        }
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        pulsar(*w, 14, 2);
        pulsar(*w, 14, 4);
        QCOMPARE(ui.boxes.size(), 0);
    }

    // A key replaces the goal instead of adding to it, and one that is no goal value empties the
    // cell: "23" writes 2 and then clears it at the 3, and "1a" ends empty too. A small "m" is
    // stored as "M".
    void teclasDeGol_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("gol");
        QTest::newRow("1") << "1"
                           << "1";
        QTest::newRow("m") << "m"
                           << "M";
        QTest::newRow("2 y luego 3") << "23"
                                     << "";
        QTest::newRow("letra") << "1a"
                               << "";
    }

    void teclasDeGol()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, gol);
        escribirJornadas();
        // Marks the away cell's notice as already shown; without it the click below would raise a
        // box and the last check would fail.
        Settings::save(Settings::kMainApp, QStringLiteral("Pleno15"), QStringLiteral("Goles2"),
                       QStringLiteral("1"));
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        w->estado().setGuardada(true);
        pulsar(*w, 14, 4);
        QTest::keyClicks(control(w->cuadroBase, Cuadro::rejillaBase), teclas);
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(14, 4), gol);
        // The keys go to the current cell only, so the home goal stays empty.
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(14, 2), QString());
        QVERIFY(!w->estado().guardada());
        QCOMPARE(ui.boxes.size(), 0);
    }

    // Reaching a goal cell with the arrow keys must not raise the goals notice, which belongs to
    // clicks, and a goal typed there must still bring the summary up to date.
    void flechasHastaElGolSinAviso()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        // Takes away the home goal only, leaving "M" for the away side, so the base lacks just the
        // key typed below.
        w->base().setGol(0, QChar());
        Grid &g = *control(w->cuadroBase, Cuadro::rejillaBase);
        pulsar(*w, 13, 2);
        // The click above toggles the "1" of match 14 and may have removed its only sign. Marking
        // it again guarantees a sign there, without which step 1 could not open.
        w->base().setMarcado(13, 0, true);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.currentRow(), 14);
        QTest::keyClicks(&g, QStringLiteral("0"));
        QCOMPARE(g.text(14, 2), QString("0"));
        QCOMPARE(ui.boxes.size(), 0);
        // The typed 0 joins the away goal that was kept, giving "0M".
        QCOMPARE(w->estado().Pleno15Base, QString("0M"));
        QVERIFY(w->estado().pasoHabilitado(1));

        // The middle cell takes no key.
        pulsar(*w, 14, 3);
        QTest::keyClicks(&g, QStringLiteral("2"));
        QCOMPARE(goles(*w), QString("0|M"));
    }

    // Tab moves on from the base grid to the next control instead of walking its cells.
    void tabuladorSaleDeLaBase()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        // Keyboard focus is only given in an active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(w.get(), kLongWaitMs));
        Grid &g = *control(w->cuadroBase, Cuadro::rejillaBase);
        pulsar(*w, 3, 2);
        // Confirms that the grid had the focus to begin with; otherwise the check after Tab would
        // pass for nothing.
        QTRY_VERIFY_WITH_TIMEOUT(g.hasFocus(), kLongWaitMs);
        QTest::keyClick(&g, Qt::Key_Tab);
        QVERIFY(!g.hasFocus());
        // The current cell hasn't moved, so Tab was not used to walk the cells.
        QCOMPARE(g.currentRow(), 3);
        QCOMPARE(g.currentColumn(), 2);
    }

    void catorceTriples_data()
    {
        QTest::addColumn<QString>("goles");
        QTest::addColumn<bool>("completa");
        QTest::newRow("con goles") << "21" << true;
        QTest::newRow("sin gol visitante") << "2" << false;
    }

    // The button marks all three signs in the fourteen matches whether or not the goals are there,
    // but counts and later steps appear only when both goals are. With "21" the base is complete;
    // with "2" the away goal is missing and it isn't.
    void catorceTriples()
    {
        QFETCH(QString, goles);
        QFETCH(bool, completa);
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        w->base().setGoles(goles);
        // Opened by hand so that its closing can be seen in both rows: changing the base closes
        // step 4 even when the new base is complete.
        w->estado().setPasoHabilitado(4, true);
        pulsarBoton(w->pestanasBase, Base::botonCatorceTriples);
        const EstadoCombinacion &e = w->estado();
        QCOMPARE(e.pasoHabilitado(1), completa);
        QCOMPARE(e.pasoHabilitado(2), completa);
        QVERIFY(!e.pasoHabilitado(4));
        // Fourteen triples give 3 to the power of 14, or 4782969 columns.
        QCOMPARE(e.alDirecto(), completa ? std::optional<double>(4782969) : std::nullopt);
        QCOMPARE(e.triples(), completa ? std::optional<int>(14) : std::nullopt);
        QCOMPARE(e.dobles(), completa ? std::optional<int>(0) : std::nullopt);
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(13, 4), QString("X"));
        QCOMPARE(w->base().goles(), goles);
        QCOMPARE(ui.boxes.size(), 0);
    }

    // Clicks in several places of the base tabs, and on the base grid, must hide the history grid.
    void clicsQueOcultanElHistorial()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        Grid *historial = control(w->pestanasBase, Base::rejillaEnfrentamientos);
        const auto pulsarEn = [](QWidget *donde, QPoint punto) {
            QTest::mousePress(donde, Qt::LeftButton, {}, punto);
            QTest::mouseRelease(donde, Qt::LeftButton, {}, punto);
        };
        // The two grids are clicked through their viewports, where item views receive the mouse.
        // The page is clicked near its bottom left corner and the tab bar on the tab that is
        // already current, so no change of tab is needed to hide the history.
        const std::pair<QWidget *, QPoint> sitios[] = {
            {control(w->pestanasBase, Base::rejillaClasificacion)->viewport(), QPoint(5, 5)},
            {control(w->pestanasBase, Base::rejillaUltimos)->viewport(), QPoint(5, 5)},
            {w->pestanasBase->widget(0), QPoint(2, w->pestanasBase->widget(0)->height() - 2)},
            {w->pestanasBase->tabBar(), w->pestanasBase->tabBar()->tabRect(0).center()},
        };
        for (const auto &[donde, punto] : sitios) {
            // Shown again before each click, so that every place has to hide it by itself.
            historial->show();
            pulsarEn(donde, punto);
            // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
            // false because of a hidden parent.
            QVERIFY2(historial->isHidden(), qPrintable(donde->objectName()));
        }
        historial->show();
        // Column 1 holds the teams and has no sign to mark, yet the click still hides the history.
        pulsar(*w, 3, 1);
        QVERIFY(historial->isHidden());
    }

    // ------------------------------------------------------------ base summary

    void resumenDeLaBase()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        PronosticoBase &b = w->base();
        // Match 1 is a fixed "1" and the other thirteen are "1X" doubles, so the base has 2 to the
        // power of 13, or 8192 columns.
        b.setMarcado(0, 0, true);
        for (int m = 1; m < 14; ++m) {
            b.setMarcado(m, 0, true);
            b.setMarcado(m, 1, true);
        }
        b.setGoles(QStringLiteral("2M"));
        // The arguments are the row and grid column of the last change: sign 1 of row 13 is column
        // 3.
        w->QuinComp(13, 3);

        const EstadoCombinacion &e = w->estado();
        QCOMPARE(e.alDirecto(), std::optional<double>(8192));
        QCOMPARE(e.dobles(), std::optional<int>(13));
        QCOMPARE(e.triples(), std::optional<int>(0));
        QCOMPARE(e.Pleno15Base, QString("2M"));
        QVERIFY(e.pasoHabilitado(1) && e.pasoHabilitado(2));
        QVERIFY(w->pestanasBase->isTabEnabled(PestanasBase::PestanaRapida));
        QVERIFY(control(*w, Menu::accionGuardar)->isEnabled());
        QVERIFY(control(*w, Menu::accionGuardarComo)->isEnabled());
        QVERIFY(!control(w->marcoEstado, Estado::etiquetaAlDirecto)->text().isEmpty());
        const EstadoCondiciones &c = w->condiciones();
        const std::array<int, 14> rangos = {c.MinX,  c.MaxX,  c.Min2,  c.Max2,  c.MinV,
                                            c.MaxV,  c.Max1S, c.Min1S, c.MaxXS, c.MinXS,
                                            c.Max2S, c.Min2S, c.MaxVS, c.MinVS};
        // Totals are listed as least then most, runs as most then least. "X" can appear 0 to 13
        // times, since match 1 is fixed to "1". The longest run of "1" goes from 1, with "X" in
        // all the others, to 14, with "1" throughout. No "2" is marked, so its values are all 0
        // and the V pairs equal those of "X".
        const std::array<int, 14> esperados = {0, 13, 0, 0, 0, 13, 14, 1, 13, 0, 0, 0, 13, 0};
        QCOMPARE(rangos, esperados);
        QCOMPARE(ui.boxes.size(), 0);

        // One match left without a sign: everything that needs a complete base goes off.
        b.setMarcado(6, 0, false);
        b.setMarcado(6, 1, false);
        // New goals are set together with the gap in match 7 to show that an incomplete base
        // doesn't refresh Pleno15Base: it still reads "2M" at the end.
        b.setGoles(QStringLiteral("00"));
        w->QuinComp(6, 2);
        for (int paso = 1; paso < 5; ++paso)
            QVERIFY(!e.pasoHabilitado(paso));
        QVERIFY(!w->pestanasBase->isTabEnabled(PestanasBase::PestanaRapida));
        QVERIFY(!control(*w, Menu::accionGuardar)->isEnabled());
        QVERIFY(!control(*w, Menu::accionGuardarComo)->isEnabled());
        QCOMPARE(control(w->marcoEstado, Estado::etiquetaAlDirecto)->text(), QString());
        QCOMPARE(control(w->marcoEstado, Estado::etiquetasDoblesTriples, 0)->text(), QString());
        QCOMPARE(control(w->marcoEstado, Estado::etiquetasDoblesTriples, 1)->text(), QString());
        QCOMPARE(e.Pleno15Base, QString("2M"));
    }

    // When a change of base makes a chosen range impossible, the user is told once, the lost
    // choice is removed and its limits fall back to what the base allows. Choices that still fit
    // are kept.
    void generalElegidoPerdido()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w); // 5 to 6 "X", exactly 4 "2"
        Grid &g = *control(w->pestanasCondiciones, Generales::rejillaGenerales);
        // Green is a chosen count, grey one the base can't give and white one that is possible but
        // not chosen. Both constants read the same in either byte order.
        const QColor verde = colorFromBgr(0x00FF00);
        const QColor gris = colorFromBgr(0xC0C0C0);
        // Chosen earlier: 5 to 6 "X" and 5 to 6 "2".
        for (int n : {5, 6}) {
            // Row n + 1 stands for a count of n; column 2 is for "X" and column 3 for "2". So 5 to
            // 6 takes rows 6 and 7.
            g.setCellBackColor(n + 1, 2, verde);
            g.setCellBackColor(n + 1, 3, verde);
        }
        w->QuinComp(0, 3);
        QCOMPARE(ui.texts(), QStringList{MensajeGenerales});
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(c.MinX, quint8(5));
        QCOMPARE(c.MaxX, quint8(6));
        QCOMPARE(c.Max2, quint8(4));
        QCOMPARE(g.cellBackColor(6, 2), verde);
        QCOMPARE(g.cellBackColor(7, 2), verde);
        // Row 1 is no "X" at all, which a base with at least five can't give.
        QCOMPARE(g.cellBackColor(1, 2), gris);
        // Row 5 is four "2", the only count possible now. It is left unchosen and white, although
        // the limits below become 4 to 4.
        QCOMPARE(g.cellBackColor(5, 3), colorFromBgr(0xFFFFFF));
        QCOMPARE(g.cellBackColor(6, 3), gris);
        QCOMPARE(g.cellBackColor(7, 3), gris);
        QCOMPARE(c.MinXF, quint8(5));
        QCOMPARE(c.MaxXF, quint8(6));
        QCOMPARE(c.Min2F, quint8(4));
        QCOMPARE(c.Max2F, quint8(4));
        QVERIFY(
            control(w->pestanasCondiciones, Pagina::casillaActivar, CondGenerales)->isChecked());

        // Nothing lost: no message.
        w->QuinComp(0, 3);
        // The total is still the one box from before, since the impossible choice has already been
        // cleared from the grid.
        QCOMPARE(ui.boxes.size(), 1);
    }

    // Checks that chosen runs are adjusted to the base: values out of reach become the nearest
    // possible one, values within reach stay, and a list without a choice stays blank while its
    // entries are renewed.
    void seguidosAjustados()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        PronosticoBase &b = w->base();
        // No "1" anywhere; "X" with "2" on matches 1 to 5, "2" alone on the rest.
        for (int m = 0; m < 14; ++m) {
            b.setMarcado(m, 2, true);
            b.setMarcado(m, 1, m < 5);
        }
        b.setGoles(QStringLiteral("11"));
        const auto listas = [&](int i) {
            return control(w->pestanasCondiciones, Seguidos::listasSeguidos, i);
        };
        // Empties the list first, so the text is the current choice whatever entries the list had
        // before.
        const auto poner = [](QComboBox *lista, const QString &texto) {
            lista->clear();
            lista->addItem(texto);
            lista->setCurrentIndex(0);
        };
        poner(listas(0), "3"); // least run of "1": none possible
        poner(listas(1), "5"); // most run of "1": none possible either
        poner(listas(2), "2"); // least run of "X": 0..5, kept
        w->QuinComp(0, 2);
        // Two choices are lost, the 3 and the 5 for runs of "1", but they share one message.
        QCOMPARE(ui.texts(), QStringList{MensajeSeguidos});
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(c.Min1SF, quint8(0));
        QCOMPARE(listas(0)->currentText(), QString("0"));
        QCOMPARE(listas(1)->currentText(), QString("0"));
        QCOMPARE(c.MinXSF, quint8(2));
        QCOMPARE(listas(2)->currentText(), QString("2"));
        QCOMPARE(listas(3)->currentText(), QString());
        // Only matches 1 to 5 can be "X", so the longest run goes from 0 to 5, which makes six
        // entries.
        QCOMPARE(listas(3)->count(), 6); // 0 to 5
    }

    // Changing the signs of a match affects the groups that contain it: each is reported and has
    // its limits recomputed, and the last one reported becomes the group on show. Indexes start at
    // 0 while the messages count from 1.
    void gruposDelPartido()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        EstadoCondiciones &c = w->condiciones();
        // Match 5 goes into groups 3 and 7, and match 6 into group 7 only. The limit of 9 is more
        // than two matches can give, so a recalculation will show.
        c.GrupoPartido(4, 2) = true;
        c.GrupoPartido(4, 6) = true;
        c.GrupoPartido(5, 6) = true;
        c.GrupoMax1F[6] = 9;

        // Typing a goal touches no group.
        Settings::save(Settings::kMainApp, QStringLiteral("Pleno15"), QStringLiteral("Goles1"),
                       QStringLiteral("1"));
        pulsar(*w, 14, 2);
        QTest::keyClicks(control(w->cuadroBase, Cuadro::rejillaBase), QStringLiteral("2"));
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(c.GrupoMax1F[6], quint8(9));

        pulsar(*w, 4, 2); // match 5, "X" so far, gets "1" as well
        QCOMPARE(ui.texts(), (QStringList{"Ha quedado modificado el Grupo número 3.",
                                          "Ha quedado modificado el Grupo número 7."}));
        QCOMPARE(c.NGrup, 6);
        const PestanasCondiciones &p = *w->pestanasCondiciones;
        QCOMPARE(control(p, Grupos::etiquetaGrupo)->text(), QString("Grupo nº 7"));
        // Group 7 holds match 5, now "1X", and match 6, which brings neither sign, so at most one
        // "1" and one "X" are possible and the 9 comes down to 1.
        QCOMPARE(c.GrupoMax1F[6], quint8(1));
        QCOMPARE(c.GrupoMaxX[6], quint8(1));
        const Grid &partidos = *control(p, Grupos::rejillaPartidosGrupo);
        // Signs start at column 1 in this grid, one less than in the base grid. "1" and "X" are
        // marked for match 5, and "2" shows its own sign because it is not.
        QCOMPARE(partidos.text(4, 1), QString("X"));
        QCOMPARE(partidos.text(4, 2), QString("X"));
        QCOMPARE(partidos.text(4, 3), QString("2"));
    }

    // Taking a sign away from a match must also remove it from the hits groups and comparisons
    // that use it, and switch off a comparison that depended on it.
    void aciertosYComparaciones()
    {
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w); // match 1: "1X"
        EstadoCondiciones &c = w->condiciones();
        // Group 5 uses the "1" that is about to go and must be reported; group 10 uses only "X",
        // which stays, so it must raise no message.
        c.AciertoSignos(0, 4) = {'1', 'X', ' '};
        c.AciertoSignos(0, 9) = {' ', 'X', ' '};
        c.AciertoMaxF[4] = 1;
        // Comparison 3 is the only active one and rests on sign "1". Losing it leaves no active
        // comparison, so the whole condition goes off as well.
        c.CompActiva[2] = 1;
        c.CompSigno1[2] = 1;
        c.activas[CondComparaciones] = 1;
        for (int l : {0, 2}) {
            c.CompNum[l] = 1;
            c.CompPartidos[l][1] = 1;
        }
        w->pestanasCondiciones->mostrar();

        pulsar(*w, 0, 2); // match 1 loses its "1"
        QCOMPARE(ui.texts(), (QStringList{"Ha quedado modificado el Grupo de Aciertos número 5.",
                                          MensajeComparaciones}));
        QCOMPARE(c.AciertoSignos(0, 4), (std::array<char, 3>{' ', 'X', ' '}));
        QCOMPARE(c.NAGrup, 4);
        const PestanasCondiciones &p = *w->pestanasCondiciones;
        const Grid &columnas = *control(p, Comparaciones::rejillaColumnas);
        // Comparison l is shown in column l + 1. Comparisons 1 and 3 contain match 1 and now show
        // its "X"; comparison 2 was given no match and stays empty.
        QCOMPARE(columnas.text(0, 1), QString("X"));
        QCOMPARE(columnas.text(0, 3), QString("X"));
        QCOMPARE(columnas.text(0, 2), QString());
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 2)->isChecked());
        QVERIFY(!control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
        QCOMPARE(c.CompActiva[2], quint8(0));
        QCOMPARE(c.CompSigno1[2], quint8(0));
        QCOMPARE(c.activas[CondComparaciones], quint8(0));
    }

    // ------------------------------------------------------------ documents

    void guardadaYAbiertaEnOtraVentana()
    {
        // The first window saves jornada 8 and is gone before the second one opens the file, so
        // whatever the second shows came from disk.
        escribirJornadas();
        const QString ruta = m_dir.filePath(QStringLiteral("base.tqr"));
        FakeUi ui;
        PronosticoBase::Marcas marcas;
        {
            auto w = ventana();
            elegir(*w, "8");
            completarBase(*w);
            w->base().setMarcado(9, 2, true);
            w->QuinComp(9, 4);
            marcas = w->base().marcas();
            ui.saveFile(ruta);
            w->guardarCombinacionComo();
            QVERIFY(QFileInfo::exists(ruta));
            w->close();
        }
        auto w = ventana();
        // Starts on another jornada, so opening the file has to change the list, teams and date
        // and not just the marks.
        elegir(*w, "7");
        w->AbrirCombinacion(ruta);
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(control(w->cuadroBase, Cuadro::listaJornadas)->currentText(), QString("8"));
        QCOMPARE(w->base().marcas(), marcas);
        QCOMPARE(goles(*w), QString("1|M"));
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L8-1 - V1"));
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(9, 4), QString("X"));
        QCOMPARE(control(w->cuadroBase, Cuadro::textoFecha)->text(), QString("08/10/15"));
        QVERIFY(w->estado().guardada());
        // The name is the file name without folder or extension: "base.tqr" gives "base".
        QCOMPARE(w->estado().nombre(), QString("base"));

        // New: the same jornada's teams again, with no marks.
        w->nuevaCombinacion();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(control(w->cuadroBase, Cuadro::rejillaBase)->text(0, 1), QString("L8-1 - V1"));
        QCOMPARE(w->base().signosMarcados(9), 0);
        QCOMPARE(goles(*w), QString("|"));
        QVERIFY(w->estado().ArchivoCombinacion.isEmpty());
        QVERIFY(control(w->cuadroBase, Cuadro::listaJornadas)->isEnabled());
    }

    // Saving over an existing file clears the three sign bytes of the Pleno row but leaves the
    // fourth as it was, which shows that what the old record held is kept where nothing is
    // written.
    void filaDelPlenoSeGuardaACero()
    {
        const QString ruta = m_dir.filePath(QStringLiteral("pleno.tqr"));
        RegCombinacion viejo;
        // Non-zero bytes in row 14, one at a sign index that is written and one at an index that
        // isn't, so that both outcomes can be told apart after saving.
        viejo.Marcas(14, 1) = 1;
        viejo.Marcas(14, 3) = 1;
        writeRecord(ruta, 1, viejo);
        Documento::ContenidoCombinacion c;
        c.nombre = QStringLiteral("pleno");
        c.jornada = QStringLiteral("8");
        c.alDirecto = 1;
        c.dobles = 0;
        c.triples = 0;
        c.marcas[13][2] = true;
        Documento::Guardar(ruta, c, EstadoCondiciones(), m_dir.path());
        const RegCombinacion r = readRecord<RegCombinacion>(ruta, 1);
        QCOMPARE(r.Marcas(14, 1), quint8(0));
        QCOMPARE(r.Marcas(13, 2), quint8(1));
        QCOMPARE(r.Marcas(14, 3), quint8(1)); // sign index 3 is never written
    }

    // ------------------------------------------------------------ quick combinations

    void lanzamientoRapido()
    {
        // The quick combination windows are replaced by plain widgets through two callbacks, so
        // the test sees only which button asked for a window and whether the system was then
        // picked.
        escribirJornadas();
        FakeUi ui;
        auto w = ventana();
        elegir(*w, "7");
        completarBase(*w);
        QList<int> creadas;
        int fijadas = 0;
        QPointer<QWidget> abierta;
        w->rapidas.crear = [&](int indice, OperacionesPrincipal &) {
            creadas << indice;
            auto *v = new QWidget;
            // The widget deletes itself once closed, so it is watched through a QPointer, which
            // turns null instead of dangling.
            v->setAttribute(Qt::WA_DeleteOnClose);
            abierta = v;
            return v;
        };
        w->rapidas.fijarMuyReducida = [&] { ++fijadas; };
        QVERIFY(w->pestanasBase->isTabEnabled(PestanasBase::PestanaRapida));

        // Never saved: asked to save, the dialog cancelled, nothing opens.
        ui.saveFile(QString());
        control(w->pestanasBase, Base::botonesRapidas, 1)->click();
        QCOMPARE(ui.texts(), QStringList{"Por favor guarde antes la combinación"});
        QCOMPARE(ui.fileDialogs.size(), 1);
        QVERIFY(ui.fileDialogs.first().save);
        QVERIFY(creadas.isEmpty());

        // Saved now: the very reduced window opens and picks its system.
        ui.saveFile(m_dir.filePath(QStringLiteral("rapida.tqr")));
        control(w->pestanasBase, Base::botonesRapidas, 1)->click();
        // The combination was still unsaved, so the request to save came up a second time. This
        // time a path was given and the launch went on.
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(creadas, QList<int>{1});
        QCOMPARE(fijadas, 1);
        QVERIFY(abierta && abierta->isVisible());
        QVERIFY(!abierta->isModal());
        abierta->close();

        // Named: no message; the counts gone, nothing to pick.
        w->estado().setDobles(std::nullopt);
        control(w->pestanasBase, Base::botonesRapidas, 2)->click();
        control(w->pestanasBase, Base::botonesRapidas, 1)->click();
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(creadas, (QList<int>{1, 2, 1}));
        QCOMPARE(fijadas, 1);
    }
};

CORVANTA_TEST_MAIN(TestPasoBase)
#include "tst_pasobase.moc"
