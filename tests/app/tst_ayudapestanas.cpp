// F1 and "Ayuda" in each condition tab and each tab of the base, the tab clicked first as a
// player does with the keyboard elsewhere: the help opens at the tab's own part, with its
// heading in the visible part of the page, the first time it opens. On the screen the test runs
// on: offscreen, and the xvfb entries at 1024 x 768 and 1280 x 1024.

#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "conditions/ui/paginacondicion.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/windowkeys.h"
#include "support/ayuda.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalprueba.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QComboBox>
#include <QHelpEngine>
#include <QHelpLink>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <iterator>

using Paso = BotonesPaso::Controles;
using Pagina = PaginaCondicion::Controles;

namespace {

// Every sign of every match of jornada 7: the conditions step opens.
void baseCompleta(VentanaPrincipal &w)
{
    QComboBox &lista = *control(w.cuadroBase, CuadroBase::Controles::listaJornadas);
    lista.setCurrentIndex(lista.findText(QStringLiteral("7")));
    emit lista.activated(lista.currentIndex());
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            b.setMarcado(m, s, true);
    b.setGoles(QStringLiteral("11"));
    w.QuinComp(0, 2);
}

// A click on tab `i`, brought into the strip first as its arrows would.
void pulsarPestana(QTabWidget &pestanas, int i)
{
    pestanas.setCurrentIndex(i);
    QTabBar *barra = pestanas.tabBar();
    QVERIFY(barra->tabRect(i).isValid());
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QCOMPARE(pestanas.currentIndex(), i);
}

// The help opened by `pulsar`: at the page and part declared for `pagina`, the part in sight.
void ayudaDeLaPestana(QWidget &pagina, const std::function<void()> &pulsar)
{
    const int contexto = declaredHelpContext(&pagina);
    QVERIFY(contexto != 0);
    pulsar();
    HelpWindow *h = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (h = HelpWindow::current()) && h->isVisible(); },
                            kLongWaitMs));
    QVERIFY(QTest::qWaitForWindowExposed(h, kLongWaitMs));
    QCoreApplication::processEvents();
    const QList<QHelpLink> declarada =
        h->engine().documentsForIdentifier(QStringLiteral("contexto-%1").arg(contexto));
    QVERIFY(!declarada.isEmpty());
    QCOMPARE(h->browser()->source().fileName(), declarada.first().url.fileName());
    QCOMPARE(h->browser()->source().fragment(), declarada.first().url.fragment());
    const QString fuera = parteFueraDeLaVista(*h->browser());
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera));
}

} // namespace

class TestAyudaPestanas : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_teclas);
        prepararTrabajo();
        escribirJornada7();
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
    }

    void init()
    {
        // Each opening is the first: at the place and size a help never moved takes.
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
    }

    void cleanup() { cerrarTodo(); }

    void pestanaDeCondiciones_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<bool>("conBoton");
        const char *const titulos[] = {
            "Generales",     "Seguidos",     "Interrupciones",   "Parejas",
            "Tríos",         "Grupos",       "Aciertos",         "Sumas",
            "Comparaciones", "Repeticiones", "Int. consecutivas"};
        static_assert(std::size(titulos) == NumTiposCondicion);
        for (int i = 0; i < NumTiposCondicion; ++i) {
            QTest::addRow("%s F1", titulos[i]) << i << false;
            QTest::addRow("%s Ayuda", titulos[i]) << i << true;
        }
    }

    void pestanaDeCondiciones()
    {
        QFETCH(int, pestana);
        QFETCH(bool, conBoton);
        FakeUi ui;
        const auto w = principalIniciada();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kLongWaitMs));
        baseCompleta(*w);
        pulsarBoton(*w, Paso::botones, 1);
        PestanasCondiciones &pestanas = *w->pestanasCondiciones;
        QVERIFY(pestanas.isVisible());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get(), kLongWaitMs));
        QPushButton *paso = control(*w, Paso::botones, 1);
        paso->setFocus();
        pulsarPestana(pestanas, pestana);
        QWidget &pagina = *pestanas.widget(pestana);
        ayudaDeLaPestana(pagina, [&] {
            if (conBoton)
                QTest::mouseClick(control(pestanas, Pagina::botonAyuda, pestana), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        });
        QVERIFY2(ui.boxes.isEmpty(), qPrintable(ui.texts().join('\n')));
    }

    void pestanaDeLaBase_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<bool>("conBoton");
        QTest::newRow("Manualmente F1") << 0 << false;
        QTest::newRow("Automáticamente F1") << 1 << false;
        QTest::newRow("Automáticamente Ayuda") << 1 << true;
    }

    void pestanaDeLaBase()
    {
        QFETCH(int, pestana);
        QFETCH(bool, conBoton);
        FakeUi ui;
        const auto w = principalIniciada();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kLongWaitMs));
        PestanasBase &pestanas = *w->pestanasBase;
        QVERIFY(pestanas.isVisible());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get(), kLongWaitMs));
        control(*w, Paso::botones, 0)->setFocus();
        pulsarPestana(pestanas, pestana);
        ayudaDeLaPestana(*pestanas.widget(pestana), [&] {
            if (conBoton)
                QTest::mouseClick(control(pestanas, PestanasBase::Controles::botonAyudaAutomatico),
                                  Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        });
        QVERIFY2(ui.boxes.isEmpty(), qPrintable(ui.texts().join('\n')));
    }
};

CORVANTA_TEST_MAIN(TestAyudaPestanas)
#include "tst_ayudapestanas.moc"
