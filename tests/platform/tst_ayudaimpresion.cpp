// The help and the prints that wait on a print service that never answers: the help's own print
// and a report's, F1 in their progress window or in the help, the help closed before the print
// ends. The program stays up, nothing the help owns outlives it, and "Detener" answers the
// player with the help open. A stand-in service on a socket of the test's own, so an ordinary
// user's run sees it too. With CORVANTA_GESTOR_VENTANAS set (the xvfb entry starts openbox) the
// stacking itself is checked: the progress window shows above the help.

#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/printer.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/windowkeys.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/pilaventanas.h"
#include "support/serviciomudo.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {

constexpr int AyudaPrincipal = 40;
// Long enough for a window manager to have stacked the windows: it tells no one when it has.
constexpr int Asentar = 500;

HelpWindow *abierta()
{
    HelpWindow *w = HelpWindow::current();
    return w && w->isVisible() ? w : nullptr;
}

QToolButton *botonImprimir(HelpWindow &w)
{
    return qobject_cast<QToolButton *>(
        w.findChild<QToolBar *>(QStringLiteral("barraAyuda"))->widgetForAction(w.printAction()));
}

// A click on "&Detener" through the window system, as the player's: a window blocked by a modal
// one never gets it. Whether the button took it.
bool clicEnDetener(QDialog &avance)
{
    QPushButton *detener = control(avance, JobProgress::Controls::stopButton);
    bool pulsado = false;
    const QMetaObject::Connection c =
        QObject::connect(detener, &QPushButton::clicked, [&pulsado] { pulsado = true; });
    QTest::mouseClick(avance.windowHandle(), Qt::LeftButton, {},
                      detener->mapTo(&avance, detener->rect().center()));
    QObject::disconnect(c);
    return pulsado;
}

// What a player sees of the help and the print's progress window right after F1.
struct TrasF1
{
    bool ayudaVisible = false;
    bool ayudaLibre = false;
    bool avanceVisible = false;
    bool avanceEncima = false;
};

// A click through the window system on the help's "Índice" tab, as the player's: whether the
// help took it (a window blocked by a modal one never gets it).
bool clicEnIndice(HelpWindow &w)
{
    QTabBar *barra = w.tabs()->tabBar();
    const int antes = w.tabs()->currentIndex();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      barra->mapTo(&w, barra->tabRect(1).center()));
    const bool tomado = w.tabs()->currentIndex() == 1;
    w.tabs()->setCurrentIndex(antes);
    return tomado;
}

// The window's close box, through the window system as the window manager's request: whether
// the window took it (one blocked by a modal window never does).
bool cerrarConSuAspa(QWidget &ventana)
{
    return ventana.windowHandle()->close();
}

TrasF1 mirar(QDialog &avance)
{
    TrasF1 t;
    HelpWindow *w = abierta();
    t.ayudaVisible = w != nullptr;
    t.ayudaLibre = w && clicEnIndice(*w);
    t.avanceVisible = avance.isVisible();
    // The help is the progress window's own for the program, which the progress window stays
    // above.
    t.avanceEncima = w && w->windowHandle()->transientParent() == avance.windowHandle();
    // With a window manager (the xvfb entry), what shows where "Detener" is.
    if (t.avanceEncima && qEnvironmentVariableIsSet("CORVANTA_GESTOR_VENTANAS")) {
        QGuiApplication::sync();
        QTest::qWait(Asentar);
        QPushButton *detener = control(avance, JobProgress::Controls::stopButton);
        t.avanceEncima =
            QApplication::topLevelAt(detener->mapToGlobal(detener->rect().center())) == &avance;
    }
    return t;
}

void unaPagina(ReportDocument &doc)
{
    doc.startDoc();
    doc.paragraph(QStringLiteral("Condiciones"));
    doc.endDoc();
}

} // namespace

