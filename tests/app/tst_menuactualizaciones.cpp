/*
 * Drives the main window's internet update entries against a loopback server that offers signed
 * season data. The first test opens both update windows, the second completes a data download and
 * looks at the version check timer, and the third closes the main window in the middle of a
 * download. Each test stops that timer right after `Cargar`, so that a check cannot start by
 * itself and an active timer later on means something. The tests share the season folder under
 * `RutaTrabajo()`, which `init` creates but does not empty.
 */
#include "app/ui/barraherramientas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/loopbackserver.h"
#include "support/temporadasana.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "update/datostemporada.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanadatosinternet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using Actualizar = VentanaActualizarVersion::Controles;
using Herramientas = BarraHerramientas::Controles;
using Datos = VentanaDatosInternet::Controles;
using Menu = MenuPrincipal::Controles;
using Principal = VentanaPrincipal::Controles;

// Sound season data signed and offered under "/d/Corvanta/".
void servirDatosFirmados(LoopbackServer &server)
{
    server.setPage("/CVdatos.asp?a=c", "1#d");
    // The same bytes must be served and hashed: `archivoSano` is called twice for each name and
    // has to give equal content both times, or the list would not match the download.
    QList<QPair<QString, QByteArray>> firmados;
    for (const ArchivoDescargado &a : ArchivosTemporada) {
        server.set(QString("/d/Corvanta/") + a.nombre, archivoSano(a.nombre));
        firmados.append({a.nombre, archivoSano(a.nombre)});
    }
    const QByteArray hashes = listaDeHashes(firmados);
    server.set("/d/Corvanta/Datos.sha256", hashes);
    // The signature covers exactly the bytes served as Datos.sha256, so the list is built once and
    // reused. A change to any file has to pass through the list and the signature again.
    server.set("/d/Corvanta/Datos.sig", firmarConPrueba(hashes));
    confiarEnClavePrueba();
    Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
}

// Notes whether the main window was still open when each box was shown.
class UiQueMira : public FakeUi
{
public:
    // While this is null, a box is noted as shown with the main window closed, so the test sets it
    // before any box can appear.
    QWidget *principal = nullptr;
    QList<bool> principalAbierta;

    Answer showMessage(QWidget *parent, const Message &message) override
    {
        // Noted before the fake answers, one entry for each box in the order shown, so the list
        // lines up with the boxes.
        principalAbierta << (principal != nullptr && principal->isVisible());
        return FakeUi::showMessage(parent, message);
    }
};

