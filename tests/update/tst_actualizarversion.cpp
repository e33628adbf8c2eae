/*
 * Drives the program's updater window against a loopback web server that serves a signed release,
 * and checks what the window asks, downloads, leaves in the staging folder and hands over. A test
 * builds a scenario that owns two temporary folders and the server, publishes version records and
 * files on it, and then creates the window on those folders. Answers to the boxes and dialogs are
 * queued in a FakeUi, in the order the window will ask, before the query timer is fired or the
 * update button clicked. Results are read from the texts shown, the server's request log, the
 * staging listing, the hand-over timer and the count of exits. The settings are shared by the
 * whole process, so values saved by one test outlast it unless something resets them.
 */
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "support/apartados.h"
#include "support/barridoguardado.h"
#include "support/capacidades.h"
#include "support/control.h"
#include "support/downloadstop.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/loopbackserver.h"
#include "support/paqueteszip.h"
#include "support/preparacionajena.h"
#include "support/preparacionsembrada.h"
#include "support/testregistry.h"
#include "support/waits.h"
#include "update/carpetaactualizacion.h"
#include "update/diarioinstalacion.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanacambios.h"
#include "update/ui/ventanalicencia.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

using Actualizar = VentanaActualizarVersion::Controles;
using Cambios = VentanaCambios::Controles;
using Licencia = VentanaLicencia::Controles;

namespace {

// The first question, asked once the lists have passed their signature and hash checks; Yes opens
// the change list, No goes straight to the second question.
const QString PreguntaCambios = "Hay disponible una nueva versión del programa en el servidor, "
                                "¿desea ver las modificaciones que introduce?";
// The second question. Answering No ends the update with the staging folder emptied and no exit,
// as the second half of listaDeCambios checks.
const QString PreguntaSeguir =
    "Se va a descargar e instalar en un proceso automático la nueva versión de Corvanta. Durante "
    "el mismo se cerrará Corvanta, por lo que si está realizando alguna combinación debe antes "
    "guardarla para que no se pierdan los datos. ¿Desea continuar?";
// Where the window looks for the release's files. The v1601 has to agree with the folder named in
// the query page's "1#v1601", or the requests would miss the files set here.
const QString Carpeta = "/v1601/Corvanta/";

// Joins the encoded records in the given order with nothing between them, so the window receives
// them as one block; no records give an empty body.
QByteArray lista(const QList<RegVersion> &registros)
{
    QByteArray bytes;
    for (const RegVersion &r : registros)
        bytes += r.encode();
    return bytes;
}

// Expected both when the signature can't be fetched and when the hash list it covers can't: the
// two cases share one text.
const QString SinFirma = "La actualización del servidor no está firmada. Por seguridad no se "
                         "instalará.";
// Expected when signature and hash list both arrive but don't belong together: another key signed,
// or the list changed after signing.
const QString FirmaNoValida = "La firma de la actualización del servidor no es válida. Por "
                              "seguridad no se instalará.";

// A release and the folders an update works on. Building one changes state of the whole process
// (the server setting, the accepted key, the exit handler) and destroying it puts back the exit
// handler alone, so a test holds one at a time.
struct Escenario
{
    QTemporaryDir datos;
    // Plays the program's own folder: the updater is looked for here, and the folder's write
    // permission and package marker decide whether an update may go on.
    QTemporaryDir programa;
    LoopbackServer server;
    // Exits the window has asked for, counted in place of ending the test process.
    int salidas = 0;
    std::function<void()> anterior;
    QMap<QString, QByteArray> publicados; // the release's files, all in its signed hash list

    Escenario()
    {
        // The query's answer: the leading 1 announces a release and the text after # names its
        // folder on the server.
        server.setPage("/CVactualizar.asp?a=c", "1#v1601");
        // The change list is Windows-1252 text.
        archivo("CambiosCVPr.txt", "Versi\xf3n 16.01: mejoras.");
        // The window finds its server through the settings, so this is saved before any window
        // runs; tests that need an unreachable server overwrite it afterwards.
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        // The release is signed with the test key. Without this the updater would refuse every
        // scenario as signed by another key.
        confiarEnClavePrueba();
        anterior = SalidaPrograma::instalar([this] { ++salidas; });
    }
    // The handler installed by the constructor captures this, so it has to be replaced before the
    // scenario's memory goes; a later exit would otherwise count into a destroyed object.
    ~Escenario() { SalidaPrograma::instalar(anterior); }

    // Puts a file of the release on the server and signs the release again.
    void archivo(const QString &nombre, const QByteArray &bytes)
    {
        // Publishing a name again replaces its bytes, so the hash list keeps one entry for each
        // file.
        publicados.insert(nombre, bytes);
        server.set(Carpeta + nombre, bytes);
        QList<QPair<QString, QByteArray>> todos;
        for (auto it = publicados.cbegin(); it != publicados.cend(); ++it)
            todos.append({it.key(), it.value()});
        // The same bytes are served and signed. A test that wants a mismatch calls server.set
        // directly after its last archivo call, because archivo would write a fresh, matching hash
        // list and signature over it.
        const QByteArray hashes = listaDeHashes(todos);
        server.set(Carpeta + "VersionCVPr.sha256", hashes);
        server.set(Carpeta + "VersionCVPr.sig", firmarConPrueba(hashes));
    }

    // Publishes the version list like any other file, hashed and signed. The files its records
    // name are not created here: a test that lets them be downloaded adds each with archivo.
    void publicar(const QList<RegVersion> &registros)
    {
        archivo("VersionCVPr.txt", lista(registros));
    }

