#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/fakeui.h"
#include "support/firmaprueba.h"
#include "support/loopbackserver.h"
#include "support/testregistry.h"
#include "update/datostemporada.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanadatosinternet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The menu entries and the toolbar button of the internet updates open their windows, and a
// completed data update re-arms the main window's version check.
class TestMenuActualizaciones : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir().mkpath(joinPath(RutaTrabajo(), "Temporada1516"));
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
    }

    void abrenSusVentanas()
    {
        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        w.temporizadorActualizacion->stop();
        w.menus->accionActualizacionInternet->trigger();
        auto *form27 = w.findChild<VentanaDatosInternet *>("Form27");
        QVERIFY(form27 != nullptr);
        QVERIFY(form27->isVisible());
        QVERIFY(!form27->isModal());
        w.barraHerramientas->boton(15)->trigger();
        QCOMPARE(w.findChildren<VentanaDatosInternet *>("Form27").size(), 1);
        form27->close();

        bool modal = false;
        ui.modal([&](QDialog &d) {
            modal = qobject_cast<VentanaActualizarVersion *>(&d) != nullptr;
            d.findChild<QPushButton *>("Command2")->click();
            return d.result();
        });
        w.menus->accionActualizarPrograma->trigger();
        QVERIFY(modal);
        QCOMPARE(ui.modals, QStringList{"Form42"});
    }

    void datosNuevosRearmanLaComprobacion()
    {
        LoopbackServer server;
        server.setPage("/CVdatos.asp?a=c", "1#d");
        QList<QPair<QString, QByteArray>> firmados;
        for (const ArchivoDescargado &a : ArchivosTemporada) {
            server.set(QString("/d/Corvanta/") + a.nombre, QByteArray(a.tamanoRegistro, '\0'));
            firmados.append({a.nombre, QByteArray(a.tamanoRegistro, '\0')});
        }
        const QByteArray hashes = listaDeHashes(firmados);
        server.set("/d/Corvanta/Datos.sha256", hashes);
        server.set("/d/Corvanta/Datos.sig", firmarConPrueba(hashes));
        confiarEnClavePrueba();
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "SI");

        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        w.temporizadorActualizacion->stop();
        w.menus->accionActualizacionInternet->trigger();
        auto *form27 = w.findChild<VentanaDatosInternet *>("Form27");
        form27->findChild<QPushButton *>("Command4")->click();
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(w.estado().DatosActualizados);
        QCOMPARE(QFileInfo(joinPath(RutaTrabajo(), "Temporada1516/Jornadas.rar")).size(), 22);
        form27->findChild<QPushButton *>("Command3")->click();
        QVERIFY(w.temporizadorActualizacion->isActive());
        w.temporizadorActualizacion->stop();
    }
};

CORVANTA_TEST_MAIN(TestMenuActualizaciones)
#include "tst_menuactualizaciones.moc"
