// The hand-off of a finished job where no window can be shown (no widgets), to a print service
// of the test's own that any user can run: a service that answers slowly is waited for as long as
// it keeps answering, one that falls silent is given up once its silence lasts the bound.

#include "platform/error.h"
#include "platform/ui/printer.h"
#include "platform/ui/printhandoff.h"
#include "platform/ui/printprogress.h"
#include "support/fakeui.h"
#include "support/serviciofalso.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

class TestPrintHandOffUnwatched : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        qunsetenv("CUPS_SERVER");
        setUnwatchedSilenceMs(kUnwatchedSilenceMs);
    }

    void silencio_data()
    {
        QTest::addColumn<bool>("callado");
        QTest::newRow("lento, pero responde") << false;
        QTest::newRow("callado al tener el documento") << true;
    }

    // A service that takes the document slowly, a little at a time, keeps the hand-off going
    // far past the bound on silence (the relay's turns tell how long it took, whatever the
    // machine's load): it prints, since no silence lasted the bound. A service that stops
    // answering once the whole document is in fails the print once its silence lasts the bound,
    // saying the service does not answer, and what it held never prints.
    void silencio()
    {
        QFETCH(bool, callado);
        QVERIFY(!qobject_cast<QApplication *>(QCoreApplication::instance()));
        // Ten times what the slow relay takes for each piece the hand-off sends (eight turns):
        // no silence of the slow service comes near it, even on a machine loaded several times
        // over.
        constexpr qint64 limite = 4000;
        constexpr std::chrono::milliseconds ritmo(50);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        ServicioIntermedio::Conducta conducta;
        if (callado) {
            conducta.punto = ServicioIntermedio::Punto::FinDocumento;
        } else {
            conducta.ritmo = ritmo;
            conducta.porTurno = 32 * 1024;
        }
        ServicioIntermedio relevo(dir.filePath("relevo.sock"), falso.ruta(), conducta);
        QVERIFY(falso.escuchando() && relevo.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(relevo.ruta()));
        const auto soltar = qScopeGuard([&] { relevo.soltar(); });
        setUnwatchedSilenceMs(limite);
        // Over twice the bound in turns of the slow relay.
        const qsizetype tamano = callado ? 300 * 1024 : 6 * 1024 * 1024;

        FakeUi ui;
        QString error;
        QString impresora;
        QElapsedTimer reloj;
        reloj.start();
        try {
            printWithProgress(nullptr, 1, [&impresora, tamano](PrintStop &detener) {
                QPrinter p(QPrinter::HighResolution);
                p.setOutputFormat(QPrinter::PdfFormat);
                impresora = p.printerName();
                auto spool = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                              "/corvanta-impresion-XXXXXX");
                QVERIFY(spool->open());
                spool->write("%PDF-1.4\n" + QByteArray(tamano, ' ') + "\n%%EOF\n");
                spool->close();
                handOffSpool(p, spool, detener);
            });
        } catch (const Error &e) {
            error = e.description();
        }
        const qint64 espera = reloj.elapsed();
        QVERIFY2(ui.texts().isEmpty(), qPrintable(ui.texts().join(" | ")));
        if (callado) {
            QVERIFY(relevo.llegado());
            QCOMPARE(error, QStringLiteral("No se pudo imprimir en la impresora %1: el servicio "
                                           "de impresión no responde.")
                                .arg(impresora));
            // Only against a hang: well short of the bound's default.
            QVERIFY2(espera < limite + 30000, qPrintable(QString::number(espera)));
            relevo.soltar();
            QTRY_COMPARE_WITH_TIMEOUT(falso.estado(falso.ultimo()), 0, kLongWaitMs);
            QCOMPARE(falso.completados(), 0);
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(relevo.turnos() * ritmo.count() > 2 * limite,
                     qPrintable(QString::number(relevo.turnos())));
            QCOMPARE(falso.completados(), 1);
        }
        QCOMPARE(QDir(QDir::tempPath()).entryList({"corvanta-impresion-*"}, QDir::Files),
                 QStringList());
    }
};

CORVANTA_TEST_REGISTRATION(TestPrintHandOffUnwatched, QGuiApplication)
#include "tst_printhandoffunwatched.moc"