class TestAyudaImpresion : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;
    ServicioMudo m_servicio;

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_teclas);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_PRUEBA));
        QVERIFY(m_servicio.iniciar());
    }

    void cleanup() { cerrarTodo(); }

    void cleanupTestCase()
    {
        cerrarTodo();
        QVERIFY(m_servicio.parar());
    }

    void imprimirLaAyudaYCerrarla_data()
    {
        QTest::addColumn<bool>("desdeInforme");
        QTest::addColumn<bool>("f1EnLaAyuda");
        QTest::newRow("F1 en el avance") << false << false;
        QTest::newRow("F1 en la ayuda") << false << true;
        QTest::newRow("desde un informe, F1 en el avance") << true << false;
        QTest::newRow("desde un informe, F1 en la ayuda") << true << true;
    }

    // "Imprimir" in the help while the print service says nothing; F1 brings the help up without
    // covering the print's progress window nor taking its "Detener"; the help closed, the print
    // still waits in that window, whose close box stops it. Once the print has ended the help
    // goes, and nothing of it is left on screen.
    void imprimirLaAyudaYCerrarla()
    {
        QFETCH(bool, desdeInforme);
        QFETCH(bool, f1EnLaAyuda);
        FakeUi ui;
        QWidget principal;
        setHelpContext(&principal, AyudaPrincipal);
        principal.setGeometry(20, 20, 400, 300);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        QPointer<PreviewWindow> vista;
        if (desdeInforme) {
            vista = PreviewWindow::display(informeDePrueba(AyudaPrincipal), unaPagina, &principal);
            QVERIFY(vista);
            QVERIFY(QTest::qWaitForWindowExposed(vista, kLongWaitMs));
            QTest::mouseClick(control(*vista, PreviewWindow::Controls::helpButton), Qt::LeftButton);
        } else {
            QTest::keyClick(&principal, Qt::Key_F1);
        }
        QPointer<HelpWindow> ayuda = abierta();
        QVERIFY(ayuda);
        QVERIFY(QTest::qWaitForWindowExposed(ayuda, kLongWaitMs));

        TrasF1 visto;
        bool sigueTrasCerrar = false;
        const MidJobCheck enMedio(
            [] { return avanceVisible() != nullptr; },
            [&] {
                QDialog *avance = avanceVisible();
                QWidget *donde =
                    f1EnLaAyuda ? static_cast<QWidget *>(ayuda->browser()) : avance->focusWidget();
                QTest::keyClick(donde ? donde : avance, Qt::Key_F1);
                visto = mirar(*avance);
                ayuda->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                sigueTrasCerrar = avanceVisible() == avance;
                if (sigueTrasCerrar)
                    avance->close();
            });
        QTest::mouseClick(botonImprimir(*ayuda), Qt::LeftButton);
        QVERIFY(enMedio.ran());
        QVERIFY(visto.ayudaVisible);
        QVERIFY(visto.ayudaLibre);
        QVERIFY(visto.avanceVisible);
        QVERIFY(visto.avanceEncima);
        QVERIFY(sigueTrasCerrar);
        QVERIFY2(ui.texts().contains(QStringLiteral("Impresión detenida.")),
                 qPrintable(ui.texts().join('\n')));
        QTRY_VERIFY_WITH_TIMEOUT(ayuda.isNull(), kLongWaitMs);
        QVERIFY(!JobProgress::shown());
        QVERIFY(principal.isVisible());
        QCOMPARE(vista.isNull(), !desdeInforme);
    }

    void libreTrasDetener_data()
    {
        QTest::addColumn<bool>("desdeInforme");
        QTest::newRow("la de un informe") << true;
        QTest::newRow("la de la ayuda") << false;
    }

    // F1 in a print's progress window, then "Detener": once the print has stopped, the help
    // holds nothing up, and the main window's close box closes it, the help still open.
    void libreTrasDetener()
    {
        QFETCH(bool, desdeInforme);
        FakeUi ui;
        QWidget principal;
        setHelpContext(&principal, AyudaPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        QPointer<PreviewWindow> vista;
        QPointer<HelpWindow> ayuda;
        if (desdeInforme) {
            vista = PreviewWindow::display(informeDePrueba(AyudaPrincipal), unaPagina, &principal);
            QVERIFY(vista);
            QVERIFY(QTest::qWaitForWindowExposed(vista, kLongWaitMs));
        } else {
            QTest::keyClick(&principal, Qt::Key_F1);
            ayuda = abierta();
            QVERIFY(ayuda);
            QVERIFY(QTest::qWaitForWindowExposed(ayuda, kLongWaitMs));
        }
        bool detenido = false;
        const MidJobCheck enMedio([] { return avanceVisible() != nullptr; },
                                  [&] {
                                      QDialog *avance = avanceVisible();
                                      QWidget *foco = avance->focusWidget();
                                      QTest::keyClick(foco ? foco : avance, Qt::Key_F1);
                                      detenido = clicEnDetener(*avance);
                                      if (!detenido)
                                          avance->close();
                                  });
        if (desdeInforme)
            QTest::mouseClick(control(*vista->preview(), ReportPreview::Controls::print),
                              Qt::LeftButton);
        else
            QTest::mouseClick(botonImprimir(*ayuda), Qt::LeftButton);
        QVERIFY(enMedio.ran());
        QVERIFY(detenido);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Impresión detenida.")});
        ayuda = abierta();
        QVERIFY(ayuda);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(cerrarConSuAspa(principal));
        QVERIFY(!principal.isVisible());
        QVERIFY(abierta());
    }

    // The help's close box while its own print waits on the service: the print stops, said as
    // ever, and the help goes with it.
    void cerrarLaAyudaMientrasImprime()
    {
        FakeUi ui;
        QWidget principal;
        setHelpContext(&principal, AyudaPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal, kLongWaitMs));
        QTest::keyClick(&principal, Qt::Key_F1);
        QPointer<HelpWindow> ayuda = abierta();
        QVERIFY(ayuda);
        QVERIFY(QTest::qWaitForWindowExposed(ayuda, kLongWaitMs));
        bool cerrada = false;
        const MidJobCheck enMedio([] { return avanceVisible() != nullptr; },
                                  [&] {
                                      cerrada = cerrarConSuAspa(*ayuda);
                                      if (!cerrada)
                                          avanceVisible()->close();
                                  });
        QTest::mouseClick(botonImprimir(*ayuda), Qt::LeftButton);
        QVERIFY(enMedio.ran());
        QVERIFY(cerrada);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Impresión detenida.")});
        QTRY_VERIFY_WITH_TIMEOUT(ayuda.isNull(), kLongWaitMs);
        QVERIFY(!JobProgress::shown());
    }

    // A report's print waits on the service; F1 in its progress window opens the help over it,
    // and a click on "&Detener" stops the print, said as ever, the help still open.
    void detenerConLaAyudaAbierta()
    {
        FakeUi ui;
        QWidget principal;
        principal.show();
        QPointer<PreviewWindow> vista =
            PreviewWindow::display(informeDePrueba(AyudaPrincipal), unaPagina, &principal);
        QVERIFY(vista);
        QVERIFY(QTest::qWaitForWindowExposed(vista, kLongWaitMs));
        bool ayudaAbierta = false;
        bool detenido = false;
        const MidJobCheck enMedio([] { return avanceVisible() != nullptr; },
                                  [&] {
                                      QDialog *avance = avanceVisible();
                                      QWidget *foco = avance->focusWidget();
                                      QTest::keyClick(foco ? foco : avance, Qt::Key_F1);
                                      ayudaAbierta = abierta() != nullptr;
                                      detenido = clicEnDetener(*avance);
                                      // Else the print would wait on the silent service for good.
                                      if (!detenido)
                                          avance->close();
                                  });
        QTest::mouseClick(control(*vista->preview(), ReportPreview::Controls::print),
                          Qt::LeftButton);
        QVERIFY(enMedio.ran());
        QVERIFY(ayudaAbierta);
        QVERIFY(detenido);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Impresión detenida.")});
        QVERIFY(abierta());
        QVERIFY(!JobProgress::shown());
    }
};

CORVANTA_TEST_MAIN(TestAyudaImpresion)
#include "tst_ayudaimpresion.moc"
