/*
 * Drives the main window's pages for groups of matches, groups of hits and comparisons through
 * simulated clicks and list choices, then checks the painted cells, the tick boxes, the message
 * texts and the fields of EstadoCondiciones. The free functions at the top fill in a fixed
 * forecast base, click cells and turn controls into comparable strings. Most expected numbers
 * follow from that base, so changing its first three matches changes the expected ranges and
 * messages throughout. Grid rows count matches from 0 and column 0 of a range row is its heading,
 * so a click on column c chooses the value c - 1. Two of the tests also save a combination and
 * open it in a second window, to compare what comes back.
 */
#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "common/combinacion.h"
#include "common/oledate.h"
#include "common/recordfile.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/ui/paginaaciertos.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalprueba.h"
#include "support/teclearrejilla.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Cuadro = CuadroBase::Controles;

namespace {

using Pagina = PaginaCondicion::Controles;
using Paso = BotonesPaso::Controles;
using Grupos = PaginaGrupos::Controles;
using Aciertos = PaginaAciertos::Controles;
using Comparaciones = PaginaComparaciones::Controles;

// The constants are in blue-green-red order, so 0x00FFFF has green and red full and gives yellow.
// Yellow cells are possible values and magenta cells the chosen ones.
const QColor Amarillo = colorFromBgr(0x00FFFF);
const QColor Magenta = colorFromBgr(0xFF00FF);
// Compared word for word with the text of the message box, so a change of wording in the page has
// to be made here too.
const QString DistintasColumnas =
    QStringLiteral("Las comparaciones deben hacerse entre distintas columnas.");
const QString TodosLosDatos =
    QStringLiteral("Tiene que consignar todos los datos de la Comparación.");

// Matches 1 to 3 "1", "1X", "X2"; every other match "1X2".
void base(VentanaPrincipal &w)
{
    // Picks matchday "7" as a user would: setCurrentIndex alone does not emit activated, so the
    // signal is sent by hand. The entry comes from the matchday that init() writes.
    QComboBox &lista = *control(w.cuadroBase, Cuadro::listaJornadas);
    lista.setCurrentIndex(lista.findText(QStringLiteral("7")));
    emit lista.activated(lista.currentIndex());
    const QStringList signos = {"1", "1X", "X2"};
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m) {
        // The test m >= 3 comes first because signos has three entries, and at(m) would assert
        // beyond them. For m = 1, "1X" contains '1' and 'X' but not '2', so signs 0 and 1 are
        // marked and 2 is not.
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, m >= 3 || signos.at(m).contains(QLatin1Char("1X2"[s])));
    }
    b.setGoles(QStringLiteral("11"));
    // Called after the marks and goals are in place, so that the window works from the finished
    // base.
    w.QuinComp(0, 2);
}

// QComboBox emits activated on user interaction but not on setCurrentIndex, so both steps are
// needed for a page that listens to activated. The index is set first so that a slot reading the
// list sees the new choice.
void elegir(QComboBox &lista, int indice)
{
    lista.setCurrentIndex(indice);
    emit lista.activated(indice);
}

// The text must be in the list exactly as given. findText returns -1 for an unknown text, which
// would clear the selection and emit activated(-1).
void elegirTexto(QComboBox &lista, const QString &texto)
{
    elegir(lista, lista.findText(texto));
}

// The values of a range row painted in that colour, "a-b" or "" for none.
QString celdas(const Grid &g, int fila, const QColor &color)
{
    // Column c holds the value c - 1, so columns 1 to 15 stand for 0 to 14. With columns 2 and 3
    // painted the result is "1-2", and a single painted cell at column 1 gives "0-0". Just the
    // first and last painted values are returned, so a gap between them would not show.
    QStringList s;
    for (int c = 1; c <= 15; ++c) {
        if (g.cellBackColor(fila, c) == color)
            s << QString::number(c - 1);
    }
    return s.isEmpty() ? QString() : s.first() + u'-' + s.last();
}

// The five lists of comparison row i: sign, column, operator, sign, column.
std::array<QComboBox *, 5> listasFila(const QObject &p, int i)
{
    // The order matches the arguments of fila(), which pairs its values with these lists by
    // position. Elements 0 and 4 are also used as the two ends of a row when its visibility is
    // measured.
    return {
        control(p, Comparaciones::listasSigno1, i), control(p, Comparaciones::listasColumna1, i),
        control(p, Comparaciones::listasOperador, i), control(p, Comparaciones::listasSigno2, i),
        control(p, Comparaciones::listasColumna2, i)};
}

// The comparison rows that show in their window, each whole: a row shown in part is -1.
QList<int> filasEnVista(const PaginaComparaciones &p)
{
    // Works from geometry and not from isVisible(), so it can also be asked while another page is
    // in front.
    const QWidget &ventana = *control(p, Comparaciones::ventanaFilas);
    QList<int> filas;
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const std::array<QComboBox *, 5> listas = listasFila(p, i);
        // The tick box, the first list and the last list stand for the whole row.
        const std::array<QWidget *, 3> partes = {control(p, Comparaciones::casillasComparacion, i),
                                                 listas[0], listas[4]};
        int enteras = 0;
        for (const QWidget *parte : partes) {
            // The part's rectangle is moved into the window's coordinates before comparing. Fully
            // inside counts as whole, partly inside adds -1, and fully outside adds nothing, so a
            // cleanly aligned view of four rows gives exactly four entries.
            const QRect r(parte->mapTo(&ventana, QPoint(0, 0)), parte->size());
            if (ventana.rect().contains(r))
                ++enteras;
            else if (ventana.rect().intersects(r))
                filas << -1;
        }
        // The row number is added when the three parts are whole, which keeps the result in
        // ascending order of rows.
        if (enteras == int(partes.size()))
            filas << i;
    }
    return filas;
}

