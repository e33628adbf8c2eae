// The help beside the window that asked for it, as a window manager stacks and frames them (the
// xvfb entries: openbox on 1024 x 600, 1024 x 768 and 1280 x 1024): from the main window, a
// dialog, a report's print, the prints of slips and of an import and the help's own print, the help
// covers none of the asking window's buttons, no progress window is under it, a click on the asking
// window brings that window above it, and Escape closes it. Opened from a modal window (the start's
// splash), it is not modal itself.
//
// The clicks are the player's, through the X test extension, so the window manager sees them.
// With CORVANTA_CAPTURAS_VENTANAS naming a folder, it leaves there a picture of each screen.

#include "app/ui/botonespaso.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanapresentacion.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/ventanaimportar.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/printer.h"
#include "platform/ui/reportpreview.h"
#include "platform/ui/uiservices.h"
#include "platform/ui/windowkeys.h"
#include "printing/ui/dialogorangoimpresion.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/pilaventanas.h"
#include "support/recordingsurface.h"
#include "support/serviciomudo.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/vigilantecajas.h"
#include "support/waits.h"
#include "update/ui/contextoactualizacion.h"
#include "update/ui/ventanadatosinternet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <dlfcn.h>

namespace {

// Long enough for the window manager to have answered a click or a raise: it tells no one.
constexpr int Asentar = 600;

// A press and release of the left button at a point of the screen, through the X test
// extension, as a player's click: the window manager sees it. Its libraries are opened by name
// (the test links no X library of its own); false where they can't be.
bool clicDelJugador(QPoint punto)
{
    using Abrir = void *(*)(const char *);
    using Mover = int (*)(void *, int, int, int, unsigned long);
    using Boton = int (*)(void *, unsigned, int, unsigned long);
    using Vaciar = int (*)(void *);
    using Cerrar = int (*)(void *);
    static void *x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    static void *xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst)
        return false;
    const auto abrir = reinterpret_cast<Abrir>(dlsym(x11, "XOpenDisplay"));
    const auto vaciar = reinterpret_cast<Vaciar>(dlsym(x11, "XSync"));
    const auto cerrar = reinterpret_cast<Cerrar>(dlsym(x11, "XCloseDisplay"));
    const auto mover = reinterpret_cast<Mover>(dlsym(xtst, "XTestFakeMotionEvent"));
    const auto boton = reinterpret_cast<Boton>(dlsym(xtst, "XTestFakeButtonEvent"));
    if (!abrir || !vaciar || !cerrar || !mover || !boton)
        return false;
    void *pantalla = abrir(nullptr);
    if (!pantalla)
        return false;
    mover(pantalla, -1, punto.x(), punto.y(), 0);
    boton(pantalla, 1, 1, 0);
    boton(pantalla, 1, 0, 0);
    reinterpret_cast<int (*)(void *, int)>(vaciar)(pantalla, 0);
    cerrar(pantalla);
    return true;
}

QString nombres(const QList<QWidget *> &orden)
{
    QStringList n;
    for (const QWidget *v : orden)
        n << nombre(v);
    return n.join(QLatin1Char(' '));
}

void captura(const QString &que)
{
    const QString carpeta = qEnvironmentVariable("CORVANTA_CAPTURAS_VENTANAS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    QScreen *pantalla = QGuiApplication::primaryScreen();
    pantalla->grabWindow(0).save(carpeta +
                                 QStringLiteral("/ayuda-al-lado-%1-%2-%3x%4.png")
                                     .arg(QString::fromLatin1(QTest::currentDataTag()), que)
                                     .arg(pantalla->geometry().width())
                                     .arg(pantalla->geometry().height()));
}

// A point of the window's caption the help leaves uncovered, where a click raises it.
std::optional<QPoint> enSuTitulo(const QWidget *ventana, const QRect &ayuda)
{
    const QRect marco = ventana->frameGeometry();
    const int y = marco.top() + (ventana->geometry().top() - marco.top()) / 2;
    for (int x = marco.left() + 40; x < marco.right() - 80; x += 20)
        if (!ayuda.contains(QPoint(x, y)))
            return QPoint(x, y);
    return std::nullopt;
}

// A point of the window's caption that no window stacked above it covers.
std::optional<QPoint> aLaVista(QWidget *ventana)
{
    const QList<QWidget *> orden = apiladas();
    const QRect marco = ventana->frameGeometry();
    const int y = marco.top() + (ventana->geometry().top() - marco.top()) / 2;
    for (int x = marco.right() - 100; x > marco.left() + 40; x -= 20) {
        const QPoint punto(x, y);
        if (std::none_of(orden.begin() + orden.indexOf(ventana) + 1, orden.end(),
                         [&](const QWidget *encima) {
                             return encima->frameGeometry().adjusted(-2, -2, 2, 2).contains(punto);
                         }))
            return punto;
    }
    return std::nullopt;
}

enum class Origen
{
    Principal,
    Condiciones,
    Opciones,
    OpcionesConAyudaAbierta,
    AvanceInforme,
    AvanceBoletos,
    AvanceImportacion,
    DatosInternet,
    ImpresionAyuda,
};

} // namespace

