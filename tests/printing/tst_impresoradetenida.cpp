// "Detener" on a print through a real CUPS queue whose service is stopped, restarted or killed:
// a stopped print never prints, the next one does, and the tidying cancels only the program's
// own held jobs.

#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"
#include "printing/cupsprivado.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/impresionimportacion.h"
#include "support/serviciointermedio.h"
#include "support/sondabucle.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <csignal>

using Boletos = VentanaImprimirBoletos::Controles;
using Importacion = ImpresionImportacion::Controles;
using Impresora = DialogoImpresora::Controles;
using Punto = ServicioIntermedio::Punto;

namespace {

// For the child of detenidoNuncaImprime: where it stops its print, and the cupsd's process.
const char *const VariableMomento = "CORVANTA_DETENER_EN";
const char *const VariableCupsd = "CORVANTA_CUPSD";

// A relay that stops the cupsd `cupsd` (SIGSTOP) once a request reaches `punto`, and passes
// nothing more until it is let go: the job is stopped there whatever the speed of the machine.
// The request that creates the job is held too: the cupsd never saw it.
ServicioIntermedio::Conducta pararEn(Punto punto, pid_t cupsd, qint64 umbral = 0)
{
    ServicioIntermedio::Conducta c;
    c.punto = punto;
    c.umbral = umbral;
    c.retenerPeticion = punto == Punto::Creacion;
    c.alLlegar = [cupsd] { ::kill(cupsd, SIGSTOP); };
    return c;
}

// An import of `boletos` slips of eight columns each, as the import window holds it.
class Importada : public FuenteImportacion
{
public:
    explicit Importada(qint32 boletos) : m_columnas(boletos * 8)
    {
        QFile f(rutaArimp());
        f.open(QIODevice::WriteOnly);
        for (qint32 r = 1; r <= m_columnas; ++r)
            f.write("1X21X21X21X21X0M\x01");
    }
    qint32 numeroColumnas() const override { return m_columnas; }
    qint32 numeroBoletos() const override { return m_columnas / 8; }
    QString rutaArimp() const override { return m_dir.filePath("Arimp.tmp"); }
    QString celda(int, int) const override { return "1"; }
    QString nombreArchivo() const override { return "quinielas.txt"; }
    QString plenoMostrado() const override { return "1-M"; }
    QString numeroMostrado() const override { return "1 "; }
    BusyState &ocupado() override { return m_ocupado; }

private:
    QTemporaryDir m_dir;
    qint32 m_columnas;
    BusyState m_ocupado;
};

} // namespace

