#include "app/documento.h"
#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "quick/ui/ventanamuyreducida.h"
#include "quick/ui/ventanaquinielabasica.h"
#include "quick/ui/ventanaquinielaporcentajes.h"
#include "quick/ui/ventanatablareducciones.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/errorde.h"
#include "support/fakeui.h"
#include "support/principalprueba.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace jornadas;
using Base = PestanasBase::Controles;
using MuyReducida = VentanaMuyReducida::Controles;
using PorPorcentajes = VentanaQuinielaPorcentajes::Controles;
using Basica = VentanaQuinielaBasica::Controles;

const QString Terminado = QStringLiteral("Proceso terminado. Ya puede imprimir sus boletos");

// The window manager's answer to the activation an exposed window asks for.
constexpr int kActivacionMs = 10000;

// Matches 1 to 4 triples, the rest "1": 81 columns al directo.
void cuatroTriples(VentanaPrincipal &w)
{
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, m < 4 || s == 0);
    b.setGoles(QStringLiteral("1M"));
    w.QuinComp(0, 3);
}

// The windows of type V the main window holds as its own.
template <class V> QList<QWidget *> hijas(const VentanaPrincipal &w)
{
    QList<QWidget *> v;
    for (V *h : w.findChildren<V *>(Qt::FindDirectChildrenOnly))
        v << h;
    return v;
}

} // namespace

