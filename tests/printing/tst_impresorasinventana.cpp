// A print where no window can be shown (no widgets): with no "Detener" on screen, a print service
// that falls silent is waited for only so long, and the print then fails saying why.

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/printer.h"
#include "platform/ui/printhandoff.h"
#include "platform/ui/printprogress.h"
#include "printing/cupsprivado.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <csignal>

class TestImpresoraSinVentana : public QObject, private CupsPrivado
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!posible())
            QSKIP("a private cupsd needs root with its capabilities");
        arrancar();
    }

    // The service stops once the whole document is in and never answers: the hand-off gives up
    // after the bound on silence, nothing prints, and the next print, once the service is back,
    // prints.
    void elSilencioTieneLimite()
    {
        QVERIFY(m_activo);
        QVERIFY(!qobject_cast<QApplication *>(QCoreApplication::instance()));
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        const auto cupsd = proceso();
        ServicioIntermedio::Conducta conducta;
        conducta.punto = ServicioIntermedio::Punto::FinDocumento;
        conducta.alLlegar = [cupsd] { ::kill(cupsd, SIGSTOP); };
        ServicioIntermedio callado(m_dir->filePath("callado.sock"), m_socket, conducta);
        QVERIFY(callado.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(callado.ruta()));
        setUnwatchedSilenceMs(2000);
        const auto reanudar = [&] {
            ::kill(cupsd, SIGCONT);
            callado.soltar();
        };
        const auto alFinal = qScopeGuard([&] {
            setUnwatchedSilenceMs(kUnwatchedSilenceMs);
            reanudar();
            directo();
        });
        // Without a bound the print would wait on: the service answers again after 20 s.
        QTimer::singleShot(20000, this, reanudar);
        QElapsedTimer reloj;
        reloj.start();
        QString error;
        try {
            applyPrinterSetting();
            printWithProgress(nullptr, 1, [](PrintStop &detener) {
                PrintSurface &s = printerSurface(detener);
                PrintJob trabajo(s);
                s.setFont({"Arial", 12});
                s.print(QStringLiteral("Sin ventana"));
                trabajo.end();
            });
        } catch (const Error &e) {
            error = e.description();
        }
        const qint64 espera = reloj.elapsed();
        QVERIFY(callado.llegado());
        QCOMPARE(error, QStringLiteral("No se pudo imprimir en la impresora ") + Cola +
                            QStringLiteral(": el servicio de impresión no responde."));
        QVERIFY2(espera < 10000, qPrintable(QString::number(espera)));
        QCOMPARE(spool(), QFileInfoList());

        reanudar();
        directo();
        esperarTrabajos(CUPS_WHICHJOBS_ACTIVE, 0);
        QCOMPARE(trabajosCompletados(), completados);
    }
};

CORVANTA_TEST_REGISTRATION(TestImpresoraSinVentana, QGuiApplication)
#include "tst_impresorasinventana.moc"