// Values count from 1, as the state stores them, and 0 leaves that list untouched. For example 1,
// 1, 3, 1, 2 selects sign "1", list A, the third operator, sign "1" and list B, through the
// indices 0, 0, 2, 0 and 1.
void fila(PaginaComparaciones &p, int i, int s1, int c1, int op, int s2, int c2)
{
    const int valores[] = {s1, c1, op, s2, c2};
    const std::array<QComboBox *, 5> listas = listasFila(p, i);
    for (int k = 0; k < 5; ++k) {
        if (valores[k] > 0)
            elegir(*listas[k], valores[k] - 1);
    }
}

// A click on cell (fila, columna) of a grid of page `tipo`, brought up in the conditions step as
// a player does before clicking on it.
void pulsar(VentanaPrincipal &w, TipoCondicion tipo, ControlName<Grid> rejilla, int fila,
            int columna)
{
    // The step button is pressed just when the condition pages are not showing yet, so a run of
    // clicks does not go through the step change again.
    if (!w.pestanasCondiciones->isVisible())
        pulsarBoton(w, Paso::botones, 1);
    // The condition type doubles as the index of its page, so the enumeration and the order of the
    // pages must agree. The page is brought to the front before the click because a cell has to be
    // on view to receive a mouse press.
    w.pestanasCondiciones->setCurrentIndex(tipo);
    clicEnCelda(*control(w.pestanasCondiciones, rejilla), fila, columna);
}

// One click in column 1 is enough to put the match in the group shown; the other sign columns need
// no click of their own.
void pulsarPartido(VentanaPrincipal &w, int partido)
{
    pulsar(w, CondGrupos, Grupos::rejillaPartidosGrupo, partido, 1);
}

void pulsarRango(VentanaPrincipal &w, int fila, int columna)
{
    pulsar(w, CondGrupos, Grupos::rejillaRangosGrupo, fila, columna);
}

// Here the column matters: 1, 2 and 3 choose the signs "1", "X" and "2" of the match separately.
void pulsarSigno(VentanaPrincipal &w, int partido, int columna)
{
    pulsar(w, CondAciertos, Aciertos::rejillaSignosAciertos, partido, columna);
}

void pulsarAciertosFallos(VentanaPrincipal &w, int fila, int columna)
{
    pulsar(w, CondAciertos, Aciertos::rejillaAciertosFallos, fila, columna);
}

// Columns 1 to 4 are the lists A to D, and a second click on the same cell takes the match out
// again.
void pulsarColumna(VentanaPrincipal &w, int partido, int columna)
{
    pulsar(w, CondComparaciones, Comparaciones::rejillaColumnas, partido, columna);
}

// Encodes the conditions into a fresh record, so that two states can be compared byte by byte over
// what a document stores.
QByteArray camposGuardados(const EstadoCondiciones &e)
{
    RegCombinacion r;
    guardarCondiciones(e, r);
    return r.encode();
}

