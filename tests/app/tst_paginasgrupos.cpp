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
    QComboBox &lista = *w.cuadroBase->listaJornadas;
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
    QComboBox *listas[] = {p.Combo8[i], p.Combo9[i], p.Combo10[i], p.Combo11[i], p.Combo12[i]};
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
        s << p.Label30->text() << QString::number(p.Check1[CondGrupos]->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << p.MSFlexGrid4->text(m, c);
        for (int r = 1; r <= 4; ++r)
            s << celdas(*p.MSFlexGrid5, r, Amarillo) << celdas(*p.MSFlexGrid5, r, Magenta);
    }
    for (int a : {0, 4}) {
        p.MostrarAGrupo(a);
        s << QString::number(p.Check1[CondAciertos]->isChecked());
        for (int m = 0; m < 14; ++m)
            for (int c = 1; c <= 3; ++c)
                s << p.MSFlexGrid6->text(m, c);
        for (int r = 1; r <= 2; ++r)
            s << celdas(*p.MSFlexGrid7, r, Amarillo) << celdas(*p.MSFlexGrid7, r, Magenta);
    }
    s << p.Combo6->currentText() << p.Combo7->currentText();
    for (int m = 0; m < 14; ++m)
        for (int c = 1; c <= 4; ++c)
            s << p.MSFlexGrid11->text(m, c);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        s << QString::number(p.Check2[i]->isChecked());
        for (auto *l : {p.Combo8[i], p.Combo9[i], p.Combo10[i], p.Combo11[i], p.Combo12[i]})
            s << l->currentText();
    }
    s << QString::number(p.Check1[CondComparaciones]->isChecked());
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
        PaginaGrupos &p = *w->SSTab2->paginaGrupos;
        const EstadoCondiciones &c = w->condiciones();
        for (int m = 0; m < 3; ++m)
            p.MSFlexGrid4_Click(m);
        QCOMPARE(p.MSFlexGrid4->text(1, 2), QString("X"));
        QVERIFY(p.MSFlexGrid4->cellBold(1, 2));
        QCOMPARE(p.MSFlexGrid4->text(1, 3), QString("2"));
        QCOMPARE(p.MSFlexGrid4->text(5, 1), QString("1"));
        const QStringList posibles = {"1-2", "0-2", "0-1", "1-2"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(celdas(*p.MSFlexGrid5, r, Amarillo), posibles[r - 1]);
            QCOMPARE(celdas(*p.MSFlexGrid5, r, Magenta), QString());
        }
        QCOMPARE(c.GrupoMinXF[0], quint8(0));
        QCOMPARE(c.GrupoMaxXF[0], quint8(2));
        QVERIFY(!c.GrupoActivo[0]);

        // A yellow "X" cell activates; a second one further right widens and fills between.
        w->estado().setGuardada(true);
        p.MSFlexGrid5_MouseDown(2, 1);
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(p.Check1->isChecked());
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.NCond, 1);
        QCOMPARE(celdas(*p.MSFlexGrid5, 2, Magenta), QString("0-0"));
        p.MSFlexGrid5_MouseDown(4, 2);
        p.MSFlexGrid5_MouseDown(4, 3);
        QCOMPARE(celdas(*p.MSFlexGrid5, 4, Magenta), QString("1-2"));
        QCOMPARE(c.GrupoMinVF[0], quint8(1));
        QCOMPARE(c.GrupoMaxVF[0], quint8(2));
        p.MSFlexGrid5_MouseDown(2, 2);
        QCOMPARE(celdas(*p.MSFlexGrid5, 2, Magenta), QString("0-1"));
        p.MSFlexGrid5_MouseDown(2, 1);
        QCOMPARE(c.GrupoMinXF[0], quint8(1));
        QCOMPARE(c.GrupoMaxXF[0], quint8(1));

        // "1": choose 2, then press the only magenta cell: possible range again, still active.
        p.MSFlexGrid5_MouseDown(1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(2));
        p.MSFlexGrid5_MouseDown(1, 3);
        QCOMPARE(c.GrupoMin1F[0], quint8(1));
        QCOMPARE(c.GrupoMax1F[0], quint8(2));
        QVERIFY(c.GrupoActivo[0]);
        QVERIFY(p.Check1->isChecked());

        // Adding a match makes the group inactive with its possible ranges chosen.
        p.MSFlexGrid4_Click(3);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!p.Check1->isChecked());
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.GrupoMax1[0], quint8(3));
        QCOMPARE(c.GrupoMax1F[0], quint8(3));
        QCOMPARE(celdas(*p.MSFlexGrid5, 2, Magenta), QString());

        // A press outside the ranges of an inactive group leaves the box off.
        p.MSFlexGrid5_MouseDown(1, 15);
        QVERIFY(!c.GrupoActivo[0]);
        QVERIFY(!p.Check1->isChecked());

        // "Selec. todos" and "Borrar todos".
        p.Command6_Click(0);
        QCOMPARE(c.GrupoMax1[0], quint8(13));
        QCOMPARE(c.GrupoMinV[0], quint8(1));
        p.Command6_Click(1);
        QCOMPARE(c.GrupoMax1[0], quint8(0));
        QCOMPARE(celdas(*p.MSFlexGrid5, 1, Amarillo), QString());
        p.MSFlexGrid5_MouseDown(1, 1);
        QVERIFY(!c.GrupoActivo[0]); // 0 to 0: no yellow cell to choose
        QCOMPARE(ui.boxes.size(), 0);
    }

    void navegacionYReinicio()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->SSTab2->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        p.Command7_Click(1);
        QCOMPARE(c.NGrup, 0);
        p.Command7_Click(3);
        QCOMPARE(c.NGrup, 49);
        QCOMPARE(p.Label30->text(), QString("Grupo nº 50"));
        p.Command7_Click(2);
        QCOMPARE(c.NGrup, 49);
        p.Command7_Click(0);
        p.Command7_Click(2);
        QCOMPARE(p.Label30->text(), QString("Grupo nº 2"));
        p.MSFlexGrid4_Click(4);
        p.MSFlexGrid5_MouseDown(4, 2);
        QVERIFY(c.GrupoActivo[1]);
        QCOMPARE(c.MaxGrup, 1);
        p.Command7_Click(0);
        QVERIFY(!p.Check1->isChecked());
        p.Command7_Click(2);
        QVERIFY(p.Check1->isChecked());

        w->estado().setGuardada(true);
        p.Command28->click();
        QCOMPARE(p.Label30->text(), QString("Grupo nº 2"));
        QVERIFY(!c.GrupoActivo[1]);
        QVERIFY(!c.GrupoPartido(4, 1));
        QCOMPARE(c.GrupoMaxV[1], quint8(0));
        QCOMPARE(c.MaxGrup, 0);
        QVERIFY(!p.Check1->isChecked());
        QVERIFY(w->estado().guardada());

        // Busy: nothing happens.
        p.MSFlexGrid4_Click(4);
        {
            BusyGuard ocupado(w->SSTab2->ocupado());
            p.Command28->click();
        }
        QVERIFY(c.GrupoPartido(4, 1));
    }

    void tolerancia()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaGrupos &p = *w->SSTab2->paginaGrupos;
        EstadoCondiciones &c = w->condiciones();
        for (int g : {0, 3}) {
            p.Command7_Click(0);
            for (int i = 0; i < g; ++i)
                p.Command7_Click(2);
            p.MSFlexGrid4_Click(5);
            p.MSFlexGrid5_MouseDown(1, 1);
        }
        QCOMPARE(c.MaxGrup, 3);
        QCOMPARE(c.NCond, 2);
        elegirTexto(*p.Combo6, QStringLiteral("6"));
        QCOMPARE(ui.texts(),
                 QStringList{"No tiene sentido que el número de Grupos fallados pueda ser mayor "
                             "que el número de Grupos creados."});
        QCOMPARE(p.Combo6->currentText(), QString("4"));
        QCOMPARE(c.TolGrupos, 4);

        w->estado().setGuardada(true);
        p.Command8_Click();
        QCOMPARE(c.MaxGrup, 0);
        QCOMPARE(c.NCond, 0);
        QVERIFY(!p.Check1->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(c.GrupoPartido(5, 3));
        elegirTexto(*p.Combo6, QStringLiteral("1"));
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(c.TolGrupos, 1);
        elegirTexto(*p.Combo6, QStringLiteral("2"));
        QCOMPARE(ui.boxes.size(), 2);
        QCOMPARE(c.TolGrupos, 1);
    }

    // ------------------------------------------------------------ groups of hits

    void gruposDeAciertos()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaAciertos &p = *w->SSTab2->paginaAciertos;
        EstadoCondiciones &c = w->condiciones();

        // "2" on the "1X" match names nothing, and the group is made inactive all the same.
        p.MSFlexGrid6_Click(1, 3);
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(p.MSFlexGrid6->text(1, 3), QString("2"));
        p.MSFlexGrid6_Click(1, 1);
        p.MSFlexGrid6_Click(1, 2);
        p.MSFlexGrid6_Click(4, 3);
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{'1', 'X', ' '}));
        QCOMPARE(p.MSFlexGrid6->text(1, 2), QString("X"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 1, Amarillo), QString("0-2"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 2, Amarillo), QString("0-2"));
        for (int m = 5; m < 8; ++m)
            p.MSFlexGrid6_Click(m, 1);
        QCOMPARE(c.AciertoMax[0], quint8(5));

        p.MSFlexGrid7_MouseDown(1, 4);
        p.MSFlexGrid7_MouseDown(1, 5);
        QVERIFY(c.AciertoActivo[0]);
        QVERIFY(p.Check1->isChecked());
        QCOMPARE(celdas(*p.MSFlexGrid7, 1, Magenta), QString("3-4"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 2, Magenta), QString("1-2"));
        p.MSFlexGrid7_MouseDown(2, 1);
        QCOMPARE(celdas(*p.MSFlexGrid7, 2, Magenta), QString("0-2"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 1, Magenta), QString("3-5"));
        QCOMPARE(c.FalloMaxF[0], quint8(2));
        QCOMPARE(c.AciertoMinF[0], quint8(3));
        QCOMPARE(c.NCond, 1);

        // Moving between groups changes the display only.
        w->estado().setGuardada(true);
        w->estado().setPasoHabilitado(4, true);
        p.Command9_Click(2);
        QCOMPARE(p.Label31->text(), QString("Grupo nº 2"));
        QVERIFY(!p.Check1->isChecked());
        p.Command9_Click(1);
        QVERIFY(p.Check1->isChecked());
        QVERIFY(w->estado().guardada());
        QVERIFY(w->estado().pasoHabilitado(4));

        // Hits 3-4, then the only magenta left goes: the group goes off.
        p.MSFlexGrid7_MouseDown(1, 6);
        p.MSFlexGrid7_MouseDown(1, 5);
        QCOMPARE(celdas(*p.MSFlexGrid7, 1, Magenta), QString("3-3"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 2, Magenta), QString("2-2"));
        p.MSFlexGrid7_MouseDown(1, 4);
        QVERIFY(!c.AciertoActivo[0]);
        QVERIFY(!p.Check1->isChecked());
        QCOMPARE(celdas(*p.MSFlexGrid7, 1, Amarillo), QString("0-5"));
        QCOMPARE(celdas(*p.MSFlexGrid7, 2, Amarillo), QString("0-5"));
        QCOMPARE(c.NCond, 0);

        // "Desactivar todos" marks changed when the box was ticked.
        p.MSFlexGrid7_MouseDown(2, 2);
        QVERIFY(p.Check1->isChecked());
        w->estado().setGuardada(true);
        p.Command10_Click();
        QVERIFY(!w->estado().guardada());
        QVERIFY(!c.AciertoActivo[0]);
        QCOMPARE(c.NCond, 0);
        QCOMPARE(c.FalloMaxF[0], quint8(1));

        // The reset has no busy guard.
        {
            BusyGuard ocupado(w->SSTab2->ocupado());
            p.Command30->click();
        }
        QCOMPARE(c.AciertoSignos(1, 0), (std::array<char, 3>{' ', ' ', ' '}));
        QCOMPARE(c.AciertoMax[0], quint8(0));
        QCOMPARE(c.FalloMaxF[0], quint8(0));
        QCOMPARE(p.MSFlexGrid6->text(1, 1), QString("1"));
        QCOMPARE(ui.boxes.size(), 0);
    }

    // ------------------------------------------------------------ comparisons

    void comparaciones()
    {
        FakeUi ui;
        auto w = ventana();
        PaginaComparaciones &p = *w->SSTab2->paginaComparaciones;
        EstadoCondiciones &c = w->condiciones();

        // A cell clicked twice leaves its list as it was; the number column does nothing.
        p.MSFlexGrid11_Click(2, 1); // match 3, "X2"
        p.MSFlexGrid11_Click(0, 2);
        p.MSFlexGrid11_Click(5, 1);
        p.MSFlexGrid11_Click(5, 0);
        QCOMPARE(p.MSFlexGrid11->text(2, 1), QString("X2"));
        QCOMPARE(p.MSFlexGrid11->text(5, 1), QString("1X2"));
        QCOMPARE(c.CompNum[0], quint8(2));
        QCOMPARE(c.CompPartidos[0][1], quint8(3));
        QCOMPARE(c.CompPartidos[0][2], quint8(6));
        p.MSFlexGrid11_Click(5, 1);
        QCOMPARE(c.CompNum[0], quint8(1));
        QCOMPARE(p.MSFlexGrid11->text(5, 1), QString());
        QCOMPARE(c.CompNum[1], quint8(1));
        QCOMPARE(c.NCond, 0);

        // Sign "1" is not in A.
        fila(p, 0, 1, 1, 3, 1, 2);
        QCOMPARE(ui.texts(), QStringList{"En la columna A no hay '1'."});
        QVERIFY(!p.Check2[0]->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(0));
        QVERIFY(!p.Check1->isChecked());

        // "2" is; the row goes on, with box 8.
        w->estado().setGuardada(true);
        elegir(*p.Combo8[0], 2);
        QVERIFY(p.Check2[0]->isChecked());
        QCOMPARE(c.CompActiva[0], quint8(1));
        QCOMPARE(c.CompSigno1[0], quint8(3));
        QCOMPARE(c.CompCol2[0], quint8(2));
        QVERIFY(p.Check1->isChecked());
        QCOMPARE(c.NCond, 1);
        QVERIFY(!w->estado().guardada());

        // The same list on both sides, a missing choice; an empty second list is taken.
        fila(p, 1, 2, 1, 1, 1, 1);
        QCOMPARE(ui.texts().last(), DistintasColumnas);
        QVERIFY(!p.Check2[1]->isChecked());
        fila(p, 2, 2, 1, 0, 1, 3);
        p.Check2[2]->click();
        QCOMPARE(ui.texts().last(), TodosLosDatos);
        QVERIFY(!p.Check2[2]->isChecked());
        elegir(*p.Combo10[2], 4);
        QVERIFY(p.Check2[2]->isChecked());
        QCOMPARE(c.CompCol2[2], quint8(3));
        QCOMPARE(c.CompOperador[2], quint8(5));

        // A new choice in an active row that fails leaves it off with its choices.
        elegir(*p.Combo12[2], 0);
        QVERIFY(!p.Check2[2]->isChecked());
        QCOMPARE(c.CompActiva[2], quint8(0));
        QCOMPARE(p.Combo12[2]->currentText(), QString("A"));
        QVERIFY(p.Check1->isChecked());

        // Unticking the last ticked row unticks box 8.
        p.Check2[0]->click();
        QCOMPARE(c.CompActiva[0], quint8(0));
        QCOMPARE(c.CompSigno1[0], quint8(0));
        QVERIFY(!p.Check1->isChecked());
        QCOMPARE(c.NCond, 0);

        // The rows scroll from 1920 down to 0 and come back on every page change.
        QCOMPARE(p.VScroll1->value(), 1920);
        const int arriba = p.Picture6->y();
        p.VScroll1->setValue(0);
        QCOMPARE(p.Picture6->y(), arriba - twipsToPixels(1920));
        w->SSTab2->setCurrentIndex(CondGrupos);
        QCOMPARE(p.VScroll1->value(), 1920);
        QCOMPARE(p.Picture6->y(), arriba);

        // The reset.
        elegir(*p.Combo8[0], 1);
        QVERIFY(p.Check2[0]->isChecked());
        w->estado().setGuardada(true);
        p.ReiniciarComparaciones();
        QVERIFY(!w->estado().guardada());
        QCOMPARE(c.CompNum[0], quint8(0));
        QCOMPARE(c.CompActiva[0], quint8(0));
        QCOMPARE(p.MSFlexGrid11->text(2, 1), QString());
        QCOMPARE(p.Combo8[0]->currentIndex(), -1);
        QCOMPARE(p.Combo10[0]->count(), 5);
        QVERIFY(!p.Check1->isChecked());
    }

    void cambioDeBaseEnUnaLista()
    {
        FakeUi ui;
        auto w = ventana();
        PestanasCondiciones &t = *w->SSTab2;
        PaginaComparaciones &p = *t.paginaComparaciones;
        EstadoCondiciones &c = w->condiciones();
        p.MSFlexGrid11_Click(1, 1); // match 2 "1X"
        p.MSFlexGrid11_Click(6, 2);
        fila(p, 0, 1, 1, 3, 1, 2);
        fila(p, 1, 2, 1, 3, 1, 2);
        QVERIFY(p.Check2[0]->isChecked() && p.Check2[1]->isChecked());
        // A group holding match 2.
        t.paginaGrupos->MSFlexGrid4_Click(1);
        t.paginaGrupos->Command7_Click(2);
        ui.boxes.clear();

        w->base().setMarcado(1, 2, true);
        w->QuinComp(1, 4);
        QCOMPARE(ui.texts(),
                 (QStringList{"Ha quedado modificado el Grupo número 1.",
                              "Este cambio ha afectado a la condición 'Comparaciones'."}));
        QCOMPARE(p.MSFlexGrid11->text(1, 1), QString("1X2"));
        QCOMPARE(c.CompActiva, (std::array<quint8, 8>{}));
        QCOMPARE(c.CompSigno1[1], quint8(0));
        QVERIFY(!p.Check2[0]->isChecked());
        QVERIFY(!p.Check1->isChecked());
        QCOMPARE(c.NGrup, 0);
        QCOMPARE(t.MSFlexGrid4->text(1, 3), QString("X"));
        // The chosen "2" stays 0 to 0 inside the new possible 0 to 1.
        QCOMPARE(celdas(*t.MSFlexGrid5, 3, Amarillo), QString("1-1"));
        QCOMPARE(celdas(*t.MSFlexGrid5, 3, Magenta), QString("0-0"));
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
            PestanasCondiciones &t = *w->SSTab2;
            PaginaGrupos &g = *t.paginaGrupos;
            for (int m : {0, 1, 2})
                g.MSFlexGrid4_Click(m);
            g.MSFlexGrid5_MouseDown(2, 2);
            g.Command7_Click(2);
            g.Command7_Click(2);
            for (int m : {4, 8})
                g.MSFlexGrid4_Click(m);
            g.MSFlexGrid5_MouseDown(4, 3);
            g.Command7_Click(3);
            g.MSFlexGrid4_Click(13);
            g.Command7_Click(0);
            elegirTexto(*g.Combo6, QStringLiteral("2"));

            PaginaAciertos &a = *t.paginaAciertos;
            a.MSFlexGrid6_Click(3, 1);
            a.MSFlexGrid6_Click(4, 2);
            a.MSFlexGrid6_Click(4, 3);
            a.MSFlexGrid7_MouseDown(1, 2);
            for (int i = 0; i < 4; ++i)
                a.Command9_Click(2);
            a.MSFlexGrid6_Click(9, 1);
            a.MSFlexGrid7_MouseDown(2, 1);
            a.Command9_Click(0);
            elegirTexto(*a.Combo7, QStringLiteral("1"));

            PaginaComparaciones &c = *t.paginaComparaciones;
            c.MSFlexGrid11_Click(1, 1);
            c.MSFlexGrid11_Click(5, 1);
            c.MSFlexGrid11_Click(2, 2);
            c.MSFlexGrid11_Click(7, 4);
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
            w->mnuComo_Click();
            QVERIFY(QFileInfo::exists(ruta));
        }
        auto w = ventana(false);
        w->AbrirCombinacion(ruta);
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(camposGuardados(w->condiciones()), guardados);
        QCOMPARE(w->condiciones().NCond, cuenta);
        QCOMPARE(controles(*w->SSTab2), vistos);

        // "Nueva..." clears the groups, the hit groups and the comparisons.
        w->mnuNueva_Click();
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
        QCOMPARE(w->SSTab2->MSFlexGrid11->text(1, 1), QString());
        QVERIFY(!w->SSTab2->Check2[0]->isChecked());
        QCOMPARE(w->SSTab2->MSFlexGrid4->text(0, 1), QString("1"));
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
            w->SSTab2->paginaComparaciones->MSFlexGrid11_Click(1, 1); // match 2 "1X" in A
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
            w->mnuComo_Click();
            QCOMPARE(ui.texts(), QStringList{});
        }
        auto w = ventana(false);
        w->AbrirCombinacion(ruta);
        const EstadoCondiciones &c = w->condiciones();
        QCOMPARE(ui.texts(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(c.CompActiva[5], quint8(queda ? 1 : 0));
        QCOMPARE(w->SSTab2->Check2[5]->isChecked(), queda);
        QCOMPARE(c.activas[CondComparaciones], quint8(queda ? 1 : 0));
        QCOMPARE(w->SSTab2->Check1[CondComparaciones]->isChecked(), queda);
        QCOMPARE(c.NCond, queda ? 1 : 0);
        QCOMPARE(c.CompSigno1[5], quint8(queda ? signo1 : 0));
    }
};

CORVANTA_TEST_MAIN(TestPaginasGrupos)
#include "tst_paginasgrupos.moc"
