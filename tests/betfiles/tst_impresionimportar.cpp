/*
 * Joins the import window to the print part that InstalarImpresionImportar plugs into it, and
 * checks both directions: saved settings choose the checked option, and clicks reach the settings
 * or open the print window. Each test saves its setting and installs the print part before
 * building the window, then clears the static factory.
 */
#include "betfiles/ui/impresionimportar.h"
#include "platform/settings.h"
#include "printing/importacionabierta.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ImprimirBoletos = VentanaImprimirBoletos::Controles;
using Importar = VentanaImportar::Controles;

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
            // The inner block destroys the window before the check that no import is open any
            // more.
            VentanaImportar v;
            QVERIFY(importacionAbierta());
            QRadioButton *o3 = control(v, Importar::opcionFolios);
            QRadioButton *o4 = control(v, Importar::opcionDorso);
            QVERIFY(o4->isChecked());
            o3->click();
            QCOMPARE(Settings::get(Settings::kMainApp, "Importar", "Imprimir"), QString("Papel2"));
        }
        QCOMPARE(importacionAbierta(), nullptr);
        // The factory is static and outlives this test, so it is cleared for the next one.
        VentanaImportar::fabricaImpresion = nullptr;
    }

    // The window's settings button reaches the print part: on slips, the face window opens
    // modally in its adjust-only view.
    void theWindowsSettingsButtonOpensTheFaceAdjustment()
    {
        Settings::save(Settings::kMainApp, "Importar", "Imprimir", "Boletos");
        FakeUi ui;
        // The modal handler must be in place before the button is pressed, since that press opens
        // the dialog.
        ui.modal([](QDialog &) { return 0; });
        InstalarImpresionImportar();
        {
            VentanaImportar v;
            QVERIFY(control(v, Importar::opcionCaraBoletos)->isChecked());
            pulsarBoton(v, Importar::botonAjustesImpresion);
            QCOMPARE(ui.modals, QStringList{ImprimirBoletos::ventana.text()});
        }
        VentanaImportar::fabricaImpresion = nullptr;
    }
};

CORVANTA_TEST_MAIN(TestImpresionImportar)
#include "tst_impresionimportar.moc"
