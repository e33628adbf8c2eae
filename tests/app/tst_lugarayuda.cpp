// Where the help first opens beside the main window: every green step button the guide has the
// player press stays in sight, on the screen the test runs on (the xvfb entries: 1024 x 600,
// 1024 x 768 and 1280 x 1024, framed by openbox), and the help opens again where the player left
// it. F1 from the main window, a dialog or a print's progress window shows the help above every
// window of the program but the print's own, as the window manager stacks them, inside the
// screen, leaving in sight the step buttons, the controls the guide's step names, the dialog's
// buttons and "Detener".
//
// With CORVANTA_CAPTURAS_VENTANAS naming a folder, it leaves there a picture of the screen with
// the help at its first place.

#include "app/ui/botonespaso.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "generation/ui/panelboletos.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/printer.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/windowkeys.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/pilaventanas.h"
#include "support/serviciomudo.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// Long enough for the window manager to have stacked and framed the windows: it tells no one
// when it has.
constexpr int Asentar = 500;
// A bound for a hang only: a help left outside the screen fails here within seconds.
constexpr int kEsperaMarco = 15000;

QRect enPantalla(const QWidget *w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// A saved combination whose conditioned and reduced sets have columns, so the step "Boletos"
// opens with its controls the guide names.
void combinacionConBoletos(VentanaPrincipal &w)
{
    const QString documento = joinPath(RutaTrabajo(), QStringLiteral("q.tqr"));
    writeRecord(documento, 1, RegCombinacion{});
    EstadoCombinacion &e = w.estado();
    e.ArchivoCombinacion = documento;
    e.setNombre(QStringLiteral("q"));
    w.base().setJornada(QStringLiteral("1"));
    for (const char *archivo : {"q.cnd", "Cmb.tmp", "q.red", "Red.tmp"})
        escribirColumnas(joinPath(RutaTrabajo(), QString::fromLatin1(archivo)), 16);
    e.NumRegCnd = e.NumColCnd = 16;
    e.setCondicionadas(16);
    e.NumRegRed = e.NumColRed = 16;
    e.setReducidas(0, 16);
    e.setPasoHabilitado(4, true);
}

// The printers "Seleccionar Impresora" lists, without asking the print service, which the tests
// keep silent.
class UnaImpresora : public PrinterList
{
public:
    QStringList names() const override { return {QStringLiteral("Oficina")}; }
    QString defaultName() const override { return QStringLiteral("Oficina"); }
};

enum class Origen
{
    Principal,
    Opciones,
    Impresora,
    AvanceInforme,
};

} // namespace