QMap<QString, QByteArray> contenidoDe(const QString &carpeta)
{
    // Keyed by name, so two snapshots compare equal whatever order the folder lists its files in.
    // Hidden files count too, but subfolders are not entered.
    QMap<QString, QByteArray> archivos;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
        archivos.insert(nombre, readFile(joinPath(carpeta, nombre)));
    return archivos;
}

} // namespace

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
        control(w, Principal::temporizadorActualizacion)->stop();
        control(w, Menu::accionActualizacionInternet)->trigger();
        auto *datos = ventanaVisible<VentanaDatosInternet>();
        QVERIFY(datos != nullptr);
        QVERIFY(!datos->isModal());
        // The toolbar button must bring back the window the menu opened: a second
        // `VentanaDatosInternet` under the main window would make the count 2.
        control(w, Herramientas::botones, 15)->trigger();
        QCOMPARE(w.findChildren<VentanaDatosInternet *>().size(), 1);
        datos->close();

        bool modal = false;
        // Set before the trigger, because the modal window runs inside it: the handler notes the
        // type and presses "Salir", and `modal` can be read as soon as the trigger returns.
        ui.modal([&](QDialog &d) {
            modal = qobject_cast<VentanaActualizarVersion *>(&d) != nullptr;
            control(d, Actualizar::botonSalir)->click();
            return d.result();
        });
        control(w, Menu::accionActualizarPrograma)->trigger();
        QVERIFY(modal);
        QCOMPARE(ui.modals, QStringList{Actualizar::ventana.text()});
    }

    void datosNuevosRearmanLaComprobacion()
    {
        LoopbackServer server;
        servirDatosFirmados(server);
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "SI");

        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});
        control(w, Principal::temporizadorActualizacion)->stop();
        control(w, Menu::accionActualizacionInternet)->trigger();
        auto *datos = ventanaVisible<VentanaDatosInternet>();
        control(datos, Datos::botonBajar)->click();
        // Read without waiting, so the click has to return only once the download has ended. An
        // empty list means no box was shown.
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(w.estado().DatosActualizados);
        QCOMPARE(QFileInfo(joinPath(RutaTrabajo(), "Temporada1516/Jornadas.rar")).size(), 22);
        control(datos, Datos::botonSalir)->click();
        // The timer was stopped above, so it can be active here only if it was started again since
        // then.
        QVERIFY(control(w, Principal::temporizadorActualizacion)->isActive());
        control(w, Principal::temporizadorActualizacion)->stop();
    }

    // The season-data window is not modal: closing the main window while a file hangs stops
    // the download as the window's own "Salir" does, says so, changes nothing, and then the
    // program closes.
    void cerrarDuranteLaDescargaDeDatos()
    {
        LoopbackServer server;
        servirDatosFirmados(server);
        const QString temporada = joinPath(RutaTrabajo(), "Temporada1516");
        // Clears what an earlier test may have left, so the main window loads without these files.
        // The player's own are written once it is showing.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            QFile::remove(joinPath(temporada, a.nombre));
        UiQueMira ui;
        VentanaPrincipal w;
        ui.principal = &w;
        w.Cargar({});
        control(w, Principal::temporizadorActualizacion)->stop();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, kLongWaitMs));
        // The player's season, which the download must leave as it is.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            writeFile(joinPath(temporada, a.nombre), QByteArray(2 * a.tamanoRegistro, '\0'));
        const auto antes = contenidoDe(temporada);

        LoopbackServer::Reply colgado;
        colgado.body = QByteArray(ArchivosTemporada[1].tamanoRegistro, '\0');
        // The reply stalls at 10, short of its full body, so the download is still waiting on this
        // file when the close arrives.
        colgado.stallAfter = 10;
        const QString ruta = QString("/d/Corvanta/") + ArchivosTemporada[1].nombre;
        // Replaces the sound reply set by `servirDatosFirmados`, so it has to come after that
        // call. The file at index 0 keeps its sound reply.
        server.set(ruta, colgado);
        // Closing from the request itself puts the close in the middle of the download, with no
        // timing to guess.
        server.onRequest(ruta, [&w] { w.close(); });
        control(w, Menu::accionActualizacionInternet)->trigger();
        QPointer<VentanaDatosInternet> datos = ventanaVisible<VentanaDatosInternet>();
        QVERIFY(datos);
        QTest::mouseClick(control(*datos, Datos::botonBajar), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), kLongWaitMs);
        QCOMPARE(ui.texts(), QStringList{"Descarga cancelada. No se ha cambiado nada."});
        // Said before the program goes, not after the event loop that would show it has ended.
        QCOMPARE(ui.principalAbierta, QList<bool>{true});
        // Guards the comparison below: two empty snapshots would be equal and prove nothing.
        QCOMPARE(antes.size(), 4);
        // The window may have been destroyed along with the close, which the `QPointer` shows as
        // null; either outcome is accepted.
        QVERIFY(!datos || !datos->isVisible());
        QCOMPARE(contenidoDe(temporada), antes);
        QVERIFY(!w.estado().DatosActualizados);
        QCOMPARE(QDir(joinPath(RutaTrabajo(), "Actualizacion")).entryList(QDir::Files),
                 QStringList());
        // Index 1 hangs, so a request for index 2 would mean the download had gone on after the
        // cancel.
        QVERIFY(!server.requests.contains(QString("/d/Corvanta/") + ArchivosTemporada[2].nombre));
    }
};

CORVANTA_TEST_MAIN(TestMenuActualizaciones)
#include "tst_menuactualizaciones.moc"
