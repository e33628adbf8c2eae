// The notice after a generation stays above the main window while the player goes on there: it
// is the main window's own window, which a window manager keeps above it. With
// CORVANTA_GESTOR_VENTANAS set (the xvfb entry starts openbox) the stacking itself is checked:
// after the main window was clicked and raised, the notice is what shows, and what a click
// reaches, where its button is.
//
// With CORVANTA_CAPTURAS_VENTANAS naming a folder, it leaves there a picture of the screen with
// the notice over the main window.

#include "app/ui/avisoboletos.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using Aviso = AvisoBoletos::Controles;

namespace {

// Long enough for the window manager to have answered a raise: it tells no one when it has.
constexpr int Asentar = 500;

// A window manager frames the windows: waited for, since it starts beside the test.
bool conGestor()
{
    if (!qEnvironmentVariableIsSet("CORVANTA_GESTOR_VENTANAS"))
        return false;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < kLongWaitMs) {
        QWidget prueba;
        prueba.resize(100, 50);
        prueba.show();
        QTest::qWait(250);
        if (prueba.frameGeometry() != prueba.geometry())
            return true;
    }
    return false;
}

} // namespace

class TestAvisoEncima : public QObject
{
    Q_OBJECT

    bool m_gestor = false;

private slots:
    void initTestCase()
    {
        m_gestor = conGestor();
        if (qEnvironmentVariableIsSet("CORVANTA_GESTOR_VENTANAS"))
            QVERIFY2(m_gestor, "ningún gestor de ventanas enmarca las ventanas");
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), QStringLiteral("Temporada1516")));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void cleanup() { cerrarTodo(); }

    void sigueSobreLaPrincipal()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        w.MostrarAvisoBoletos();
        auto *aviso = ventanaVisible<AvisoBoletos>();
        QVERIFY(aviso);
        QVERIFY(QTest::qWaitForWindowExposed(aviso, kLongWaitMs));
        QVERIFY(aviso->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(aviso->windowType(), Qt::Dialog);
        QCOMPARE(aviso->windowHandle()->transientParent(), w.windowHandle());
        auto *aceptar = control(aviso, Aviso::botonAceptar);
        const QPoint enBoton = aceptar->mapToGlobal(aceptar->rect().center());

        // The player goes on in the main window, away from the notice: a window manager answers
        // the click by raising the main window (and by activating it, which openbox may refuse
        // a request for).
        const QPoint fuera(w.width() - 5, w.height() - 5);
        QVERIFY(!aviso->frameGeometry().contains(w.mapToGlobal(fuera)));
        QTest::mouseClick(&w, Qt::LeftButton, {}, fuera);
        w.raise();
        w.activateWindow();
        QVERIFY(aviso->isVisible());
        QVERIFY(!aviso->isMinimized());

        if (m_gestor) {
            QGuiApplication::sync();
            QTest::qWait(Asentar);
            const QString capturas = qEnvironmentVariable("CORVANTA_CAPTURAS_VENTANAS");
            if (!capturas.isEmpty()) {
                QDir().mkpath(capturas);
                QVERIFY(w.screen()->grabWindow(0).save(capturas + "/aviso-sobre-principal.png"));
            }
            // The window manager restacks in its own time: on a loaded machine after any fixed
            // pause. The bound is for a hang only; a notice left under fails within seconds.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::topLevelAt(enBoton), aviso, 15000);
            QCOMPARE(QApplication::widgetAt(enBoton), aceptar);
        }

        // A click where its button shows answers the notice, not the control under it.
        QWidget *pulsado = m_gestor ? QApplication::widgetAt(enBoton) : aceptar;
        QTest::mouseClick(pulsado, Qt::LeftButton, {}, pulsado->mapFromGlobal(enBoton));
        QCOMPARE(ventanasVisibles<AvisoBoletos>().size(), 0);
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestAvisoEncima)
#include "tst_avisoencima.moc"
