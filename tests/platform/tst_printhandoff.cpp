// The hand-off of a finished job to a print service of the test's own, which any user can run:
// "Detener" while the job's state is asked after a lost answer, and what the window shows while
// it waits; what the player is told of a job whose order never reached the service, that the
// service forgot, lost, cancelled, gave up or refused; "Detener" while the service holds its
// answers; and a print of one job a sheet stopped at each sheet.

#include "platform/error.h"
#include "platform/ui/haltedprinters.h"
#include "platform/ui/jobends.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/guardwaits.h"
#include "support/midjobcheck.h"
#include "support/serviciofalso.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cups/cups.h>
#include <memory>

using AlLiberar = ServicioFalso::AlLiberar;
using Punto = ServicioIntermedio::Punto;
using Accion = ServicioIntermedio::Accion;

Q_DECLARE_METATYPE(ServicioFalso::AlLiberar)
Q_DECLARE_METATYPE(ServicioIntermedio::Punto)
Q_DECLARE_METATYPE(ServicioIntermedio::Accion)

namespace {

struct Entrega
{
    bool seguida = false;
    QStringList textos;
    QString error;
    QString impresora;
};

// Two pieces of a job as the print engine spools it, handed to the service CUPS_SERVER names
// by a print of `ventana`; with `hojas`, one such job a sheet, as a print on plain sheets sends
// them.
Entrega entregar(QWidget *ventana, int hojas = 0)
{
    FakeUi ui;
    Entrega e;
    try {
        e.seguida = printWithProgress(ventana, std::max(hojas, 1), [&](PrintStop &detener) {
            if (hojas > 0)
                detener.setSheets(hojas);
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            e.impresora = impresora.printerName();
            for (int hoja = 0; hoja < std::max(hojas, 1); ++hoja) {
                auto spool = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                              "/corvanta-impresion-XXXXXX");
                QVERIFY(spool->open());
                spool->write("%PDF-1.4\n" + QByteArray(300 * 1024, ' ') + "\n%%EOF\n");
                spool->close();
                handOffSpool(impresora, spool, detener);
            }
        });
    } catch (const Error &error) {
        e.error = error.description();
    }
    e.textos = ui.texts();
    return e;
}

// The caption of the progress window, "" when none shows.
QString rotulo()
{
    return JobProgress::shown()
               ? control(*JobProgress::shown(), JobProgress::Controls::label)->text()
               : QString();
}

QFileInfoList spool()
{
    return QDir(QDir::tempPath()).entryInfoList({"corvanta-impresion-*"}, QDir::Files);
}

bool entregando()
{
    return JobProgress::shown() && JobProgress::shown()->isVisible() &&
           control(*JobProgress::shown(), JobProgress::Controls::label)->text() ==
               QStringLiteral("Enviando el trabajo a la impresora...");
}

const QString Detenida = QStringLiteral("Impresión detenida.");
// How long a job whose fate the window did not learn is followed here: a service out of reach
// never answers it.
constexpr qint64 SeguirMs = 3000;
const QString YaImprimia =
    QStringLiteral("No se pudo detener la impresión: el trabajo ya se estaba imprimiendo.");

} // namespace

class TestPrintHandOff : public QObject
{
    Q_OBJECT
    // When, in liberacionTardia, the delayed order to print reaches the service.
    enum Llega
    {
        TrasAviso,
        TrasAcabar,
        TrasReiniciar
    };

private slots:
    void initTestCase() { setFollowMs(SeguirMs); }
    void cleanup() { qunsetenv("CUPS_SERVER"); }

    void detenerMientrasSePreguntaElEstado_data()
    {
        QTest::addColumn<AlLiberar>("alLiberar");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("cancelaciones");
        QTest::addColumn<int>("estadoFinal");
        // The first release never reached the job; asking again would print it.
        QTest::newRow("aún retenido") << AlLiberar::Retiene << Detenida << QString() << 1 << 0;
        QTest::newRow("ya imprimiéndose")
            << AlLiberar::Imprime << YaImprimia << QString() << 0 << int(IPP_JSTATE_COMPLETED);
        QTest::newRow("cancelado por el servicio")
            << AlLiberar::Cancela << QString()
            << QStringLiteral("el servicio de impresión canceló el trabajo y dijo «cancelado por "
                              "el administrador».")
            << 0 << int(IPP_JSTATE_CANCELED);
    }

