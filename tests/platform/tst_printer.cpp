#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/printer.h"
#include "support/fakeprinters.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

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
        PrintSurface &surface = printerSurface();
        surface.print("nada");
        try {
            surface.endDoc();
            QFAIL("the job was sent with no printer");
        } catch (const Error &e) {
            QCOMPARE(e.description(), QString("No hay ninguna impresora disponible."));
        }
        surface.endDoc(); // the failed document is gone
    }
};

CORVANTA_TEST_MAIN(TestPrinter)
#include "tst_printer.moc"
