#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QtTest>

namespace {

// Notes whether a progress window stood on screen when each question was asked.
class UiQueVe : public FakeUi
{
public:
    bool progresoVisible = false;
    Answer showMessage(QWidget *parent, const Message &message) override
    {
        progresoVisible =
            progresoVisible || (JobProgress::shown() && JobProgress::shown()->isVisible());
        return FakeUi::showMessage(parent, message);
    }
};

void elegir(const QString &nombre)
{
    Settings::save(Settings::kMainApp, "Valores", "Impresora", nombre);
}

} // namespace

class TestPrinter : public QObject
{
    Q_OBJECT
private slots:
    void init() { Settings::remove(Settings::kMainApp, "Valores", "Impresora"); }

    void printerStep_data()
    {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QString>("actual");
        QTest::newRow("never chosen") << QStringList{} << "Casa";
        QTest::newRow("nothing stored") << QStringList{QString()} << "Casa";
        QTest::newRow("installed") << QStringList{"Oficina"} << "Oficina";
        QTest::newRow("letter case differs") << QStringList{"oficina"} << "Casa";
        QTest::newRow("uninstalled keeps the last") << QStringList{"Oficina", "Vieja"} << "Oficina";
        QTest::newRow("empty keeps the last") << QStringList{"Oficina", ""} << "Oficina";
        QTest::newRow("system default again")
            << QStringList{"Oficina", "Predeterminada del sistema"} << "Casa";
    }

    void printerStep()
    {
        QFETCH(QStringList, pasos);
        QFETCH(QString, actual);
        FakePrinters printers({"Casa", "Oficina"}, "Casa");
        for (const QString &paso : pasos) {
            if (paso.isNull())
                Settings::remove(Settings::kMainApp, "Valores", "Impresora");
            else
                elegir(paso);
            applyPrinterSetting();
        }
        QCOMPARE(currentPrinterName(), actual);
    }

    void noPrinterFailsTheJob()
    {
        FakePrinters none;
        QVERIFY(!hasPrinters());
        applyPrinterSetting();
        printWithProgress(nullptr, 1, [](PrintStop &stop) {
            PrintSurface &surface = printerSurface(stop);
            surface.print("nada");
            try {
                surface.endDoc();
                QFAIL("the job was sent with no printer");
            } catch (const Error &e) {
                QCOMPARE(e.description(), QString("No hay ninguna impresora disponible."));
            }
            surface.endDoc(); // the failed document is gone
        });
    }

    // The printer's surface sends nothing once the print it was given for has ended: a page
    // reaches the printer only inside a print with its progress window and "Detener".
    void noPageOutsideItsPrint()
    {
        FakePrinters printers({"Casa"}, "Casa");
        PrintSurface *kept = nullptr;
        printWithProgress(nullptr, 1, [&kept](PrintStop &stop) { kept = &printerSurface(stop); });
        QVERIFY(kept);
        kept->print("fuera");
        try {
            kept->endDoc();
            QFAIL("a page was sent outside its print");
        } catch (const Error &e) {
            QCOMPARE(e.description(), QString("No se pudo imprimir."));
        }
        kept->abort();
    }

    void questionNeverCoversTheStop_data()
    {
        QTest::addColumn<bool>("sigue");
        QTest::newRow("Sí") << true;
        QTest::newRow("No") << false;
    }

    // A print whose pages are known once it has begun asks "¿Desea continuar?" with its progress
    // window already up: the window steps aside while the question is up, so the question never
    // stands over a "Detener" it makes useless, and after "Sí" it is back with "Detener"; "No"
    // ends the print with no word.
    void questionNeverCoversTheStop()
    {
        QFETCH(bool, sigue);
        UiQueVe ui;
        ui.answer(sigue ? Answer::Yes : Answer::No);
        QWidget ventana;
        ventana.show();
        bool mostrada = false;
        bool seguido = false;
        bool vuelta = false;
        const bool impresa = printWithProgress(&ventana, 0, [&](PrintStop &stop) {
            QElapsedTimer reloj;
            reloj.start();
            while (!JobProgress::shown() && reloj.elapsed() < kLongWaitMs)
                stop.page();
            mostrada = JobProgress::shown() && JobProgress::shown()->isVisible();
            seguido = stop.confirmPages(&ventana, kPagesWithoutAsking + 1);
            if (seguido) {
                stop.page();
                vuelta = JobProgress::shown() && JobProgress::shown()->isVisible();
            }
        });
        QVERIFY(mostrada);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Se van a imprimir 201 páginas. ¿Desea "
                                                        "continuar?")});
        QVERIFY2(!ui.progresoVisible, "the question stood over the progress window");
        QCOMPARE(seguido, sigue);
        QCOMPARE(vuelta, sigue);
        QVERIFY(impresa);
    }
};

CORVANTA_TEST_MAIN(TestPrinter)
#include "tst_printer.moc"
