#pragma once

#include "platform/error.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <functional>

class SingleInstance;

// Putting a set of files in place so that a crash, a kill or a power cut at any moment leaves
// either the old release or the new one, whole. Each installation draws an id, carried by its
// journal and by the names of its hidden copies. The set is written to a journal before
// anything moves, phase "staging"; the new files are first copied beside their targets under
// hidden names; the journal then says "switching", the point of no return, after which each
// target is swapped with its new copy in one step (the old file stays under the hidden name
// until the end); once every target holds its new bytes the journal says "committed", the
// hidden copies go, and the journal last. The target itself never goes missing.
// RecuperarDiario(), run at the next start, reads what each target holds by digest and lets
// saveset::classify decide: on past the point of no return, back before it or when a failure
// was being undone, tidy once committed, or wait, touching nothing, when a target is out of
// reach or not the set's file, or when the journal is another user's. Every write, rename, link and
// removal passes through the save seam (savefault.h), so tests fail or stop the process at each of
// them.
//
// A journal found at the next start is trusted only as far as it can be checked: it must be
// the running user's own file that nobody else can write, in a staging folder only that user
// can write or in the program folder it updates, whatever that folder's mode; every file and
// folder it names must be one its caller lets it touch, and the hidden copies beside them plain
// files; and every file recovery renames or removes must hold the bytes the journal recorded
// for it (a new copy cut short is removed by undoing as long as it is one). A journal failing
// any of that is set aside untouched. Before the point of no return undoing never touches a
// target. A journal stays until its set is settled: nothing but its own recovery or commit
// removes it, and an installation never writes over one still pending.
//
// The journal names what it acts on relative to the folder it sits in (or to that folder's
// parent, for the season data beside the staging folder); recovery opens that folder once and
// acts inside it, so a folder copied, restored or reached by another path recovers as it is.
// Whole paths, as earlier releases wrote them, are still read and checked by place.

struct ArchivoInstalado
{
    QString origen;  // the staged file
    QString destino; // where it goes
    QFileDevice::Permissions permisos;
};

struct OpcionesInstalacion
{
    // Swaps with renameat2(RENAME_EXCHANGE); otherwise (and where the file system lacks it)
    // the old file is first linked or copied aside and the new one renamed over it.
    bool intercambioAtomico = true;
    // Folders of the program folder to create first, in order; removed again when undone.
    QStringList carpetasNuevas;
    // The staging folder's lock (CerrojoInstalacion) when the caller holds it already, for the
    // whole of its download; otherwise it is taken here.
    const SingleInstance *cerrojo = nullptr;
    // Where the journal sits when not in the staging folder: the program folder, for an update
    // of the program, which only that installation then settles, whatever the folder's mode.
    QString carpetaDiario;
    // The set is a season-data download (its messages speak of season data), not a release.
    bool datosTemporada = false;
};

// A set left as it is, nothing touched: it waits for a folder, or for files that are not the
// set's now, or it is another user's. The description says what was found and what the
// player can do. `temporada`: the set is a season-data download, which no update of the
// program touches.
class InstalacionEnEspera : public Error
{
public:
    InstalacionEnEspera(const QString &descripcion, bool temporada)
        : Error(descripcion), m_temporada(temporada)
    {
    }
    bool temporada() const { return m_temporada; }

private:
    bool m_temporada;
};

// Why an installer could not take the staging folder's lock `cerrojo`: another installation
// (a download, the updater) holds it, or the lock's own problem. Ends as InstalarArchivos's
// refusals end.
QString CerrojoNoTomado(const SingleInstance &cerrojo);

// Installs every file or none; the staging folder must be the running user's alone, and no
// journal may be pending where this one goes (another installation's). Throws Error
// with a Spanish description ending in "No se ha instalado ningún archivo." when the set was
// undone; when even undoing failed, the description says which files are not back yet and the
// journal stays for the next recovery.
void InstalarArchivos(const QString &carpetaStaging, const QList<ArchivoInstalado> &archivos,
                      const OpcionesInstalacion &opciones);

// Why a journal found at the next start may not name `ruta`, a file it replaces or, when
// `carpeta`, a folder it made; "" when it may. Worded to follow the journal: "nombra ...".
using LugarDelDiario = std::function<QString(const QString &ruta, bool carpeta)>;

// That reason for a path that is not a plain file or passes through a link.
QString NombraEnlace(const QString &ruta);

// Finishes or undoes a set left by an interrupted installation in `carpetaStaging`, whose
// journal may name only what `fueraDeLugar` allows, under the staging folder's lock: `cerrojo`
// when the caller holds it, otherwise taken here. False when there was none (or another
// process is installing it right now); true when one was recovered. Throws Error when it could
// not be (its lock could not be taken, among others), and when the journal failed its checks
// (then set aside, nothing touched).
// `carpetaDiario` is the folder the journal sits in, when not the staging folder. A journal in
// the staging folder that `deOtraInstalacion` says was written by another installation sharing
// the data folder (one of an earlier release) is left for that one: false, nothing touched.
// A journal naming a file `ausente` says can't be reached now (its folder on a disk not
// plugged in, or where its link no longer leads; the function says why), or whose folder the
// user can't open now, is left pending, nothing touched: InstalacionEnEspera telling the
// player what is waiting, why, and the way out, at every recovery until the folder is back.
// A journal of the program folder that is another user's is left to that user, nothing
// touched: InstalacionEnEspera naming the user, and saying whether that user's installation
// is running now. `programaMovido`, the running program's folder: a journal of another
// installation's program folder that no longer exists, whose hidden copies lie in this one,
// is this folder's, moved after the cut, and is followed here.
bool RecuperarDiario(const QString &carpetaStaging, const LugarDelDiario &fueraDeLugar,
                     const SingleInstance *cerrojo = nullptr, const QString &carpetaDiario = {},
                     const std::function<bool(const QString &ruta)> &deOtraInstalacion = {},
                     const std::function<QString(const QString &ruta)> &ausente = {},
                     const QString &programaMovido = {});

// True while another process (the updater) is installing from the staging folder: the folder
// and its journal are its own until it ends.
bool InstalacionEnCurso(const QString &carpetaStaging);