    // Answers 404 for one file and leaves the rest of the release as it is. For the hash list or
    // the signature it has to come after the last archivo call, which would put both back.
    void quitar(const QString &nombre)
    {
        LoopbackServer::Reply falta;
        falta.status = 404;
        falta.reason = "Not Found";
        server.set(Carpeta + nombre, falta);
    }

    // The paths belong to temporary folders that are deleted with the scenario, so tests declare
    // the scenario before the window and it is destroyed after it.
    ContextoActualizacion contexto()
    {
        ContextoActualizacion c;
        c.rutaTrabajo = datos.path();
        c.carpetaPrograma = programa.path();
        return c;
    }

    QString staging() const { return datos.filePath("Actualizacion"); }
    // Plain files in name order; subfolders and hidden entries are left out. A folder that doesn't
    // exist gives an empty list too, so an empty result means either emptied or not created.
    QStringList enPreparacion() const { return QDir(staging()).entryList(QDir::Files, QDir::Name); }
};

// Answers No to the change list and Yes to go on.
void sinCambios(FakeUi &ui)
{
    ui.answer(Answer::No).answer(Answer::Yes);
}

// The option is clicked first because the continue button starts disabled, and click() on a
// disabled button does nothing. The dialog's result is returned as the outcome of the modal call.
int aceptarLicencia(QDialog &d)
{
    control(d, Licencia::opcionAcepto)->click();
    control(d, Licencia::botonContinuar)->click();
    return d.result();
}

} // namespace

// Qt Test runs the private slots as tests, calls init before each test and each data row, and
// takes the rows of a test from the slot of the same name ending in _data.
class TestActualizarVersion : public QObject
{
    Q_OBJECT

private slots:
    // Forgets a version the player declined: listaDeCambios stores 160100 there, and the setting
    // would otherwise reach the tests that follow.
    void init() { Settings::remove(Settings::kMainApp, "Opciones", "NoActualizar"); }

