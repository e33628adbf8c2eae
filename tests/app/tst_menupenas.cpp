/*
 * Drives the syndicates menu of the main window from end to end: the folders it makes, the
 * creation dialog, opening through the file dialog and reopening the remembered syndicate. init()
 * leaves a season record, no syndicates folder and no remembered syndicate, so what a test finds
 * on disk or in the settings comes from its own steps. crearEjemplo() writes the files whose path
 * the opening tests then hand to FakeUi as the player's choice. Results are read in three places:
 * the files, the two settings and the open VentanaPena.
 */
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

using Dialogo = DialogoPena::Controles;
using Menu = MenuPrincipal::Controles;
using Pena = VentanaPena::Controles;
using Principal = VentanaPrincipal::Controles;

const QString Valores = QStringLiteral("Valores");

// Reads a setting with "<ninguno>" as the default, so a value that was removed or not written can
// be told from one stored as an empty string.
QString ajuste(const QString &clave)
{
    return Settings::get(Settings::kMainApp, Valores, clave, QStringLiteral("<ninguno>"));
}

} // namespace

// The main window's menu "&Peñas": folders, creation, opening and the last syndicate.
class TestMenuPenas : public QObject
{
    Q_OBJECT
private:
    QString penas() const { return joinPath(RutaTrabajo(), QStringLiteral("Peñas")); }
    QString temporada() const { return penas() + QStringLiteral("/Temporada 14-15"); }

    // Loads the window and then sets the season label by hand. The folder and the dialog are
    // expected to say "Temporada 14-15", the label with its slash, which a folder name cannot
    // hold, as a dash.
    void preparar(VentanaPrincipal &w)
    {
        w.Cargar({});
        control(w, Principal::etiquetaTemporada)->setText(QStringLiteral("Temporada 14/15"));
    }

    // Creates "ejemplo" through the menu and the dialog.
    void crearEjemplo(VentanaPrincipal &w)
    {
        // The menu is not really opened, so the signal is emitted by hand; the "Peñas" folder is
        // made at that moment, before the create entry is triggered.
        emit control(w, Menu::menuPenas)->aboutToShow();
        control(w, Menu::accionCrearPena)->trigger();
        DialogoPena *d = DialogoPena::abierto();
        // QVERIFY returns from this helper alone: with no dialog the failure is recorded, but the
        // calling test goes on without the files.
        QVERIFY(d);
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("Peña Ejemplo"));
        control(d, Dialogo::textoNombreReducido)->setText(QStringLiteral("Ejemplo"));
        control(d, Dialogo::botonAceptar)->click();
    }