class TestImpresoraDetenida : public QObject, private CupsPrivado
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(VariableMomento)) {
            // A child of detenidoNuncaImprime: the parent's cupsd.
            heredar();
            return;
        }
        if (!posible())
            QSKIP("a private cupsd needs root with its capabilities");
        arrancar();
    }

    void detenerConElServicioCallado_data()
    {
        QTest::addColumn<bool>("enviando");
        QTest::newRow("al crear el trabajo") << false;
        QTest::newRow("enviando el documento") << true;
    }

    // "&Detener" ends the print within 2 s while the print service is stopped and stays so, as
    // the job is created or in the middle of its document: the spool file is gone at once, the
    // job is purged from the queue once the service answers again, and the next print prints.
    void detenerConElServicioCallado()
    {
        QFETCH(bool, enviando);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int trabajos = trabajosEnCola();
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        // Stops the cupsd once the job is asked for, or once its document is on its way.
        const auto intermediario = std::make_unique<ServicioIntermedio>(
            m_dir->filePath("intermediario.sock"), m_socket,
            enviando ? pararEn(Punto::Bytes, cupsd, 64 * 1024) : pararEn(Punto::Creacion, cupsd));
        QVERIFY(intermediario->escuchando());
        qputenv("CUPS_SERVER", intermediario->ruta().toLocal8Bit());
        const auto reanudar = [&] {
            ::kill(cupsd, SIGCONT);
            intermediario->soltar();
        };
        const auto alFinal = qScopeGuard([&] {
            reanudar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        // The requirement's bound: past it the service answers again, so the test ends anyway.
        bool seguiaAbierta = false;
        QTimer guardia;
        guardia.setSingleShot(true);
        guardia.setInterval(2000);
        connect(&guardia, &QTimer::timeout, this, [&] {
            seguiaAbierta = JobProgress::shown() != nullptr;
            reanudar();
        });
        const auto detener = [&] {
            pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton);
            guardia.start();
        };

        QTemporaryDir dir;
        const QString ruta = dir.filePath("boletos.cnd");
        const int boletos = enviando ? 120 : 3;
        escribirColumnas(ruta, boletos * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, boletos * 8, boletos * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck callado([&] { return intermediario->llegado(); }, detener);
        control(v, Boletos::botonImprimirTodos)->click();
        QVERIFY(callado.ran());
        QVERIFY2(!seguiaAbierta, "the print was still running 2 s after \"Detener\"");
        guardia.stop();
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QCOMPARE(spool(), QFileInfoList());

        reanudar();
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        // Only the question every print of slips asks first.
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        // Counted once the next job is in the queue: just after the service is let go, its
        // answer to the count may come before it took the stopped job at all.
        esperarTrabajos(CUPS_WHICHJOBS_ALL, trabajos + 1);
        esperarTrabajos(CUPS_WHICHJOBS_COMPLETED, completados + 1);
    }

    void conElServicioParadoAlImprimir_data()
    {
        QTest::addColumn<bool>("detener");
        QTest::newRow("esperando a que responda") << false;
        QTest::newRow("pulsando Detener") << true;
    }

    // "Imprimir Todos" with the print service stopped before it is pressed: the window keeps
    // answering while the program waits for the service and the progress window offers
    // "&Detener". While it shows, the print waits for the player: a service that answers again
    // after 6 s prints the job, a stop ends it. The next print prints.
    void conElServicioParadoAlImprimir()
    {
        QFETCH(bool, detener);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());

        SondaBucle sonda;

        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        bool botonDetener = false;
        const MidJobCheck avance([] { return JobProgress::shown() != nullptr; },
                                 [&] {
                                     QPushButton *boton = control(
                                         *JobProgress::shown(), JobProgress::Controls::stopButton);
                                     botonDetener = boton->isVisible() && boton->isEnabled();
                                     if (detener)
                                         boton->click();
                                 });
        QCOMPARE(::kill(cupsd, SIGSTOP), 0);
        // Past any bound on the whole wait the print system may have had.
        QTimer::singleShot(6000, this, [cupsd] { ::kill(cupsd, SIGCONT); });
        const auto alFinal = qScopeGuard([cupsd] { ::kill(cupsd, SIGCONT); });
        sonda.empezar();
        control(v, Boletos::botonImprimirTodos)->click();
        sonda.parar();
        QVERIFY(avance.ran());
        QVERIFY(botonDetener);
        QVERIFY2(sonda.siguioRespondiendo(), qPrintable(sonda.resumen()));
        if (detener) {
            QCOMPARE(ui.texts().size(), 2);
            QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        } else {
            QVERIFY2(ui.texts().size() == 1, qPrintable(ui.texts().join(" | ")));
            QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
        }
        QCOMPARE(spool(), QFileInfoList());

        QCOMPARE(::kill(cupsd, SIGCONT), 0);
        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + (detener ? 1 : 2),
                                  kLongWaitMs);
    }

    // "Seleccionar Impresora" with the print service stopped: the question shows "&Detener",
    // and once it is pressed the dialog opens offering the system's default, and says the
    // service does not answer.
    void elegirImpresoraConElServicioParado()
    {
        QVERIFY(m_activo);
        const auto cupsd = pid_t(m_cupsd.processId());
        QCOMPARE(::kill(cupsd, SIGSTOP), 0);
        const auto alFinal = qScopeGuard([cupsd] { ::kill(cupsd, SIGCONT); });
        FakeUi ui;
        const MidJobCheck detener(
            [] { return JobProgress::shown() != nullptr; },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        DialogoImpresora d;
        d.show();
        QVERIFY(detener.ran());
        QTRY_COMPARE_WITH_TIMEOUT(ui.texts().size(), 1, kLongWaitMs);
        QCOMPARE(ui.texts().first(), QStringLiteral("Error: No se pudo obtener la lista de "
                                                    "impresoras: el servicio de impresión no "
                                                    "responde."));
        const auto *lista = control(d, Impresora::listaImpresoras);
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->itemText(0), QStringLiteral("Predeterminada del sistema"));
        QCOMPARE(::kill(cupsd, SIGCONT), 0);
        // Once the service answers again, the list is whole.
        QTRY_VERIFY_WITH_TIMEOUT(installedPrinterNames().contains(Cola), kLongWaitMs);
    }

    void detenidoNuncaImprime_data()
    {
        QTest::addColumn<int>("momento");
        QTest::addColumn<int>("servicio");
        QTest::addColumn<bool>("salir");
        const char *const momentos[] = {"al crear el trabajo", "a mitad del documento",
                                        "con el documento entero"};
        const char *const servicios[] = {"reanuda", "reinicia", "muere y arranca"};
        for (int m = 0; m < 3; ++m) {
            for (int v = 0; v < 3; ++v) {
                for (const bool salir : {false, true}) {
                    QTest::addRow("%s, %s%s", momentos[m], servicios[v],
                                  salir ? ", tras salir" : "")
                        << m << v << salir;
                }
            }
        }
    }

    // "&Detener" while the print service does not answer, as the job is created, in the middle
    // of its document or once the whole document is in; then the service answers again, is
    // restarted or is killed and started again, with the program still running or quit first.
    // Nothing of the stopped job ever prints, and once the service is back and the program has
    // started again no job of it is left held or pending in the queue.
    void detenidoNuncaImprime()
    {
        QFETCH(int, momento);
        QFETCH(int, servicio);
        QFETCH(bool, salir);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        // The cupsd is stopped at the moment itself, however fast the job goes.
        const Punto punto = Momento(momento) == Momento::Creacion    ? Punto::Creacion
                            : Momento(momento) == Momento::Documento ? Punto::Bytes
                                                                     : Punto::FinDocumento;
        const auto intermediario = std::make_unique<ServicioIntermedio>(
            m_dir->filePath("intermediario.sock"), m_socket, pararEn(punto, cupsd, 64 * 1024));
        QVERIFY(intermediario->escuchando());
        const QString servidor = intermediario->ruta();
        const auto alFinal = qScopeGuard([&] {
            if (m_cupsd.state() == QProcess::Running)
                ::kill(pid_t(m_cupsd.processId()), SIGCONT);
            intermediario->soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });

        if (salir) {
            detenerEnOtroPrograma(Momento(momento), servidor, cupsd);
        } else {
            qputenv("CUPS_SERVER", servidor.toLocal8Bit());
            QCOMPARE(detenerImpresion(Momento(momento), cupsd),
                     QStringLiteral("Impresión detenida."));
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        }
        if (QTest::currentTestFailed())
            return;

        switch (Servicio(servicio)) {
        case Servicio::Reanuda:
            QCOMPARE(::kill(cupsd, SIGCONT), 0);
            intermediario->soltar();
            break;
        case Servicio::Reinicia:
            // Stopped as the system stops it, once it runs again.
            QCOMPARE(::kill(cupsd, SIGTERM), 0);
            QCOMPARE(::kill(cupsd, SIGCONT), 0);
            QVERIFY(m_cupsd.waitForFinished(kLongWaitMs));
            // Its connections end with it.
            intermediario->soltar();
            arrancarCupsd();
            break;
        case Servicio::Muere:
            m_cupsd.kill();
            QVERIFY(m_cupsd.waitForFinished(kLongWaitMs));
            intermediario->soltar();
            arrancarCupsd();
            break;
        }
        if (QTest::currentTestFailed())
            return;
        // The job's request that the relay held, if any, has been answered, or its connection
        // closed: the service has done all it will do with it.
        QTRY_VERIFY_WITH_TIMEOUT(!intermediario->peticionPendiente(), kLongWaitMs);
        // The program started again, once the stopped print's hand-off has let go of its job,
        // as a program that quit has.
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        tidyStoppedPrints();
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosCompletados(), completados);
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        // A request for a job that went with the stopped service is kept in the record, as the
        // program cannot tell it from one still on its way; every other entry is settled.
        const bool perdida =
            Momento(momento) == Momento::Creacion && Servicio(servicio) != Servicio::Reanuda;
        const std::vector<stoppedjobs::HeldJob> quedan = stoppedjobs::readJobs();
        QCOMPARE(int(quedan.size()), perdida ? 1 : 0);
        for (const stoppedjobs::HeldJob &job : quedan)
            QCOMPARE(job.id, 0);
        QFile::remove(registroDetenidos());
        QCOMPARE(spool(), QFileInfoList());
    }

    // A print stopped as its job is asked for, in a program that then quits: the request reaches
    // the service only after the next print's tidying looked for that job and found nothing.
    // The next start cancels it once it is there, and it never prints.
    void creadoTrasMirar()
    {
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        const auto intermediario = std::make_unique<ServicioIntermedio>(
            m_dir->filePath("intermediario.sock"), m_socket, pararEn(Punto::Creacion, cupsd));
        QVERIFY(intermediario->escuchando());
        const auto alFinal = qScopeGuard([&] {
            ::kill(cupsd, SIGCONT);
            intermediario->soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        detenerEnOtroPrograma(Momento::Creacion, intermediario->ruta(), cupsd);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(::kill(cupsd, SIGCONT), 0);

        const QStringList textos = imprimirTres();
        QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        QVERIFY(intermediario->peticionPendiente());
        intermediario->soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!intermediario->peticionPendiente(), kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        tidyStoppedPrints();
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosCompletados(), completados + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(registroDetenidos()), kLongWaitMs);
    }

    // The print of detenidoNuncaImprime, run in a program of its own that quits once the print
    // was stopped, its hand-off still waiting on the print service.
    void detenidoAlSalir()
    {
        if (!qEnvironmentVariableIsSet(VariableMomento))
            QSKIP("run by detenidoNuncaImprime in a program of its own");
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        QCOMPARE(detenerImpresion(Momento(qEnvironmentVariableIntValue(VariableMomento)),
                                  pid_t(qEnvironmentVariableIntValue(VariableCupsd))),
                 QStringLiteral("Impresión detenida."));
    }

    // "&Detener" once the job's release was asked, the service stopped as it takes it: the
    // program waits for its answer, and once the service answers the print goes on and the
    // player is told the stop came too late.
    void detenerTardeLoDice()
    {
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        ServicioIntermedio intermediario(m_dir->filePath("intermediario.sock"), m_socket,
                                         pararEn(Punto::Liberacion, cupsd));
        QVERIFY(intermediario.escuchando());
        qputenv("CUPS_SERVER", intermediario.ruta().toLocal8Bit());
        const auto alFinal = qScopeGuard([&] {
            ::kill(cupsd, SIGCONT);
            intermediario.soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        QTimer reanudar;
        reanudar.setSingleShot(true);
        reanudar.setInterval(1500);
        connect(&reanudar, &QTimer::timeout, this, [&] {
            ::kill(cupsd, SIGCONT);
            intermediario.soltar();
        });
        const MidJobCheck liberando([&] { return intermediario.llegado(); },
                                    [&] {
                                        pulsarBoton(*JobProgress::shown(),
                                                    JobProgress::Controls::stopButton);
                                        reanudar.start();
                                    });
        control(v, Boletos::botonImprimirTodos)->click();
        QVERIFY(liberando.ran());
        QCOMPARE(ui.texts().last(), QStringLiteral("No se pudo detener la impresión: el trabajo "
                                                   "ya se estaba imprimiendo."));
        ::kill(cupsd, SIGCONT);
        intermediario.soltar();
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
    }

    // "Imprimir Todos" of the import window on plain sheets, one job a sheet: "&Detener" while
    // the service, stopped as it takes the second sheet's release, is asked what became of it.
    // It had taken it: that sheet prints unless the stop finds it still waiting in the queue,
    // where it is cancelled; the player is told which, and that the others were never sent, and
    // they never reach the queue.
    void detenerEntreHojas()
    {
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int trabajos = trabajosEnCola();
        const int completados = trabajosCompletados();
        const auto cupsd = pid_t(m_cupsd.processId());
        ServicioIntermedio::Conducta segunda = pararEn(Punto::Liberacion, cupsd);
        segunda.vez = 2;
        ServicioIntermedio intermediario(m_dir->filePath("intermediario.sock"), m_socket, segunda);
        QVERIFY(intermediario.escuchando());
        qputenv("CUPS_SERVER", intermediario.ruta().toLocal8Bit());
        const auto reanudar = [&] {
            ::kill(cupsd, SIGCONT);
            intermediario.soltar();
        };
        const auto alFinal = qScopeGuard([&] {
            reanudar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        Importada importada(5);
        QWidget ventana;
        ImpresionImportacion marco(importada, &ventana);
        marco.cargar();
        ventana.show();
        control(marco, Importacion::opcionCuartillas)->click();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck liberando([&] { return intermediario.llegado(); },
                                    [&] {
                                        pulsarBoton(*JobProgress::shown(),
                                                    JobProgress::Controls::stopButton);
                                        QTimer::singleShot(1500, this, reanudar);
                                    });
        marco.imprimirTodos();
        QVERIFY(liberando.ran());
        // The second sheet prints where the service had begun to print it when the stop asked;
        // still waiting in the queue, it is cancelled.
        const QString dos = QStringLiteral("Impresión detenida. Se enviaron a la impresora 2 de "
                                           "las 5 hojas; las otras 3 no se enviaron.");
        const QString una = QStringLiteral("Impresión detenida. Se envió a la impresora 1 de las "
                                           "5 hojas; las otras 4 no se enviaron.");
        const QString dicho = ui.texts().last();
        QVERIFY2(dicho == dos || dicho == una, qPrintable(dicho));
        const int impresas = dicho == dos ? 2 : 1;
        QCOMPARE(spool(), QFileInfoList());
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosEnCola(), trabajos + impresas);
        QCOMPARE(trabajosCompletados(), completados + impresas);
    }

    void liberacionDemorada_data()
    {
        QTest::addColumn<bool>("papel");
        QTest::newRow("boletos") << false;
        QTest::newRow("importación en papel, dos hojas") << true;
    }

    // The order to print the job is delayed on its way to the service (a slow network to a
    // print server) and "&Detener" is pressed meanwhile: the job is cancelled, and the order,
    // let go once the player was told the print stopped, meets nothing to print. Not a page
    // prints.
    void liberacionDemorada()
    {
        QFETCH(bool, papel);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        ServicioIntermedio::Conducta demora;
        demora.punto = Punto::Liberacion;
        demora.accion = ServicioIntermedio::Accion::Demorar;
        ServicioIntermedio intermediario(m_dir->filePath("intermediario.sock"), m_socket, demora);
        QVERIFY(intermediario.escuchando());
        qputenv("CUPS_SERVER", intermediario.ruta().toLocal8Bit());
        const auto alFinal = qScopeGuard([&] {
            intermediario.soltar();
            qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        });
        QTemporaryDir dir;
        const QString corto = dir.filePath("corto.cnd");
        escribirColumnas(corto, 3 * 8);
        VentanaImprimirBoletos boletos({[&] {
                                            return ConjuntoJugado{corto, 3 * 8, 3 * 8};
                                        },
                                        [] { return QString("Q"); }});
        Importada importada(2);
        QWidget ventana;
        ImpresionImportacion marco(importada, &ventana);
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck liberando(
            [&] { return intermediario.llegado(); },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        if (papel) {
            marco.cargar();
            ventana.show();
            control(marco, Importacion::opcionCuartillas)->click();
            marco.imprimirTodos();
        } else {
            boletos.show();
            control(boletos, Boletos::botonImprimirTodos)->click();
        }
        QVERIFY(liberando.ran());
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        intermediario.soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!intermediario.peticionPendiente(), kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosCompletados(), completados);
        QCOMPARE(spool(), QFileInfoList());
    }

    // The tidying cancels only the program's own held jobs: one of the player's stays, and one
    // whose number never came back, known by the title unique to its print, goes.
    void soloCancelaLoSuyo()
    {
        QVERIFY(m_activo);
        const auto crear = [](const QByteArray &titulo) {
            char nombre[] = "job-hold-until";
            char valor[] = "indefinite";
            cups_option_t retener{nombre, valor};
            return cupsCreateJob(CUPS_HTTP_DEFAULT, Cola.toUtf8().constData(), titulo.constData(),
                                 1, &retener);
        };
        const QByteArray clave = "0123abcd-1111-2222-3333-444455556666";
        const QByteArray titulo = stoppedjobs::uniqueTitle("Corvanta", clave);
        const int delJugador = crear("Corvanta");
        const int detenido = crear(titulo);
        QVERIFY(delJugador > 0 && detenido > 0);
        const auto alFinal = qScopeGuard(
            [&] { cupsCancelJob2(CUPS_HTTP_DEFAULT, Cola.toUtf8().constData(), delJugador, 1); });
        const qint64 antes = QDateTime::currentMSecsSinceEpoch() - 60000;
        QCOMPARE(stoppedjobs::addJob({"anterior", Cola.toUtf8(), 0, antes, "Corvanta"}), QString());
        QCOMPARE(stoppedjobs::addJob({clave, Cola.toUtf8(), 0, antes, titulo}), QString());
        tidyStoppedPrints();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(registroDetenidos()), kLongWaitMs);
        QCOMPARE(estadoDe(delJugador), int(IPP_JSTATE_HELD));
        QCOMPARE(estadoDe(detenido), 0);
    }

private:
    enum class Momento
    {
        Creacion,
        Documento,
        DocumentoEntero
    };
    enum class Servicio
    {
        Reanuda,
        Reinicia,
        Muere
    };

    // "Imprimir Todos" stopped once the relay CUPS_SERVER names has stopped the cupsd `cupsd` at
    // `momento`: the last box shown.
    QString detenerImpresion(Momento momento, pid_t cupsd)
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("boletos.cnd");
        const int boletos = momento == Momento::Creacion ? 3 : 120;
        escribirColumnas(ruta, boletos * 8);
        VentanaImprimirBoletos v({[&] {
                                      return ConjuntoJugado{ruta, boletos * 8, boletos * 8};
                                  },
                                  [] { return QString("Q"); }});
        v.show();
        FakeUi ui;
        ui.modal(todosLosBoletos).answer(Answer::Ok);
        const MidJobCheck parada(
            [&] { return parado(cupsd); },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        control(v, Boletos::botonImprimirTodos)->click();
        if (!parada.ran() || ui.texts().isEmpty())
            return {};
        return ui.texts().last();
    }

    // detenerImpresion in a program of its own, which then quits.
    void detenerEnOtroPrograma(Momento momento, const QString &servidor, pid_t cupsd)
    {
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(VariableMomento, QString::number(int(momento)));
        entorno.insert(VariableCupsd, QString::number(cupsd));
        entorno.insert("CUPS_SERVER", servidor);
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(),
                   testregistry::selfArguments() + QStringList{"detenidoAlSalir"});
        QVERIFY(hijo.waitForFinished(kLongWaitMs));
        const QByteArray salida = hijo.readAll();
        QVERIFY2(hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0,
                 salida.constData());
        QVERIFY2(salida.contains("PASS   : TestImpresoraDetenida::detenidoAlSalir()"),
                 salida.constData());
    }

    // Where the program keeps the stopped jobs it has still to cancel.
    static QString registroDetenidos() { return stoppedjobs::recordPath(); }
};

CORVANTA_TEST_MAIN(TestImpresoraDetenida)
#include "tst_impresoradetenida.moc"