    // The answer to the job's release is lost, and "Detener" is pressed while the program asks
    // the service what became of the job. A job still held is cancelled and purged, never
    // released again, and the print said stopped; only a job the service took is "ya se estaba
    // imprimiendo"; a job the service cancelled is told as such and left to it.
    void detenerMientrasSePreguntaElEstado()
    {
        QFETCH(AlLiberar, alLiberar);
        QFETCH(QString, aviso);
        QFETCH(QString, error);
        QFETCH(int, cancelaciones);
        QFETCH(int, estadoFinal);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = alLiberar;
        conducta.motivo = "cancelado por el administrador";
        conducta.retrasoEstado = std::chrono::milliseconds(1500);
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = Accion::Cortar;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const MidJobCheck detener(
            [&] { return falso.preguntasEstado() > 0; },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        const Entrega e = entregar(&ventana);
        QVERIFY(detener.ran());
        QVERIFY(relevo.llegado());
        if (aviso.isEmpty()) {
            QVERIFY2(e.textos.isEmpty(), qPrintable(e.textos.join(" | ")));
            QVERIFY2(e.error.endsWith(error), qPrintable(e.error));
        } else {
            QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
            QCOMPARE(e.textos, QStringList{aviso});
        }
        if (error.isEmpty())
            QCOMPARE(e.seguida, aviso != Detenida);
        // What the hand-off does once the window went on is done.
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.estado(falso.ultimo()), estadoFinal);
        QCOMPARE(falso.cancelaciones(), cancelaciones);
        QCOMPARE(falso.creados(), 1);
        QCOMPARE(spool(), QFileInfoList());
    }

    void liberacionTardia_data()
    {
        QTest::addColumn<int>("hojas");
        QTest::addColumn<int>("llega");
        QTest::addColumn<QString>("aviso");
        const QString seguido = QStringLiteral(
            "No se sabe todavía si la impresión se detuvo a tiempo: se había enviado al servicio "
            "de impresión la orden de imprimir el trabajo y no ha contestado. El trabajo se "
            "cancelará en cuanto el servicio de impresión lo muestre, y se le dirá si ya se había "
            "impreso.");
        // At 13 to 15 s: the window has told the stop, and the hand-off may still wait.
        QTest::newRow("tras el aviso") << 0 << int(TrasAviso) << Detenida;
        QTest::newRow("tras el aviso, primera hoja de dos") << 2 << int(TrasAviso) << Detenida;
        // At 60 s: everything the print started has ended.
        QTest::newRow("con todo acabado") << 0 << int(TrasAcabar) << Detenida;
        // The program ended before it saw the job; the next start cancels it.
        QTest::newRow("tras reiniciar") << 0 << int(TrasReiniciar) << seguido;
    }