private slots:
    // Runs before each test function. The syndicates folder goes with its contents because the
    // tests reuse the name "ejemplo", and a .ptc left by one of them would spoil the checks of the
    // next.
    void init()
    {
        QDir().mkpath(joinPath(RutaTrabajo(), "Temporada1415"));
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1415");
        writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
        QDir(penas()).removeRecursively();
        Settings::remove(Settings::kMainApp, Valores, QStringLiteral("UPeña"));
        Settings::remove(Settings::kMainApp, Valores, QStringLiteral("NPeña"));
    }

    void menuCreatesFoldersAndDialog()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        QVERIFY(!QFileInfo::exists(penas()));
        emit control(w, Menu::menuPenas)->aboutToShow();
        QVERIFY(QFileInfo(penas()).isDir());
        // 0x0077 covers the read, write and execute bits of group and others in QFile's
        // permissions, so the folder must be open to its owner alone.
        QVERIFY(!(QFile::permissions(penas()) & 0x0077));

        control(w, Menu::accionCrearPena)->trigger();
        QVERIFY(QFileInfo(temporada()).isDir());
        QVERIFY(!(QFile::permissions(temporada()) & 0x0077));
        DialogoPena *d = DialogoPena::abierto();
        QVERIFY(d && d->isVisible());
        QCOMPARE(control(d, Dialogo::etiquetaTemporadaPena)->text(),
                 QStringLiteral("Temporada 14-15"));
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("Peña Ejemplo"));
        control(d, Dialogo::textoNombreReducido)->setText(QStringLiteral("Ejemplo"));
        control(d, Dialogo::botonAceptar)->click();
        // The short name gives the file name in lower case: "Ejemplo" becomes ejemplo.nmp. The
        // .ptc file is expected at the first opening, not at creation.
        QVERIFY(QFile::exists(temporada() + "/ejemplo.nmp"));
        QVERIFY(!QFile::exists(temporada() + "/ejemplo.ptc"));
        // Creating remembers nothing and opens nothing.
        QCOMPARE(ajuste("UPeña"), QStringLiteral("<ninguno>"));
        QVERIFY(!control(w, Menu::accionUltimaPena)->isVisible());
        QCOMPARE(VentanaPena::abierta(), nullptr);
        QCOMPARE(ui.texts(), QStringList());
    }

    void openingRemembersTheSyndicate()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        crearEjemplo(w);
        const QString ruta = temporada() + "/ejemplo.nmp";
        // The path has to be queued first: trigger() runs the whole opening, file dialog included,
        // before it returns.
        ui.openFile(ruta);
        control(w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(ui.fileDialogs.size(), 1);
        QCOMPARE(ui.fileDialogs[0].request.filter,
                 QStringLiteral("Peña de Corvanta (*.nmp)|*.nmp|"));
        QCOMPARE(ui.fileDialogs[0].request.folder, RutaTrabajo());
        // "UPeña" keeps the full path and "NPeña" the base name, which the menu entry shows in
        // capitals.
        QCOMPARE(ajuste("UPeña"), ruta);
        QCOMPARE(ajuste("NPeña"), QStringLiteral("ejemplo"));
        QVERIFY(control(w, Menu::accionUltimaPena)->isVisible());
        QVERIFY(control(w, Menu::separadorUltimaPena)->isVisible());
        QCOMPARE(control(w, Menu::accionUltimaPena)->text(), QStringLiteral("EJEMPLO"));
        const QPointer<VentanaPena> v = VentanaPena::abierta();
        QVERIFY(v && v->isVisible());
        // Nom is the path without its extension.
        QCOMPARE(v->Nom, temporada() + "/ejemplo");
        QCOMPARE(control(v, Pena::etiquetaNombre)->text(), QStringLiteral("PEÑA EJEMPLO"));
        QCOMPARE(control(v, Pena::etiquetaTemporada)->text(), QStringLiteral("Temporada 14-15"));
        QVERIFY(QFile::exists(temporada() + "/ejemplo.ptc"));
        QVERIFY(!w.estadoOcupado().isBusy());

        // The jornada's date comes from the current season's pools file.
        escribirJornadasQuiniela(joinPath(RutaTrabajo(), "Temporada1415/Jquin.rar"), {2},
                                 [](RegPartidoQuiniela &p) { p.Fecha = 41883; }); // 1/9/2014
        // Index 1 is the second entry of the list, jornada 2, the one written just above.
        control(v, Pena::listaJornadas)->setCurrentIndex(1);
        QCOMPARE(control(v, Pena::casillaFecha)->text(), QStringLiteral("01/09/14"));

        // The main window closes it with itself.
        w.close();
        // Closing may hide the window or delete it as well; in the second case the QPointer is
        // null, so both count as closed.
        QVERIFY(!v || !v->isVisible());
    }

    // The dialog lists the data folder it starts in, with the syndicates' folder, where a player
    // has it: below the hidden ~/.local/share.
    void dialogListsTheDataFolder()
    {
        // The scene has to exist before RutaTrabajo() is used, and init() is called again by hand
        // because its first run prepared the data folder in force before the scene.
        const EscenaJugador escena;
        init();
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        crearEjemplo(w);
        DialogoArchivoVisto visto;
        // Instead of a ready path, a callback looks at the dialog while it is up and fills
        // `visto`, which is checked once trigger() has returned. No file is chosen, so no
        // syndicate opens.
        ui.fileDialog(mirarDialogoArchivo(visto));
        control(w, Menu::accionAbrirPena)->trigger();
        comprobarListado(visto, RutaTrabajo());
        QVERIFY(visto.listadas.contains(QStringLiteral("Peñas")));
        QCOMPARE(VentanaPena::abierta(), nullptr);
    }

    void cancelledDialogChangesNothing()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        ui.openFile(QString());
        control(w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(ajuste("UPeña"), QStringLiteral("<ninguno>"));
        // The entry depends on a remembered name, and a cancelled dialog must not store one.
        QVERIFY(!control(w, Menu::accionUltimaPena)->isVisible());
        QCOMPARE(VentanaPena::abierta(), nullptr);
        QCOMPARE(ui.texts(), QStringList());
    }

    void backupOpensInPlace()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        crearEjemplo(w);
        const QString copia = joinPath(RutaTrabajo(), QStringLiteral("Copia"));
        QDir().mkpath(copia);
        // Creation writes these two files and leaves the .ptc to the opening. Old copies are
        // removed first because QFile::copy does not overwrite, and init() does not clear "Copia".
        for (const char *ext : {".nmp", ".jrn"}) {
            QFile::remove(copia + "/ejemplo" + ext);
            QVERIFY(QFile::copy(temporada() + "/ejemplo" + ext, copia + "/ejemplo" + ext));
        }
        ui.openFile(copia + "/ejemplo.nmp");
        control(w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(ajuste("UPeña"), copia + "/ejemplo.nmp");
        QCOMPARE(VentanaPena::abierta()->Nom, copia + "/ejemplo");
        // The .ptc must appear beside the file that was opened, not in the season's folder where
        // the syndicate was created.
        QVERIFY(QFile::exists(copia + "/ejemplo.ptc"));
        QVERIFY(!QFile::exists(temporada() + "/ejemplo.ptc"));
        w.close();
    }

    void brokenHeaderIsReported()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        const QString rota = joinPath(RutaTrabajo(), QStringLiteral("rota.nmp"));
        // Five bytes, too few for the header the opening reads.
        writeFile(rota, "corta");
        ui.openFile(rota);
        control(w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].startsWith(QStringLiteral("Error: ")));
        // A file that fails to open must not be remembered, or the menu would go on offering it.
        QCOMPARE(ajuste("UPeña"), QStringLiteral("<ninguno>"));
        QCOMPARE(VentanaPena::abierta(), nullptr);
        QVERIFY(!w.estadoOcupado().isBusy());
    }

    // 100 KB of garbage as the members file: refused with the file's name, nothing shown or
    // changed.
    void garbageMembersFileIsReported()
    {
        FakeUi ui;
        VentanaPrincipal w;
        preparar(w);
        crearEjemplo(w);
        // Makes sure no syndicate window is left, deferred deletion included, so that one found
        // afterwards comes from the refused opening.
        if (VentanaPena *v = VentanaPena::abierta())
            v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString ptc = temporada() + "/ejemplo.ptc";
        const QByteArray basura = randomBytes(100000, 58);
        writeFile(ptc, basura);
        // Boxes shown up to here are discounted, so the check is for one new message.
        const int antes = int(ui.texts().size());
        Settings::remove(Settings::kMainApp, Valores, QStringLiteral("UPeña"));
        ui.openFile(temporada() + "/ejemplo.nmp");
        control(w, Menu::accionAbrirPena)->trigger();
        QCOMPARE(ui.texts().size(), antes + 1);
        QVERIFY2(ui.texts().last().startsWith(QStringLiteral("Error: El archivo %1 está dañado: ")
                                                  .arg(QDir::toNativeSeparators(ptc))),
                 qPrintable(ui.texts().last()));
        // Either no window or a hidden one passes; what matters is that nothing is on screen.
        const QPointer<VentanaPena> v = VentanaPena::abierta();
        QVERIFY(!v || !v->isVisible());
        QCOMPARE(ajuste("UPeña"), QStringLiteral("<ninguno>"));
        // Compared byte for byte: the opening makes a .ptc when there is none, but it must not
        // replace a damaged one, whose contents might still be wanted.
        QCOMPARE(readFile(ptc), basura);
        QVERIFY(!w.estadoOcupado().isBusy());
    }

    void lastSyndicate()
    {
        FakeUi ui;
        {
            // This window serves to create the files and is destroyed with the block. The next one
            // is built after "NPeña" is saved, so it must show the entry from what it loads, not
            // from an opening of its own.
            VentanaPrincipal w;
            preparar(w);
            crearEjemplo(w);
        }
        Settings::save(Settings::kMainApp, Valores, QStringLiteral("NPeña"),
                       QStringLiteral("ejemplo"));
        VentanaPrincipal w;
        preparar(w);
        QVERIFY(control(w, Menu::accionUltimaPena)->isVisible());
        QCOMPARE(control(w, Menu::accionUltimaPena)->text(), QStringLiteral("EJEMPLO"));

        // "UPeña" empty: nothing at all.
        control(w, Menu::accionUltimaPena)->trigger();
        QCOMPARE(VentanaPena::abierta(), nullptr);
        QCOMPARE(ui.texts(), QStringList());

        Settings::save(Settings::kMainApp, Valores, QStringLiteral("UPeña"),
                       temporada() + "/ejemplo.nmp");
        control(w, Menu::accionUltimaPena)->trigger();
        VentanaPena *v = VentanaPena::abierta();
        QVERIFY(v && v->isVisible());
        QCOMPARE(control(v, Pena::etiquetaNombre)->text(), QStringLiteral("PEÑA EJEMPLO"));
        QCOMPARE(control(v, Pena::rejillaCuotas) != nullptr, true);
        w.close();

        // A remembered file gone: "Error: " and the description.
        QFile::remove(temporada() + "/ejemplo.nmp");
        // The settings still name the removed file, so a new window offers the entry and reports
        // the failure when it is triggered. One text in total also means that the two earlier
        // windows said nothing.
        VentanaPrincipal w2;
        preparar(w2);
        control(w2, Menu::accionUltimaPena)->trigger();
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].startsWith(QStringLiteral("Error: ")));
    }
};

CORVANTA_TEST_MAIN(TestMenuPenas)
#include "tst_menupenas.moc"
