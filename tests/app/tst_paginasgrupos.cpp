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
#include "support/testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using Cuadro = CuadroBase::Controles;

namespace {

const QColor Amarillo = colorFromBgr(0x00FFFF);
const QColor Magenta = colorFromBgr(0xFF00FF);
const QString DistintasColumnas =
    QStringLiteral("Las comparaciones deben hacerse entre distintas columnas.");
const QString TodosLosDatos =
    QStringLiteral("Tiene que consignar todos los datos de la Comparación.");

// Matches 1 to 3 "1", "1X", "X2"; every other match "1X2".
void base(VentanaPrincipal &w)
{
    QComboBox &lista = *control(w.cuadroBase, Cuadro::listaJornadas);
    lista.setCurrentIndex(lista.findText(QStringLiteral("7")));
    emit lista.activated(lista.currentIndex());
    const QStringList signos = {"1", "1X", "X2"};
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m) {
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, m >= 3 || signos.at(m).contains(QLatin1Char("1X2"[s])));
    }
    b.setGoles(QStringLiteral("11"));
    w.QuinComp(0, 2);
}

void elegir(QComboBox &lista, int indice)
{
    lista.setCurrentIndex(indice);
    emit lista.activated(indice);
}

void elegirTexto(QComboBox &lista, const QString &texto)
{
    elegir(lista, lista.findText(texto));
}

// The values of a range row painted in that colour, "a-b" or "" for none.
QString celdas(const Grid &g, int fila, const QColor &color)
{
    QStringList s;
    for (int c = 1; c <= 15; ++c) {
        if (g.cellBackColor(fila, c) == color)
            s << QString::number(c - 1);
    }
    return s.isEmpty() ? QString() : s.first() + u'-' + s.last();
}

void fila(PaginaComparaciones &p, int i, int s1, int c1, int op, int s2, int c2)
{
    const int valores[] = {s1, c1, op, s2, c2};
    QComboBox *listas[] = {p.listasSigno1[i], p.listasColumna1[i], p.listasOperador[i],
                           p.listasSigno2[i], p.listasColumna2[i]};
    for (int k = 0; k < 5; ++k) {
        if (valores[k] > 0)
            elegir(*listas[k], valores[k] - 1);
    }
}

QByteArray camposGuardados(const EstadoCondiciones &e)
{
    RegCombinacion r;
    guardarCondiciones(e, r);
    return r.encode();
}

QStringList controles(PestanasCondiciones &p)
{
    QStringList s;
    for (int g : {0, 2, 7}) {
        p.MostrarGrupo(g);
        s << p.etiquetaGrupo->text() << QString::number(p.casillasActivar[CondGrupos]->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << p.rejillaPartidosGrupo->text(m, c);
        for (int r = 1; r <= 4; ++r)
            s << celdas(*p.rejillaRangosGrupo, r, Amarillo)
              << celdas(*p.rejillaRangosGrupo, r, Magenta);
    }
    for (int a : {0, 4}) {
        p.MostrarAGrupo(a);
        s << QString::number(p.casillasActivar[CondAciertos]->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << p.rejillaSignosAciertos->text(m, c);
        for (int r = 1; r <= 2; ++r)
            s << celdas(*p.rejillaAciertosFallos, r, Amarillo)
              << celdas(*p.rejillaAciertosFallos, r, Magenta);
    }
    s << p.listaToleranciaGrupos->currentText() << p.listaToleranciaAciertos->currentText();
    for (int m = 0; m < 14; ++m)
        for (int c = 1; c <= 4; ++c)
            s << p.rejillaColumnas->text(m, c);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        s << QString::number(p.casillasComparacion[i]->isChecked());
        for (auto *l : {p.listasSigno1[i], p.listasColumna1[i], p.listasOperador[i],
                        p.listasSigno2[i], p.listasColumna2[i]})
            s << l->currentText();
    }
    s << QString::number(p.casillasActivar[CondComparaciones]->isChecked());
    return s;
}

} // namespace

class TestPaginasGrupos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<VentanaPrincipal> ventana(bool conBase = true)
    {
        auto w = principalIniciada();
        if (conBase)
            base(*w);
        return w;
    }

