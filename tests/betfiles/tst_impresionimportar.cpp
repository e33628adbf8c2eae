#include "betfiles/ui/impresionimportar.h"
#include "platform/settings.h"
#include "printing/importacionabierta.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QtTest>

class TestImpresionImportar : public QObject
{
    Q_OBJECT
private slots:
    void theWindowsFrameDrivesThePrintPart()
    {
        Settings::save(Settings::kMainApp, "Importar", "Imprimir", "Papel0");
        FakeUi ui;
        InstalarImpresionImportar();
        {
            VentanaImportar v;
            QVERIFY(importacionAbierta());
            auto *o3 = v.marcoImpresion()->findChild<QRadioButton *>("Option3");
            auto *o4 = v.marcoImpresion()->findChild<QRadioButton *>("Option4");
            QVERIFY(o4->isChecked());
            o3->click();
            QCOMPARE(Settings::get(Settings::kMainApp, "Importar", "Imprimir"), QString("Papel2"));
        }
        QCOMPARE(importacionAbierta(), nullptr);
        VentanaImportar::fabricaImpresion = nullptr;
    }
};

CORVANTA_TEST_MAIN(TestImpresionImportar)
#include "tst_impresionimportar.moc"
