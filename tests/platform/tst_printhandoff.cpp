// The hand-off of a finished job to a print service of the test's own, which any user can run:
// "Detener" while the job's state is asked after a lost answer, what the player is told of a job
// the service forgot, cancelled or refused, and "Detener" while the service holds its answers.

#include "platform/error.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printthreads.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/serviciofalso.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <cups/cups.h>

using AlLiberar = ServicioFalso::AlLiberar;
using Punto = ServicioIntermedio::Punto;

Q_DECLARE_METATYPE(ServicioFalso::AlLiberar)

namespace {

struct Entrega
{
    bool seguida = false;
    QStringList textos;
    QString error;
    QString impresora;
};

// Two pieces of a job as the print engine spools it, handed to the service CUPS_SERVER names
// by a print of `ventana`.
Entrega entregar(QWidget *ventana)
{
    FakeUi ui;
    Entrega e;
    try {
        e.seguida = printWithProgress(ventana, 1, [&e](PrintStop &detener) {
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            e.impresora = impresora.printerName();
            auto spool =
                std::make_unique<QTemporaryFile>(QDir::tempPath() + "/corvanta-impresion-XXXXXX");
            QVERIFY(spool->open());
            spool->write("%PDF-1.4\n" + QByteArray(300 * 1024, ' ') + "\n%%EOF\n");
            spool->close();
            handOffSpool(impresora, spool, detener);
        });
    } catch (const Error &error) {
        e.error = error.description();
    }
    e.textos = ui.texts();
    return e;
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
const QString YaImprimia =
    QStringLiteral("No se pudo detener la impresión: el trabajo ya se estaba imprimiendo.");

} // namespace

class TestPrintHandOff : public QObject
{
    Q_OBJECT
private slots:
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
        ServicioFalso falso(
            dir.filePath("falso.sock"),
            {alLiberar, "cancelado por el administrador", std::chrono::milliseconds(1500), 0, {}});
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = ServicioIntermedio::Accion::Cortar;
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
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        QCOMPARE(falso.estado(falso.ultimo()), estadoFinal);
        QCOMPARE(falso.cancelaciones(), cancelaciones);
        QCOMPARE(falso.creados(), 1);
        QCOMPARE(spool(), QFileInfoList());
    }

    // "Detener" once the release's answer is lost and the service can no longer be reached:
    // the program does not know whether the service took the job, and says so, never that it
    // was printing.
    void detenerSinSaberQueFueDelTrabajo()
    {
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = ServicioIntermedio::Accion::Cortar;
        corte.inalcanzableTras = true;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const MidJobCheck detener(
            [&] { return relevo.llegado(); },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        const Entrega e = entregar(&ventana);
        QVERIFY(detener.ran());
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(e.textos.size(), 1);
        QVERIFY2(e.textos.first().startsWith("No se sabe si el trabajo se imprimió") &&
                     e.textos.first().contains("Puede que se haya impreso"),
                 qPrintable(e.textos.first()));
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        QCOMPARE(falso.cancelaciones(), 0);
    }

    void loQueSeSabe_data()
    {
        QTest::addColumn<AlLiberar>("alLiberar");
        QTest::addColumn<int>("rechazo");
        QTest::addColumn<bool>("inalcanzable");
        QTest::addColumn<QString>("dice");
        QTest::addColumn<int>("estadoFinal");
        QTest::newRow("no conoce el trabajo")
            << AlLiberar::Olvida << 0 << false
            << QStringLiteral("el servicio de impresión respondió que no conoce el trabajo que "
                              "se le mandó imprimir. Puede que se haya impreso")
            << int(IPP_JSTATE_HELD);
        QTest::newRow("deja de responder")
            << AlLiberar::Imprime << 0 << true
            << QStringLiteral("el servicio de impresión dejó de responder después de recibir la "
                              "orden de imprimirlo. Puede que se haya impreso")
            << int(IPP_JSTATE_COMPLETED);
        QTest::newRow("cancelado por el servicio")
            << AlLiberar::Cancela << 0 << false
            << QStringLiteral(": el servicio de impresión canceló el trabajo y dijo «cancelado "
                              "por el administrador».")
            << int(IPP_JSTATE_CANCELED);
        QTest::newRow("rechazado por el servicio")
            << AlLiberar::Imprime << int(IPP_STATUS_ERROR_NOT_POSSIBLE) << false
            << QStringLiteral(": el servicio de impresión no aceptó el trabajo y dijo «La "
                              "impresora está en mantenimiento».")
            << 0;
    }

    // A print nobody stops, whose release's answer is lost (or whose job is refused): the
    // player is told what the program knows, in the service's words where it gave some. A job
    // the service cancelled itself is left to it, never cancelled and purged again.
    void loQueSeSabe()
    {
        QFETCH(AlLiberar, alLiberar);
        QFETCH(int, rechazo);
        QFETCH(bool, inalcanzable);
        QFETCH(QString, dice);
        QFETCH(int, estadoFinal);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"),
                            {alLiberar, "cancelado por el administrador",
                             std::chrono::milliseconds(0), rechazo,
                             "La impresora está en mantenimiento"});
        ServicioIntermedio::Conducta corte;
        corte.punto = Punto::Liberacion;
        corte.accion = ServicioIntermedio::Accion::Cortar;
        corte.inalcanzableTras = inalcanzable;
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), corte);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        QWidget ventana;
        ventana.show();
        const Entrega e = entregar(&ventana);
        const QString dicho = e.error.isEmpty() ? e.textos.join(" | ") : e.error;
        QVERIFY2(dicho.contains(dice), qPrintable(dicho));
        QVERIFY2(!dicho.contains("imprimiendo"), qPrintable(dicho));
        if (rechazo == 0)
            QVERIFY(relevo.llegado());
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        QCOMPARE(falso.estado(falso.ultimo()), estadoFinal);
        QCOMPARE(falso.cancelaciones(), 0);
        QCOMPARE(spool(), QFileInfoList());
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
        QTRY_COMPARE_WITH_TIMEOUT(falso.estado(falso.ultimo()), 0, kLongWaitMs);
        QCOMPARE(falso.completados(), 0);
        QCOMPARE(falso.liberaciones(), 0);
    }
};

CORVANTA_TEST_MAIN(TestPrintHandOff)
#include "tst_printhandoff.moc"