class TestQuinielasRapidas : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    std::unique_ptr<VentanaPrincipal> ventana(FakeUi &ui)
    {
        escribirJornadas();
        auto w = std::make_unique<VentanaPrincipal>();
        w->Cargar({});
        w->show();
        elegir(*w, "7");
        cuatroTriples(*w);
        w->GuardarComo();
        Q_UNUSED(ui);
        return w;
    }

    template <class V> V *abrir(VentanaPrincipal &w, int indice)
    {
        control(w.pestanasBase, Base::botonesRapidas, indice)->click();
        return w.findChild<V *>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void init() { prepararTrabajo(); }

    void tabla()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        w.tablaReducciones();
        auto *t = w.findChild<VentanaTablaReducciones *>();
        QVERIFY(t && t->isVisible());
        w.tablaReducciones();
        QCOMPARE(w.findChildren<VentanaTablaReducciones *>().size(), 1);
    }

    void muyReducida()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("muy.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaMuyReducida>(*w, 1);
        QVERIFY(v);
        QVERIFY(w->estado().MuyReducidaAbierta);
        QVERIFY(control(v, MuyReducida::botonGenerar)->isEnabled());
        // It goes down to the task bar and comes back with the main window.
        w->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY_WITH_TIMEOUT(!v->isVisible(), kLongWaitMs);
        w->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), kLongWaitMs);
        control(v, MuyReducida::opcionesNivel, 1)->setChecked(true);
        QPointer<QWidget> abierta(v);
        pulsarBoton(v, MuyReducida::botonGenerar);
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        QVERIFY(!w->estado().MuyReducidaAbierta);
        QCOMPARE(w->estado().NumColRed, 3);
        QVERIFY(w->estado().guardada());
    }

    // Each wizard opens as the window the player works in: it takes the focus from the main
    // window, so its keys (Escape, Alt+S) act on it. Offscreen every window shown is active; the
    // CTest entry under xvfb-run runs this under a window manager.
    void asistenteTomaElFoco_data()
    {
        QTest::addColumn<int>("indice");
        QTest::newRow("Básica") << 0;
        QTest::newRow("muy reducida") << 1;
        QTest::newRow("porcentajes") << 2;
    }
    void asistenteTomaElFoco()
    {
        QFETCH(int, indice);
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("foco%1.tqr").arg(indice)));
        auto w = ventana(ui);
        QVERIFY(QTest::qWaitForWindowActive(w.get(), kLongWaitMs));
        control(w->pestanasBase, Base::botonesRapidas, indice)->click();
        QWidget *v = nullptr;
        for (QWidget *h : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (h->isWindow() && h->isVisible())
                v = h;
        }
        QVERIFY(v);
        // Being shown takes what a busy machine makes of it; once the window is exposed, the
        // activation it asked for comes at once or never (the window manager refused it), so
        // its wait is short and a wrong focus fails in seconds (not QTRY_*, which waits twice
        // as long again before it fails).
        QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
        QVERIFY(QTest::qWaitFor([v] { return v->isActiveWindow(); }, kActivacionMs));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == v);
        v->close();
    }

    void porcentajes()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("porc.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaQuinielaPorcentajes>(*w, 2);
        QVERIFY(v);
        for (int m = 0; m < 4; ++m) {
            control(v, PorPorcentajes::rejillaPorcentajes)->setText(m, 1, "50");
            control(v, PorPorcentajes::rejillaPorcentajes)->setText(m, 2, "30");
            control(v, PorPorcentajes::rejillaPorcentajes)->setText(m, 3, "20");
        }
        control(v, PorPorcentajes::textoColumnas)->setText("8");
        v->sorteo = SorteoConSemilla(3);
        pulsarBoton(v, PorPorcentajes::botonGenerar);
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        // A short run is reported and played as it is.
        QCOMPARE(w->estado().NumColCnd, w->estado().NumColPorcentajes);
        QCOMPARE(ui.texts().size() == 1, w->estado().NumColCnd == 8);
        QCOMPARE(w->estado().CombPorcentajes, quint8(1));
        QVERIFY(w->juegaCondicionada());
    }

    void unaVentanaPorBoton_data()
    {
        QTest::addColumn<int>("indice");
        QTest::newRow("Quiniela Básica") << 0;
        QTest::newRow("Quiniela muy reducida") << 1;
        QTest::newRow("Quiniela por Porcentajes") << 2;
    }

    // A second press brings the open window forward; once it is closed, the button opens a new
    // one and the open flag follows it.
    void unaVentanaPorBoton()
    {
        QFETCH(int, indice);
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("una%1.tqr").arg(indice)));
        auto w = ventana(ui);
        w->pestanasBase->setCurrentIndex(PestanasBase::PestanaRapida);
        QPushButton *boton = control(w->pestanasBase, Base::botonesRapidas, indice);
        const auto abiertas = [&] {
            switch (indice) {
            case 0:
                return hijas<VentanaQuinielaBasica>(*w);
            case 1:
                return hijas<VentanaMuyReducida>(*w);
            default:
                return hijas<VentanaQuinielaPorcentajes>(*w);
            }
        };
        const auto bandera = [&] {
            const EstadoCombinacion &e = w->estado();
            return indice == 0 ? e.BasicaAbierta : indice == 1 ? e.MuyReducidaAbierta : true;
        };
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(abiertas().size(), 1);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(abiertas().size(), 1);
        QVERIFY(abiertas().first()->isVisible());
        QVERIFY(bandera());

        QPointer<QWidget> cerrada(abiertas().first());
        cerrada->close();
        QTRY_VERIFY_WITH_TIMEOUT(!cerrada, kLongWaitMs);
        QVERIFY(!bandera() || indice == 2);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(abiertas().size(), 1);
        QVERIFY(bandera());
        QCOMPARE(ui.texts(), QStringList());
    }

    void basica()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("basica.tqr")));
        auto w = ventana(ui);
        auto *v = abrir<VentanaQuinielaBasica>(*w, 0);
        QVERIFY(v);
        QVERIFY(w->estado().BasicaAbierta);
        control(v, Basica::textoColumnas)->setText("16");
        pulsarBoton(v, Basica::botonGenerar);
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        QVERIFY(!w->estado().BasicaAbierta);
        QCOMPARE(w->estado().NumColCnd, 16);
        QVERIFY(w->juegaCondicionada());
        // The document it saved, with no limit on the interruptions, opens again.
        QCOMPARE(errorDe([&] { Documento::LeerDocumento(w->estado().ArchivoCombinacion); }),
                 QString());
    }

    // Of the groups, the wizard empties only the one each tab shows: the others stay as the
    // player left them, and so does the tab's choice.
    void basicaVaciaSoloLosGruposMostrados()
    {
        FakeUi ui;
        ui.saveFile(m_dir.filePath(QStringLiteral("grupos.tqr")));
        auto w = ventana(ui);
        EstadoCondiciones &c = w->condiciones();
        c.GrupoPartido(0, 0) = true;
        c.GrupoPartido(0, 1) = true;
        c.NGrup = 1;
        auto *v = abrir<VentanaQuinielaBasica>(*w, 0);
        QVERIFY(v);
        control(v, Basica::textoColumnas)->setText("16");
        pulsarBoton(v, Basica::botonGenerar);
        QVERIFY2(ui.texts().contains(Terminado), qPrintable(ui.texts().join('|')));
        QVERIFY(c.GrupoPartido(0, 0));
        QVERIFY(!c.GrupoPartido(0, 1));
        QCOMPARE(c.NGrup, 1);
    }
};

CORVANTA_TEST_MAIN(TestQuinielasRapidas)
#include "tst_quinielasrapidas.moc"
