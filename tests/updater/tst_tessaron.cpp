/*
 * Runs an update from download to installation in temporary folders. A loopback server offers a
 * signed release, the update window downloads and stages it, and a separate updater process then
 * moves it into place and starts the new main program. The stages share only the disk and the
 * saved settings, so the server address, the test key and the staged files must be ready before
 * the stage that reads them. Small shell scripts stand in for the main program and leave traces
 * that the last checks read.
 */
#include "platform/folders.h"
#include "platform/settings.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/firmaprueba.h"
#include "support/hijoprueba.h"
#include "support/loopbackserver.h"
#include "support/paqueteszip.h"
#include "support/testregistry.h"
#include "support/waits.h"
#include "update/carpetaactualizacion.h"
#include "update/regversion.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanalicencia.h"

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Actualizar = VentanaActualizarVersion::Controles;
using Licencia = VentanaLicencia::Controles;

namespace {

// The v1601 here has to match the version in the "1#v1601" answer served below. The closing slash
// lets file names be appended directly.
const QString Carpeta = "/v1601/Corvanta/";

// A failed QVERIFY returns from this helper only: the test is marked as failed, but the calling
// slot carries on.
void guion(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

// The real updater, copied into a program folder beside a stand-in main program, installs the
// release the update window staged.
class TestTessaron : public QObject
{
    Q_OBJECT

private slots:
    void instalaLaVersionPreparada()
    {
        QTemporaryDir programa;
        const QString datos = RutaTrabajo();
        QVERIFY(QDir().mkpath(datos));
        const QString staging = Actualizacion::Carpeta(datos);
        QVERIFY(QFile::copy(CORVANTA_TESSARON, programa.filePath("Tessaron")));
        // The old program would add "vieja" to the same file that the new one adds "nueva" to, so
        // the later comparison with exactly "nueva\n" also shows that the old one never ran.
        guion(programa.filePath("Corvanta"),
              "#!/bin/sh\necho vieja >> \"$(dirname \"$0\")/arrancado\"\n");
        // The new main program notes that it ran and what was staged at that moment.
        const QByteArray nueva = "#!/bin/sh\necho nueva >> \"$(dirname \"$0\")/arrancado\"\nls '" +
                                 staging.toUtf8() + "' > \"$(dirname \"$0\")/preparados\"\n";

        LoopbackServer server;
        server.setPage("/CVactualizar.asp?a=c", "1#v1601");
        server.set(Carpeta + "CambiosCVPr.txt", "Mejoras.");
        Settings::save(Settings::kMainApp, "Opciones", "Servidor", server.host());
        QByteArray lista;
        // The third field selects the destination checked at the end: empty is the program folder,
        // "Ayuda" a folder inside it and "MisDoc" the data folder. The zip's record names both the
        // download and the file inside it.
        for (const RegVersion &r : QList<RegVersion>{{"", "", "", 160100},
                                                     {"Corvanta", "Corvanta", "", 160100},
                                                     {"datos.zip", "Datos.mdb", "MisDoc", 160100},
                                                     {"Leeme.txt", "Leeme.txt", "Ayuda", 160100}})
            lista += r.encode();
        const QByteArray datosZip = zip("Datos.mdb", "datos nuevos");
        server.set(Carpeta + "VersionCVPr.txt", lista);
        server.set(Carpeta + "Corvanta", nueva);
        server.set(Carpeta + "datos.zip", datosZip);
        server.set(Carpeta + "Leeme.txt", "léeme");
        // Each line is a digest, two spaces and a file name. The digests are taken from the same
        // byte arrays the server hands out, so a change to any served file must be made before
        // this point.
        const QByteArray hashes = sha(lista) + "  VersionCVPr.txt\n" + sha(nueva) + "  Corvanta\n" +
                                  sha(datosZip) + "  datos.zip\n" + sha("léeme") + "  Leeme.txt\n";
        server.set(Carpeta + "VersionCVPr.sha256", hashes);
        // The signature covers the list of digests, and through it each file named there.
        server.set(Carpeta + "VersionCVPr.sig", firmarConPrueba(hashes));
        // Both programs check the release with the key of this setting.
        confiarEnClavePrueba();

        ContextoActualizacion contexto;
        contexto.rutaTrabajo = datos;
        contexto.carpetaPrograma = programa.path();
        {
            // The inner block destroys the window before the updater starts, which is what
            // releases the staging folder.
            VentanaActualizarVersion ventana(contexto);
            FakeUi ui;
            ui.answer(Answer::No).answer(Answer::Yes).modal([](QDialog &d) {
                control(d, Licencia::opcionAcepto)->click();
                control(d, Licencia::botonContinuar)->click();
                return d.result();
            });
            disparar(control(ventana, Actualizar::temporizadorConsulta));
            QVERIFY(control(ventana, Actualizar::temporizadorTraspaso)->isActive());
            // The hand-over itself is the window's test; here the updater is started as a child
            // the test can stop, once the window, as the program does, let the staging folder go.
            control(ventana, Actualizar::temporizadorTraspaso)->stop();
        }
        // The server offers only datos.zip, so finding Datos.mdb here shows that the archive was
        // unpacked during staging, before the updater ran.
        QVERIFY(QFile::exists(staging + "/Datos.mdb"));

        QProcess tessaron;
        acabaConLaPrueba(tessaron);
        tessaron.setWorkingDirectory(programa.path());
        tessaron.setProcessChannelMode(QProcess::ForwardedChannels);
        tessaron.start(programa.filePath("Tessaron"), {});
        QVERIFY(tessaron.waitForStarted(kLongWaitMs));
        // The result is kept instead of verified at once: QVERIFY would leave the slot, and an
        // updater that hangs has to be killed first.
        const bool terminado = tessaron.waitForFinished(kLongWaitMs);
        if (!terminado) {
            tessaron.kill();
            tessaron.waitForFinished(kLongWaitMs);
        }
        QVERIFY(terminado);
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(tessaron.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tessaron.exitCode(), 0);

        QCOMPARE(readFile(programa.filePath("Corvanta"), "<falta>"), nueva);
        QCOMPARE(readFile(programa.filePath("Ayuda/Leeme.txt"), "<falta>"), QByteArray("léeme"));
        QCOMPARE(readFile(datos + "/Datos.mdb", "<falta>"), QByteArray("datos nuevos"));
        // The program it starts runs on alone: a generous deadline for a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(readFile(programa.filePath("arrancado"), "<falta>"),
                                  QByteArray("nueva\n"), kLongWaitMs);
        // The shell creates this file before ls has filled it, so the test polls for the content
        // and not for the file's existence.
        QTRY_VERIFY_WITH_TIMEOUT(
            readFile(programa.filePath("preparados"), "<falta>").contains("VersionCVPr.txt"),
            kLongWaitMs);
        // VersionCVPr.txt was still staged when the new program made its listing and is gone now,
        // so the updater removes it only after starting that program. Hidden files are listed too,
        // so a leftover temporary file would fail the comparison.
        QCOMPARE(
            QDir(staging).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"CambiosCVPr.txt", "VersionCVPr.sha256", "VersionCVPr.sig", "datos.zip"}));
    }
};

CORVANTA_TEST_MAIN(TestTessaron)
#include "tst_tessaron.moc"
