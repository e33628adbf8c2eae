#pragma once

#include "update/instalacionenespera.h"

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

// True while another process (the updater) is installing from the staging folder: the folder
// and its journal are its own until it ends.
bool InstalacionEnCurso(const QString &carpetaStaging);
