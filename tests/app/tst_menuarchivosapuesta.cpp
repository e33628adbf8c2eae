/*
 * Drives two entries of the main window's menu, with FakeUi answering the dialogs, and looks for
 * the visible windows of the expected type afterwards. One test cancels the file dialog for a JSON
 * file twice; the other triggers the "refundir" entry twice and expects a single window.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "betfiles/ui/ventanarefundir.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

using Menu = MenuPrincipal::Controles;

class TestMenuArchivosApuesta : public QObject
{
    Q_OBJECT
private slots:
    void leerJsonCanceladoNoDejaVentanaYVuelveAPreguntar()
    {
        FakeUi ui;
        VentanaPrincipal w;
        // Two answers are queued, one for each trigger; an empty path is a cancelled dialog.
        ui.openFile(QString()).openFile(QString());
        control(w, Menu::accionArchivoJson)->trigger();
        QVERIFY(ventanasVisibles<VentanaArchivoJson>().isEmpty());
        control(w, Menu::accionArchivoJson)->trigger();
        QCOMPARE(ui.fileDialogs.size(), 2);
        QVERIFY(ventanasVisibles<VentanaArchivoJson>().isEmpty());
    }

    void refundirAbreUnaVentana()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.show();
        control(w, Menu::accionRefundir)->trigger();
        control(w, Menu::accionRefundir)->trigger();
        QCOMPARE(ventanasVisibles<VentanaRefundir>().size(), 1);
        ventanasVisibles<VentanaRefundir>().first()->close();
        // Runs the deletions that closing may have posted, since no event loop turns here to do
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ventanasVisibles<VentanaRefundir>().isEmpty());
    }
};

CORVANTA_TEST_MAIN(TestMenuArchivosApuesta)
#include "tst_menuarchivosapuesta.moc"