    // The order to print the job is delayed on its way, and "Detener" is pressed while it is:
    // the job is cancelled, and when the order arrives, however late, nothing prints.
    void liberacionTardia()
    {
        QFETCH(int, hojas);
        QFETCH(int, llega);
        QFETCH(QString, aviso);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta demora;
        demora.punto = Punto::Liberacion;
        demora.accion = Accion::Demorar;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), demora);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        const auto soltar = qScopeGuard([&] {
            relevo.soltar();
            setFollowMs(SeguirMs);
        });
        // A program killed follows nothing.
        if (llega == TrasReiniciar)
            setFollowMs(0);
        QWidget ventana;
        ventana.show();
        const MidJobCheck detener(
            [&] { return relevo.llegado(); },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        const Entrega e = entregar(&ventana, hojas);
        QVERIFY(detener.ran());
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(e.textos, QStringList{aviso});
        QVERIFY(!e.seguida);
        if (llega != TrasAviso)
            GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        if (llega == TrasReiniciar) {
            QCOMPARE(falso.estado(1), int(IPP_JSTATE_HELD));
            qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
            tidyStoppedPrints();
            GUARD_TRY_COMPARE(printThreadsRunning(), 0);
            QVERIFY(!QFile::exists(stoppedjobs::recordPath()));
        }
        relevo.soltar();
        GUARD_TRY_VERIFY(!relevo.peticionPendiente());
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.liberaciones(), 1);
        QCOMPARE(falso.impresos(), 0);
        QCOMPARE(falso.creados(), 1);
        QCOMPARE(falso.estado(1), 0);
        QCOMPARE(spool(), QFileInfoList());
    }

    // "Detener" once the release's answer is lost and the service can no longer be reached:
    // from the press on, the window says it asks the service whether the job stopped and how
    // long it will wait, counting down, with "Detener" greyed, and a close stays on that; then
    // the program says it does not know yet whether the stop came in time and that the job is
    // cancelled once the service shows it, never that it was printing.
    void detenerSinSaberQueFueDelTrabajo()
    {
        // Past the window's count at 3.3 s.
        setFollowMs(5000);
        const auto seguir = qScopeGuard([] { setFollowMs(SeguirMs); });
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = Accion::Cortar;
        corte.inalcanzableTras = true;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        // What the window shows: right after the press, and some seconds on after a close.
        QString alPulsar;
        QString trasCerrar;
        bool botonActivo = true;
        bool seguiaAbierta = false;
        const auto segundos = [](const QString &texto) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("(\\d+) s como mucho")).match(texto);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        const MidJobCheck detener(
            [&] { return relevo.llegado(); },
            [&] {
                pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton);
                QTimer::singleShot(300, this, [&] {
                    alPulsar = rotulo();
                    botonActivo = control(*JobProgress::shown(), JobProgress::Controls::stopButton)
                                      ->isEnabled();
                    JobProgress::shown()->close();
                });
                QTimer::singleShot(3300, this, [&] {
                    seguiaAbierta = JobProgress::shown() && JobProgress::shown()->isVisible();
                    trasCerrar = rotulo();
                });
            });
        const Entrega e = entregar(&ventana);
        QVERIFY(detener.ran());
        const QString preguntando = QStringLiteral("Deteniendo la impresión: se pregunta al "
                                                   "servicio de impresión si el trabajo se "
                                                   "detuvo a tiempo.");
        QVERIFY2(alPulsar.startsWith(preguntando), qPrintable(alPulsar));
        QVERIFY2(segundos(alPulsar) >= 12 && segundos(alPulsar) <= 13, qPrintable(alPulsar));
        QVERIFY(!botonActivo);
        QVERIFY(seguiaAbierta);
        QVERIFY2(trasCerrar.startsWith(preguntando), qPrintable(trasCerrar));
        QVERIFY2(segundos(trasCerrar) > 0 && segundos(trasCerrar) < segundos(alPulsar),
                 qPrintable(trasCerrar));
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(e.textos.size(), 1);
        QVERIFY2(e.textos.first().startsWith("No se sabe todavía si la impresión se detuvo a "
                                             "tiempo: se había enviado") &&
                     !e.textos.first().contains("después de recibir"),
                 qPrintable(e.textos.first()));
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.cancelaciones(), 0);
    }

    void loQueSeSabe_data()
    {
        QTest::addColumn<AlLiberar>("alLiberar");
        QTest::addColumn<int>("rechazo");
        QTest::addColumn<bool>("inalcanzable");
        QTest::addColumn<bool>("tragada");
        QTest::addColumn<QString>("dice");
        QTest::addColumn<int>("estadoFinal");
        QTest::addColumn<int>("liberaciones");
        const QString sinRespuesta =
            QStringLiteral("se envió al servicio de impresión la orden de imprimirlo y no "
                           "contestó. Se sigue el trabajo: si sigue retenido se cancelará");
        QTest::newRow("no conoce el trabajo")
            << AlLiberar::Olvida << 0 << false << false
            << QStringLiteral("el servicio de impresión respondió que no conoce el trabajo que "
                              "se le mandó imprimir. Puede que se haya impreso")
            << int(IPP_JSTATE_HELD) << 1;
        // The service took the order and printed; only its answer was lost.
        QTest::newRow("deja de responder") << AlLiberar::Imprime << 0 << true << false
                                           << sinRespuesta << int(IPP_JSTATE_COMPLETED) << 1;
        // The order is swallowed on its way and the service, out of reach from then on, never
        // sees it: the job stays held, and the player is not told the service had it.
        QTest::newRow("orden tragada por el camino") << AlLiberar::Imprime << 0 << false << true
                                                     << sinRespuesta << int(IPP_JSTATE_HELD) << 0;
        QTest::newRow("cancelado por el servicio")
            << AlLiberar::Cancela << 0 << false << false
            << QStringLiteral(": el servicio de impresión canceló el trabajo y dijo «cancelado "
                              "por el administrador».")
            << int(IPP_JSTATE_CANCELED) << 1;
        QTest::newRow("rechazado por el servicio")
            << AlLiberar::Imprime << int(IPP_STATUS_ERROR_NOT_POSSIBLE) << false << false
            << QStringLiteral(": el servicio de impresión no aceptó el trabajo y dijo «La "
                              "impresora está en mantenimiento».")
            << 0 << 0;
        // The job the service still holds is asked to print again, and prints: never left held
        // while the player is told nothing.
        QTest::newRow("la liberación no llegó, nadie detiene")
            << AlLiberar::Retiene << 0 << false << false << QString() << int(IPP_JSTATE_COMPLETED)
            << 2;
    }

    // A print nobody stops, whose release's answer is lost (or whose job is refused): the
    // player is told what the program knows, in the service's words where it gave some, and
    // nothing where the job printed; that the service had the order, or that the job may have
    // printed, only where the service said it had it. A job the service cancelled itself is left
    // to it, never cancelled and purged again; one left held is cancelled by the next start.
    void loQueSeSabe()
    {
        QFETCH(AlLiberar, alLiberar);
        QFETCH(int, rechazo);
        QFETCH(bool, inalcanzable);
        QFETCH(bool, tragada);
        QFETCH(QString, dice);
        QFETCH(int, estadoFinal);
        QFETCH(int, liberaciones);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = alLiberar;
        conducta.motivo = "cancelado por el administrador";
        conducta.rechazaCrear = rechazo;
        conducta.palabras = "La impresora está en mantenimiento";
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = Accion::Cortar;
        corte.inalcanzableTras = inalcanzable;
        if (tragada) {
            corte.accion = Accion::Tragar;
            corte.inalcanzableTras = true;
        }
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        const QString dicho = e.error.isEmpty() ? e.textos.join(" | ") : e.error;
        QVERIFY2(dicho.contains(dice), qPrintable(dicho));
        QVERIFY2(!dicho.contains("imprimiendo"), qPrintable(dicho));
        for (const char *sinSaberlo : {"después de recibir", "Puede que se haya impreso"}) {
            if (!dice.contains(sinSaberlo))
                QVERIFY2(!dicho.contains(sinSaberlo), qPrintable(dicho));
        }
        if (dice.isEmpty()) {
            QVERIFY2(dicho.isEmpty(), qPrintable(dicho));
            QVERIFY(e.seguida);
        }
        if (rechazo == 0)
            QVERIFY(relevo.llegado());
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.estado(falso.ultimo()), estadoFinal);
        QCOMPARE(falso.liberaciones(), liberaciones);
        QCOMPARE(falso.cancelaciones(), 0);
        QCOMPARE(spool(), QFileInfoList());
        if (tragada) {
            // The next start, with the service in reach, cancels what stayed held.
            qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
            tidyStoppedPrints();
            GUARD_TRY_COMPARE(falso.estado(falso.ultimo()), 0);
            GUARD_TRY_VERIFY(!QFile::exists(stoppedjobs::recordPath()));
            QCOMPARE(falso.liberaciones(), 0);
        }
    }

    // The service holds every answer once the whole document is in: the hand-off shows in the
    // progress window with "Detener" usable, and a press ends the print within 2 s. Once the
    // service answers again the job is cancelled and purged, and nothing prints.
    void detenerConElServicioRetenido()
    {
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta retener;
        retener.punto = Punto::FinDocumento;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), retener);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        const auto soltar = qScopeGuard([&] { relevo.soltar(); });
        // Past the bound a stop ignored still ends: the service answers again.
        bool seguiaAbierta = false;
        QTimer guardia;
        guardia.setSingleShot(true);
        guardia.setInterval(2000);
        connect(&guardia, &QTimer::timeout, this, [&] {
            seguiaAbierta = JobProgress::shown() != nullptr;
            relevo.soltar();
        });
        bool usable = false;
        QWidget ventana;
        ventana.show();
        const MidJobCheck detener([&] { return relevo.llegado() && entregando(); },
                                  [&] {
                                      auto *boton = control(*JobProgress::shown(),
                                                            JobProgress::Controls::stopButton);
                                      usable = boton->isVisible() && boton->isEnabled();
                                      boton->click();
                                      guardia.start();
                                  });
        const Entrega e = entregar(&ventana);
        QVERIFY(detener.ran());
        QVERIFY(usable);
        QVERIFY2(!seguiaAbierta, "the print was still running 2 s after \"Detener\"");
        guardia.stop();
        QCOMPARE(e.textos, QStringList{Detenida});
        QVERIFY(!e.seguida);
        QCOMPARE(spool(), QFileInfoList());
        relevo.soltar();
        GUARD_TRY_COMPARE(falso.estado(falso.ultimo()), 0);
        QCOMPARE(falso.completados(), 0);
        QCOMPARE(falso.liberaciones(), 0);
    }

    void loQueSeDice_data()
    {
        QTest::addColumn<AlLiberar>("alLiberar");
        QTest::addColumn<QList<QByteArray>>("razones");
        QTest::addColumn<Punto>("punto");
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<bool>("cadaVez");
        QTest::addColumn<bool>("reinicia");
        QTest::addColumn<QString>("dice");
        QTest::addColumn<int>("liberaciones");
        QTest::addColumn<int>("estadoFinal");
        // The document's answer comes, then the connection takes nothing more and the service
        // can no longer be reached: the order to print is never written.
        QTest::newRow("la orden no llegó")
            << AlLiberar::Imprime << QList<QByteArray>() << Punto::FinDocumento
            << Accion::CerrarTrasResponder << false << false
            << QStringLiteral(": la orden de imprimir el trabajo no llegó al servicio de "
                              "impresión, y el trabajo no se imprimió.")
            << 0 << int(IPP_JSTATE_HELD);
        // Every answer to an order to print is lost, and the job stays held: it is cancelled.
        QTest::newRow("respuesta perdida dos veces")
            << AlLiberar::NuncaLibera << QList<QByteArray>() << Punto::Liberacion << Accion::Cortar
            << true << false
            << QStringLiteral(": el servicio de impresión no contestó a la orden de imprimir el "
                              "trabajo, dada dos veces, y el trabajo no se imprimió.")
            << 2 << 0;
        // The service starts again as the document's end reaches it, keeping no job.
        QTest::newRow("servicio reiniciado")
            << AlLiberar::Imprime << QList<QByteArray>() << Punto::FinDocumento << Accion::Cortar
            << false << true
            << QStringLiteral(": el servicio de impresión se reinició mientras recibía el "
                              "trabajo y lo perdió.")
            << 1 << 0;
        QTest::newRow("interrumpido sin razón para el jugador")
            << AlLiberar::Interrumpe << QList<QByteArray>{"processing-to-stop-point"}
            << Punto::Liberacion << Accion::Cortar << false << false
            << QStringLiteral(": el servicio de impresión interrumpió el trabajo sin decir por "
                              "qué; mire el estado de la impresora antes de imprimir otra vez.")
            << 1 << int(IPP_JSTATE_ABORTED);
        QTest::newRow("interrumpido por el sistema")
            << AlLiberar::Interrumpe
            << QList<QByteArray>{"processing-to-stop-point", "aborted-by-system"}
            << Punto::Liberacion << Accion::Cortar << false << false
            << QStringLiteral(": el servicio de impresión interrumpió el trabajo (por un fallo "
                              "del sistema de impresión).")
            << 1 << int(IPP_JSTATE_ABORTED);
    }

    // A print nobody stops that does not print: the player is told what happened in his own
    // words, never a state keyword of the service, nor that the service refused what it never
    // refused. A job held is cancelled; one the service gave up or lost is left to it.
    void loQueSeDice()
    {
        QFETCH(AlLiberar, alLiberar);
        QFETCH(QList<QByteArray>, razones);
        QFETCH(Punto, punto);
        QFETCH(Accion, accion);
        QFETCH(bool, cadaVez);
        QFETCH(bool, reinicia);
        QFETCH(QString, dice);
        QFETCH(int, liberaciones);
        QFETCH(int, estadoFinal);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = alLiberar;
        conducta.razones = razones;
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        ServicioIntermedio::Conducta corte;
        corte.punto = punto;
        corte.accion = accion;
        corte.cadaVez = cadaVez;
        corte.rechazaTras = accion == Accion::CerrarTrasResponder;
        if (reinicia)
            corte.alLlegar = [&falso] { falso.reiniciar(); };
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        QVERIFY(relevo.llegado());
        QVERIFY2(e.textos.isEmpty(), qPrintable(e.textos.join(" | ")));
        QVERIFY2(e.error.endsWith(dice), qPrintable(e.error));
        for (const char *palabra : {"no aceptó", "-", "Puede que se haya impreso"})
            QVERIFY2(!e.error.contains(palabra), qPrintable(e.error));
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.liberaciones(), liberaciones);
        QCOMPARE(falso.estado(1), estadoFinal);
        QCOMPARE(falso.completados(), 0);
        QCOMPARE(spool(), QFileInfoList());
    }

    void impresoraQueNoImprime_data()
    {
        QTest::addColumn<AlLiberar>("alLiberar");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QList<QByteArray>>("razones");
        QTest::addColumn<QByteArray>("mensaje");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("error");
        const QList<QByteArray> ninguna{"none"};
        QTest::newRow("detenida sin papel")
            << AlLiberar::Espera << int(IPP_PSTATE_STOPPED)
            << QList<QByteArray>{"media-empty-error", "toner-low-warning"} << QByteArray()
            << QStringLiteral("está detenida: no tiene papel. El trabajo espera en su cola.")
            << QString();
        QTest::newRow("en pausa") << AlLiberar::Espera << int(IPP_PSTATE_STOPPED)
                                  << QList<QByteArray>{"paused"} << QByteArray("Paused")
                                  << QStringLiteral("está detenida: la pusieron en pausa. El "
                                                    "trabajo espera en su cola.")
                                  << QString();
        QTest::newRow("detenida, con sus palabras")
            << AlLiberar::Espera << int(IPP_PSTATE_STOPPED) << ninguna
            << QByteArray("Bandeja 2 abierta")
            << QStringLiteral("está detenida y el servicio de impresión dice «Bandeja 2 "
                              "abierta». El trabajo espera en su cola.")
            << QString();
        // The service stops a printer whose driver failed and marks it paused: its words are
        // told, not a pause by someone.
        QTest::newRow("detenida por el servicio")
            << AlLiberar::Espera << int(IPP_PSTATE_STOPPED) << QList<QByteArray>{"paused"}
            << QByteArray("Backend failed")
            << QStringLiteral("está detenida y el servicio de impresión dice «Backend failed». "
                              "El trabajo espera en su cola.")
            << QString();
        QTest::newRow("pausada por el administrador, con su motivo")
            << AlLiberar::Espera << int(IPP_PSTATE_STOPPED) << QList<QByteArray>{"paused"}
            << QByteArray("sin papel en la bandeja 2")
            << QStringLiteral("está detenida y el servicio de impresión dice «sin papel en la "
                              "bandeja 2». El trabajo espera en su cola.")
            << QString();
        QTest::newRow("sin papel y con sus palabras")
            << AlLiberar::Espera << int(IPP_PSTATE_STOPPED)
            << QList<QByteArray>{"paused", "media-empty-error"} << QByteArray("Out of paper")
            << QStringLiteral("está detenida: no tiene papel, y el servicio de impresión dice "
                              "«Out of paper». El trabajo espera en su cola.")
            << QString();
        QTest::newRow("en marcha") << AlLiberar::Espera << int(IPP_PSTATE_IDLE) << ninguna
                                   << QByteArray() << QString() << QString();
        QTest::newRow("interrumpido al tomarlo")
            << AlLiberar::Interrumpe << int(IPP_PSTATE_IDLE) << ninguna << QByteArray() << QString()
            << QStringLiteral(": el servicio de impresión interrumpió el trabajo (por un fallo "
                              "del sistema de impresión).");
    }

    // A print the service takes for a printer that does not print: the player is told what the
    // service says of the printer and that the job waits; a job the service gives up as it takes
    // it is told with its reason. A printer at work says nothing.
    void impresoraQueNoImprime()
    {
        QFETCH(AlLiberar, alLiberar);
        QFETCH(int, estado);
        QFETCH(QList<QByteArray>, razones);
        QFETCH(QByteArray, mensaje);
        QFETCH(QString, aviso);
        QFETCH(QString, error);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = alLiberar;
        conducta.razones = {"aborted-by-system"};
        conducta.estadoImpresora = estado;
        conducta.razonesImpresora = razones;
        conducta.mensajeImpresora = mensaje;
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        QVERIFY2(e.error.endsWith(error), qPrintable(e.error));
        QCOMPARE(e.error.isEmpty(), error.isEmpty());
        QCOMPARE(e.textos,
                 aviso.isEmpty()
                     ? QStringList()
                     : QStringList{QStringLiteral("La impresora %1 %2").arg(e.impresora, aviso)});
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.liberaciones(), 1);
        QCOMPARE(falso.cancelaciones(), 0);
    }

    // A print of one job a sheet to a stopped printer: from the first sheet the service took,
    // the progress window says what keeps the printer, while the next sheet goes; at the end the
    // player is told once.
    void impresoraDetenidaEnVariasHojas()
    {
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = AlLiberar::Espera;
        conducta.estadoImpresora = IPP_PSTATE_STOPPED;
        conducta.razonesImpresora = {"media-empty-error"};
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        QWidget ventana;
        ventana.show();
        QString durante;
        const MidJobCheck segunda([] { return rotulo().contains(QStringLiteral("detenida")); },
                                  [&] { durante = rotulo(); });
        const Entrega e = entregar(&ventana, 3);
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        const QString detenida =
            QStringLiteral("La impresora %1 está detenida: no tiene papel.").arg(e.impresora);
        QVERIFY(segunda.ran());
        QCOMPARE(durante, QStringLiteral("Enviando el trabajo a la impresora... ") + detenida);
        QCOMPARE(e.textos, QStringList{detenida + QStringLiteral(" Las hojas enviadas esperan en "
                                                                 "su cola.")});
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.liberaciones(), 3);
    }

    void interrumpidoTrasTomarlo_data()
    {
        QTest::addColumn<int>("hojas");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QList<QByteArray>>("razonesImpresora");
        QTest::addColumn<bool>("reinicia");
        QTest::addColumn<QString>("dice");
        const QString razon = QStringLiteral(": el servicio de impresión interrumpió el trabajo "
                                             "(por un fallo del sistema de impresión) y dijo "
                                             "«Backend failed».");
        QTest::newRow("el controlador falla")
            << 0 << int(IPP_PSTATE_IDLE) << QList<QByteArray>{"none"} << false
            << QStringLiteral("El trabajo enviado a la impresora  no se imprimió") + razon;
        // The printer without paper, the queue set to give up what fails: nothing waits.
        QTest::newRow("sin papel, dos hojas")
            << 2 << int(IPP_PSTATE_STOPPED) << QList<QByteArray>{"media-empty-error"} << false
            << QStringLiteral("De las hojas enviadas a la impresora , 2 no se imprimieron") + razon;
        // The program ends before the service gives the job up: the next start tells it.
        QTest::newRow("tras reiniciar")
            << 0 << int(IPP_PSTATE_IDLE) << QList<QByteArray>{"none"} << true
            << QStringLiteral("El trabajo enviado a la impresora  no se imprimió") + razon;
    }

    // A job the service takes and then gives up without printing: the player is told once, with
    // how many sheets it was and the service's own reason, at the print's end or, where the
    // program ended first, at the next start; never that the sheets wait in their queue.
    void interrumpidoTrasTomarlo()
    {
        QFETCH(int, hojas);
        QFETCH(int, estado);
        QFETCH(QList<QByteArray>, razonesImpresora);
        QFETCH(bool, reinicia);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.alLiberar = AlLiberar::InterrumpeLuego;
        conducta.interrumpeTras = reinicia ? 2 : 1;
        conducta.razones = {"aborted-by-system"};
        conducta.mensajeTrabajo = "Backend failed";
        conducta.estadoImpresora = estado;
        conducta.razonesImpresora = razonesImpresora;
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        // A program killed follows nothing more.
        if (reinicia)
            setFollowMs(0);
        const auto seguir = qScopeGuard([] { setFollowMs(SeguirMs); });
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana, hojas);
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QStringList dicho = e.textos;
        if (reinicia) {
            QCOMPARE(dicho, QStringList());
            QVERIFY(QFile::exists(followedPath()));
            setFollowMs(SeguirMs);
            FakeUi ui;
            followLastPrint();
            GUARD_TRY_COMPARE(printThreadsRunning(), 0);
            QCoreApplication::processEvents();
            dicho = ui.texts();
        }
        QCOMPARE(dicho, QStringList{dice});
        QVERIFY(!QFile::exists(followedPath()));
        QCOMPARE(falso.cancelaciones(), 0);
    }

    void avisaAlArrancar_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("titulo");
        QTest::addColumn<QString>("aviso");
        const QByteArray nuestro = stoppedjobs::uniqueTitle("Corvanta", "0123abcd-1111-2222-3333-"
                                                                        "444455556666");
        QTest::newRow("detenida con trabajos nuestros")
            << int(IPP_PSTATE_STOPPED) << nuestro
            << QStringLiteral("La impresora Falsa está detenida: no tiene papel. 2 trabajos que "
                              "se le enviaron esperan en su cola.");
        QTest::newRow("en marcha") << int(IPP_PSTATE_IDLE) << nuestro << QString();
        QTest::newRow("detenida con trabajos ajenos")
            << int(IPP_PSTATE_STOPPED) << QByteArray("Corvanta") << QString();
    }

    // As the program starts, jobs it sent earlier that wait on a printer that does not print
    // are told, with what the service says keeps it; nothing is said of a printer at work, nor
    // of jobs that are not the program's.
    void avisaAlArrancar()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, titulo);
        QFETCH(QString, aviso);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.estadoImpresora = estado;
        if (estado == IPP_PSTATE_STOPPED)
            conducta.razonesImpresora = {"media-empty-error"};
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        falso.crearRetenido(titulo, IPP_JSTATE_PENDING);
        falso.crearRetenido(titulo, IPP_JSTATE_PENDING);
        // Held: a stopped print's, which the tidying cancels.
        falso.crearRetenido(titulo);
        QStringList dicho;
        tellHaltedPrinters([&dicho](const QString &texto) { dicho << texto; });
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(dicho, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    }

    // A printer that stopped while the program runs, with a job it sent earlier waiting: the
    // next print tells it, in the service's words, once it ends.
    void avisaAlImprimir()
    {
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.estadoImpresora = IPP_PSTATE_STOPPED;
        conducta.razonesImpresora = {"paused"};
        conducta.mensajeImpresora = "Backend failed";
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        falso.crearRetenido(stoppedjobs::uniqueTitle("Corvanta", "0123abcd-1111-2222-3333-"
                                                                 "444455556666"),
                            IPP_JSTATE_PENDING);
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(e.textos, QStringList{QStringLiteral(
                               "La impresora Falsa está detenida y el servicio de impresión dice "
                               "«Backend failed». Un trabajo que se le envió espera en su cola.")});
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
    }

    // A print that starts while the service is starting again and takes no connection yet: it
    // waits a moment for it and prints, never "el servicio de impresión no responde".
    void servicioQueVuelve()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("falso.sock");
        qputenv("CUPS_SERVER", QFile::encodeName(ruta));
        std::unique_ptr<ServicioFalso> falso;
        QTimer::singleShot(1000, this, [&] {
            falso = std::make_unique<ServicioFalso>(ruta, ServicioFalso::Conducta{});
        });
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QVERIFY2(e.textos.isEmpty(), qPrintable(e.textos.join(" | ")));
        QVERIFY(e.seguida);
        QVERIFY(falso && falso->escuchando());
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso->impresos(), 1);
    }

    void detenerEnUnaImpresionDeVariasHojas_data()
    {
        QTest::addColumn<Punto>("punto");
        QTest::addColumn<int>("hoja");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("completadas");
        // "Detener" while the service is asked, after a lost answer, whether it took the sheet's
        // job: it had, and that sheet prints; those after it are never sent.
        QTest::newRow("primera hoja ya tomada")
            << Punto::Liberacion << 1
            << QStringLiteral("Impresión detenida. Se envió a la impresora 1 de las 5 hojas; las "
                              "otras 4 no se enviaron.")
            << 1;
        QTest::newRow("tercera hoja ya tomada")
            << Punto::Liberacion << 3
            << QStringLiteral("Impresión detenida. Se enviaron a la impresora 3 de las 5 hojas; "
                              "las otras 2 no se enviaron.")
            << 3;
        QTest::newRow("última hoja ya tomada")
            << Punto::Liberacion << 5
            << QStringLiteral("No se pudo detener la impresión: ya se habían enviado a la "
                              "impresora las 5 hojas.")
            << 5;
        // "Detener" while the service holds its answer to the third sheet's document: that sheet
        // is cancelled with the rest.
        QTest::newRow("tercera hoja a tiempo")
            << Punto::FinDocumento << 3
            << QStringLiteral("Impresión detenida. Se enviaron a la impresora 2 de las 5 hojas; "
                              "las otras 3 no se enviaron.")
            << 2;
    }

    // A print sent one job a sheet, stopped at a sheet: the player is told how many sheets
    // reached the printer and that the rest did not; "could not stop" only when every sheet
    // had. Nothing after the stop reaches the service.
    void detenerEnUnaImpresionDeVariasHojas()
    {
        QFETCH(Punto, punto);
        QFETCH(int, hoja);
        QFETCH(QString, aviso);
        QFETCH(int, completadas);
        QTemporaryDir dir;
        ServicioFalso::Conducta conducta;
        conducta.retrasoEstado = std::chrono::milliseconds(1500);
        ServicioFalso falso(dir.filePath("falso.sock"), conducta);
        ServicioIntermedio::Conducta corte;
        corte.punto = punto;
        corte.vez = hoja;
        corte.accion = punto == Punto::Liberacion ? Accion::Cortar : Accion::Retener;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        const auto soltar = qScopeGuard([&] { relevo.soltar(); });
        QWidget ventana;
        ventana.show();
        // Each sheet the service took is looked at once: the sheet whose answer was lost is
        // asked about after those.
        const MidJobCheck detener(
            [&] {
                return punto == Punto::Liberacion
                           ? relevo.llegado() && falso.preguntasEstado() >= hoja
                           : relevo.llegado() && entregando();
            },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        const Entrega e = entregar(&ventana, 5);
        QVERIFY(detener.ran());
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(e.textos, QStringList{aviso});
        relevo.soltar();
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.creados(), hoja);
        QCOMPARE(falso.completados(), completadas);
        QCOMPARE(falso.estado(hoja), punto == Punto::Liberacion ? int(IPP_JSTATE_COMPLETED) : 0);
        QCOMPARE(spool(), QFileInfoList());
    }

    void unaHojaFalla_data()
    {
        QTest::addColumn<Punto>("punto");
        QTest::addColumn<QString>("empieza");
        QTest::addColumn<QString>("acaba");
        // The third document's answer is lost and the service can no longer be reached: that
        // sheet's order to print never reaches it.
        QTest::newRow("no se imprimió")
            << Punto::FinDocumento << QStringLiteral("Error: No se pudo imprimir en la impresora ")
            << QStringLiteral(". Se enviaron a la impresora 2 de las 5 hojas; las otras 3 no se "
                              "enviaron.");
        // The third sheet's order to print reaches the service, whose answer is lost.
        QTest::newRow("no se sabe")
            << Punto::Liberacion
            << QStringLiteral("La impresión se detuvo en la hoja 3 de 5; las 2 anteriores se "
                              "enviaron a la impresora; las 2 siguientes no se enviaron. No se "
                              "sabe todavía si el trabajo se imprimió")
            << QStringLiteral("se le dirá qué fue de él en cuanto el servicio de impresión "
                              "conteste.");
    }

    // A print sent one job a sheet whose third sheet fails, nobody stopping it: the player is
    // told what became of that sheet, that two reached the printer and that the rest were not
    // sent.
    void unaHojaFalla()
    {
        QFETCH(Punto, punto);
        QFETCH(QString, empieza);
        QFETCH(QString, acaba);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta corte;
        corte.punto = punto;
        corte.vez = 3;
        corte.accion = Accion::Cortar;
        corte.rechazaTras = punto == Punto::FinDocumento;
        corte.inalcanzableTras = punto == Punto::Liberacion;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana, 5);
        const QString dicho =
            e.error.isEmpty() ? e.textos.join(" | ") : QStringLiteral("Error: ") + e.error;
        QVERIFY2(dicho.startsWith(empieza) && dicho.endsWith(acaba), qPrintable(dicho));
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.creados(), 3);
        QCOMPARE(falso.liberaciones(), punto == Punto::Liberacion ? 3 : 2);
    }
};

CORVANTA_TEST_MAIN(TestPrintHandOff)
#include "tst_printhandoff.moc"
