/*
 * Works the conditions pages as a player would, clicking grid cells, picking from lists and
 * typing, and checks the outcome both in EstadoCondiciones and on screen. base() comes first,
 * since the possible limits of several pages follow from the forecast's marks. The helpers then
 * bring a page up and act on it, and its handlers set limits, tick the page's box and keep the
 * NCond count. Much hangs on the busy state: a box ticked by a handler that holds it is not
 * counted until a step button recounts, and seven of the eight resets used here do nothing under
 * it.
 */
#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "common/recordfile.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginaintconsecutivas.h"
#include "conditions/ui/paginainterrupciones.h"
#include "conditions/ui/paginarepeticiones.h"
#include "conditions/ui/paginasecuencias.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "platform/ui/wholetabs.h"
#include "platform/ui/windowkeys.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalprueba.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Cuadro = CuadroBase::Controles;

namespace {

using Pagina = PaginaCondicion::Controles;
using Paso = BotonesPaso::Controles;
using Generales = PaginaGenerales::Controles;
using Seguidos = PaginaSeguidos::Controles;
using Interrupciones = PaginaInterrupciones::Controles;
using Parejas = PaginaParejas::Controles;
using Trios = PaginaTrios::Controles;
using Sumas = PaginaSumas::Controles;
using Repeticiones = PaginaRepeticiones::Controles;
using IntConsecutivas = PaginaIntConsecutivas::Controles;

const QColor Verde = colorFromBgr(0x00FF00);
const QString MinimoMayor = QStringLiteral("El Mínimo no puede ser mayor que el Máximo.");
const QString MaximoMenor = QStringLiteral("El Máximo no puede ser menor que el Mínimo.");
const QString SumasMal =
    QStringLiteral("Debe indicar la Suma mínima y máxima dentro de los límites. La mínima debe "
                   "ser menor o igual que la máxima.");

// Every sign of every match, unless `signos` gives each match's signs ("1", "1X2", ...).
void base(VentanaPrincipal &w, const QStringList &signos = {})
{
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
    // signal is emitted by hand to run the handler of the jornada list.
    QComboBox &lista = *control(w.cuadroBase, Cuadro::listaJornadas);
    lista.setCurrentIndex(lista.findText(QStringLiteral("7")));
    emit lista.activated(lista.currentIndex());
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m) {
        // Sign s is the character at position s of "1X2": for a match given as "X2", s = 0 is
        // cleared and 1 and 2 are marked. A list that is not empty needs 14 entries, since
        // signos.at(m) is read for each match.
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, signos.isEmpty() || signos.at(m).contains(QLatin1Char("1X2"[s])));
    }
    b.setGoles(QStringLiteral("11"));
    // The marks must be in place before these calls: tests read limits that follow from them, such
    // as MinV or Max1S, straight after base() returns.
    w.QuinComp(0, 2);
    w.ReiniciarGenerales();
    w.ReiniciarSeguidos();
}

// Picks by the text shown and not by index, because a list need not start at 0: one that offers 5
// to 9 holds the 9 at index 4. activated() is emitted by hand, as in base(). A value not on offer
// fails here, but QVERIFY2 leaves this helper alone and the test carries on.
void elegir(QComboBox &lista, int valor)
{
    const int i = lista.findText(QString::number(valor));
    QVERIFY2(i >= 0, qPrintable(QString::number(valor)));
    lista.setCurrentIndex(i);
    emit lista.activated(i);
}

// Gives the green rows of a column as counts instead of row numbers. Row `desde` stands for 0, so
// with the default of 1 the green rows 4, 5 and 6 come out as "3 4 5". With no green row the
// string is empty.
QString verdes(const Grid &g, int columna, int desde = 1)
{
    QString s;
    for (int fila = desde; fila < g.rows(); ++fila) {
        if (g.cellBackColor(fila, columna) == Verde)
            s += QString::number(fila - desde) + u' ';
    }
    return s.trimmed();
}

// The `cuantas` elements of the array of lists declared as `nombre`.
QList<QComboBox *> listas(const QObject &p, ControlName<QComboBox> nombre, int cuantas)
{
    QList<QComboBox *> l;
    for (int i = 0; i < cuantas; ++i)
        l << control(p, nombre, i);
    return l;
}

// The eight lists of runs come first and the eight of repetitions after them. The order has to
// stay fixed, as controles() turns it into a list that is compared item by item.
QList<QComboBox *> listasSeguidosYRepeticiones(const QObject &p)
{
    return listas(p, Seguidos::listasSeguidos, 8) + listas(p, Repeticiones::listasRepeticiones, 8);
}

// What the pages of these kinds show.
QStringList controles(PestanasCondiciones &p)
{
    QStringList s;
    // The boxes are read for every kind of condition, not just for the pages whose contents
    // follow, so one ticked by mistake elsewhere shows up in the comparison.
    for (int i = 0; i < NumTiposCondicion; ++i)
        s << QString::number(control(p, Pagina::casillaActivar, i)->isChecked());
    for (int c = 1; c <= 3; ++c)
        s << verdes(*control(p, Generales::rejillaGenerales), c);
    s << verdes(*control(p, Interrupciones::rejillaInterrupciones), 1);
    for (QComboBox *l : listasSeguidosYRepeticiones(p) + listas(p, Parejas::listas, 18) +
                            listas(p, Trios::listas, 54) +
                            listas(p, IntConsecutivas::listasLimites, 2))
        s << l->currentText();
    for (int m = 0; m < 14; ++m)
        for (int c = 1; c <= 3; ++c)
            s << control(p, Sumas::rejillaPorcentajes)->text(m, c);
    s << control(p, Sumas::textosLimiteSuma, 0)->text()
      << control(p, Sumas::textosLimiteSuma, 1)->text()
      << control(p, Sumas::etiquetasSumas, 4)->text()
      << control(p, Sumas::etiquetasSumas, 7)->text();
    return s;
}

// Encodes the conditions as the saved record holds them, so that two states can be compared by
// what a document keeps, leaving aside whatever is not written to it.
QByteArray camposGuardados(const EstadoCondiciones &e)
{
    RegCombinacion r;
    guardarCondiciones(e, r);
    return r.encode();
}

