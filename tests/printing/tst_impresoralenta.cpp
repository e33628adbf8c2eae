// A print service that answers slowly, or whose answer to the job's release is lost: a print the
// service took prints once, is never cancelled, and where the program can't learn what became of
// it the player is told it may have printed and where to look.

#include "platform/settings.h"
#include "platform/ui/jobends.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/printthreads.h"
#include "printing/cupsprivado.h"
#include "support/serviciointermedio.h"
#include "support/testregistry.h"

#include <QScopeGuard>
#include <QWidget>

using Punto = ServicioIntermedio::Punto;

class TestImpresoraLenta : public QObject, private CupsPrivado
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!posible())
            QSKIP("a private cupsd needs root with its capabilities");
        arrancar();
    }

    void imprimeConElServicioLento_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<bool>("directa");
        QTest::newRow("boletos, 10 s") << 10 << false;
        QTest::newRow("lista directa, 6 s") << 6 << true;
    }

    // A print service that answers everything, each answer held for seconds: while "&Detener"
    // shows, the print waits for it and prints whole, from "Imprimir Todos" of the slips window
    // and from a list drawn straight onto the printer (as the syndicate's members, the winning
    // columns and the JSON file window print), by a program just started.
    void imprimeConElServicioLento()
    {
        QFETCH(int, segundos);
        QFETCH(bool, directa);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int completados = trabajosCompletados();
        ServicioIntermedio::Conducta conducta;
        conducta.retraso = std::chrono::seconds(segundos);
        ServicioIntermedio lento(m_dir->filePath("lento.sock"), m_socket, conducta);
        QVERIFY(lento.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(lento.ruta()));
        const auto alFinal =
            qScopeGuard([this] { qputenv("CUPS_SERVER", m_socket.toLocal8Bit()); });
        installPrinterList(nullptr);
        if (directa) {
            FakeUi ui;
            QWidget ventana;
            ventana.show();
            applyPrinterSetting();
            const bool impresa = printWithProgress(&ventana, 1, [](PrintStop &detener) {
                PrintSurface &s = printerSurface(detener);
                PrintJob trabajo(s);
                s.setFont({"Arial", 12});
                s.print(QStringLiteral("Partícipes"));
                trabajo.end();
            });
            QVERIFY2(impresa && ui.texts().isEmpty(), qPrintable(ui.texts().join(" | ")));
        } else {
            // Only the question every print of slips asks first.
            const QStringList textos = imprimirTres();
            QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        }
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        // Released only once whole: a job completed is the whole document printed.
        QTRY_COMPARE_WITH_TIMEOUT(trabajosCompletados(), completados + 1, kLongWaitMs);
    }

    void respuestaPerdida_data()
    {
        QTest::addColumn<int>("tras");
        QTest::addColumn<bool>("inalcanzable");
        QTest::newRow("al momento, luego responde") << 0 << false;
        QTest::newRow("a los 5 s, luego responde") << 5000 << false;
        QTest::newRow("al momento, ya no responde") << 0 << true;
        QTest::newRow("a los 5 s, ya no responde") << 5000 << true;
    }

    // The connection drops once the service has taken the job's release, at once or after
    // holding its answer 5 s. The job prints whole and is never cancelled. While the service
    // can be asked, the print goes as any other, without a word; once it can't, the player is
    // told the order went unanswered and that the job is followed, never to judge the queue
    // himself; a retry then prints once more.
    void respuestaPerdida()
    {
        QFETCH(int, tras);
        QFETCH(bool, inalcanzable);
        QVERIFY(m_activo);
        Settings::save(Settings::kMainApp, "Valores", "Impresora", Cola);
        const int trabajos = trabajosEnCola();
        const int completados = trabajosCompletados();
        ServicioIntermedio::Conducta conducta;
        conducta.punto = Punto::Liberacion;
        conducta.accion = ServicioIntermedio::Accion::Cortar;
        conducta.cortarTras = std::chrono::milliseconds(tras);
        conducta.inalcanzableTras = inalcanzable;
        ServicioIntermedio corte(m_dir->filePath("corte.sock"), m_socket, conducta);
        QVERIFY(corte.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(corte.ruta()));
        // Out of reach, the job is followed for a moment only.
        setFollowMs(2000);
        const auto alFinal = qScopeGuard([this] {
            directo();
            setFollowMs(kFollowMs);
        });

        const QStringList textos = imprimirTres();
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        QVERIFY(corte.llegado());
        directo();
        if (inalcanzable) {
            QVERIFY2(textos.size() == 2, qPrintable(textos.join(" | ")));
            // The order was sent and never answered: not known to have reached the service.
            QVERIFY2(textos.last().contains(QStringLiteral("se envió al servicio de impresión la "
                                                           "orden de imprimirlo y no contestó")) &&
                         textos.last().contains(QStringLiteral("Se sigue el trabajo")) &&
                         !textos.last().contains(QStringLiteral("Mire la cola")) &&
                         !textos.last().contains(QStringLiteral("después de recibir")),
                     qPrintable(textos.last()));
        } else {
            QVERIFY2(textos.size() == 1, qPrintable(textos.join(" | ")));
        }
        // Printed whole, once, and not cancelled.
        esperarTrabajos(CUPS_WHICHJOBS_ALL, trabajos + 1);
        esperarTrabajos(CUPS_WHICHJOBS_COMPLETED, completados + 1);
        QCOMPARE(spool(), QFileInfoList());

        if (inalcanzable) {
            // The player, told, prints again: that print alone is added.
            const QStringList otra = imprimirTres();
            QVERIFY2(otra.size() == 1, qPrintable(otra.join(" | ")));
            esperarTrabajos(CUPS_WHICHJOBS_COMPLETED, completados + 2);
            esperarTrabajos(CUPS_WHICHJOBS_ALL, trabajos + 2);
        }
    }
};

CORVANTA_TEST_MAIN(TestImpresoraLenta)
#include "tst_impresoralenta.moc"