class TestAyudaAlLado : public QObject
{
    Q_OBJECT

    WindowKeys m_teclas;
    ServicioMudo m_servicio;

    // The help opened from `origen` (with `avance` the job's window, if one shows): inside the
    // screen, readable, over none of the asker's buttons, under the job's window.
    void comprobarAlLado(QWidget *origen, QDialog *avance)
    {
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        QVERIFY(QTest::qWaitForWindowExposed(h, kLongWaitMs));
        QGuiApplication::sync();
        QTest::qWait(Asentar);
        const QRect pantalla = origen->screen()->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(pantalla.contains(h->frameGeometry()),
                                  qPrintable(rectangulo(h->frameGeometry())), kLongWaitMs);
        captura(QStringLiteral("f1"));
        const QRect ayuda = h->frameGeometry();
        const QString donde = QStringLiteral("la ayuda en %1").arg(rectangulo(ayuda));
        QVERIFY2(h->width() >= 400 && h->height() >= 300, qPrintable(donde));
        QCOMPARE(h->windowModality(), Qt::NonModal);
        for (const QAbstractButton *boton : origen->findChildren<QAbstractButton *>()) {
            if (!boton->isVisible() || boton->window() != origen ||
                !(qobject_cast<const QPushButton *>(boton) ||
                  qobject_cast<const QToolButton *>(boton)))
                continue;
            const QRect sitio(boton->mapToGlobal(QPoint(0, 0)), boton->size());
            QVERIFY2(!ayuda.intersects(sitio),
                     qPrintable(QStringLiteral("«%1» en %2, %3")
                                    .arg(boton->text().isEmpty() ? nombre(boton) : boton->text(),
                                         rectangulo(sitio), donde)));
        }
        const QList<QWidget *> orden = apiladas();
        QVERIFY2(orden.contains(h), qPrintable(nombres(orden)));
        if (avance) {
            QVERIFY2(orden.indexOf(avance) > orden.indexOf(h), qPrintable(nombres(orden)));
            QPushButton *detener = control(*avance, JobProgress::Controls::stopButton);
            QCOMPARE(QApplication::topLevelAt(detener->mapToGlobal(detener->rect().center())),
                     avance);
        }
    }

    // The player clicks the asking window's caption: it comes above the help, and a job's
    // window stays above both.
    void clicEncima(QWidget *origen, QDialog *avance)
    {
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        const std::optional<QPoint> punto = enSuTitulo(origen, h->frameGeometry());
        QVERIFY2(punto, qPrintable(rectangulo(origen->frameGeometry())));
        QVERIFY(clicDelJugador(*punto));
        QTest::qWait(Asentar);
        QGuiApplication::sync();
        captura(QStringLiteral("clic"));
        const QList<QWidget *> orden = apiladas();
        QVERIFY2(orden.indexOf(origen) > orden.indexOf(h), qPrintable(nombres(orden)));
        if (avance)
            QVERIFY2(orden.indexOf(avance) > orden.indexOf(origen), qPrintable(nombres(orden)));
    }