// Flattens what the three pages show into one list of strings, so a single comparison covers
// texts, colours, ticks and choices. It changes the groups on view and ends on groups 7 and 4, so
// a caller that needs the first ones must show them again.
QStringList controles(PestanasCondiciones &p)
{
    QStringList s;
    // The document test fills in groups 0 and 2, while 7 stays untouched and shows that an empty
    // group remains empty.
    for (int g : {0, 2, 7}) {
        p.MostrarGrupo(g);
        s << control(p, Grupos::etiquetaGrupo)->text()
          << QString::number(control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << control(p, Grupos::rejillaPartidosGrupo)->text(m, c);
        for (int r = 1; r <= 4; ++r)
            s << celdas(*control(p, Grupos::rejillaRangosGrupo), r, Amarillo)
              << celdas(*control(p, Grupos::rejillaRangosGrupo), r, Magenta);
    }
    // Groups 0 and 4 are the two hit groups that the document test fills in.
    for (int a : {0, 4}) {
        p.MostrarAGrupo(a);
        s << QString::number(control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << control(p, Aciertos::rejillaSignosAciertos)->text(m, c);
        for (int r = 1; r <= 2; ++r)
            s << celdas(*control(p, Aciertos::rejillaAciertosFallos), r, Amarillo)
              << celdas(*control(p, Aciertos::rejillaAciertosFallos), r, Magenta);
    }
    s << control(p, Grupos::listaToleranciaGrupos)->currentText()
      << control(p, Aciertos::listaToleranciaAciertos)->currentText();
    for (int m = 0; m < 14; ++m)
        for (int c = 1; c <= 4; ++c)
            s << control(p, Comparaciones::rejillaColumnas)->text(m, c);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        s << QString::number(control(p, Comparaciones::casillasComparacion, i)->isChecked());
        for (QComboBox *l : listasFila(p, i))
            s << l->currentText();
    }
    s << QString::number(control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
    return s;
}

} // namespace

// Each test starts from a new window, and the fake message boxes it creates record the texts the
// pages show. The temporary folder lasts as long as the test object and is shared by the tests, so
// each saved document needs its own file name.
class TestPaginasGrupos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Pass false to open a document: the window then starts without the fixed base, so what it
    // shows afterwards comes from the file.
    std::unique_ptr<VentanaPrincipal> ventana(bool conBase = true)
    {
        auto w = principalIniciada();
        if (conBase)
            base(*w);
        return w;
    }

private slots:
    // Qt Test runs this before each test function and before each data row. Matchday 7 must be
    // written before the window is created, since base() looks for "7" in its list.
    void init()
    {
        prepararTrabajo();
        escribirJornada7();
    }

    // Runs after each test function or data row, also when a check failed and the function
    // returned early.
    void cleanup() { cerrarVentanas(); }

    // ------------------------------------------------------------ groups of matches

    void grupoDeTresPartidos()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        const Grid &partidos = *control(p, Grupos::rejillaPartidosGrupo);
        const Grid &rangos = *control(p, Grupos::rejillaRangosGrupo);
        // A reference to the window's live state, so each check below reads the values left by the
        // click before it.
        const EstadoCondiciones &c = w->condiciones();
        for (int m = 0; m < 3; ++m)
            pulsarPartido(*w, m);
        // A match in the group shows a bold "X" on the signs that its base has. Match 2 is "1X",
        // so its second cell is marked and its third keeps the plain "2", while match 6 is not in
        // the group and still shows its "1".
        QCOMPARE(partidos.text(1, 2), QString("X"));
        QVERIFY(partidos.cellBold(1, 2));
        QCOMPARE(partidos.text(1, 3), QString("2"));
        QCOMPARE(partidos.text(5, 1), QString("1"));
        // Possible counts of "1", "X", "2" and of signs other than "1", for the matches "1", "1X"
        // and "X2". Match 1 forces one "1" and match 2 may add another, hence 1-2. Match 3 is an
        // "X" or a "2" in any case and match 2 may add an "X", hence 1-2 in the last row.
        const QStringList posibles = {"1-2", "0-2", "0-1", "1-2"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(celdas(rangos, r, Amarillo), posibles[r - 1]);
            QCOMPARE(celdas(rangos, r, Magenta), QString());
        }
        // The fields ending in F hold the chosen range. While the group is inactive they equal the
        // possible one, here 0 to 2 for "X", and nothing is painted magenta.
        QCOMPARE(c.GrupoMinXF[0], quint8(0));
        QCOMPARE(c.GrupoMaxXF[0], quint8(2));
        QVERIFY(!c.GrupoActivo[0]);

        // A yellow "X" cell activates; a second one further right widens and fills between.
        w->estado().setGuardada(true);
        // Column 1 is the value 0, so the range of "X" shrinks from the possible 0-2 to 0-0.
        pulsarRango(*w, 2, 1);
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.NCond, 1);
        QCOMPARE(celdas(rangos, 2, Magenta), QString("0-0"));
        pulsarRango(*w, 4, 2);
        pulsarRango(*w, 4, 3);
        QCOMPARE(celdas(rangos, 4, Magenta), QString("1-2"));
        QCOMPARE(c.GrupoMinVF[0], quint8(1));
        QCOMPARE(c.GrupoMaxVF[0], quint8(2));
        pulsarRango(*w, 2, 2);
        QCOMPARE(celdas(rangos, 2, Magenta), QString("0-1"));
        // Pressing a magenta cell at the end of the range takes it out: 0-1 without 0 leaves 1-1.
        pulsarRango(*w, 2, 1);
        QCOMPARE(c.GrupoMinXF[0], quint8(1));
        QCOMPARE(c.GrupoMaxXF[0], quint8(1));

        // "1": choose 2, then press the only magenta cell: possible range again, still active.
        pulsarRango(*w, 1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(2));
        pulsarRango(*w, 1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(1));
        QCOMPARE(c.GrupoMax1F[0], quint8(2));
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(control(p, Pagina::casillaActivar, CondGrupos)->isChecked());

        // Adding a match makes the group inactive with its possible ranges chosen.
        pulsarPartido(*w, 3);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        QCOMPARE(c.NCond, 0);
        // Match 4 is "1X2", so it can add one more "1" and the maximum goes from 2 to 3.
        QCOMPARE(c.GrupoMax1[0], quint8(3));
        QCOMPARE(c.GrupoMax1F[0], quint8(3));
        QCOMPARE(celdas(rangos, 2, Magenta), QString());

        // A press outside the ranges of an inactive group leaves the box off.
        pulsarRango(*w, 1, 15);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!control(p, Pagina::casillaActivar, CondGrupos)->isChecked());

        // "Selec. todos" and "Borrar todos".
        control(p, Grupos::botonesMarcarTodos, 0)->click();
        // Of the 14 matches just match 3, "X2", cannot be a "1", which leaves 13. The same match
        // must be an "X" or a "2", so the minimum of those signs is 1.
        QCOMPARE(c.GrupoMax1[0], quint8(13));
        QCOMPARE(c.GrupoMinV[0], quint8(1));
        control(p, Grupos::botonesMarcarTodos, 1)->click();
        QCOMPARE(c.GrupoMax1[0], quint8(0));
        QCOMPARE(celdas(rangos, 1, Amarillo), QString());
        pulsarRango(*w, 1, 1);
        QVERIFY(!c.GrupoActivo[0]); // 0 to 0: no yellow cell to choose
        QCOMPARE(ui.boxes.size(), 0);
    }

    void navegacionYReinicio()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        // Buttons 0 to 3 go to the first, previous, next and last group. NGrup counts from 0 to 49
        // and the label from 1 to 50; previous at the first group and next at the last stay where
        // they are.
        control(p, Grupos::botonesGrupo, 1)->click();
        QCOMPARE(c.NGrup, 0);
        control(p, Grupos::botonesGrupo, 3)->click();
        QCOMPARE(c.NGrup, 49);
        QCOMPARE(control(p, Grupos::etiquetaGrupo)->text(), QString("Grupo nº 50"));
        control(p, Grupos::botonesGrupo, 2)->click();
        QCOMPARE(c.NGrup, 49);
        control(p, Grupos::botonesGrupo, 0)->click();
        control(p, Grupos::botonesGrupo, 2)->click();
        QCOMPARE(control(p, Grupos::etiquetaGrupo)->text(), QString("Grupo nº 2"));
        pulsarPartido(*w, 4);
        pulsarRango(*w, 4, 2);
        QVERIFY(c.GrupoActivo[1]);
        // MaxGrup is the index of the highest active group, not a count. It is also 0 when no
        // group is active, as the check after the reset shows.
        QCOMPARE(c.MaxGrup, 1);
        control(p, Grupos::botonesGrupo, 0)->click();
        QVERIFY(!control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        control(p, Grupos::botonesGrupo, 2)->click();
        QVERIFY(control(p, Pagina::casillaActivar, CondGrupos)->isChecked());

        w->estado().setGuardada(true);
        // The reset empties the group on view without leaving it, and the saved mark stays as it
        // was.
        pulsarBoton(p, Grupos::botonReiniciarGrupo);
        QCOMPARE(control(p, Grupos::etiquetaGrupo)->text(), QString("Grupo nº 2"));
        QVERIFY(!c.GrupoActivo[1]);
        QVERIFY(!c.GrupoPartido(4, 1));
        QCOMPARE(c.GrupoMaxV[1], quint8(0));
        QCOMPARE(c.MaxGrup, 0);
        QVERIFY(!control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        QVERIFY(w->estado().guardada());

        // Busy: nothing happens.
        pulsarPartido(*w, 4);
        {
            // The guard lives in its own block, so the page is free again once the press has been
            // tried. Match 5 still being in group 2 shows that the reset was ignored.
            BusyGuard ocupado(w->pestanasCondiciones->ocupado());
            pulsarBoton(p, Grupos::botonReiniciarGrupo);
        }
        QVERIFY(c.GrupoPartido(4, 1));
    }

    void tolerancia()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        // Activates groups 1 and 4 and leaves 2 and 3 empty, so that the highest index and the
        // number of active groups differ. Each round starts from the first group because the
        // previous one may have left another on view.
        for (int g : {0, 3}) {
            control(p, Grupos::botonesGrupo, 0)->click();
            for (int i = 0; i < g; ++i)
                control(p, Grupos::botonesGrupo, 2)->click();
            pulsarPartido(*w, 5);
            pulsarRango(*w, 1, 1);
        }
        QCOMPARE(c.MaxGrup, 3);
        QCOMPARE(c.NCond, 2);
        // The limit is MaxGrup + 1, which is 3 + 1 = 4 although just two groups are active. A
        // choice of 6 brings the message and is replaced by 4.
        elegirTexto(*control(p, Grupos::listaToleranciaGrupos), QStringLiteral("6"));
        QCOMPARE(ui.texts(),
                 QStringList{"No tiene sentido que el número de Grupos fallados pueda ser mayor "
                             "que el número de Grupos creados."});
        QCOMPARE(control(p, Grupos::listaToleranciaGrupos)->currentText(), QString("4"));
        QCOMPARE(c.TolGrupos, 4);

        w->estado().setGuardada(true);
        pulsarBoton(p, Grupos::botonDesactivarGrupos);
        // Deactivating keeps the matches in their groups, as GrupoPartido(5, 3) shows, and does
        // not touch the saved mark.
        QCOMPARE(c.MaxGrup, 0);
        QCOMPARE(c.NCond, 0);
        QVERIFY(!control(p, Pagina::casillaActivar, CondGrupos)->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(c.GrupoPartido(5, 3));
        // With MaxGrup back at 0 the limit is 0 + 1 = 1, so "1" passes without a message, and "2"
        // brings the second box and falls back to 1.
        elegirTexto(*control(p, Grupos::listaToleranciaGrupos), QStringLiteral("1"));
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(c.TolGrupos, 1);
        elegirTexto(*control(p, Grupos::listaToleranciaGrupos), QStringLiteral("2"));
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(c.TolGrupos, 1);
    }

    // ------------------------------------------------------------ groups of hits

    void gruposDeAciertos()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaAciertos &p = *w->pestanasCondiciones->paginaAciertos;
        const Grid &signos = *control(p, Aciertos::rejillaSignosAciertos);
        const Grid &limites = *control(p, Aciertos::rejillaAciertosFallos);
        EstadoCondiciones &c = w->condiciones();

        // "2" on the "1X" match names nothing, and the group is made inactive all the same.
        pulsarSigno(*w, 1, 3);
        // The arguments are match and group, and the three characters are the chosen signs in the
        // order "1", "X", "2", with a blank for a sign not chosen.
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(signos.text(1, 3), QString("2"));
        pulsarSigno(*w, 1, 1);
        pulsarSigno(*w, 1, 2);
        pulsarSigno(*w, 4, 3);
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{'1', 'X', ' '}));
        QCOMPARE(signos.text(1, 2), QString("X"));
        // The limit is the number of matches with a chosen sign, here matches 2 and 5. The lower
        // end is 0 even though match 2 has both signs of its base chosen.
        QCOMPARE(celdas(limites, 1, Amarillo), QString("0-2"));
        QCOMPARE(celdas(limites, 2, Amarillo), QString("0-2"));
        for (int m = 5; m < 8; ++m)
            pulsarSigno(*w, m, 1);
        QCOMPARE(c.AciertoMax[0], quint8(5));

        // Columns 4 and 5 choose 3 and 4 hits. Hits and failures add up to the five matches, so
        // the failures follow as 5 - 4 = 1 to 5 - 3 = 2.
        pulsarAciertosFallos(*w, 1, 4);
        pulsarAciertosFallos(*w, 1, 5);
        QVERIFY(c.AciertoActivo[0]);
        QVERIFY(control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        QCOMPARE(celdas(limites, 1, Magenta), QString("3-4"));
        QCOMPARE(celdas(limites, 2, Magenta), QString("1-2"));
        // Choosing 0 failures widens that row to 0-2, and the hits follow the other way: 5 - 2 = 3
        // to 5 - 0 = 5.
        pulsarAciertosFallos(*w, 2, 1);
        QCOMPARE(celdas(limites, 2, Magenta), QString("0-2"));
        QCOMPARE(celdas(limites, 1, Magenta), QString("3-5"));
        QCOMPARE(c.FalloMaxF[0], quint8(2));
        QCOMPARE(c.AciertoMinF[0], quint8(3));
        QCOMPARE(c.NCond, 1);

        // Moving between groups changes the display only.
        w->estado().setGuardada(true);
        w->estado().setPasoHabilitado(4, true);
        control(p, Aciertos::botonesGrupoAciertos, 2)->click();
        QCOMPARE(control(p, Aciertos::etiquetaGrupoAciertos)->text(), QString("Grupo nº 2"));
        QVERIFY(!control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        control(p, Aciertos::botonesGrupoAciertos, 1)->click();
        QVERIFY(control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(w->estado().pasoHabilitado(4));

        // Hits 3-4, then the only magenta left goes: the group goes off.
        pulsarAciertosFallos(*w, 1, 6);
        pulsarAciertosFallos(*w, 1, 5);
        QCOMPARE(celdas(limites, 1, Magenta), QString("3-3"));
        QCOMPARE(celdas(limites, 2, Magenta), QString("2-2"));
        pulsarAciertosFallos(*w, 1, 4);
        QVERIFY(!c.AciertoActivo[0]);
        QVERIFY(!control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        QCOMPARE(celdas(limites, 1, Amarillo), QString("0-5"));
        QCOMPARE(celdas(limites, 2, Amarillo), QString("0-5"));
        QCOMPARE(c.NCond, 0);

        // "Desactivar todos" marks changed when the box was ticked.
        pulsarAciertosFallos(*w, 2, 2);
        QVERIFY(control(p, Pagina::casillaActivar, CondAciertos)->isChecked());
        w->estado().setGuardada(true);
        pulsarBoton(p, Aciertos::botonDesactivarAciertos);
        // Unlike the button on the page of match groups, this one marks the combination as
        // changed. The choice itself stays, so FalloMaxF is still 1.
        QVERIFY(!w->estado().guardada());
        QVERIFY(!c.AciertoActivo[0]);
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.FalloMaxF[0], quint8(1));

        // The reset has no busy guard.
        {
            // The reset is pressed while the guard is held and goes through, in contrast to the
            // reset of the match groups.
            BusyGuard ocupado(w->pestanasCondiciones->ocupado());
            pulsarBoton(p, Aciertos::botonReiniciarGrupoAciertos);
        }
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(c.AciertoMax[0], quint8(0));
        QCOMPARE(c.FalloMaxF[0], quint8(0));
        QCOMPARE(signos.text(1, 1), QString("1"));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // ------------------------------------------------------------ comparisons

    void comparaciones()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaComparaciones &p = *w->pestanasCondiciones->paginaComparaciones;
        const Grid &columnas = *control(p, Comparaciones::rejillaColumnas);
        EstadoCondiciones &c = w->condiciones();

        // A cell clicked twice leaves its list as it was; the number column does nothing.
        pulsarColumna(*w, 2, 1); // match 3, "X2"
        pulsarColumna(*w, 0, 2);
        pulsarColumna(*w, 5, 1);
        pulsarColumna(*w, 5, 0);
        QCOMPARE(columnas.text(2, 1), QString("X2"));
        QCOMPARE(columnas.text(5, 1), QString("1X2"));
        // CompNum counts the matches of a list, and CompPartidos keeps their numbers from position
        // 1 and counting matches from 1, so match 6 is stored as 6.
        QCOMPARE(c.CompNum[0], quint8(2));
        QCOMPARE(c.CompPartidos[0][1], quint8(3));
        QCOMPARE(c.CompPartidos[0][2], quint8(6));
        pulsarColumna(*w, 5, 1);
        QCOMPARE(c.CompNum[0], quint8(1));
        QCOMPARE(columnas.text(5, 1), QString());
        QCOMPARE(c.CompNum[1], quint8(1));
        // Lists with matches do not count as a condition until a comparison row is active.
        QCOMPARE(c.NCond, 0);

        // Sign "1" is not in A.
        fila(p, 0, 1, 1, 3, 1, 2);
        QCOMPARE(ui.texts(), QStringList{"En la columna A no hay '1'."});
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 0)->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(0));
        QVERIFY(!control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());

        // "2" is; the row goes on, with box 8.
        w->estado().setGuardada(true);
        // Index 2 is the sign "2", stored as 3. Changing this one list is enough for the complete
        // row to be judged again and ticked without a click on its box.
        elegir(*control(p, Comparaciones::listasSigno1, 0), 2);
        QVERIFY(control(p, Comparaciones::casillasComparacion, 0)->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(1));
        QCOMPARE(c.CompSigno1[0], quint8(3));
        QCOMPARE(c.CompCol2[0], quint8(2));
        QVERIFY(control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
        QCOMPARE(c.NCond, 1);
        QVERIFY(!w->estado().guardada());

        // The same list on both sides, a missing choice; an empty second list is taken.
        fila(p, 1, 2, 1, 1, 1, 1);
        QCOMPARE(ui.texts().last(), DistintasColumnas);
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 1)->isChecked());
        // The 0 leaves the operator unchosen. Ticking the box by hand then brings the message and
        // the tick goes off again; choosing the operator completes the row and turns it on. List C
        // has no matches, and that is no obstacle.
        fila(p, 2, 2, 1, 0, 1, 3);
        control(p, Comparaciones::casillasComparacion, 2)->click();
        QCOMPARE(ui.texts().last(), TodosLosDatos);
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 2)->isChecked());
        elegir(*control(p, Comparaciones::listasOperador, 2), 4);
        QVERIFY(control(p, Comparaciones::casillasComparacion, 2)->isChecked());
        QCOMPARE(c.CompCol2[2], quint8(3));
        QCOMPARE(c.CompOperador[2], quint8(5));

        // A new choice in an active row that fails leaves it off with its choices.
        elegir(*control(p, Comparaciones::listasColumna2, 2), 0);
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 2)->isChecked());
        QCOMPARE(c.CompActiva[2], quint8(0));
        QCOMPARE(control(p, Comparaciones::listasColumna2, 2)->currentText(), QString("A"));
        QVERIFY(control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());

        // Unticking the last ticked row unticks box 8.
        control(p, Comparaciones::casillasComparacion, 0)->click();
        QCOMPARE(c.CompActiva[0], quint8(0));
        // Unticking also clears the stored fields of the row.
        QCOMPARE(c.CompSigno1[0], quint8(0));
        QVERIFY(!control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
        QCOMPARE(c.NCond, 0);

        // The scroll bar moves the rows a whole row at a time, four of the eight in view; they
        // come back to the top on every page change.
        QScrollBar &barra = *control(p, Comparaciones::barraFilas);
        // The value of the bar is the index of the first row in view, so with eight rows and four
        // in view its maximum shows rows 4 to 7.
        QCOMPARE(filasEnVista(p), (QList<int>{0, 1, 2, 3}));
        barra.setValue(barra.maximum());
        QCOMPARE(filasEnVista(p), (QList<int>{4, 5, 6, 7}));
        barra.setValue(2);
        QCOMPARE(filasEnVista(p), (QList<int>{2, 3, 4, 5}));
        w->pestanasCondiciones->setCurrentIndex(CondGrupos);
        QCOMPARE(filasEnVista(p), (QList<int>{0, 1, 2, 3}));
        // The arrows at the bar's foot and head bring in the row below and the row above.
        w->pestanasCondiciones->setCurrentIndex(CondComparaciones);
        // The bar must be on view again, because the next checks press it with the mouse at given
        // points.
        QVERIFY(barra.isVisible());
        // Four pixels from the end falls on the arrow button. Two presses below and one above go
        // from row 0 to 2 and then to 1.
        const QPoint pie(barra.width() / 2, barra.height() - 4);
        QTest::mouseClick(&barra, Qt::LeftButton, {}, pie);
        QTest::mouseClick(&barra, Qt::LeftButton, {}, pie);
        QCOMPARE(filasEnVista(p), (QList<int>{2, 3, 4, 5}));
        QTest::mouseClick(&barra, Qt::LeftButton, {}, QPoint(barra.width() / 2, 4));
        QCOMPARE(filasEnVista(p), (QList<int>{1, 2, 3, 4}));
        // The wheel over the rows moves them by whole rows too, and the bar with them. A wheel
        // event sent by hand is not passed on to the parents, so it goes straight to the rows'
        // view, where one over a label or between two rows ends up.
        QWidget &vista =
            *qobject_cast<QScrollArea *>(control(p, Comparaciones::ventanaFilas))->viewport();
        // A delta of 120 is one notch and a negative one scrolls down. Starting at row 1, the turn
        // down leaves the first row at 2 or more, so both turns up still have a row to move by.
        for (const int giro : {-120, 120, 120}) {
            const QList<int> antes = filasEnVista(p);
            const QPointF punto(2, 2);
            QWheelEvent rueda(punto, vista.mapToGlobal(punto), {}, {0, giro}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&vista, &rueda);
            const QList<int> despues = filasEnVista(p);
            // Four entries without a -1 mean that the wheel stopped on a row boundary.
            QCOMPARE(despues.size(), 4);
            QVERIFY(!despues.contains(-1));
            QVERIFY(giro < 0 ? despues.first() > antes.first() : despues.first() < antes.first());
            QCOMPARE(barra.value(), despues.first());
        }

        // The reset.
        elegir(*control(p, Comparaciones::listasSigno1, 0), 1);
        QVERIFY(control(p, Comparaciones::casillasComparacion, 0)->isChecked());
        w->estado().setGuardada(true);
        pulsarBoton(p, Comparaciones::botonReiniciarComparaciones);
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.CompNum[0], quint8(0));
        QCOMPARE(c.CompActiva[0], quint8(0));
        QCOMPARE(columnas.text(2, 1), QString());
        // The row's lists lose their selection, while the operator list keeps its five entries.
        QCOMPARE(control(p, Comparaciones::listasSigno1, 0)->currentIndex(), -1);
        QCOMPARE(control(p, Comparaciones::listasOperador, 0)->count(), 5);
        QVERIFY(!control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
    }

    void cambioDeBaseEnUnaLista()
    {
        FakeUi ui;
        auto w = ventana();
        PestanasCondiciones &t = *w->pestanasCondiciones;
        PaginaComparaciones &p = *t.paginaComparaciones;
        EstadoCondiciones &c = w->condiciones();
        pulsarColumna(*w, 1, 1); // match 2 "1X"
        pulsarColumna(*w, 6, 2);
        // Both rows are valid while match 2 is "1X": the first asks for its "1" and the second for
        // its "X".
        fila(p, 0, 1, 1, 3, 1, 2);
        fila(p, 1, 2, 1, 3, 1, 2);
        QVERIFY(control(p, Comparaciones::casillasComparacion, 0)->isChecked() &&
                control(p, Comparaciones::casillasComparacion, 1)->isChecked());
        // A group holding match 2.
        pulsarPartido(*w, 1);
        // Moves on to group 2, so that the later check of NGrup shows the page going back to the
        // group that was changed.
        control(*t.paginaGrupos, Grupos::botonesGrupo, 2)->click();
        ui.boxes.clear();

        // Adds the "2" to match 2 and then has the window react to the new base, in that order.
        w->base().setMarcado(1, 2, true);
        w->QuinComp(1, 4);
        QCOMPARE(ui.texts(),
                 (QStringList{"Ha quedado modificado el Grupo número 1.",
                              "Este cambio ha afectado a la condición 'Comparaciones'."}));
        QCOMPARE(control(p, Comparaciones::rejillaColumnas)->text(1, 1), QString("1X2"));
        // Both rows go off although "1" and "X" are still in the widened "1X2": a change of base
        // in a list clears the rows as a whole and does not judge them one by one.
        QCOMPARE(c.CompActiva, (std::array<quint8, 8>{}));
        QCOMPARE(c.CompSigno1[1], quint8(0));
        QVERIFY(!control(p, Comparaciones::casillasComparacion, 0)->isChecked());
        QVERIFY(!control(p, Pagina::casillaActivar, CondComparaciones)->isChecked());
        QCOMPARE(c.NGrup, 0);
        // This is the selection mark, not the sign. The cell of the "2" now carries it because the
        // base of match 2 includes that sign.
        QCOMPARE(control(t, Grupos::rejillaPartidosGrupo)->text(1, 3), QString("X"));
        // The chosen "2" stays 0 to 0 inside the new possible 0 to 1.
        QCOMPARE(celdas(*control(t, Grupos::rejillaRangosGrupo), 3, Amarillo), QString("1-1"));
        QCOMPARE(celdas(*control(t, Grupos::rejillaRangosGrupo), 3, Magenta), QString("0-0"));
    }

    // ------------------------------------------------------------ documents

    void guardadaSeAbreIgual()
    {
        FakeUi ui;
        const QString ruta = m_dir.filePath(QStringLiteral("grupos.tqr"));
        // These outlive the first window, which is destroyed at the end of the block, and carry
        // what it held over to the comparison with the second one.
        QByteArray guardados;
        QStringList vistos;
        int cuenta = 0;
        {
            auto w = ventana();
            PestanasCondiciones &t = *w->pestanasCondiciones;
            PaginaGrupos &g = *t.paginaGrupos;
            for (int m : {0, 1, 2})
                pulsarPartido(*w, m);
            pulsarRango(*w, 2, 2);
            control(g, Grupos::botonesGrupo, 2)->click();
            control(g, Grupos::botonesGrupo, 2)->click();
            for (int m : {4, 8})
                pulsarPartido(*w, m);
            pulsarRango(*w, 4, 3);
            control(g, Grupos::botonesGrupo, 3)->click();
            pulsarPartido(*w, 13);
            control(g, Grupos::botonesGrupo, 0)->click();
            // Group 3 is the highest active one, so up to 3 failed groups are allowed and "2"
            // passes without a message.
            elegirTexto(*control(g, Grupos::listaToleranciaGrupos), QStringLiteral("2"));

            PaginaAciertos &a = *t.paginaAciertos;
            pulsarSigno(*w, 3, 1);
            pulsarSigno(*w, 4, 2);
            pulsarSigno(*w, 4, 3);
            pulsarAciertosFallos(*w, 1, 2);
            for (int i = 0; i < 4; ++i)
                control(a, Aciertos::botonesGrupoAciertos, 2)->click();
            pulsarSigno(*w, 9, 1);
            pulsarAciertosFallos(*w, 2, 1);
            control(a, Aciertos::botonesGrupoAciertos, 0)->click();
            elegirTexto(*control(a, Aciertos::listaToleranciaAciertos), QStringLiteral("1"));

            PaginaComparaciones &c = *t.paginaComparaciones;
            pulsarColumna(*w, 1, 1);
            pulsarColumna(*w, 5, 1);
            pulsarColumna(*w, 2, 2);
            pulsarColumna(*w, 7, 4);
            fila(c, 0, 1, 1, 4, 3, 2);
            fila(c, 3, 3, 2, 1, 2, 4);
            fila(c, 7, 2, 4, 3, 2, 3);
            QCOMPARE(ui.boxes.size(), 0);
            pulsarBoton(*w, Paso::botones, 2);
            guardados = camposGuardados(w->condiciones());
            vistos = controles(t);
            // controles() has left groups 7 and 4 on view, so the first groups are shown again
            // before saving.
            t.MostrarGrupo(0);
            t.MostrarAGrupo(0);
            cuenta = w->condiciones().NCond;
            // Two match groups, two hit groups and one for the comparisons: the three active rows
            // count as a single condition. The group that holds match 14 has no chosen range and
            // does not count.
            QCOMPARE(cuenta, 5);
            ui.saveFile(ruta);
            w->guardarCombinacionComo();
            QVERIFY(QFileInfo::exists(ruta));
        }
        auto w = ventana(false);
        w->AbrirCombinacion(ruta);
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(camposGuardados(w->condiciones()), guardados);
        QCOMPARE(w->condiciones().NCond, cuenta);
        QCOMPARE(controles(*w->pestanasCondiciones), vistos);

        // "Nueva..." clears the groups, the hit groups and the comparisons.
        w->nuevaCombinacion();
        const EstadoCondiciones &c = w->condiciones();
        // A default state serves as the reference for an empty combination.
        const EstadoCondiciones limpio;
        QCOMPARE(c.GrupoPartido, limpio.GrupoPartido);
        QCOMPARE(c.GrupoActivo, limpio.GrupoActivo);
        QCOMPARE(c.GrupoMaxV, limpio.GrupoMaxV);
        QCOMPARE(c.GrupoMinXF, limpio.GrupoMinXF);
        QCOMPARE(c.AciertoSignos, limpio.AciertoSignos);
        QCOMPARE(c.AciertoMax, limpio.AciertoMax);
        QCOMPARE(c.FalloMaxF, limpio.FalloMaxF);
        QCOMPARE(c.CompNum, limpio.CompNum);
        QCOMPARE(c.CompPartidos, limpio.CompPartidos);
        QCOMPARE(c.CompActiva, limpio.CompActiva);
        QCOMPARE(c.MaxGrup, 0);
        QCOMPARE(c.TolGrupos, 0);
        QCOMPARE(c.NCond, 0);
        QCOMPARE(control(w->pestanasCondiciones, Comparaciones::rejillaColumnas)->text(1, 1),
                 QString());
        QVERIFY(
            !control(w->pestanasCondiciones, Comparaciones::casillasComparacion, 0)->isChecked());
        QCOMPARE(control(w->pestanasCondiciones, Grupos::rejillaPartidosGrupo)->text(0, 1),
                 QString("1"));
    }

    // Signs and lists count from 1: sign 2 is "X", sign 3 is "2" and list 1 is A. The row "misma"
    // has A on both sides, "ausente" asks for a "2" that match 2, "1X", does not have, and
    // "inactiva" is a valid row stored with its active flag at 0.
    void filasAjenasAlAbrir_data()
    {
        QTest::addColumn<int>("activa");
        QTest::addColumn<int>("signo1");
        QTest::addColumn<int>("col2");
        QTest::addColumn<bool>("queda");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("misma") << 1 << 2 << 1 << false << DistintasColumnas;
        QTest::newRow("ausente") << 1 << 3 << 2 << false
                                 << QStringLiteral("En la columna A no hay '2'.");
        QTest::newRow("inactiva") << 0 << 2 << 2 << true << QString();
    }

    void filasAjenasAlAbrir()
    {
        QFETCH(int, activa);
        QFETCH(int, signo1);
        QFETCH(int, col2);
        QFETCH(bool, queda);
        QFETCH(QString, mensaje);
        FakeUi ui;
        // The data tag names the file, so the three rows do not overwrite one another in the
        // shared folder.
        const QString ruta =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".tqr"));
        {
            auto w = ventana();
            pulsarColumna(*w, 1, 1); // match 2 "1X" in A
            // Written straight into the state because the page would refuse such a row, while a
            // document may still contain it.
            EstadoCondiciones &c = w->condiciones();
            c.CompActiva[5] = quint8(activa);
            c.CompSigno1[5] = quint8(signo1);
            c.CompCol1[5] = 1;
            c.CompOperador[5] = 2;
            c.CompSigno2[5] = 1;
            c.CompCol2[5] = quint8(col2);
            c.activas[CondComparaciones] = 1;
            pulsarBoton(*w, Paso::botones, 2);
            ui.saveFile(ruta);
            w->guardarCombinacionComo();
            QCOMPARE(ui.texts(), QStringList{});
        }
        auto w = ventana(false);
        w->AbrirCombinacion(ruta);
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(ui.texts(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // A refused row is switched off and cleared. The row stored as inactive comes back active
        // and ticked, since its fields are complete and valid.
        QCOMPARE(c.CompActiva[5], quint8(queda ? 1 : 0));
        QCOMPARE(
            control(w->pestanasCondiciones, Comparaciones::casillasComparacion, 5)->isChecked(),
            queda);
        QCOMPARE(c.activas[CondComparaciones], quint8(queda ? 1 : 0));
        QCOMPARE(
            control(w->pestanasCondiciones, Pagina::casillaActivar, CondComparaciones)->isChecked(),
            queda);
        // With row 5 refused no comparison is left, so the condition goes off too and the count is
        // 0.
        QCOMPARE(c.NCond, queda ? 1 : 0);
        QCOMPARE(c.CompSigno1[5], quint8(queda ? signo1 : 0));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the output of moc has to be included after it;
// without that include its meta-object code would be missing when linking.
CORVANTA_TEST_MAIN(TestPaginasGrupos)
#include "tst_paginasgrupos.moc"