class TestLugarAyuda : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;
    ServicioMudo m_servicio;

    // What shows once the help opened from `origen` stands still: where it is, and what of the
    // program it leaves in sight.
    void comprobarAyuda(VentanaPrincipal &w, QWidget *origen, QDialog *avance)
    {
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        QVERIFY(QTest::qWaitForWindowExposed(h, kLongWaitMs));
        QGuiApplication::sync();
        QTest::qWait(Asentar);
        const QRect pantalla = w.screen()->availableGeometry();
        // A frame the window manager draws taller than the help guessed is pulled back inside
        // the screen once it is known; on a loaded machine that comes after any fixed pause.
        QTRY_VERIFY2_WITH_TIMEOUT(pantalla.contains(h->frameGeometry()),
                                  qPrintable(rectangulo(h->frameGeometry())), kEsperaMarco);
        const QRect ayuda = h->frameGeometry();
        const QString donde = QStringLiteral("la ayuda en %1").arg(rectangulo(ayuda));
        const QString capturas = qEnvironmentVariable("CORVANTA_CAPTURAS_VENTANAS");
        if (!capturas.isEmpty()) {
            QDir().mkpath(capturas);
            QVERIFY(w.screen()->grabWindow(0).save(
                capturas + QStringLiteral("/ayuda-%1-%2x%3.png")
                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                               .arg(w.screen()->geometry().width())
                               .arg(w.screen()->geometry().height())));
        }
        QVERIFY2(pantalla.contains(ayuda), qPrintable(donde));
        QVERIFY2(h->width() >= 400 && h->height() >= 300, qPrintable(donde));

        // Above every window of the program but the print's own, which is above it.
        const QList<QWidget *> orden = apiladas();
        QStringList nombres;
        for (const QWidget *v : orden)
            nombres << nombre(v);
        const qsizetype nivel = orden.indexOf(h);
        QVERIFY2(nivel >= 0, qPrintable(nombres.join(' ')));
        for (qsizetype i = nivel + 1; i < orden.size(); ++i)
            QVERIFY2(orden[i] == avance, qPrintable(nombres.join(' ')));
        if (avance) {
            QVERIFY2(orden.indexOf(avance) > nivel, qPrintable(nombres.join(' ')));
            QPushButton *detener = control(*avance, JobProgress::Controls::stopButton);
            QCOMPARE(QApplication::topLevelAt(detener->mapToGlobal(detener->rect().center())),
                     avance);
        }
        // The page itself shows where the help stands.
        QCOMPARE(QApplication::topLevelAt(h->browser()->mapToGlobal(QPoint(20, 20))), h);

        QList<QWidget *> aLaVista;
        for (int i = 0; i < 5; ++i)
            aLaVista << control(w, BotonesPaso::Controles::botones, i);
        for (QWidget *guia : std::initializer_list<QWidget *>{
                 control(w.panelBoletos, PanelBoletos::Controles::opcionReducida),
                 control(w.panelBoletos, PanelBoletos::Controles::textoAjuste),
                 control(w.panelBoletos, PanelBoletos::Controles::botonAjustar)})
            aLaVista << guia;
        for (QLabel *etiqueta : w.panelBoletos->findChildren<QLabel *>())
            if (etiqueta->text() == QStringLiteral("Ajustar nº de apuestas a:"))
                aLaVista << etiqueta;
        QCOMPARE(aLaVista.size(), 9);
        if (origen && origen != &w)
            for (QPushButton *boton : origen->findChildren<QPushButton *>())
                if (boton->isVisible())
                    aLaVista << boton;
        for (const QWidget *c : std::as_const(aLaVista)) {
            QVERIFY2(c->isVisible(), qPrintable(nombre(c)));
            // Under a window of the program the help is not (a report shown over the whole
            // screen), the player doesn't see it anyway.
            const QRect sitio = enPantalla(c);
            const auto tapa = [&](const QWidget *v) {
                return v != h && v->frameGeometry().contains(sitio);
            };
            if (std::any_of(orden.begin() + orden.indexOf(c->window()) + 1, orden.end(), tapa))
                continue;
            const QString texto = c->property("text").toString();
            QVERIFY2(!ayuda.intersects(enPantalla(c)),
                     qPrintable(QStringLiteral("«%1» en %2, %3")
                                    .arg(texto.isEmpty() ? nombre(c) : texto,
                                         rectangulo(enPantalla(c)), donde)));
        }
    }

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_teclas);
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
        QVERIFY(m_servicio.iniciar());
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), QStringLiteral("Temporada1516")));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void cleanup() { cerrarTodo(); }

    void cleanupTestCase()
    {
        cerrarTodo();
        QVERIFY(m_servicio.parar());
    }

    void ayudaALaVista_data()
    {
        QTest::addColumn<Origen>("origen");
        QTest::newRow("principal") << Origen::Principal;
        QTest::newRow("Opciones") << Origen::Opciones;
        QTest::newRow("Seleccionar Impresora") << Origen::Impresora;
        QTest::newRow("avance de un informe") << Origen::AvanceInforme;
    }

    // The player is at the step "Boletos" the guide's fourth step walks through, and presses F1
    // in the window before him.
    void ayudaALaVista()
    {
        QFETCH(Origen, origen);
        FakeUi ui;
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
        VentanaPrincipal w;
        combinacionConBoletos(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        w.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kLongWaitMs);
        QTest::mouseClick(control(w, BotonesPaso::Controles::botones, 4), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.panelBoletos->isVisible(), kLongWaitMs);
        QVERIFY(control(w.panelBoletos, PanelBoletos::Controles::opcionReducida)->isEnabled());

        if (origen == Origen::AvanceInforme) {
            QPointer<PreviewWindow> vista = PreviewWindow::display(
                informeDePrueba(kHelpGettingStarted),
                [](ReportDocument &doc) {
                    doc.startDoc();
                    doc.endDoc();
                },
                &w);
            QVERIFY(vista);
            QVERIFY(QTest::qWaitForWindowExposed(vista, kLongWaitMs));
            bool visto = false;
            const MidJobCheck enMedio(
                [] { return JobProgress::shown() && JobProgress::shown()->isVisible(); },
                [&] {
                    QDialog *avance = JobProgress::shown();
                    QVERIFY(QTest::qWaitForWindowExposed(avance, kLongWaitMs));
                    QWidget *foco = avance->focusWidget();
                    QTest::keyClick(foco ? foco : avance, Qt::Key_F1);
                    comprobarAyuda(w, nullptr, avance);
                    visto = true;
                    avance->close();
                });
            QTest::mouseClick(control(*vista->preview(), ReportPreview::Controls::print),
                              Qt::LeftButton);
            QVERIFY(enMedio.ran());
            QVERIFY(visto);
            return;
        }

        UnaImpresora impresoras;
        installPrinterList(&impresoras);
        const auto restaurar = qScopeGuard([] { installPrinterList(nullptr); });
        QWidget *ventana = &w;
        if (origen == Origen::Opciones)
            control(w, MenuPrincipal::Controles::accionOpciones)->trigger();
        else if (origen == Origen::Impresora)
            control(w, MenuPrincipal::Controles::accionSeleccionarImpresora)->trigger();
        if (origen != Origen::Principal) {
            QTRY_VERIFY_WITH_TIMEOUT((ventana = QApplication::activeWindow()) && ventana != &w,
                                     kLongWaitMs);
            QVERIFY(QTest::qWaitForWindowExposed(ventana, kLongWaitMs));
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana,
                        Qt::Key_F1);
        comprobarAyuda(w, ventana, nullptr);
        QVERIFY(ui.boxes.isEmpty());
    }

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
        QVERIFY(h->width() >= 400 && h->height() >= 300);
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

        // Where the player puts it, clear of the main window's buttons, the next help opens.
        const QRect dejada(h->geometry().topLeft() + QPoint(6, 4), h->size() - QSize(12, 8));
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
