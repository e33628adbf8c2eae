/*
 * Opens the main window over a small working folder with one season, and follows the import window
 * from its creation by the menu to its end with the main window.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/ventanaimportar.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"

#include <QDir>
#include <QPointer>
#include <QTest>

using Menu = MenuPrincipal::Controles;

// "Importar &archivo" and toolbar button 4 open the one import window, modeless; the main
// window takes it with it when it goes.
class TestAbrirImportar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, so every test starts from a folder built anew.
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QDir().mkpath(joinPath(RutaTrabajo(), "Temporada1516"));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
        // Record 1 must name the folder created above.
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    }

    void menuAndToolbarOpenOneWindow()
    {
        FakeUi ui;
        // Becomes null by itself when the window is destroyed, so it can still be asked after the
        // inner block has ended the main window.
        QPointer<VentanaImportar> ventana;
        {
            VentanaPrincipal w;
            w.Cargar({});
            control(w, Menu::accionImportarArchivo)->trigger();
            const auto ventanas = w.findChildren<VentanaImportar *>();
            QCOMPARE(ventanas.size(), 1);
            ventana = ventanas.first();
            QCOMPARE(ventana->objectName(), QString("Form32"));
            QVERIFY(ventana->isVisible());
            QVERIFY(!ventana->isModal());
            w.pulsarBotonBarra(4);
            // Still one: the button found the open window and made no second.
            QCOMPARE(w.findChildren<VentanaImportar *>().size(), 1);
        }
        QVERIFY(!ventana);
    }
};

CORVANTA_TEST_MAIN(TestAbrirImportar)
#include "tst_abririmportar.moc"
