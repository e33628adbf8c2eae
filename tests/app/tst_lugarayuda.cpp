// Where the help first opens beside the main window: every green step button the guide has the
// player press stays in sight, on the screen the test runs on (the xvfb entries: 1024 x 768 and
// 1280 x 1024, framed by openbox), and the help opens again where the player left it.
//
// With CORVANTA_CAPTURAS_VENTANAS naming a folder, it leaves there a picture of the screen with
// the help at its first place.

#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/windowkeys.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

QString rectangulo(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

HelpWindow *ayudaAbierta()
{
    HelpWindow *h = nullptr;
    (void)QTest::qWaitFor([&] { return (h = HelpWindow::current()) && h->isVisible(); },
                          kLongWaitMs);
    return h && h->isVisible() ? h : nullptr;
}

} // namespace

class TestLugarAyuda : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_teclas);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), QStringLiteral("Temporada1516")));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void cleanup() { cerrarTodo(); }

    void alLadoDeLosPasos()
    {
        FakeUi ui;
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
        VentanaPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        w.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kLongWaitMs);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F1);
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        QVERIFY(QTest::qWaitForWindowExposed(h, kLongWaitMs));
        QGuiApplication::sync();
        const QRect pantalla = w.screen()->availableGeometry();
        const QRect ayuda = h->frameGeometry();
        QVERIFY2(pantalla.contains(ayuda), qPrintable(rectangulo(ayuda)));
        QVERIFY(h->width() >= 480 && h->height() >= 400);
        for (int i = 0; i < 5; ++i) {
            QPushButton *paso = control(w, BotonesPaso::Controles::botones, i);
            const QRect boton(paso->mapToGlobal(QPoint(0, 0)), paso->size());
            QVERIFY2(pantalla.contains(boton), qPrintable(paso->text()));
            QVERIFY2(!ayuda.intersects(boton),
                     qPrintable(QStringLiteral("«%1» en %2, la ayuda en %3")
                                    .arg(paso->text(), rectangulo(boton), rectangulo(ayuda))));
        }
        const QString capturas = qEnvironmentVariable("CORVANTA_CAPTURAS_VENTANAS");
        if (!capturas.isEmpty()) {
            QTest::qWait(300);
            QDir().mkpath(capturas);
            QVERIFY(w.screen()->grabWindow(0).save(
                capturas + QStringLiteral("/ayuda-junto-a-principal-%1x%2.png")
                               .arg(w.screen()->geometry().width())
                               .arg(w.screen()->geometry().height())));
        }

        // Where the player puts it, the next help opens.
        const QRect dejada(pantalla.left() + 20, pantalla.top() + 30, 500, 420);
        h->setGeometry(dejada);
        QTRY_COMPARE_WITH_TIMEOUT(h->geometry().size(), dejada.size(), kLongWaitMs);
        const QPoint donde = h->pos();
        h->close();
        QTRY_VERIFY_WITH_TIMEOUT(!HelpWindow::current(), kLongWaitMs);
        showHelp(&w, kHelpGettingStarted);
        h = ayudaAbierta();
        QVERIFY(h);
        QCOMPARE(h->size(), dejada.size());
        QCOMPARE(h->pos(), donde);
        QVERIFY(ui.boxes.isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestLugarAyuda)
#include "tst_lugarayuda.moc"