    // The record with empty names carries the version of the release as a whole. At 160000 it is
    // not newer than the program, so no question is asked and the window says there is nothing
    // new.
    void sinVersionNueva()
    {
        Escenario e;
        e.publicar({{"", "", "", 160000}, {"Corvanta.exe", "Corvanta.exe", "", 160000}});
        VentanaActualizarVersion ventana(e.contexto());
        // A label's isVisible is false while its window is hidden, so the window is shown for the
        // label checks below.
        ventana.show();
        FakeUi ui;
        // Runs the timer's work at once instead of waiting for it; the checks that follow count on
        // the query being finished when this returns.
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), QStringList());
        QVERIFY(control(ventana, Actualizar::etiquetaSinVersiones)->isVisible());
        QVERIFY(control(ventana, Actualizar::etiquetasEstado, 1)->isVisible());
        QCOMPARE(ventana.NVers, QString("160000"));
        QVERIFY(!e.server.requests.contains(Carpeta + "Corvanta.exe"));
    }

    // The release is newer at 160100 but its files, at 160000 and 150000, are not. The questions
    // are still asked and the hand-over still armed, with no licence shown and neither file
    // requested.
    void nadaMasNuevoQueElProgramaSeTraspasaIgual()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100},
                    {"Corvanta.exe", "Corvanta.exe", "", 160000},
                    {"Parche.exe", "Parche.exe", "Parche", 150000}});
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.modals, QStringList());
        QVERIFY(!e.server.requests.contains(Carpeta + "Corvanta.exe"));
        QVERIFY(!e.server.requests.contains(Carpeta + "Parche.exe"));
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        // Seen armed, the timer is stopped so that the hand-over can't run: this scenario has no
        // updater to start.
        control(ventana, Actualizar::temporizadorTraspaso)->stop();
    }

    // The check box takes its state from the setting when the window is built, and each click
    // writes SI or NO back at once.
    void casillaActualizar()
    {
        Escenario e;
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "NO");
        VentanaActualizarVersion ventana(e.contexto());
        QVERIFY(!control(ventana, Actualizar::casillaComprobacion)->isChecked());
        control(ventana, Actualizar::casillaComprobacion)->click();
        QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "Actualizar"), QString("SI"));
        control(ventana, Actualizar::casillaComprobacion)->click();
        QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "Actualizar"), QString("NO"));
        // The button just arms the query timer. It is stopped before it can fire, so this test
        // asks nothing of the server.
        control(ventana, Actualizar::botonActualizar)->click();
        QVERIFY(control(ventana, Actualizar::temporizadorConsulta)->isActive());
        control(ventana, Actualizar::temporizadorConsulta)->stop();
    }

    // The whole path of a patch, up to starting a real process. A file whose third field is
    // "Parche" needs no licence, and the padded value checks that trailing spaces don't matter.
    void parcheSinLicenciaYTraspaso()
    {
        Escenario e;
        // The updater stand-in records that it was started.
        const QString actualizador = e.programa.filePath("Tessaron");
        // The file has to carry the name the window looks for in the program's folder;
        // traspasoSinActualizador shows the error when it is absent.
        QFile guion(actualizador);
        QVERIFY(guion.open(QIODevice::WriteOnly));
        // The script writes beside itself, found through $0, so the check below doesn't depend on
        // the directory the process is started in.
        guion.write("#!/bin/sh\necho arrancado > \"$(dirname \"$0\")/arrancado\"\n");
        // Closing writes out the buffered script and gives up the write handle; Linux refuses to
        // execute a file that is still open for writing.
        guion.close();
        // A file created by QFile has no execute permission, and without it the updater could not
        // be started.
        guion.setPermissions(guion.permissions() | QFile::ExeOwner);

        // Parche.exe at 160100 is newer than the program and is fetched; Viejo.dll at 150000 is
        // older and is skipped.
        e.publicar({{"", "", "", 160100},
                    {"Parche.exe", "Parche.exe", "Parche              ", 160100},
                    {"Viejo.dll", "Viejo.dll", "", 150000}});
        e.archivo("Parche.exe", "parche");
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        sinCambios(ui);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir}));
        // With No as the default of both questions, a bare Enter declines the update.
        QCOMPARE(ui.boxes.at(0).message.defaultAnswer, Answer::No);
        QCOMPARE(ui.boxes.at(1).message.defaultAnswer, Answer::No);
        QCOMPARE(ui.modals, QStringList());
        QVERIFY(!e.server.requests.contains(Carpeta + "Viejo.dll"));
        // The installation lock is listed among the downloads because it is held from before the
        // folder is emptied until the hand-over.
        QCOMPARE(e.enPreparacion(),
                 (QStringList{"CambiosCVPr.txt", CerrojoInstalacion, "Parche.exe",
                              "VersionCVPr.sha256", "VersionCVPr.sig", "VersionCVPr.txt"}));
        QVERIFY(control(ventana, Actualizar::etiquetasEstado, 3)->isVisible());
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QCOMPARE(control(ventana, Actualizar::temporizadorTraspaso)->interval(), 2000);
        // The timer has been started but has not fired: it needs an event loop, which the wait
        // below provides.
        QCOMPARE(e.salidas, 0);
        // Generous deadlines: a started program takes its time on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(e.salidas, 1, kLongWaitMs);
        // The updater is a separate process, so its file can appear some time after the exit has
        // been counted.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(e.programa.filePath("arrancado")), kLongWaitMs);
    }

    // Closing the licence without accepting it ends the program: one exit is counted, nothing
    // stays in staging and the listed file is not requested.
    void licenciaCerradaTermina()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        sinCambios(ui);
        bool continuarInactivo = false;
        QString texto;
        // Runs while the dialog is open and copies what it sees into locals. The checks wait until
        // afterwards because a failing QVERIFY returns without a value, which a lambda returning
        // int can't do.
        ui.modal([&](QDialog &d) {
            auto *licencia = qobject_cast<VentanaLicencia *>(&d);
            continuarInactivo = !control(licencia, Licencia::botonContinuar)->isEnabled();
            texto = control(licencia, Licencia::textoAcuerdo)->toPlainText();
            licencia->close();
            return d.result();
        });
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QVERIFY(continuarInactivo);
        QVERIFY(texto.startsWith("LICENCIA DE USO DE CORVANTA"));
        QCOMPARE(ui.modals, QStringList{Licencia::ventana.text()});
        QCOMPARE(e.salidas, 1);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!e.server.requests.contains(Carpeta + "Corvanta.exe"));
    }

    // Two windows run one after the other over the same scenario and settings: the first declines
    // the version from the change list, the second starts with that refusal stored.
    void listaDeCambios()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        {
            // The block destroys the first window before the second is built on the same staging
            // folder.
            VentanaActualizarVersion ventana(e.contexto());
            FakeUi ui;
            QString texto;
            bool soloLectura = false;
            bool casillaInactiva = false;
            // The queue follows the window's order: first the Yes that asks for the changes, then
            // the dialog it opens.
            ui.answer(Answer::Yes).modal([&](QDialog &d) {
                auto *cambios = qobject_cast<VentanaCambios *>(&d);
                texto = control(cambios, Cambios::textoCambios)->toPlainText();
                soloLectura = control(cambios, Cambios::textoCambios)->isReadOnly();
                casillaInactiva = !control(cambios, Cambios::casillaNoAvisar)->isEnabled();
                // The box for not being told again is disabled until the option not to install is
                // chosen, so these clicks can't be swapped.
                control(cambios, Cambios::opcionNoInstalar)->click();
                control(cambios, Cambios::casillaNoAvisar)->click();
                control(cambios, Cambios::botonAceptar)->click();
                return d.result();
            });
            disparar(control(ventana, Actualizar::temporizadorConsulta));
            // The server sends the byte f3 of Windows-1252, which has to arrive as the letter ó;
            // read as UTF-8 it would be an invalid sequence.
            QCOMPARE(texto, QString("Versión 16.01: mejoras."));
            QVERIFY(soloLectura);
            QVERIFY(casillaInactiva);
            // Declining inside the change list ends the matter, so the second question is not
            // asked.
            QCOMPARE(ui.texts(), QStringList{PreguntaCambios});
            // What is stored is the version of the release, 160100, taken from the record with
            // empty names.
            QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "NoActualizar"),
                     QString("160100"));
            QVERIFY(!ventana.Cargar);
            QVERIFY(!control(ventana, Actualizar::etiquetasEstado, 1)->isVisible());
            QCOMPARE(e.enPreparacion(), QStringList());
        }
        {
            // Closed untouched: install, and the declined version is forgotten.
            VentanaActualizarVersion ventana(e.contexto());
            FakeUi ui;
            // Closing the change list untouched counts as wanting the update, so the second
            // question follows, and it is the No given there that stops it.
            ui.answer(Answer::Yes)
                .modal([](QDialog &d) {
                    d.close();
                    return d.result();
                })
                .answer(Answer::No);
            disparar(control(ventana, Actualizar::temporizadorConsulta));
            QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir}));
            QVERIFY(ventana.Cargar);
            // The default "x" tells an empty value from a missing one: getting "" back means the
            // key is still there and was blanked, while a removed key would give "x".
            QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "NoActualizar", "x"),
                     QString(""));
            QCOMPARE(e.enPreparacion(), QStringList());
            QCOMPARE(e.salidas, 0);
        }
    }

    // A record's first field is the file to download and its second the entry wanted from it.
    // Datos.mdb is expected unpacked next to datos.zip, while AYUDA.ZIP is expected still packed,
    // with no Corvanta.qch beside it.
    void archivosComprimidos()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100},
                    {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                    {"AYUDA.ZIP", "Corvanta.qch", "Ayuda", 160100}});
        e.archivo("datos.zip", zip("Datos.mdb", "base"));
        e.archivo("AYUDA.ZIP", zip("Corvanta.qch", "ayuda"));
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        ui.modal(aceptarLicencia);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir}));
        // Names are compared by character code, capitals before small letters, which is why
        // datos.zip comes last, after the names in V.
        QCOMPARE(
            e.enPreparacion(),
            (QStringList{"AYUDA.ZIP", "CambiosCVPr.txt", "Datos.mdb", CerrojoInstalacion,
                         "VersionCVPr.sha256", "VersionCVPr.sig", "VersionCVPr.txt", "datos.zip"}));
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        control(ventana, Actualizar::temporizadorTraspaso)->stop();
    }

    // Each row pairs the path stored inside the archive with the name the version list expects
    // from it.
    void archivosHostiles_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("instalado");
        // The last part of the path is the very name the list expects, so comparing bare file
        // names would let it through; the folder part has to be what refuses it.
        QTest::newRow("sube") << "../fuera.txt"
                              << "fuera.txt";
        QTest::newRow("absoluta") << "/tmp/fuera.txt"
                                  << "fuera.txt";
        // A harmless path, but the archive doesn't hold the entry the list names.
        QTest::newRow("sin instalado") << "otro.txt"
                                       << "Datos.mdb";
        // Entry and expected name agree here, so the refusal has to come from the name itself,
        // which is that of the version list already in staging.
        QTest::newRow("instalado como la lista") << "VersionCVPr.txt"
                                                 << "VersionCVPr.txt";
    }
    void archivosHostiles()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, instalado);
        Escenario e;
        // Corvanta.exe comes after the bad archive; that it is not requested shows the run stops
        // at the first failure.
        e.publicar({{"", "", "", 160100},
                    {"datos.zip", instalado, "MisDoc", 160100},
                    {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        e.archivo("datos.zip", zip(entrada, "malo"));
        e.archivo("Corvanta.exe", "programa");
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        ui.modal(aceptarLicencia);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        // The two questions and then the error box.
        QCOMPARE(ui.boxes.size(), 3);
        QCOMPARE(ui.boxes.last().message.icon, Icon::Critical);
        QVERIFY(ui.boxes.last().message.text.startsWith("El archivo comprimido datos.zip"));
        QCOMPARE(e.enPreparacion(), QStringList());
        // Seen from the staging folder, ../fuera.txt is this file in the working folder, so
        // extracting the first row's path as written would create it.
        QVERIFY(!QFile::exists(e.datos.filePath("fuera.txt")));
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QVERIFY(!e.server.requests.contains(Carpeta + "Corvanta.exe"));
        QCOMPARE(e.salidas, 0);
    }

    // Other entries of an archive never reach the staging folder, so the checked list stays.
    void archivoNoPisaLoDescargado()
    {
        Escenario e;
        const QList<RegVersion> registros{{"", "", "", 160100},
                                          {"datos.zip", "Datos.mdb", "MisDoc", 160100}};
        e.publicar(registros);
        // Of the three entries the version list names just Datos.mdb; the other two have the names
        // of files already downloaded and different contents, so an overwrite would show.
        e.archivo("datos.zip", zip({{"VersionCVPr.txt", "lista falsa"},
                                    {"Datos.mdb", "base"},
                                    {"CambiosCVPr.txt", "otros cambios"}}));
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        ui.modal(aceptarLicencia);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir}));
        QFile staged(e.staging() + "/VersionCVPr.txt");
        QVERIFY(staged.open(QIODevice::ReadOnly));
        QCOMPARE(staged.readAll(), lista(registros));
        QFile cambios(e.staging() + "/CambiosCVPr.txt");
        QVERIFY(cambios.open(QIODevice::ReadOnly));
        QCOMPARE(cambios.readAll(), QByteArray("Versi\xf3n 16.01: mejoras."));
        // A wider listing than enPreparacion, with folders and hidden entries, so that a temporary
        // left by the unpacking would show as well.
        QCOMPARE(
            QDir(e.staging())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"CambiosCVPr.txt", "Datos.mdb", CerrojoInstalacion, "VersionCVPr.sha256",
                         "VersionCVPr.sig", "VersionCVPr.txt", "datos.zip"}));
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        control(ventana, Actualizar::temporizadorTraspaso)->stop();
    }

    // Nothing beyond the lists is downloaded from a release the maker did not sign.
    void firmaObligatoria_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin firma") << "sin firma" << SinFirma;
        QTest::newRow("sin lista de hashes") << "sin hashes" << SinFirma;
        QTest::newRow("otra clave") << "otra clave" << FirmaNoValida;
        QTest::newRow("hashes cambiados tras firmar") << "cambiada" << FirmaNoValida;
        // Here the signature is valid and the hash list simply has no line for the version list,
        // which is reported as a failed checksum of that file.
        QTest::newRow("lista fuera de los hashes")
            << "lista sin hash"
            << "El archivo descargado VersionCVPr.txt no coincide con su suma de comprobación.";
    }
    void firmaObligatoria()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Parche.exe", "Parche.exe", "Parche", 160100}});
        e.archivo("Parche.exe", "parche");
        // A hash list built by hand without VersionCVPr.txt; it is served in the last case alone.
        const QByteArray hashes = listaDeHashes(
            {{"CambiosCVPr.txt", e.publicados.value("CambiosCVPr.txt")}, {"Parche.exe", "parche"}});
        if (caso == "sin firma")
            e.quitar("VersionCVPr.sig");
        if (caso == "sin hashes")
            e.quitar("VersionCVPr.sha256");
        // Signs the very bytes being served but with a newly generated key, so the key is the one
        // thing wrong.
        if (caso == "otra clave")
            e.server.set(Carpeta + "VersionCVPr.sig",
                         Signature::sign(Signature::generate().privateKey,
                                         e.publicados.value("VersionCVPr.sha256")));
        // The signature on the server still covers the earlier hash list, so the two no longer
        // match.
        if (caso == "cambiada")
            e.server.set(Carpeta + "VersionCVPr.sha256",
                         listaDeHashes({{"Parche.exe", "otro parche"}}));
        // The short list is signed again with the test key; otherwise the signature check would
        // fail first and the missing line would not be reached.
        if (caso == "lista sin hash") {
            e.server.set(Carpeta + "VersionCVPr.sha256", hashes);
            e.server.set(Carpeta + "VersionCVPr.sig", firmarConPrueba(hashes));
        }
        VentanaActualizarVersion ventana(e.contexto());
        // No answers are queued: the refusal has to come before the first question.
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QVERIFY(!e.server.requests.contains(Carpeta + "Parche.exe"));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QCOMPARE(e.salidas, 0);
    }

    // Cut at the same place, with and without an announced length.
    void descargaCortada_data()
    {
        QTest::addColumn<bool>("sinLongitud");
        QTest::newRow("longitud anunciada") << false;
        QTest::newRow("sin longitud") << true;
    }
    void descargaCortada()
    {
        QFETCH(bool, sinLongitud);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        // Published whole first, so the signed hash covers all 4000 bytes; the reply set below
        // then changes what is sent, not the hash.
        e.archivo("Corvanta.exe", QByteArray(4000, 'p'));
        LoopbackServer::Reply cortado;
        cortado.body = QByteArray(4000, 'p');
        cortado.cutAfter = 1000;
        // With no announced length the client can't compare the 1000 bytes it got with a size of
        // 4000, yet both rows expect the same message about a cut connection.
        cortado.noLength = sinLongitud;
        e.server.set(Carpeta + "Corvanta.exe", cortado);
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        ui.modal(aceptarLicencia);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts().last(),
                 QString("No ha sido posible realizar la descarga. La respuesta del servidor ha "
                         "llegado incompleta: la conexión se cortó antes del final."));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QCOMPARE(e.salidas, 0);
    }

    // The route is the page that answers with a redirect; an empty route stands for a server that
    // can't be reached. Failures of the query begin with "Error:", those of a download with their
    // own sentence.
    void mensajesEnCastellano_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("consulta desviada")
            << "/CVactualizar.asp?a=c"
            << "Error: El servidor ha desviado la petición a otra dirección y no se ha seguido.";
        QTest::newRow("lista desviada")
            << Carpeta + "VersionCVPr.txt"
            << "No ha sido posible realizar la descarga. El servidor ha desviado la petición a "
               "otra dirección y no se ha seguido.";
        QTest::newRow("servidor que no responde")
            << ""
            << "Error: No se ha podido conectar con el servidor.";
    }
    void mensajesEnCastellano()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, mensaje);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        if (ruta.isEmpty()) {
            // Nothing listens on port 1 of the loopback.
            Settings::save(Settings::kMainApp, "Opciones", "Servidor", "127.0.0.1:1");
        } else {
            // The redirect leads away from the test's server, so the file could not be obtained by
            // following it, and the text expected is the one for a redirect that was not followed.
            LoopbackServer::Reply fuera;
            fuera.status = 302;
            fuera.reason = "Found";
            fuera.location = "http://127.0.0.2:1/otro";
            // Set after publishing, so that the redirect replaces the page or the list put there
            // before.
            e.server.set(ruta, fuera);
        }
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), QStringList{mensaje});
        QCOMPARE(e.enPreparacion(), QStringList());
    }

    // The same release is tried twice: first with bytes that don't match the signed hash, then
    // with the right ones, which shows that a failed attempt doesn't spoil the next.
    void sumasDeComprobacion()
    {
        Escenario e;
        // The third field "Parche" spares the licence dialog, so the two answers of sinCambios are
        // enough for each run.
        const QList<RegVersion> registros{{"", "", "", 160100},
                                          {"Corvanta.exe", "Corvanta.exe", "Parche", 160100}};
        e.publicar(registros);
        e.archivo("Corvanta.exe", "programa");
        // Goes round archivo on purpose: the signed hash is still that of "programa".
        e.server.set(Carpeta + "Corvanta.exe", "programa alterado");
        {
            VentanaActualizarVersion ventana(e.contexto());
            FakeUi ui;
            sinCambios(ui);
            disparar(control(ventana, Actualizar::temporizadorConsulta));
            QCOMPARE(ui.texts().last(), QString("El archivo descargado Corvanta.exe no coincide "
                                                "con su suma de comprobación."));
            QCOMPARE(e.enPreparacion(), QStringList());
            QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        }
        e.server.set(Carpeta + "Corvanta.exe", "programa");
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        sinCambios(ui);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        // Two texts are the two questions, so no error box was added.
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        control(ventana, Actualizar::temporizadorTraspaso)->stop();
        QVERIFY(e.enPreparacion().contains("VersionCVPr.sha256"));
    }

    // An empty body means a raw answer; an empty list or "-" means that no version list is
    // published. Every row is refused before the first question, so none has answers queued.
    void listasRechazadas_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<QByteArray>("listaPublicada");
        QTest::addColumn<QStringList>("mensajes");
        const QStringList noValida{"La lista de actualización recibida no es válida."};
        // The first record is valid; it is the second one's download name, which climbs out of the
        // folder, that rejects the list.
        QTest::newRow("archivo que sube")
            << "1#v1601" << lista({{"", "", "", 160100}, {"../x", "x", "", 160100}}) << noValida;
        // The names are plain here and the destination in the third field is absolute.
        QTest::newRow("destino absoluto")
            << "1#v1601" << lista({{"", "", "", 160100}, {"x", "x", "/etc", 160100}}) << noValida;
        // The folder named by the query's answer is checked too, before it becomes part of a
        // download path.
        QTest::newRow("carpeta que sube") << "1#../v1601" << QByteArray() << noValida;
        // An answer that doesn't start with 1 means no release, which is not an error: nothing is
        // said.
        QTest::newRow("no empieza por 1") << "0" << QByteArray() << QStringList();
        QTest::newRow("lista que falta")
            << "1#v1601" << QByteArray("-")
            << QStringList{"No ha sido posible realizar la descarga. Compruebe si tiene conexión "
                           "a internet y que ningún programa antivirus o corta fuego impida la "
                           "salida de Corvanta a internet."};
        QTest::newRow("sin etiquetas")
            << "" << QByteArray() << QStringList{"Error: La respuesta del servidor no es válida."};
    }
    void listasRechazadas()
    {
        QFETCH(QString, cuerpo);
        QFETCH(QByteArray, listaPublicada);
        QFETCH(QStringList, mensajes);
        Escenario e;
        // The same 1#v1601 that is accepted when served through setPage is sent here with other
        // text around it and has to be refused.
        if (cuerpo.isEmpty())
            e.server.set("/CVactualizar.asp?a=c", "<HTML>1#v1601</HTML>");
        else
            e.server.setPage("/CVactualizar.asp?a=c", cuerpo);
        if (!listaPublicada.isEmpty() && listaPublicada != "-")
            e.archivo("VersionCVPr.txt", listaPublicada);
        // The file exists and is signed, so if it isn't requested, that is because the window
        // stopped first.
        e.archivo("x", "x");
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), mensajes);
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!e.server.requests.contains(Carpeta + "x"));
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
    }

    void consultaFallida()
    {
        Escenario e;
        LoopbackServer::Reply fallo;
        fallo.status = 503;
        fallo.reason = "Service Unavailable";
        // Replaces the good answer set by the constructor; the message is put together from the
        // status number and its reason text.
        e.server.set("/CVactualizar.asp?a=c", fallo);
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), QStringList{"Error: 503:Service Unavailable"});
    }

    // Once the player is told the server can't be reached, the window no longer says it is
    // checking.
    void sinServidorDejaDeComprobar()
    {
        Escenario e;
        // Nothing listens on port 1 of the loopback.
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", "127.0.0.1:1");
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        FakeUi ui;
        // A real click goes through the button and its timer, so the outcome comes later from the
        // event loop and has to be waited for.
        QTest::mouseClick(control(ventana, Actualizar::botonActualizar), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui.texts(),
                                  QStringList{"Error: No se ha podido conectar con el servidor."},
                                  kLongWaitMs);
        // isHidden tells whether the label itself was hidden, whatever the state of its window, so
        // this doesn't pass merely because the window isn't showing.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(control(ventana, Actualizar::etiquetasEstado, i)->isHidden());
        // Nor may the window claim that there is no new version when it could not ask.
        QVERIFY(control(ventana, Actualizar::etiquetaSinVersiones)->isHidden());
    }

    // "&Salir", Escape or closing the window while a file of the release hangs: the download
    // stops, the staging folder is emptied, the player is told so and the window closes.
    void descargaQueElJugadorDetiene_data() { addDownloadStopRows(); }
    void descargaQueElJugadorDetiene()
    {
        QFETCH(QString, como);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        e.archivo("Corvanta.exe", QByteArray(4000, 'p'));
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        FakeUi ui;
        sinCambios(ui);
        ui.modal(aceptarLicencia);
        // Arranged before the click, since the request it reacts to is made later, while the wait
        // below runs the event loop.
        stopDownloadWhenRequested(e.server, Carpeta + "Corvanta.exe", QByteArray(4000, 'p'), 100,
                                  ventana, Actualizar::botonSalir.name, como);
        QTest::mouseClick(control(ventana, Actualizar::botonActualizar), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!ventana.isVisible(), kLongWaitMs);
        QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir,
                                          "Descarga cancelada. No se ha cambiado nada."}));
        QCOMPARE(e.enPreparacion(), QStringList());
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QCOMPARE(e.salidas, 0);
    }

    // Leaving in the two seconds before the hand-over cancels it: nothing is handed over.
    void salirAntesDelTraspaso()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Parche.exe", "Parche.exe", "Parche", 160100}});
        e.archivo("Parche.exe", "parche");
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        FakeUi ui;
        sinCambios(ui);
        // Gets the window to where the download is finished and the two-second timer is running,
        // the state the click on the button has to undo.
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QTest::mouseClick(control(ventana, Actualizar::botonSalir), Qt::LeftButton);
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        QVERIFY(!ventana.isVisible());
        QCOMPARE(ui.texts().last(), QString("Descarga cancelada. No se ha cambiado nada."));
        // The lock file is gone as well, not just the downloads.
        QCOMPARE(e.enPreparacion(), QStringList());
    }

    // The staging folder is taken with the installation lock before it is emptied and held
    // until the hand-over: what an earlier run left there goes (a link, not what it points
    // to), what stood at the lock's path is set aside and kept, and another installer's lock
    // refuses the update before anything is touched or asked of the server.
    void loQueHabiaEnLaPreparacion_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("apartado");
        QTest::newRow("un archivo") << "archivo" << QStringList();
        QTest::newRow("una carpeta") << "carpeta" << QStringList();
        QTest::newRow("un enlace a un archivo de fuera") << "enlace" << QStringList();
        // Whatever stands at the lock's path and can't be a lock is renamed with .apartado added,
        // and the run goes on.
        QTest::newRow("una carpeta donde va el cerrojo")
            << "carpeta en el cerrojo" << QStringList{"Instalacion.cerrojo.apartado"};
        QTest::newRow("el cerrojo de otro instalador") << "cerrojo sostenido" << QStringList();
    }
    void loQueHabiaEnLaPreparacion()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, apartado);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Parche.exe", "Parche.exe", "Parche", 160100}});
        e.archivo("Parche.exe", "parche");
        const QString staging = e.staging();
        // Filled when the case has another installer holding the lock, empty otherwise. Declared
        // before the window, it keeps that lock until the window is gone.
        std::optional<SingleInstance> otro;
        sembrarPreparacion(caso, staging, e.datos.filePath("fuera.txt"),
                           QStringLiteral("VersionCVPr.txt"), otro);
        // A check that fails inside the helper returns from the helper alone, so the test has to
        // stop here by itself.
        if (QTest::currentTestFailed())
            return;
        const auto todo = [&] { return entradasConApartados(staging); };
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        // With the lock held elsewhere no question is expected, so no answer is queued.
        if (!otro)
            sinCambios(ui);
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        // Checked in every case: removing a link from staging must leave the file it points to
        // with its contents.
        QCOMPARE(readFile(e.datos.filePath("fuera.txt"), "<falta>"), QByteArray("fuera"));
        if (otro) {
            QCOMPARE(ui.texts(),
                     QStringList{"Error: Se está instalando una actualización del programa. "
                                 "Espere a que termine y vuelva a intentarlo."});
            QCOMPARE(e.server.requests, QStringList());
            // The old file is still there, since the folder is emptied only by whoever gets the
            // lock.
            QCOMPARE(todo(), (QStringList{CerrojoInstalacion, "viejo.txt"}));
            QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
            return;
        }
        QCOMPARE(ui.texts(), (QStringList{PreguntaCambios, PreguntaSeguir}));
        QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        // The downloads are complete and the lock is still held, waiting for the hand-over.
        QVERIFY(InstalacionEnCurso(staging));
        QStringList descargado{"CambiosCVPr.txt",    CerrojoInstalacion, "Parche.exe",
                               "VersionCVPr.sha256", "VersionCVPr.sig",  "VersionCVPr.txt"};
        descargado << apartado;
        // Sorted again once the renamed entry is added: Instalacion.cerrojo.apartado goes right
        // after Instalacion.cerrojo, of which it is a longer form.
        descargado.sort();
        QCOMPARE(todo(), descargado);
        QTest::mouseClick(control(ventana, Actualizar::botonSalir), Qt::LeftButton);
        // Leaving removes the downloads and the lock but keeps what was set aside, which was not
        // the updater's own.
        QCOMPARE(todo(), apartado);
        QVERIFY(!InstalacionEnCurso(staging));
    }

    // Anything at the staging folder's path but the player's own folder with only the
    // player's entries is refused, by its path and what stands there, before anything is
    // locked, removed or asked of the server, and nothing is handed over.
    void carpetaAjena_data() { PreparacionAjena::filas(false); }
    void carpetaAjena()
    {
        QFETCH(QString, caso);
        QFETCH(bool, usuarioComun);
        // Giving files to another user needs a privilege that a normal run lacks, so those rows
        // are skipped rather than failed.
        if (!PreparacionAjena::posible(caso, usuarioComun))
            QSKIP("making another user's files needs CAP_CHOWN");
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Parche.exe", "Parche.exe", "Parche", 160100}});
        e.archivo("Parche.exe", "parche");
        const QString staging = e.staging();
        const QString fuera = e.datos.filePath("fuera");
        PreparacionAjena::sembrar(caso, usuarioComun, staging, fuera);
        if (QTest::currentTestFailed())
            return;
        // Taken after seeding and before the window exists; comparing it at the end shows that
        // neither the folder nor what lies outside it was altered.
        const auto antes = PreparacionAjena::foto({staging, fuera});
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        QCOMPARE(ui.texts(), QStringList{"Error: No se puede usar la carpeta de descargas " +
                                         staging + ": " + PreparacionAjena::motivo(caso, staging) +
                                         ". No se ha cambiado nada."});
        QCOMPARE(PreparacionAjena::foto({staging, fuera}), antes);
        QCOMPARE(e.server.requests, QStringList());
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
    }

    // A staging folder that takes no more bytes is named with the file and the system's reason
    // (the change list too, which a release may leave out), never as a file that fails its
    // checksum, and nothing is handed over.
    void preparacionQueNoAdmiteMas_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("la lista") << "VersionCVPr.txt";
        QTest::newRow("la lista de cambios") << "CambiosCVPr.txt";
        QTest::newRow("la lista de hashes") << "VersionCVPr.sha256";
        QTest::newRow("el parche") << "Parche.exe";
    }
    void preparacionQueNoAdmiteMas()
    {
        QFETCH(QString, archivo);
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Parche.exe", "Parche.exe", "Parche", 160100}});
        e.archivo("Parche.exe", "parche");
        // The downloads' order; the disk fills up right before `archivo`.
        const QStringList orden{"VersionCVPr.txt", "CambiosCVPr.txt", "VersionCVPr.sha256",
                                "VersionCVPr.sig", "Parche.exe"};
        // The map of published files lacks the hash list and its signature, so both are built
        // again here: their sizes count towards the space used before the failure.
        QList<QPair<QString, QByteArray>> todos;
        for (auto it = e.publicados.cbegin(); it != e.publicados.cend(); ++it)
            todos.append({it.key(), it.value()});
        QMap<QString, QByteArray> servidos = e.publicados;
        servidos["VersionCVPr.sha256"] = listaDeHashes(todos);
        servidos["VersionCVPr.sig"] = firmarConPrueba(servidos["VersionCVPr.sha256"]);
        FalloGuardado lleno;
        lleno.bytes = 0;
        lleno.persistente = true;
        // Adds up the files downloaded before the chosen one. For VersionCVPr.txt the sum stays 0
        // and the first write fails; for VersionCVPr.sha256 it is the version list plus the 23
        // bytes of the change list, so the hash list is the first that doesn't fit.
        for (const QString &nombre : orden.mid(0, orden.indexOf(archivo)))
            *lleno.bytes += servidos[nombre].size();
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        // The player is asked only once the lists are in.
        if (archivo == "Parche.exe")
            sinCambios(ui);
        {
            // The full disk is confined to this block, so it doesn't affect the checks that
            // follow.
            ConFallo con(lleno);
            disparar(control(ventana, Actualizar::temporizadorConsulta));
        }
        QCOMPARE(ui.texts().last(), "No ha sido posible realizar la descarga. No se pudo escribir "
                                    "el archivo " +
                                        e.staging() + "/" + archivo +
                                        ": no queda espacio en el disco.");
        QVERIFY(!control(ventana, Actualizar::temporizadorTraspaso)->isActive());
        // Files that were written in full before the failure are removed along with the one that
        // didn't fit.
        QCOMPARE(e.enPreparacion(), QStringList());
    }

    // A program installed by the system package is never replaced by the program, whoever runs
    // it (root included): refused before anything is asked of the server.
    void instalacionDePaqueteNoSeActualiza()
    {
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        // An empty file is enough: its presence in the program's folder marks the installation as
        // the package's.
        QFile marca(e.programa.filePath("instalado-por-paquete"));
        QVERIFY(marca.open(QIODevice::WriteOnly));
        marca.close();
        VentanaActualizarVersion ventana(e.contexto());
        ventana.show();
        FakeUi ui;
        QTest::mouseClick(control(ventana, Actualizar::botonActualizar), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui.texts().size(), 1, kLongWaitMs);
        QCOMPARE(ui.texts().first(),
                 QString("Esta instalación de Corvanta es del sistema y se actualiza con su "
                         "paquete: el programa no puede actualizarse a sí mismo. Actualice el "
                         "paquete corvanta del sistema."));
        QCOMPARE(e.server.requests, QStringList());
        // The staging folder isn't even created, so the refusal comes before the lock is taken.
        QVERIFY(!QFileInfo::exists(e.staging()));
    }

    // A program folder the player can't write that no package installed is told what is true
    // and what to do, before anything of the release is downloaded.
    void carpetaDelProgramaSinPermiso()
    {
        if (pasaPorEncimaDeLosPermisos())
            QSKIP(
                "Una carpeta sin permiso de escritura solo se niega a un usuario sin privilegios.");
        Escenario e;
        e.publicar({{"", "", "", 160100}, {"Corvanta.exe", "Corvanta.exe", "", 160100}});
        const QByteArray programa = QFile::encodeName(e.programa.path());
        // Read and enter, but not write: the folder can be looked into and nothing can be created
        // in it.
        QVERIFY(::chmod(programa.constData(), 0555) == 0);
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorConsulta));
        // Put back before the first check, because a failing check leaves the function at once and
        // the folder would stay read-only.
        QVERIFY(::chmod(programa.constData(), 0755) == 0);
        QCOMPARE(ui.texts(),
                 QStringList{"Hay una nueva versión de Corvanta, pero esta instalación no puede "
                             "actualizarse desde el programa: no tiene permiso para escribir en "
                             "la carpeta " +
                             e.programa.path() +
                             ". Abra Corvanta con el usuario dueño de esa carpeta, o con otro "
                             "que pueda escribir en ella, y busque de nuevo la actualización."});
        // Joining the requests finds the name in any path. The lists may be requested, since the
        // message depends on knowing that there is a new version.
        QVERIFY(!e.server.requests.join(' ').contains("Corvanta.exe"));
    }

    // Fires the hand-over directly, with no release published and an empty program folder: the
    // missing updater is named by its full path and the program doesn't exit.
    void traspasoSinActualizador()
    {
        Escenario e;
        VentanaActualizarVersion ventana(e.contexto());
        FakeUi ui;
        disparar(control(ventana, Actualizar::temporizadorTraspaso));
        QCOMPARE(ui.texts(), QStringList{"Error: No se encuentra el programa " +
                                         e.programa.filePath("Tessaron")});
        QCOMPARE(e.salidas, 0);
    }
};

// The .moc file included after this holds the meta-object code that Q_OBJECT needs for a class
// defined in a source file; without it the program would not link.
CORVANTA_TEST_MAIN(TestActualizarVersion)
#include "tst_actualizarversion.moc"