    // F1 in the progress window of a print on slips, from its window, modal as the menu opens it.
    // The slips go to a recording surface: no print service is asked, and the print waits in
    // its window only while the check runs.
    void boletos(QWidget &principal, FakeUi &ui)
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("q.cnd"));
        constexpr int Columnas = 40 * 8;
        escribirColumnas(ruta, Columnas);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, Columnas, Columnas};
                                  },
                                  [] { return QStringLiteral("Q"); }},
                                 &principal);
        v.setWindowModality(Qt::ApplicationModal);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v, kLongWaitMs));
        detenidaConLaAyuda(v, control(v, MarcoImpresion::Controles::botonImprimirTodos), ui);
    }

    // F1 in the progress window of "Imprimir &Todos" on slips' faces, in the import window
    // (modeless, as the menu opens it) holding an imported text file.
    void importacion(VentanaPrincipal &principal, FakeUi &ui)
    {
        using Importar = VentanaImportar::Controles;
        QTemporaryDir carpeta;
        const QString fuente = carpeta.filePath(QStringLiteral("columnas.txt"));
        QFile archivo(fuente);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        for (int i = 0; i < 20 * 8; ++i)
            archivo.write("1X21X21X21X21X01\r\n");
        archivo.close();
        control(principal, MenuPrincipal::Controles::accionImportarArchivo)->trigger();
        auto *v = principal.findChild<VentanaImportar *>();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v, kLongWaitMs));
        ui.openFile(fuente);
        QTest::mouseClick(control(*v, Importar::botonImportarTexto), Qt::LeftButton);
        QPushButton *todos = control(*v, Importar::botonImprimirTodos);
        QTRY_VERIFY_WITH_TIMEOUT(todos->isEnabled(), kLongWaitMs);
        QTest::mouseClick(control(*v, Importar::opcionCaraBoletos), Qt::LeftButton);
        detenidaConLaAyuda(*v, todos, ui);
    }

    // `imprimir` in `v` starts a print whose range is accepted as offered and whose
    // paper question is answered: in its progress window the player presses F1, clicks the
    // asking window, then the help, and stops. The help stands beside, under the job's window,
    // and the box that ends the print is the program's own, as the window manager stacks it.
    void detenidaConLaAyuda(QWidget &v, QAbstractButton *imprimir, FakeUi &ui)
    {
        FakePrinters impresoras({QStringLiteral("Casa")}, QStringLiteral("Casa"));
        RecordingSurface superficie;
        ui.modal([](QDialog &rango) {
              control(rango, DialogoRangoImpresion::Controles::botonAceptar)->click();
              return rango.result();
          }).answer(Answer::Ok);
        bool visto = false;
        bool cajaReal = false;
        const MidJobCheck enMedio([] { return avanceVisible() != nullptr; },
                                  [&] {
                                      QDialog *avance = avanceVisible();
                                      const auto fin = qScopeGuard([avance] { avance->close(); });
                                      QVERIFY(QTest::qWaitForWindowExposed(avance, kLongWaitMs));
                                      QWidget *foco = avance->focusWidget();
                                      QTest::keyClick(foco ? foco : avance, Qt::Key_F1);
                                      comprobarAlLado(&v, avance);
                                      clicEncima(&v, avance);
                                      visto = true;
                                      HelpWindow *h = ayudaAbierta();
                                      QVERIFY(h);
                                      const std::optional<QPoint> enAyuda = aLaVista(h);
                                      QVERIFY(enAyuda);
                                      QVERIFY(clicDelJugador(*enAyuda));
                                      QTest::qWait(Asentar);
                                      QGuiApplication::sync();
                                      captura(QStringLiteral("clic-ayuda"));
                                      const QList<QWidget *> orden = apiladas();
                                      QVERIFY2(orden.indexOf(h) > orden.indexOf(&v),
                                               qPrintable(nombres(orden)));
                                      installUiServices(nullptr);
                                      cajaReal = true;
                                  });
        QTimer vigia;
        vigia.setInterval(50);
        QString cajaVista;
        bool cajaEncima = false;
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible() || !caja->defaultButton())
                return;
            vigia.stop();
            (void)QTest::qWaitForWindowExposed(caja, kLongWaitMs);
            QGuiApplication::sync();
            QTest::qWait(Asentar);
            captura(QStringLiteral("fin"));
            const QList<QWidget *> orden = apiladas();
            cajaVista = caja->text() + QLatin1String(": ") + nombres(orden);
            cajaEncima =
                orden.contains(caja) && orden.indexOf(caja) > orden.indexOf(ayudaAbierta());
            caja->defaultButton()->click();
        });
        vigia.start();
        const VigilanteCajas esperada([&] { return cajaReal; });
        QTest::mouseClick(imprimir, Qt::LeftButton);
        QVERIFY(enMedio.ran());
        QVERIFY(visto);
        QTRY_VERIFY_WITH_TIMEOUT(!avanceVisible(), kLongWaitMs);
        QVERIFY2(cajaVista.startsWith(QStringLiteral("Impresión detenida.:")),
                 qPrintable(cajaVista));
        QVERIFY2(cajaEncima, qPrintable(cajaVista));
        QVERIFY(superficie.sent.isEmpty());
        QVERIFY(ayudaAbierta());
        ayudaAbierta()->raise();
        ayudaAbierta()->activateWindow();
        QTest::qWait(Asentar);
        clicEncima(&v, nullptr);
        escapeLaCierra();
    }

    // Escape in the help closes it.
    static void escapeLaCierra()
    {
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        h->activateWindow();
        QWidget *foco = h->browser();
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(!HelpWindow::current() || !HelpWindow::current()->isVisible());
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

    void init()
    {
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Ventanas"),
                         QStringLiteral("Ayuda"));
    }

    void cleanup() { cerrarTodo(); }

    void cleanupTestCase()
    {
        cerrarTodo();
        QVERIFY(m_servicio.parar());
    }

    void alLado_data()
    {
        QTest::addColumn<Origen>("origen");
        QTest::newRow("principal") << Origen::Principal;
        QTest::newRow("principal en Condiciones") << Origen::Condiciones;
        QTest::newRow("Opciones") << Origen::Opciones;
        QTest::newRow("Opciones, la ayuda ya abierta") << Origen::OpcionesConAyudaAbierta;
        // Before the rows that ask the silent print service: a question of theirs left
        // waiting holds the printer list until the service's time runs out.
        QTest::newRow("avance de los boletos") << Origen::AvanceBoletos;
        QTest::newRow("avance de la importación") << Origen::AvanceImportacion;
        QTest::newRow("avance de un informe") << Origen::AvanceInforme;
        QTest::newRow("datos de internet") << Origen::DatosInternet;
        QTest::newRow("la ayuda imprime") << Origen::ImpresionAyuda;
    }

    void alLado()
    {
        QFETCH(Origen, origen);
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        w.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kLongWaitMs);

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
                [] { return avanceVisible() != nullptr; },
                [&] {
                    QDialog *avance = avanceVisible();
                    const auto fin = qScopeGuard([avance] { avance->close(); });
                    QVERIFY(QTest::qWaitForWindowExposed(avance, kLongWaitMs));
                    QWidget *foco = avance->focusWidget();
                    QTest::keyClick(foco ? foco : avance, Qt::Key_F1);
                    comprobarAlLado(vista, avance);
                    clicEncima(vista, avance);
                    visto = true;
                });
            QTest::mouseClick(control(*vista->preview(), ReportPreview::Controls::print),
                              Qt::LeftButton);
            QVERIFY(enMedio.ran());
            QVERIFY(visto);
            // Stopped, the print leaves the help where it was: the report is still the
            // player's, above it once clicked.
            QTRY_VERIFY_WITH_TIMEOUT(!avanceVisible(), kLongWaitMs);
            QVERIFY(ayudaAbierta());
            ayudaAbierta()->raise();
            ayudaAbierta()->activateWindow();
            QTest::qWait(Asentar);
            clicEncima(vista, nullptr);
            escapeLaCierra();
            return;
        }

        if (origen == Origen::AvanceBoletos) {
            boletos(w, ui);
            return;
        }

        if (origen == Origen::AvanceImportacion) {
            importacion(w, ui);
            return;
        }

        if (origen == Origen::ImpresionAyuda) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                            Qt::Key_F1);
            QPointer<HelpWindow> h = ayudaAbierta();
            QVERIFY(h);
            comprobarAlLado(&w, nullptr);
            bool visto = false;
            const MidJobCheck enMedio(
                [] { return avanceVisible() != nullptr; },
                [&] {
                    // Whatever fails, the help closed stops its print.
                    const auto fin = qScopeGuard([&] {
                        if (h)
                            h->close();
                    });
                    QDialog *avance = avanceVisible();
                    QVERIFY(QTest::qWaitForWindowExposed(avance, kLongWaitMs));
                    // The player clicks the help's caption: its print's window stays above it.
                    const std::optional<QPoint> punto =
                        enSuTitulo(h, avance->frameGeometry().adjusted(-2, -2, 2, 2));
                    QVERIFY(punto);
                    QVERIFY(clicDelJugador(*punto));
                    QTest::qWait(Asentar);
                    QGuiApplication::sync();
                    captura(QStringLiteral("clic"));
                    const QList<QWidget *> orden = apiladas();
                    QVERIFY2(orden.indexOf(avance) > orden.indexOf(h), qPrintable(nombres(orden)));
                    QPushButton *detener = control(*avance, JobProgress::Controls::stopButton);
                    QCOMPARE(
                        QApplication::topLevelAt(detener->mapToGlobal(detener->rect().center())),
                        avance);
                    visto = true;
                    escapeLaCierra();
                });
            QToolBar *barra = h->findChild<QToolBar *>(QStringLiteral("barraAyuda"));
            QTest::mouseClick(barra->widgetForAction(h->printAction()), Qt::LeftButton);
            QVERIFY(enMedio.ran());
            QVERIFY(visto);
            QTRY_VERIFY_WITH_TIMEOUT(h.isNull(), kLongWaitMs);
            QVERIFY(ui.texts().contains(QStringLiteral("Impresión detenida.")));
            return;
        }

        QWidget *ventana = &w;
        ContextoActualizacion contexto;
        contexto.rutaTrabajo = RutaTrabajo();
        contexto.carpetaPrograma = QCoreApplication::applicationDirPath();
        contexto.carpetaTemporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        std::optional<VentanaDatosInternet> datos;
        if (origen == Origen::DatosInternet) {
            datos.emplace(contexto, &w);
            datos->show();
            QVERIFY(QTest::qWaitForWindowExposed(&*datos, kLongWaitMs));
            datos->activateWindow();
            ventana = &*datos;
        } else if (origen == Origen::Condiciones) {
            w.estado().setPasoHabilitado(1, true);
            QTest::mouseClick(control(w, BotonesPaso::Controles::botones, 1), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(w.pestanasCondiciones->isVisible(), kLongWaitMs);
        } else if (origen == Origen::Opciones || origen == Origen::OpcionesConAyudaAbierta) {
            if (origen == Origen::OpcionesConAyudaAbierta) {
                // Left by the player over the middle of the screen, where the dialog opens.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                                Qt::Key_F1);
                HelpWindow *h = ayudaAbierta();
                QVERIFY(h);
                QVERIFY(QTest::qWaitForWindowExposed(h, kLongWaitMs));
                QRect centro(QPoint(), QSize(560, 400));
                centro.moveCenter(w.screen()->availableGeometry().center());
                h->setGeometry(centro);
                QTest::qWait(Asentar);
                w.activateWindow();
                QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kLongWaitMs);
            }
            control(w, MenuPrincipal::Controles::accionOpciones)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT((ventana = QApplication::activeWindow()) && ventana != &w,
                                     kLongWaitMs);
            QVERIFY(QTest::qWaitForWindowExposed(ventana, kLongWaitMs));
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana,
                        Qt::Key_F1);
        comprobarAlLado(ventana, nullptr);
        clicEncima(ventana, nullptr);
        escapeLaCierra();
        QVERIFY(ui.boxes.isEmpty());
    }

    // F1 late in the start's splash, which runs modal: once it has gone, the help holds nothing
    // up, and the main window's close box closes it.
    void desdeLaPresentacion()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        auto *presentacion = new VentanaPresentacion(&w);
        presentacion->setWindowModality(Qt::ApplicationModal);
        presentacion->show();
        QVERIFY(QTest::qWaitForWindowExposed(presentacion, kLongWaitMs));
        QTest::keyClick(presentacion, Qt::Key_F1);
        HelpWindow *h = ayudaAbierta();
        QVERIFY(h);
        QCOMPARE(h->windowModality(), Qt::NonModal);
        presentacion->accept();
        delete presentacion;
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w.windowHandle()->close());
        QVERIFY(!w.isVisible());
    }
};

CORVANTA_TEST_MAIN(TestAyudaAlLado)
#include "tst_ayudaalado.moc"