private slots:
    void init()
    {
        prepararTrabajo();
        escribirJornada7();
    }

    void cleanup() { cerrarVentanas(); }

    // ------------------------------------------------------------ groups of matches

    void grupoDeTresPartidos()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        const EstadoCondiciones &c = w->condiciones();
        for (int m = 0; m < 3; ++m)
            p.pulsarPartido(m);
        QCOMPARE(p.rejillaPartidosGrupo->text(1, 2), QString("X"));
        QVERIFY(p.rejillaPartidosGrupo->cellBold(1, 2));
        QCOMPARE(p.rejillaPartidosGrupo->text(1, 3), QString("2"));
        QCOMPARE(p.rejillaPartidosGrupo->text(5, 1), QString("1"));
        const QStringList posibles = {"1-2", "0-2", "0-1", "1-2"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(celdas(*p.rejillaRangosGrupo, r, Amarillo), posibles[r - 1]);
            QCOMPARE(celdas(*p.rejillaRangosGrupo, r, Magenta), QString());
        }
        QCOMPARE(c.GrupoMinXF[0], quint8(0));
        QCOMPARE(c.GrupoMaxXF[0], quint8(2));
        QVERIFY(!c.GrupoActivo[0]);

        // A yellow "X" cell activates; a second one further right widens and fills between.
        w->estado().setGuardada(true);
        p.pulsarRangoGrupo(2, 1);
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(p.casillaActivar->isChecked());
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.NCond, 1);
        QCOMPARE(celdas(*p.rejillaRangosGrupo, 2, Magenta), QString("0-0"));
        p.pulsarRangoGrupo(4, 2);
        p.pulsarRangoGrupo(4, 3);
        QCOMPARE(celdas(*p.rejillaRangosGrupo, 4, Magenta), QString("1-2"));
        QCOMPARE(c.GrupoMinVF[0], quint8(1));
        QCOMPARE(c.GrupoMaxVF[0], quint8(2));
        p.pulsarRangoGrupo(2, 2);
        QCOMPARE(celdas(*p.rejillaRangosGrupo, 2, Magenta), QString("0-1"));
        p.pulsarRangoGrupo(2, 1);
        QCOMPARE(c.GrupoMinXF[0], quint8(1));
        QCOMPARE(c.GrupoMaxXF[0], quint8(1));

        // "1": choose 2, then press the only magenta cell: possible range again, still active.
        p.pulsarRangoGrupo(1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(2));
        p.pulsarRangoGrupo(1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(1));
        QCOMPARE(c.GrupoMax1F[0], quint8(2));
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(p.casillaActivar->isChecked());

        // Adding a match makes the group inactive with its possible ranges chosen.
        p.pulsarPartido(3);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!p.casillaActivar->isChecked());
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.GrupoMax1[0], quint8(3));
        QCOMPARE(c.GrupoMax1F[0], quint8(3));
        QCOMPARE(celdas(*p.rejillaRangosGrupo, 2, Magenta), QString());

        // A press outside the ranges of an inactive group leaves the box off.
        p.pulsarRangoGrupo(1, 15);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!p.casillaActivar->isChecked());

        // "Selec. todos" and "Borrar todos".
        p.marcarTodos(0);
        QCOMPARE(c.GrupoMax1[0], quint8(13));
        QCOMPARE(c.GrupoMinV[0], quint8(1));
        p.marcarTodos(1);
        QCOMPARE(c.GrupoMax1[0], quint8(0));
        QCOMPARE(celdas(*p.rejillaRangosGrupo, 1, Amarillo), QString());
        p.pulsarRangoGrupo(1, 1);
        QVERIFY(!c.GrupoActivo[0]); // 0 to 0: no yellow cell to choose
        QCOMPARE(ui.boxes.size(), 0);
    }

    void navegacionYReinicio()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        p.navegarGrupos(1);
        QCOMPARE(c.NGrup, 0);
        p.navegarGrupos(3);
        QCOMPARE(c.NGrup, 49);
        QCOMPARE(p.etiquetaGrupo->text(), QString("Grupo nº 50"));
        p.navegarGrupos(2);
        QCOMPARE(c.NGrup, 49);
        p.navegarGrupos(0);
        p.navegarGrupos(2);
        QCOMPARE(p.etiquetaGrupo->text(), QString("Grupo nº 2"));
        p.pulsarPartido(4);
        p.pulsarRangoGrupo(4, 2);
        QVERIFY(c.GrupoActivo[1]);
        QCOMPARE(c.MaxGrup, 1);
        p.navegarGrupos(0);
        QVERIFY(!p.casillaActivar->isChecked());
        p.navegarGrupos(2);
        QVERIFY(p.casillaActivar->isChecked());

        w->estado().setGuardada(true);
        p.botonReiniciarGrupo->click();
        QCOMPARE(p.etiquetaGrupo->text(), QString("Grupo nº 2"));
        QVERIFY(!c.GrupoActivo[1]);
        QVERIFY(!c.GrupoPartido(4, 1));
        QCOMPARE(c.GrupoMaxV[1], quint8(0));
        QCOMPARE(c.MaxGrup, 0);
        QVERIFY(!p.casillaActivar->isChecked());
        QVERIFY(w->estado().guardada());

        // Busy: nothing happens.
        p.pulsarPartido(4);
        {
            BusyGuard ocupado(w->pestanasCondiciones->ocupado());
            p.botonReiniciarGrupo->click();
        }
        QVERIFY(c.GrupoPartido(4, 1));
    }

    void tolerancia()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->pestanasCondiciones->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        for (int g : {0, 3}) {
            p.navegarGrupos(0);
            for (int i = 0; i < g; ++i)
                p.navegarGrupos(2);
            p.pulsarPartido(5);
            p.pulsarRangoGrupo(1, 1);
        }
        QCOMPARE(c.MaxGrup, 3);
        QCOMPARE(c.NCond, 2);
        elegirTexto(*p.listaToleranciaGrupos, QStringLiteral("6"));
        QCOMPARE(ui.texts(),
                 QStringList{"No tiene sentido que el número de Grupos fallados pueda ser mayor "
                             "que el número de Grupos creados."});
        QCOMPARE(p.listaToleranciaGrupos->currentText(), QString("4"));
        QCOMPARE(c.TolGrupos, 4);

        w->estado().setGuardada(true);
        p.desactivarGrupos();
        QCOMPARE(c.MaxGrup, 0);
        QCOMPARE(c.NCond, 0);
        QVERIFY(!p.casillaActivar->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(c.GrupoPartido(5, 3));
        elegirTexto(*p.listaToleranciaGrupos, QStringLiteral("1"));
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(c.TolGrupos, 1);
        elegirTexto(*p.listaToleranciaGrupos, QStringLiteral("2"));
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(c.TolGrupos, 1);
    }

    // ------------------------------------------------------------ groups of hits

    void gruposDeAciertos()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaAciertos &p = *w->pestanasCondiciones->paginaAciertos;
        EstadoCondiciones &c = w->condiciones();

        // "2" on the "1X" match names nothing, and the group is made inactive all the same.
        p.pulsarSigno(1, 3);
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(p.rejillaSignosAciertos->text(1, 3), QString("2"));
        p.pulsarSigno(1, 1);
        p.pulsarSigno(1, 2);
        p.pulsarSigno(4, 3);
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{'1', 'X', ' '}));
        QCOMPARE(p.rejillaSignosAciertos->text(1, 2), QString("X"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 1, Amarillo), QString("0-2"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 2, Amarillo), QString("0-2"));
        for (int m = 5; m < 8; ++m)
            p.pulsarSigno(m, 1);
        QCOMPARE(c.AciertoMax[0], quint8(5));

        p.pulsarAciertosFallos(1, 4);
        p.pulsarAciertosFallos(1, 5);
        QVERIFY(c.AciertoActivo[0]);
        QVERIFY(p.casillaActivar->isChecked());
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 1, Magenta), QString("3-4"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 2, Magenta), QString("1-2"));
        p.pulsarAciertosFallos(2, 1);
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 2, Magenta), QString("0-2"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 1, Magenta), QString("3-5"));
        QCOMPARE(c.FalloMaxF[0], quint8(2));
        QCOMPARE(c.AciertoMinF[0], quint8(3));
        QCOMPARE(c.NCond, 1);

        // Moving between groups changes the display only.
        w->estado().setGuardada(true);
        w->estado().setPasoHabilitado(4, true);
        p.navegarGruposAciertos(2);
        QCOMPARE(p.etiquetaGrupoAciertos->text(), QString("Grupo nº 2"));
        QVERIFY(!p.casillaActivar->isChecked());
        p.navegarGruposAciertos(1);
        QVERIFY(p.casillaActivar->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(w->estado().pasoHabilitado(4));

        // Hits 3-4, then the only magenta left goes: the group goes off.
        p.pulsarAciertosFallos(1, 6);
        p.pulsarAciertosFallos(1, 5);
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 1, Magenta), QString("3-3"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 2, Magenta), QString("2-2"));
        p.pulsarAciertosFallos(1, 4);
        QVERIFY(!c.AciertoActivo[0]);
        QVERIFY(!p.casillaActivar->isChecked());
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 1, Amarillo), QString("0-5"));
        QCOMPARE(celdas(*p.rejillaAciertosFallos, 2, Amarillo), QString("0-5"));
        QCOMPARE(c.NCond, 0);

        // "Desactivar todos" marks changed when the box was ticked.
        p.pulsarAciertosFallos(2, 2);
        QVERIFY(p.casillaActivar->isChecked());
        w->estado().setGuardada(true);
        p.desactivarAciertos();
        QVERIFY(!w->estado().guardada());
        QVERIFY(!c.AciertoActivo[0]);
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.FalloMaxF[0], quint8(1));

        // The reset has no busy guard.
        {
            BusyGuard ocupado(w->pestanasCondiciones->ocupado());
            p.botonReiniciarGrupoAciertos->click();
        }
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(c.AciertoMax[0], quint8(0));
        QCOMPARE(c.FalloMaxF[0], quint8(0));
        QCOMPARE(p.rejillaSignosAciertos->text(1, 1), QString("1"));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // ------------------------------------------------------------ comparisons

    void comparaciones()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaComparaciones &p = *w->pestanasCondiciones->paginaComparaciones;
        EstadoCondiciones &c = w->condiciones();

        // A cell clicked twice leaves its list as it was; the number column does nothing.
        p.pulsarCasilla(2, 1); // match 3, "X2"
        p.pulsarCasilla(0, 2);
        p.pulsarCasilla(5, 1);
        p.pulsarCasilla(5, 0);
        QCOMPARE(p.rejillaColumnas->text(2, 1), QString("X2"));
        QCOMPARE(p.rejillaColumnas->text(5, 1), QString("1X2"));
        QCOMPARE(c.CompNum[0], quint8(2));
        QCOMPARE(c.CompPartidos[0][1], quint8(3));
        QCOMPARE(c.CompPartidos[0][2], quint8(6));
        p.pulsarCasilla(5, 1);
        QCOMPARE(c.CompNum[0], quint8(1));
        QCOMPARE(p.rejillaColumnas->text(5, 1), QString());
        QCOMPARE(c.CompNum[1], quint8(1));
        QCOMPARE(c.NCond, 0);

        // Sign "1" is not in A.
        fila(p, 0, 1, 1, 3, 1, 2);
        QCOMPARE(ui.texts(), QStringList{"En la columna A no hay '1'."});
        QVERIFY(!p.casillasComparacion[0]->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(0));
        QVERIFY(!p.casillaActivar->isChecked());

        // "2" is; the row goes on, with box 8.
        w->estado().setGuardada(true);
        elegir(*p.listasSigno1[0], 2);
        QVERIFY(p.casillasComparacion[0]->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(1));
        QCOMPARE(c.CompSigno1[0], quint8(3));
        QCOMPARE(c.CompCol2[0], quint8(2));
        QVERIFY(p.casillaActivar->isChecked());
        QCOMPARE(c.NCond, 1);
        QVERIFY(!w->estado().guardada());

        // The same list on both sides, a missing choice; an empty second list is taken.
        fila(p, 1, 2, 1, 1, 1, 1);
        QCOMPARE(ui.texts().last(), DistintasColumnas);
        QVERIFY(!p.casillasComparacion[1]->isChecked());
        fila(p, 2, 2, 1, 0, 1, 3);
        p.casillasComparacion[2]->click();
        QCOMPARE(ui.texts().last(), TodosLosDatos);
        QVERIFY(!p.casillasComparacion[2]->isChecked());
        elegir(*p.listasOperador[2], 4);
        QVERIFY(p.casillasComparacion[2]->isChecked());
        QCOMPARE(c.CompCol2[2], quint8(3));
        QCOMPARE(c.CompOperador[2], quint8(5));

        // A new choice in an active row that fails leaves it off with its choices.
        elegir(*p.listasColumna2[2], 0);
        QVERIFY(!p.casillasComparacion[2]->isChecked());
        QCOMPARE(c.CompActiva[2], quint8(0));
        QCOMPARE(p.listasColumna2[2]->currentText(), QString("A"));
        QVERIFY(p.casillaActivar->isChecked());

        // Unticking the last ticked row unticks box 8.
        p.casillasComparacion[0]->click();
        QCOMPARE(c.CompActiva[0], quint8(0));
        QCOMPARE(c.CompSigno1[0], quint8(0));
        QVERIFY(!p.casillaActivar->isChecked());
        QCOMPARE(c.NCond, 0);

        // The rows scroll from 1920 down to 0 and come back on every page change.
        QCOMPARE(p.barraFilas->value(), 1920);
        const int arriba = p.panelFilas->y();
        p.barraFilas->setValue(0);
        QCOMPARE(p.panelFilas->y(), arriba - twipsToPixels(1920));
        w->pestanasCondiciones->setCurrentIndex(CondGrupos);
        QCOMPARE(p.barraFilas->value(), 1920);
        QCOMPARE(p.panelFilas->y(), arriba);

        // The reset.
        elegir(*p.listasSigno1[0], 1);
        QVERIFY(p.casillasComparacion[0]->isChecked());
        w->estado().setGuardada(true);
        p.ReiniciarComparaciones();
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.CompNum[0], quint8(0));
        QCOMPARE(c.CompActiva[0], quint8(0));
        QCOMPARE(p.rejillaColumnas->text(2, 1), QString());
        QCOMPARE(p.listasSigno1[0]->currentIndex(), -1);
        QCOMPARE(p.listasOperador[0]->count(), 5);
        QVERIFY(!p.casillaActivar->isChecked());
    }

    void cambioDeBaseEnUnaLista()
    {
        FakeUi ui;
        auto w = ventana();
        PestanasCondiciones &t = *w->pestanasCondiciones;
        PaginaComparaciones &p = *t.paginaComparaciones;
        EstadoCondiciones &c = w->condiciones();
        p.pulsarCasilla(1, 1); // match 2 "1X"
        p.pulsarCasilla(6, 2);
        fila(p, 0, 1, 1, 3, 1, 2);
        fila(p, 1, 2, 1, 3, 1, 2);
        QVERIFY(p.casillasComparacion[0]->isChecked() && p.casillasComparacion[1]->isChecked());
        // A group holding match 2.
        t.paginaGrupos->pulsarPartido(1);
        t.paginaGrupos->navegarGrupos(2);
        ui.boxes.clear();

        w->base().setMarcado(1, 2, true);
        w->QuinComp(1, 4);
        QCOMPARE(ui.texts(),
                 (QStringList{"Ha quedado modificado el Grupo número 1.",
                              "Este cambio ha afectado a la condición 'Comparaciones'."}));
        QCOMPARE(p.rejillaColumnas->text(1, 1), QString("1X2"));
        QCOMPARE(c.CompActiva, (std::array<quint8, 8>{}));
        QCOMPARE(c.CompSigno1[1], quint8(0));
        QVERIFY(!p.casillasComparacion[0]->isChecked());
        QVERIFY(!p.casillaActivar->isChecked());
        QCOMPARE(c.NGrup, 0);
        QCOMPARE(t.rejillaPartidosGrupo->text(1, 3), QString("X"));
        // The chosen "2" stays 0 to 0 inside the new possible 0 to 1.
        QCOMPARE(celdas(*t.rejillaRangosGrupo, 3, Amarillo), QString("1-1"));
        QCOMPARE(celdas(*t.rejillaRangosGrupo, 3, Magenta), QString("0-0"));
    }

    // ------------------------------------------------------------ documents

    void guardadaSeAbreIgual()
    {
        FakeUi ui;
        const QString ruta = m_dir.filePath(QStringLiteral("grupos.tqr"));
        QByteArray guardados;
        QStringList vistos;
        int cuenta = 0;
        {
            auto w = ventana();
            PestanasCondiciones &t = *w->pestanasCondiciones;
            PaginaGrupos &g = *t.paginaGrupos;
            for (int m : {0, 1, 2})
                g.pulsarPartido(m);
            g.pulsarRangoGrupo(2, 2);
            g.navegarGrupos(2);
            g.navegarGrupos(2);
            for (int m : {4, 8})
                g.pulsarPartido(m);
            g.pulsarRangoGrupo(4, 3);
            g.navegarGrupos(3);
            g.pulsarPartido(13);
            g.navegarGrupos(0);
            elegirTexto(*g.listaToleranciaGrupos, QStringLiteral("2"));

            PaginaAciertos &a = *t.paginaAciertos;
            a.pulsarSigno(3, 1);
            a.pulsarSigno(4, 2);
            a.pulsarSigno(4, 3);
            a.pulsarAciertosFallos(1, 2);
            for (int i = 0; i < 4; ++i)
                a.navegarGruposAciertos(2);
            a.pulsarSigno(9, 1);
            a.pulsarAciertosFallos(2, 1);
            a.navegarGruposAciertos(0);
            elegirTexto(*a.listaToleranciaAciertos, QStringLiteral("1"));

            PaginaComparaciones &c = *t.paginaComparaciones;
            c.pulsarCasilla(1, 1);
            c.pulsarCasilla(5, 1);
            c.pulsarCasilla(2, 2);
            c.pulsarCasilla(7, 4);
            fila(c, 0, 1, 1, 4, 3, 2);
            fila(c, 3, 3, 2, 1, 2, 4);
            fila(c, 7, 2, 4, 3, 2, 3);
            QCOMPARE(ui.boxes.size(), 0);
            w->PulsarPaso(2);
            guardados = camposGuardados(w->condiciones());
            vistos = controles(t);
            t.MostrarGrupo(0);
            t.MostrarAGrupo(0);
            cuenta = w->condiciones().NCond;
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
        QCOMPARE(w->pestanasCondiciones->rejillaColumnas->text(1, 1), QString());
        QVERIFY(!w->pestanasCondiciones->casillasComparacion[0]->isChecked());
        QCOMPARE(w->pestanasCondiciones->rejillaPartidosGrupo->text(0, 1), QString("1"));
    }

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
        const QString ruta =
            m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".tqr"));
        {
            auto w = ventana();
            w->pestanasCondiciones->paginaComparaciones->pulsarCasilla(1, 1); // match 2 "1X" in A
            EstadoCondiciones &c = w->condiciones();
            c.CompActiva[5] = quint8(activa);
            c.CompSigno1[5] = quint8(signo1);
            c.CompCol1[5] = 1;
            c.CompOperador[5] = 2;
            c.CompSigno2[5] = 1;
            c.CompCol2[5] = quint8(col2);
            c.activas[CondComparaciones] = 1;
            w->PulsarPaso(2);
            ui.saveFile(ruta);
            w->guardarCombinacionComo();
            QCOMPARE(ui.texts(), QStringList{});
        }
        auto w = ventana(false);
        w->AbrirCombinacion(ruta);
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(ui.texts(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(c.CompActiva[5], quint8(queda ? 1 : 0));
        QCOMPARE(w->pestanasCondiciones->casillasComparacion[5]->isChecked(), queda);
        QCOMPARE(c.activas[CondComparaciones], quint8(queda ? 1 : 0));
        QCOMPARE(w->pestanasCondiciones->casillasActivar[CondComparaciones]->isChecked(), queda);
        QCOMPARE(c.NCond, queda ? 1 : 0);
        QCOMPARE(c.CompSigno1[5], quint8(queda ? signo1 : 0));
    }
};

CORVANTA_TEST_MAIN(TestPaginasGrupos)
#include "tst_paginasgrupos.moc"