// The conditions step on page `tipo`, as a player brings it up before clicking on it.
void mostrarPagina(VentanaPrincipal &w, TipoCondicion tipo)
{
    // The step button is pressed just when the pages are hidden. Pressing it on each call would
    // run the step's handling again, which recounts the conditions and would blur the checks of
    // NCond.
    if (!w.pestanasCondiciones->isVisible())
        pulsarBoton(w, Paso::botones, 1);
    w.pestanasCondiciones->setCurrentIndex(tipo);
}

// A click on cell (fila, columna) of a grid of page `tipo`.
void pulsar(VentanaPrincipal &w, TipoCondicion tipo, ControlName<Grid> rejilla, int fila,
            int columna)
{
    mostrarPagina(w, tipo);
    clicEnCelda(*control(w.pestanasCondiciones, rejilla), fila, columna);
}

// The row is the match, from 0, and columns 1 to 3 are its signs. The column after the one typed
// takes up the difference to 100, going round at the end: from 50/30/20, a 6 in column 1 gives
// 6/74/20, a 4 in column 2 gives 50/4/46 and a 2 in column 3 gives 68/30/2.
void teclear(VentanaPrincipal &w, int fila, int columna, const QString &teclas)
{
    mostrarPagina(w, CondSumas);
    teclearEnCelda(*control(w.pestanasCondiciones, Sumas::rejillaPorcentajes), fila, columna,
                   teclas);
}

// The focus moving into the list, as a player's click or Tab moves it there.
void enfocar(QWidget &lista)
{
    QWidget &ventana = *lista.window();
    ventana.activateWindow();
    // A widget has the keyboard focus only in an active window, and the window system may activate
    // it late, so that is awaited before setFocus(). The repetitions tests depend on the focus
    // really arriving, because that is what fills the lists of maximums.
    QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
    lista.setFocus(Qt::TabFocusReason);
    QVERIFY(lista.hasFocus());
}

} // namespace

// init() and cleanup() run around each test function, and around each data row, so a test starts
// with the work folder and jornada 7 prepared anew. m_dir lives as long as the test object
// instead, so files saved there stay until the end and the tests that save use different names.
class TestPaginasCondiciones : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<VentanaPrincipal> ventana() { return principalIniciada(); }

private slots:
    void init()
    {
        prepararTrabajo();
        escribirJornada7();
    }

    void cleanup() { cerrarVentanas(); }

    // ------------------------------------------------------------ activation and count

    void cuentaYActivacion()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PestanasCondiciones &p = *w->pestanasCondiciones;
        // Three groups and two entries of AciertoActivo are set straight in the state, without a
        // handler. The recount on a click takes them in: 3 + 2, plus the general and repetitions
        // boxes, makes the 7 expected in NCond.
        for (int g : {0, 4, 9})
            c.GrupoActivo[g] = true;
        for (int g : {1, 2})
            c.AciertoActivo[g] = true;
        // Both marks are raised beforehand so that the click can be seen to clear them: a changed
        // condition makes the saved combination and the later step out of date.
        w->estado().setGuardada(true);
        w->estado().setPasoHabilitado(4, true);
        control(p, Pagina::casillaActivar, CondGenerales)->click();
        QVERIFY(!w->estado().guardada());
        QVERIFY(!w->estado().pasoHabilitado(4));
        control(p, Pagina::casillaActivar, CondRepeticiones)->click();
        QCOMPARE(c.NCond, 7);
        QCOMPARE(c.activas[CondRepeticiones], quint8(1));

        // Box 5 activates the group shown and moves MaxGrup.
        c.NGrup = 12;
        // setChecked() does not emit clicked(), so this puts the box down without its click
        // handling. The click() that follows is then sure to tick it and to act on group 12.
        control(p, Pagina::casillaActivar, CondGrupos)->setChecked(false);
        control(p, Pagina::casillaActivar, CondGrupos)->click();
        QVERIFY(c.GrupoActivo[12]);
        QCOMPARE(c.MaxGrup, 12);
        QCOMPARE(c.NCond, 8);
        // Unticking clears group 12, and MaxGrup falls back to the highest group still active: 9,
        // out of 0, 4 and 9.
        control(p, Pagina::casillaActivar, CondGrupos)->click();
        QVERIFY(!c.GrupoActivo[12]);
        QCOMPARE(c.MaxGrup, 9);
        QCOMPARE(c.NCond, 7);

        // A page change is the page the step "Condicion." opens again.
        p.setCurrentIndex(CondSumas);
        QCOMPARE(c.Tabi, int(CondSumas));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // The test sets one match to 6/74/20 and leaves 13 at 50/30/20. The least possible sum is 13 x
    // 20 + 6 = 266 and the greatest 13 x 50 + 74 = 724, so 265 and 725 fall just outside and 266
    // is still accepted. Equal limits are valid; an empty one is not.
    void cajaDeSumas_data()
    {
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("mínima vacía") << ""
                                      << "500" << false;
        QTest::newRow("máxima vacía") << "300"
                                      << "" << false;
        QTest::newRow("fuera de los límites") << "300"
                                              << "725" << false;
        QTest::newRow("máxima menor") << "500"
                                      << "400" << false;
        QTest::newRow("iguales a la posible mínima") << "266"
                                                     << "266" << true;
        QTest::newRow("por debajo de la posible mínima") << "265"
                                                         << "500" << false;
        QTest::newRow("entre los límites") << "300"
                                           << "650" << true;
    }

    void cajaDeSumas()
    {
        QFETCH(QString, minimo);
        QFETCH(QString, maximo);
        QFETCH(bool, aceptada);
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PestanasCondiciones &p = *w->pestanasCondiciones;
        teclear(*w, 3, 1, QStringLiteral("6")); // 6/74/20: sums 236 to 724
        // The zero works as a marker: it becomes the grid's 74 when the click takes the
        // percentages into force, and stays 0 when the limits are refused.
        c.PorcSignos(3, 1) = 0;                 // the filter's copy, not the grid
        const qint16 antes[] = {c.SumaMin, c.SumaMax};
        for (int i = 0; i < 2; ++i) {
            // A new text would otherwise run the limits handler, which ticks or unticks the box by
            // itself, as sumas() shows. With the signals blocked, the click below is what decides.
            // The blocker lasts for one pass of the loop.
            const QSignalBlocker sin(control(p, Sumas::textosLimiteSuma, i));
            control(p, Sumas::textosLimiteSuma, i)->setText(i == 0 ? minimo : maximo);
        }
        control(p, Pagina::casillaActivar, CondSumas)->click();
        // click() ticks the box before its handler runs, so a refusal has to take the tick off
        // again as well as show the message.
        QCOMPARE(control(p, Pagina::casillaActivar, CondSumas)->isChecked(), aceptada);
        QCOMPARE(c.activas[CondSumas], quint8(aceptada));
        if (!aceptada) {
            QCOMPARE(ui.texts(), QStringList{SumasMal});
            QCOMPARE(c.SumaMin, antes[0]);
            QCOMPARE(c.SumaMax, antes[1]);
            QCOMPARE(c.PorcSignos(3, 1), quint8(0));
            QCOMPARE(c.NCond, 0);
            return;
        }
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(c.SumaMin, qint16(minimo.toInt()));
        QCOMPARE(c.SumaMax, qint16(maximo.toInt()));
        QCOMPARE(c.PorcSignos(3, 1), quint8(74));
        QCOMPARE(c.NCond, 1);
        // Unticking checks nothing and keeps the limits.
        control(p, Pagina::casillaActivar, CondSumas)->click();
        QCOMPARE(c.SumaMin, qint16(minimo.toInt()));
        QCOMPARE(c.NCond, 0);
    }

    // A handler holding the busy state ticks its box without the box's click handling.
    void cajaMarcadaPorUnManejadorOcupado()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PaginaRepeticiones &p = *w->pestanasCondiciones->paginaRepeticiones;
        // Raised here so that the end can show it untouched. The box's click handling would have
        // cleared it and counted the condition, as cuentaYActivacion() checks for the same box.
        w->estado().setGuardada(true);
        mostrarPagina(*w, CondRepeticiones);
        elegir(*control(p, Repeticiones::listasRepeticiones, 0), 3);
        // The list of maximums is filled when the focus enters it, so this has to come before
        // elegir() looks for the 2.
        enfocar(*control(p, Repeticiones::listasRepeticiones, 4));
        elegir(*control(p, Repeticiones::listasRepeticiones, 4), 2);
        QVERIFY(control(p, Pagina::casillaActivar, CondRepeticiones)->isChecked());
        QCOMPARE(c.activas[CondRepeticiones], quint8(1));
        QCOMPARE(c.NCond, 0);
        QVERIFY(w->estado().guardada());
    }

    // ------------------------------------------------------------ general counts

    void generales()
    {
        FakeUi ui;
        auto w = ventana();
        // Three matches are fixed at 1, seven are "1X" and four are "X2". V counts the matches
        // that are not 1: at least the four "X2" and at most 7 + 4 = 11. X is possible in those
        // same 11, and 2 in the last four.
        base(*w, {"1", "1", "1", "1X", "1X", "1X", "1X", "1X", "1X", "1X", "X2", "X2", "X2", "X2"});
        EstadoCondiciones &c = w->condiciones();
        PaginaGenerales &p = *w->pestanasCondiciones->paginaGenerales;
        const Grid &rejilla = *control(p, Generales::rejillaGenerales);
        QCOMPARE(c.MinV, quint8(4));
        QCOMPARE(c.MaxV, quint8(11));
        QCOMPARE(c.MaxX, quint8(11));
        QCOMPARE(c.Max2, quint8(4));
        // Row n + 1 stands for the count n. Row 4 is a count of 3, below MinV, and is silver; row
        // 5 is 4, the first possible count, and is white.
        QCOMPARE(rejilla.cellBackColor(4, 1), colorFromBgr(0xC0C0C0));
        QCOMPARE(rejilla.cellBackColor(5, 1), colorFromBgr(0xFFFFFF));

        const auto pulsarCuenta = [&](int n) {
            pulsar(*w, CondGenerales, Generales::rejillaGenerales, n + 1, 2);
        };
        // A second click beyond the green cells fills the gap up to it, since limits can only
        // express an unbroken stretch: 3 and then 6 turn 4 and 5 green too.
        pulsarCuenta(3);
        pulsarCuenta(6);
        QCOMPARE(verdes(rejilla, 2), QString("3 4 5 6"));
        QCOMPARE(c.MinXF, quint8(3));
        QCOMPARE(c.MaxXF, quint8(6));
        QVERIFY(control(p, Pagina::casillaActivar, CondGenerales)->isChecked());
        QCOMPARE(c.NCond, 1);
        // A click inside the stretch leaves it alone, as removing 4 would break it in two. A click
        // on an end, the 6 that follows, cuts that end off.
        pulsarCuenta(4);
        QCOMPARE(verdes(rejilla, 2), QString("3 4 5 6"));
        pulsarCuenta(6);
        QCOMPARE(verdes(rejilla, 2), QString("3 4 5"));
        QCOMPARE(c.MaxXF, quint8(5));
        // The other columns keep their possible limits.
        QCOMPARE(c.MinVF, c.MinV);
        QCOMPARE(c.Max2F, c.Max2);

        // A silver cell: no colour changes, but the combination is changed.
        w->estado().setGuardada(true);
        pulsar(*w, CondGenerales, Generales::rejillaGenerales, 1, 1);
        QVERIFY(!w->estado().guardada());
        QCOMPARE(verdes(rejilla, 1), QString());

        // Column 0 only moves the focus.
        w->estado().setGuardada(true);
        pulsar(*w, CondGenerales, Generales::rejillaGenerales, 5, 0);
        QVERIFY(w->estado().guardada());

        // Each click takes off the low end, so the column is left with no green cell. The limits
        // in force then return to the possible ones, and the box goes off and is no longer
        // counted.
        for (int n : {3, 4, 5})
            pulsarCuenta(n);
        QCOMPARE(verdes(rejilla, 2), QString());
        QCOMPARE(c.MinXF, c.MinX);
        QCOMPARE(c.MaxXF, c.MaxX);
        QVERIFY(!control(p, Pagina::casillaActivar, CondGenerales)->isChecked());
        QCOMPARE(c.NCond, 0);
        QCOMPARE(ui.boxes.size(), 0);
    }

    // ------------------------------------------------------------ runs

    void seguidos()
    {
        FakeUi ui;
        auto w = ventana();
        // Five matches fixed at 1, four open and five fixed at X. The longest run of 1 is at least
        // 5 and at most 5 + 4 = 9, and X mirrors it from the other end. A 2 fits in the open
        // matches alone, giving 0 to 4. V, X or 2, has the same 5 to 9 as X.
        base(*w, {"1", "1", "1", "1", "1", "1X2", "1X2", "1X2", "1X2", "X", "X", "X", "X", "X"});
        EstadoCondiciones &c = w->condiciones();
        PaginaSeguidos &p = *w->pestanasCondiciones->paginaSeguidos;
        const std::array<quint8, 16> esperados = {9, 5, 9, 5, 4, 0, 9, 5};
        const std::array<quint8, 8> posibles = {c.Max1S, c.Min1S, c.MaxXS, c.MinXS,
                                                c.Max2S, c.Min2S, c.MaxVS, c.MinVS};
        // Eight of the sixteen elements are given and compared; the rest are zero. The order is
        // maximum and then minimum, for 1, X, 2 and V.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(posibles[i], esperados[i]);
        QCOMPARE(c.Min1SF, quint8(5));
        QCOMPARE(c.Max1SF, quint8(9));
        // The list offers the possible values 5 to 9, and nothing is chosen in it although Min1SF
        // is already 5.
        QCOMPARE(control(p, Seguidos::listasSeguidos, 0)->count(), 5);
        QCOMPARE(control(p, Seguidos::listasSeguidos, 0)->currentIndex(), -1);

        // A minimum equal to the maximum, 9 and 9, is valid and brings no message.
        elegir(*control(p, Seguidos::listasSeguidos, 0), 9);
        QCOMPARE(c.Min1SF, quint8(9));
        QVERIFY(control(p, Pagina::casillaActivar, CondSeguidos)->isChecked());
        QCOMPARE(ui.boxes.size(), 0);

        w->ReiniciarSeguidos();
        QVERIFY(!control(p, Pagina::casillaActivar, CondSeguidos)->isChecked());
        QCOMPARE(control(p, Seguidos::listasSeguidos, 0)->currentText(), QString());
        // Lists 0 and 1 are the minimum and maximum for 1, lists 2 and 3 those for X. With the
        // maximum at 7 a minimum of 8 is refused: the list goes back to 5 and the limits stay at 5
        // to 7.
        elegir(*control(p, Seguidos::listasSeguidos, 1), 7);
        elegir(*control(p, Seguidos::listasSeguidos, 0), 8);
        QCOMPARE(ui.texts(), QStringList{MinimoMayor});
        QCOMPARE(control(p, Seguidos::listasSeguidos, 0)->currentText(), QString("5"));
        QCOMPARE(c.Min1SF, quint8(5));
        QCOMPARE(c.Max1SF, quint8(7));

        // The refusal from the other side. The maximum moves from 5 to 6 while no minimum stands
        // in the way; once the minimum is 6, going down to 5 is refused and the list shows 6
        // again.
        elegir(*control(p, Seguidos::listasSeguidos, 3), 5);
        elegir(*control(p, Seguidos::listasSeguidos, 3), 6);
        elegir(*control(p, Seguidos::listasSeguidos, 2), 6);
        elegir(*control(p, Seguidos::listasSeguidos, 3), 5);
        QCOMPARE(ui.texts().last(), MaximoMenor);
        QCOMPARE(control(p, Seguidos::listasSeguidos, 3)->currentText(), QString("6"));
        QCOMPARE(c.MaxXSF, quint8(6));
    }

    // ------------------------------------------------------------ interruptions

    void interrupciones()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PaginaInterrupciones &p = *w->pestanasCondiciones->paginaInterrupciones;
        const Grid &rejilla = *control(p, Interrupciones::rejillaInterrupciones);
        const auto pulsarCuenta = [&](int n) {
            pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, n + 1, 1);
        };
        // Reads the state on each call, so the checks between clicks see the limits of that
        // moment.
        const auto limites = [&] { return std::pair<int, int>{c.MinInt, c.MaxInt}; };
        pulsarCuenta(3);
        pulsarCuenta(9);
        QCOMPARE(limites(), (std::pair{3, 9}));
        QCOMPARE(verdes(rejilla, 1), QString("3 4 5 6 7 8 9"));
        QVERIFY(control(p, Pagina::casillaActivar, CondInterrupciones)->isChecked());
        QCOMPARE(c.NCond, 0); // ticked while busy: the step buttons recount
        // The rule of the general page holds here too: 5 lies inside 3 to 9 and does nothing,
        // while clicks on the ends 3 and 9 cut them off and leave 4 to 8.
        pulsarCuenta(5);
        QCOMPARE(limites(), (std::pair{3, 9}));
        pulsarCuenta(3);
        QCOMPARE(limites(), (std::pair{4, 9}));
        pulsarCuenta(9);
        QCOMPARE(limites(), (std::pair{4, 8}));
        QCOMPARE(verdes(rejilla, 1), QString("4 5 6 7 8"));

        // The numbers column and the heading change nothing, not even the saved mark.
        w->estado().setGuardada(true);
        pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, 5, 0);
        pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, 0, 1);
        QVERIFY(w->estado().guardada());
        QCOMPARE(limites(), (std::pair{4, 8}));

        // With the last green cell gone the range is the full one again, 0 to 13, as there are 13
        // gaps between 14 matches. Unlike on the general page, the box stays ticked.
        for (int n = 4; n <= 8; ++n)
            pulsarCuenta(n);
        QCOMPARE(limites(), (std::pair{0, 13}));
        QCOMPARE(verdes(rejilla, 1), QString());
        QVERIFY(control(p, Pagina::casillaActivar, CondInterrupciones)->isChecked());
    }

    void interrupcionesConsecutivas()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PaginaIntConsecutivas &p = *w->pestanasCondiciones->paginaIntConsecutivas;
        // List 0 is the minimum and list 1 the maximum. With the maximum at 3 a minimum of 5 is
        // refused, and the list then shows the limit in force, 0, instead of going blank. The box
        // is on even so, because the maximum was accepted.
        elegir(*control(p, IntConsecutivas::listasLimites, 1), 3);
        elegir(*control(p, IntConsecutivas::listasLimites, 0), 5);
        QCOMPARE(ui.texts(), QStringList{MinimoMayor});
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 0)->currentText(), QString("0"));
        QCOMPARE(c.MinIntC, 0);
        QVERIFY(control(p, Pagina::casillaActivar, CondIntConsecutivas)->isChecked());
        // Equal limits are valid here as well, so 3 and 3 pass without a message.
        elegir(*control(p, IntConsecutivas::listasLimites, 0), 3);
        elegir(*control(p, IntConsecutivas::listasLimites, 1), 3);
        QCOMPARE(c.MinIntC, 3);
        QCOMPARE(c.MaxIntC, quint8(3));
        w->ReiniciarIntConsecutivas();
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 0)->currentText(), QString());
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 1)->currentText(), QString());
        QVERIFY(!control(p, Pagina::casillaActivar, CondIntConsecutivas)->isChecked());
        // Zero is a real maximum and must not be taken for a missing one. The single box counted
        // below is the refusal further up.
        elegir(*control(p, IntConsecutivas::listasLimites, 1), 0);
        QCOMPARE(c.MaxIntC, quint8(0));
        QCOMPARE(ui.boxes.size(), 1);
    }

    // ------------------------------------------------------------ pairs and trios

    void parejasYTrios()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PestanasCondiciones &p = *w->pestanasCondiciones;
        // Pair k has its minimum in list 2k and its maximum in list 2k + 1: list 3 belongs to pair
        // 1, and lists 8 and 9 to pair 4. Setting one limit leaves the other at its widest value,
        // 0 in this case.
        elegir(*control(p, Parejas::listas, 3), 5); // "1X" maximum
        QCOMPARE(c.MaxPareja[1], quint8(5));
        QCOMPARE(c.MinPareja[1], quint8(0));
        QCOMPARE(ui.boxes.size(), 0);

        elegir(*control(p, Parejas::listas, 8), 9); // "XX" minimum
        // A refused maximum does not go back to its earlier value: it takes that of the minimum,
        // 9, in the list and in the state alike.
        elegir(*control(p, Parejas::listas, 9), 4);
        QCOMPARE(ui.texts(), QStringList{MaximoMenor});
        QCOMPARE(control(p, Parejas::listas, 9)->currentText(), QString("9"));
        QCOMPARE(c.MinPareja[4], quint8(9));
        QCOMPARE(c.MaxPareja[4], quint8(9));

        elegir(*control(p, Trios::listas, 1), 10); // "111" maximum
        // The same from the other side: the minimum of 12 is brought down to the maximum, 10.
        // These two refusals are the two boxes counted below, since 2 to 10 is then accepted.
        elegir(*control(p, Trios::listas, 0), 12);
        QCOMPARE(ui.texts().last(), MinimoMayor);
        QCOMPARE(c.MinTrio[0], quint8(10));
        QCOMPARE(control(p, Trios::listas, 0)->currentText(), QString("10"));
        elegir(*control(p, Trios::listas, 0), 2);
        elegir(*control(p, Trios::listas, 1), 10);
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(c.MinTrio[0], quint8(2));
        QVERIFY(control(p, Pagina::casillaActivar, CondParejas)->isChecked());
        QVERIFY(control(p, Pagina::casillaActivar, CondTrios)->isChecked());

        // The pairs' reset unticks with the box's click handling, the trios' without.
        w->estado().setGuardada(true);
        w->estado().setPasoHabilitado(4, true);
        w->ReiniciarTrios();
        QVERIFY(w->estado().guardada());
        QVERIFY(w->estado().pasoHabilitado(4));
        // A trio takes three matches in a row, so "111" can start at 12 places among 14 matches.
        QCOMPARE(c.MaxTrio[0], quint8(12));
        QCOMPARE(c.MinTrio[0], quint8(0));
        w->ReiniciarParejas();
        QVERIFY(!w->estado().guardada());
        QVERIFY(!w->estado().pasoHabilitado(4));
        // Occurrences of "1X" cannot overlap, so it fits at most 14 / 2 = 7 times, whereas "XX"
        // can start at 13 places. The lists run from 0 to those values, which gives 8 entries for
        // list 2 and 14 for list 8.
        QCOMPARE(c.MaxPareja[1], quint8(7));
        QCOMPARE(c.MaxPareja[4], quint8(13));
        for (QComboBox *l : listas(p, Parejas::listas, 18))
            QCOMPARE(l->currentIndex(), -1);
        QCOMPARE(control(p, Parejas::listas, 8)->count(), 14);
        QCOMPARE(control(p, Parejas::listas, 2)->count(), 8);
        QCOMPARE(c.NCond, 0);
    }

    // ------------------------------------------------------------ repetitions

    void repeticiones()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PaginaRepeticiones &p = *w->pestanasCondiciones->paginaRepeticiones;
        // Entries expected in the list of maximums for the lengths 2 to 6, indexed by the length
        // minus 2. The lists work in pairs four places apart: the length is in 0, 1 or 2 and its
        // maximum in 4, 5 or 6.
        const int ofrecidos[] = {5, 3, 3, 2, 2};
        mostrarPagina(*w, CondRepeticiones);
        for (int longitud = 2; longitud <= 6; ++longitud) {
            elegir(*control(p, Repeticiones::listasRepeticiones, 1), longitud);
            // Twice into the list: the second visit offers the same again.
            for (int vez = 0; vez < 2; ++vez) {
                // Going to list 1 and back makes list 5 gain the focus anew. A refill that added
                // to the old entries instead of replacing them would give a larger count on the
                // second visit.
                enfocar(*control(p, Repeticiones::listasRepeticiones, 1));
                enfocar(*control(p, Repeticiones::listasRepeticiones, 5));
            }
            QCOMPARE(control(p, Repeticiones::listasRepeticiones, 5)->count(),
                     ofrecidos[longitud - 2]);
            QCOMPARE(control(p, Repeticiones::listasRepeticiones, 5)->itemText(0), QString("1"));
        }

        // A maximum with no length shown changes nothing.
        control(p, Repeticiones::listasRepeticiones, 6)->addItem(QStringLiteral("1"));
        elegir(*control(p, Repeticiones::listasRepeticiones, 6), 1);
        QCOMPARE(c.Max2R, quint8(0));
        QVERIFY(!control(p, Pagina::casillaActivar, CondRepeticiones)->isChecked());

        elegir(*control(p, Repeticiones::listasRepeticiones, 0), 3);
        enfocar(*control(p, Repeticiones::listasRepeticiones, 4));
        elegir(*control(p, Repeticiones::listasRepeticiones, 4), 2);
        QCOMPARE(c.N1R, quint8(3));
        QCOMPARE(c.Max1R, quint8(2));
        QVERIFY(control(p, Pagina::casillaActivar, CondRepeticiones)->isChecked());
        // The old maximum means nothing for another length, so Max1R drops to 0 and its list is
        // emptied. N1R keeps the 3 set before, although the list now shows 5.
        elegir(*control(p, Repeticiones::listasRepeticiones, 0), 5);
        QCOMPARE(c.Max1R, quint8(0));
        QCOMPARE(c.N1R, quint8(3));
        QCOMPARE(control(p, Repeticiones::listasRepeticiones, 4)->count(), 0);

        // The reset works while the window is busy, without the box's click handling.
        w->estado().setGuardada(true);
        {
            // The guard holds the busy state until the end of this block, so the checks that
            // follow run with the window free again.
            BusyGuard ocupado(w->estadoOcupado());
            w->ReiniciarRepeticiones();
        }
        QCOMPARE(c.N1R, quint8(0));
        QVERIFY(!control(p, Pagina::casillaActivar, CondRepeticiones)->isChecked());
        QVERIFY(w->estado().guardada());
        QCOMPARE(control(p, Repeticiones::listasRepeticiones, 0)->currentIndex(), -1);
        // The reset leaves the five lengths, 2 to 6, on offer and just takes away the choice.
        QCOMPARE(control(p, Repeticiones::listasRepeticiones, 0)->count(), 5);
        QCOMPARE(ui.boxes.size(), 0);
    }

    // ------------------------------------------------------------ sums

    void sumas()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        EstadoCondiciones &c = w->condiciones();
        PaginaSumas &p = *w->pestanasCondiciones->paginaSumas;
        Grid &rejilla = *control(p, Sumas::rejillaPorcentajes);
        QLineEdit &minima = *control(p, Sumas::textosLimiteSuma, 0);
        QLineEdit &maxima = *control(p, Sumas::textosLimiteSuma, 1);
        // Each match adds one of its percentages to the sum. With 50/30/20 in all 14 matches the
        // least sum is 14 x 20 = 280 and the greatest 14 x 50 = 700, which labels 4 and 7 show.
        QCOMPARE(control(p, Sumas::etiquetasSumas, 4)->text(), QString("280"));
        QCOMPARE(control(p, Sumas::etiquetasSumas, 7)->text(), QString("700"));
        QCOMPARE(c.SumaMin, qint16(280));
        QCOMPARE(c.SumaMax, qint16(700));

        // Column 2 goes up to 75 to keep the match at 100, and the greatest sum becomes 13 x 50 +
        // 75 = 725. The state follows as the key is typed, without the box being ticked.
        teclear(*w, 0, 1, QStringLiteral("5"));
        QCOMPARE(rejilla.text(0, 2), QString("75"));
        QCOMPARE(c.PorcSignos(0, 1), quint8(75));
        QCOMPARE(control(p, Sumas::etiquetasSumas, 7)->text(), QString("725"));

        // Limits typed: valid ones tick the box and take the limits into force.
        minima.setText(QStringLiteral("300"));
        // One limit is not a valid pair yet, so the box waits for the maximum.
        QVERIFY(!control(p, Pagina::casillaActivar, CondSumas)->isChecked());
        maxima.setText(QStringLiteral("600"));
        QVERIFY(control(p, Pagina::casillaActivar, CondSumas)->isChecked());
        QCOMPARE(c.SumaMin, qint16(300));
        QCOMPARE(c.SumaMax, qint16(600));
        QCOMPARE(c.NCond, 1);
        // Already on: a new valid pair counts at once.
        maxima.setText(QStringLiteral("650"));
        QCOMPARE(c.SumaMax, qint16(650));
        // 250 is below the minimum of 300, so the box goes off without a message, unlike a refused
        // click on it. A player typing a number passes through such values, and 650 ticks the box
        // again.
        maxima.setText(QStringLiteral("250"));
        QVERIFY(!control(p, Pagina::casillaActivar, CondSumas)->isChecked());
        maxima.setText(QStringLiteral("650"));
        QVERIFY(control(p, Pagina::casillaActivar, CondSumas)->isChecked());

        // Delete empties the cell only: no range, the box off, the limit boxes emptied and
        // locked; saving is refused and writes nothing.
        clicEnCelda(rejilla, 2, 3);
        QTest::keyClick(&rejilla, Qt::Key_Delete);
        QCOMPARE(rejilla.text(2, 3), QString());
        QCOMPARE(rejilla.text(2, 1), QString("50"));
        QCOMPARE(control(p, Sumas::etiquetasSumas, 4)->text(), QString());
        QVERIFY(!control(p, Pagina::casillaActivar, CondSumas)->isChecked());
        QCOMPARE(minima.text(), QString());
        QVERIFY(minima.isReadOnly());
        const QString ruta = m_dir.filePath(QStringLiteral("vacia.tqr"));
        // The path is queued so that a save that went ahead would have somewhere to write; the
        // missing file then shows that it stopped before that.
        ui.saveFile(ruta);
        w->guardarCombinacionComo();
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.texts().first().contains(QStringLiteral("porcentaje")));
        QVERIFY(!QFileInfo::exists(ruta));

        // The gap is filled and the match adds up again, 68 + 30 + 2, so there is a possible range
        // once more and the limit boxes are unlocked.
        teclear(*w, 2, 3, QStringLiteral("2"));
        QCOMPARE(rejilla.text(2, 1), QString("68"));
        QVERIFY(!minima.isReadOnly());

        // Backspace on "5": empty, the other two share the 100.
        clicEnCelda(rejilla, 0, 1);
        // Column 3 keeps its 20 and column 2 rises from 75 to 100 - 20 = 80. With a cell empty
        // there is no greatest sum, so label 7 goes blank.
        QTest::keyClick(&rejilla, Qt::Key_Backspace);
        QCOMPARE(rejilla.text(0, 1), QString());
        QCOMPARE(rejilla.text(0, 2), QString("80"));
        QCOMPARE(rejilla.text(0, 3), QString("20"));
        QCOMPARE(control(p, Sumas::etiquetasSumas, 7)->text(), QString());

        // The reset has to repair both matches changed above, the one with an empty cell included,
        // and bring back the full range in the state as well as on the labels.
        w->ReiniciarSumas();
        QCOMPARE(rejilla.text(0, 1), QString("50"));
        QCOMPARE(rejilla.text(2, 1), QString("50"));
        QCOMPARE(control(p, Sumas::etiquetasSumas, 4)->text(), QString("280"));
        QCOMPARE(c.SumaMin, qint16(280));
        QCOMPARE(c.SumaMax, qint16(700));
        QCOMPARE(c.PorcSignosRejilla(2, 0), quint8(50));
    }

    // Digits typed on the clicked cell stay in its match, and the cursor with them.
    void sumasTecleadasEnLaCelda()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        pulsarBoton(*w, Paso::botones, 1);
        w->pestanasCondiciones->setCurrentIndex(CondSumas);
        PaginaSumas &p = *w->pestanasCondiciones->paginaSumas;
        Grid &g = *control(p, Sumas::rejillaPorcentajes);
        // The cell already holds 50, so matches 0 and 1 must both keep 50 30 20. A second digit
        // that slipped to the next row would change match 1.
        teclearEnCelda(g, 0, 1, QStringLiteral("50"));
        QCOMPARE(g.currentRow(), 0);
        for (int m : {0, 1})
            QCOMPARE(g.text(m, 1) + ' ' + g.text(m, 2) + ' ' + g.text(m, 3),
                     QStringLiteral("50 30 20"));
        teclearEnCelda(g, 3, 2, QStringLiteral("4"));
        QCOMPARE(g.currentRow(), 3);
        QCOMPARE(g.text(3, 1) + ' ' + g.text(3, 2) + ' ' + g.text(3, 3), QStringLiteral("50 4 46"));
    }

    // The limit boxes take digits only; Enter moves from the least to the most.
    void tecladoDeLimites()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        pulsarBoton(*w, Paso::botones, 1);
        w->pestanasCondiciones->setCurrentIndex(CondSumas);
        PaginaSumas &p = *w->pestanasCondiciones->paginaSumas;
        QLineEdit &minima = *control(p, Sumas::textosLimiteSuma, 0);
        QLineEdit &maxima = *control(p, Sumas::textosLimiteSuma, 1);
        minima.setFocus();
        // Of the five keys "a" and "-" are refused, which leaves 300 in the box and gives the two
        // notices expected below.
        QTest::keyClicks(&minima, QStringLiteral("3a0-0"));
        QCOMPARE(minima.text(), QString("300"));
        QTest::keyClick(&minima, Qt::Key_Return);
        QVERIFY(maxima.hasFocus());
        // Each refused key, after a digit the box took, is said beside the box: no box is shown.
        QCOMPARE(ui.texts(), QStringList(2, takesMessage(BoxKind::Digits)));
        QVERIFY(std::all_of(ui.boxes.begin(), ui.boxes.end(),
                            [](const FakeUi::Box &dicho) { return dicho.notice; }));
    }

    // F1 presses the help button of the page on show, not that of another tab.
    void ayudaDeLaPaginaVisible()
    {
        FakeUi ui;
        // Declared before the window, so the filter outlives it. Qt drops an event filter when it
        // is destroyed, so the tests that follow run without it.
        WindowKeys teclas;
        qApp->installEventFilter(&teclas);
        auto w = ventana();
        base(*w);
        pulsarBoton(*w, Paso::botones, 1);
        PestanasCondiciones &p = *w->pestanasCondiciones;
        QCOMPARE(p.currentIndex(), CondGenerales);
        // Takes the two pages in tab order. The click on the `after` button at the end of a pass
        // moves on to the next tab, and the check at the top of the next pass confirms it.
        for (int pagina : {CondGenerales, CondSeguidos}) {
            QCOMPARE(p.currentIndex(), pagina);
            // The spy watches the help button of this page alone, so an F1 that pressed another
            // tab's button would leave it at 0.
            QSignalSpy pulsada(control(p, Pagina::botonAyuda, pagina), &QPushButton::clicked);
            QTest::keyClick(control(p, Pagina::casillaActivar, pagina), Qt::Key_F1);
            QCOMPARE(pulsada.size(), 1);
            QTest::mouseClick(control(p, WholeTabs::Controls::after), Qt::LeftButton);
        }
        QCOMPARE(ui.boxes.size(), 2);
        QVERIFY(ui.texts().first().contains(QStringLiteral("no está instalada")));
    }

    // ------------------------------------------------------------ resets

    void reiniciosOcupadosNoCambianNada()
    {
        FakeUi ui;
        auto w = ventana();
        base(*w);
        PestanasCondiciones &p = *w->pestanasCondiciones;
        // Seven pages get a value that differs from their default, so a reset that went through
        // under the busy state would be noticed. Repetitions are left out because their reset does
        // work while busy, as repeticiones() checks.
        pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, 4, 1);
        elegir(*control(p, Parejas::listas, 1), 3);
        elegir(*control(p, Trios::listas, 1), 3);
        elegir(*control(p, IntConsecutivas::listasLimites, 1), 9);
        elegir(*control(p, Seguidos::listasSeguidos, 1), 10);
        pulsar(*w, CondGenerales, Generales::rejillaGenerales, 4, 2);
        teclear(*w, 1, 1, QStringLiteral("7"));
        // A copy and not a reference, since w->condiciones() gives the live state that the resets
        // would change.
        const EstadoCondiciones antes = w->condiciones();
        const QStringList vistos = controles(p);
        {
            BusyGuard ocupado(w->estadoOcupado());
            w->ReiniciarGenerales();
            w->ReiniciarSeguidos();
            w->ReiniciarInterrupciones();
            w->ReiniciarParejas();
            w->ReiniciarTrios();
            w->ReiniciarSumas();
            w->ReiniciarIntConsecutivas();
        }
        QVERIFY(w->condiciones() == antes);
        QCOMPARE(controles(p), vistos);

        // The same calls with the window free must now take effect, which shows that the busy
        // state was what held them back.
        w->ReiniciarGenerales();
        w->ReiniciarSeguidos();
        w->ReiniciarInterrupciones();
        w->ReiniciarParejas();
        w->ReiniciarTrios();
        w->ReiniciarSumas();
        w->ReiniciarIntConsecutivas();
        w->ReiniciarRepeticiones();
        const EstadoCondiciones &c = w->condiciones();
        // Positions of the eight kinds reset above; the box and the state's own flag are checked
        // together because either could be left behind.
        for (int i : {0, 1, 2, 3, 4, 7, 9, 10})
            QVERIFY2(!control(p, Pagina::casillaActivar, i)->isChecked() && c.activas[i] == 0,
                     qPrintable(QString::number(i)));
        QCOMPARE(c.NCond, 0);
        // What counts as neutral differs from page to page: MaxXF goes to 0, the limit for runs to
        // the possible maximum, and the others to fixed values such as 13 or 12.
        QCOMPARE(c.MaxXF, quint8(0));
        QCOMPARE(c.Max1SF, c.Max1S);
        QCOMPARE(c.MaxInt, 13);
        QCOMPARE(c.MaxPareja[0], quint8(13));
        QCOMPARE(c.MaxTrio[0], quint8(12));
        QCOMPARE(c.MaxIntC, quint8(13));
        QCOMPARE(c.PorcSignosRejilla(1, 0), quint8(50));
        QCOMPARE(verdes(*control(p, Generales::rejillaGenerales), 2), QString());
        QCOMPARE(verdes(*control(p, Interrupciones::rejillaInterrupciones), 1), QString());
        for (QComboBox *l : listasSeguidosYRepeticiones(p) + listas(p, Parejas::listas, 18))
            QCOMPARE(l->currentText(), QString());
        QCOMPARE(control(p, IntConsecutivas::listasLimites, 1)->currentText(), QString());
    }

    // ------------------------------------------------------------ documents

    void guardadaSeAbreIgual()
    {
        FakeUi ui;
        const QString ruta = m_dir.filePath(QStringLiteral("condiciones.tqr"));
        QByteArray guardados;
        QStringList vistos;
        int cuenta = 0;
        {
            // The first window lives in this block alone, so nothing it holds in memory is at hand
            // when the second one opens the document.
            auto w = ventana();
            base(*w);
            PestanasCondiciones &p = *w->pestanasCondiciones;
            // Rows are counts plus one, so these two clicks ask for 3 to 6 X; in the same way,
            // rows 5 and 9 below give 4 to 8 interruptions.
            pulsar(*w, CondGenerales, Generales::rejillaGenerales, 4, 2);
            pulsar(*w, CondGenerales, Generales::rejillaGenerales, 7, 2);
            elegir(*control(p, Seguidos::listasSeguidos, 1), 9);
            elegir(*control(p, Seguidos::listasSeguidos, 6), 2);
            pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, 5, 1);
            pulsar(*w, CondInterrupciones, Interrupciones::rejillaInterrupciones, 9, 1);
            elegir(*control(p, Parejas::listas, 2), 1);
            elegir(*control(p, Parejas::listas, 9), 11);
            // The 54 lists make 27 trios: list 53 is the maximum of the last one, and list 20 the
            // minimum of trio 10.
            elegir(*control(p, Trios::listas, 53), 8);
            elegir(*control(p, Trios::listas, 20), 2);
            teclear(*w, 4, 2, QStringLiteral("4"));
            teclear(*w, 9, 1, QStringLiteral("100"));
            // The second text completes a valid pair, and the limits handler ticks the sums box
            // without a click.
            control(p, Sumas::textosLimiteSuma, 0)->setText(QStringLiteral("330"));
            control(p, Sumas::textosLimiteSuma, 1)->setText(QStringLiteral("690"));
            mostrarPagina(*w, CondRepeticiones);
            elegir(*control(p, Repeticiones::listasRepeticiones, 2), 4);
            enfocar(*control(p, Repeticiones::listasRepeticiones, 6));
            elegir(*control(p, Repeticiones::listasRepeticiones, 6), 3);
            elegir(*control(p, IntConsecutivas::listasLimites, 0), 2);
            elegir(*control(p, IntConsecutivas::listasLimites, 1), 9);
            // Moving to the next step recounts the conditions. Without it, boxes ticked under the
            // busy state would be missing from NCond, which must reach 8, one for each kind set
            // above.
            pulsarBoton(*w, Paso::botones, 2);
            QCOMPARE(ui.boxes.size(), 0);
            // Three views are kept for the comparison after reopening: the saved fields, the
            // controls and the count. The fields alone would match even if a page had not been
            // refreshed from them.
            guardados = camposGuardados(w->condiciones());
            vistos = controles(p);
            cuenta = w->condiciones().NCond;
            QCOMPARE(cuenta, 8);
            ui.saveFile(ruta);
            w->guardarCombinacionComo();
            QVERIFY(QFileInfo::exists(ruta));
        }
        auto w = ventana();
        w->AbrirCombinacion(ruta);
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(camposGuardados(w->condiciones()), guardados);
        QCOMPARE(controles(*w->pestanasCondiciones), vistos);
        QCOMPARE(w->condiciones().NCond, cuenta);

        // "Nueva..." resets every kind of these pages.
        w->nuevaCombinacion();
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.MinInt, quint8(0));
        QCOMPARE(c.N2R, quint8(0));
        // Match 9 had 100 typed into it, so a 50 here shows that the percentages are back at their
        // defaults, and the least sum with them: 14 x 20 = 280.
        QCOMPARE(c.PorcSignosRejilla(9, 0), quint8(50));
        QCOMPARE(control(w->pestanasCondiciones, Sumas::etiquetasSumas, 4)->text(), QString("280"));
        QCOMPARE(control(w->pestanasCondiciones, IntConsecutivas::listasLimites, 0)->currentText(),
                 QString());
    }
};

CORVANTA_TEST_MAIN(TestPaginasCondiciones)
#include "tst_paginascondiciones.moc"
