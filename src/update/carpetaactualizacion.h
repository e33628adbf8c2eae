#pragma once

#include "platform/singleinstance.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The staging folder of the internet updates and the checks a downloaded release passes before
// anything of it is unpacked, installed or run. Shared by the program and its updater.
//
// Every download goes to the owner-only folder "Actualizacion" of the data folder, never over a
// data file. The program update empties it at each query and fills it with the update list,
// the change list, the optional hash list and the release's files (archives unpacked in place);
// the updater installs from it. When the release brings a hash list it stays in the folder, so
// the updater can check each file again (VerificarHashes) right before installing it; an
// archive's unpacked file is vouched for by the archive's own hash.
namespace Actualizacion {

// The staging folder made ready for one download and held for it: the installation lock
// (Instalacion.cerrojo) is taken before anything in the folder is touched and kept until the
// object goes, so that no other installer empties, fills or installs from it meanwhile.
class Preparacion
{
public:
    // Creates the folder when missing, restricts it to the owner, takes its lock, finishes or
    // undoes an installation cut short (RecuperarInstalacion, for the program of
    // `carpetaPrograma`) and empties it. Throws Error, having changed nothing, when anything but
    // a folder of the running user holding only that user's entries stands at its path
    // (CarpetaNoPropia); and when the folder cannot be made or written (with the system's
    // reason), another installer holds it, its lock cannot be taken, or the interrupted
    // installation cannot be recovered.
    // For a release (`delPrograma`), a season-data set that waits for its folder is left
    // waiting and does not refuse.
    Preparacion(const QString &rutaTrabajo, const QString &carpetaPrograma,
                bool delPrograma = false);

    const QString &carpeta() const { return m_carpeta; }
    const SingleInstance &cerrojo() const { return m_cerrojo; }

    // Removes everything inside the folder but the lock and what was set aside there (a thing
    // found at the lock's path, a journal that failed its checks), as far as it can: never
    // through a link, and never an entry of another user.
    void vaciar() const;

private:
    QString m_carpeta;
    SingleInstance m_cerrojo;
};

// Refuses the whole list when a record from 2 on breaks a name rule: Archivo and Instalado must
// pass EsNombreValido, Destino EsDestinoValido. Throws ListaNoValidaError.
void ValidarLista(const QList<RegVersion> &lista);

// Parses sha256sum lines ("<64 hex digits>  <name>" or with " *" before the name) into
// name -> lower-case hex digest. Empty lines are skipped; any other malformed line, or a name
// failing EsNombreValido, throws ListaNoValidaError.
QHash<QString, QByteArray> LeerHashes(const QByteArray &texto);

// Checks each named file of `carpeta` against `hashes` (HuellaArchivo): a name without an
// entry, a file that is missing or can't be read, or one with another digest throws Error
// naming the file.
void VerificarHashes(const QString &carpeta, const QHash<QString, QByteArray> &hashes,
                     const QStringList &nombres);

} // namespace Actualizacion

// Unpacks a downloaded archive of the staging folder into a private folder of its own and moves
// the record's `instalado` from there into `carpeta`; the other entries are dropped. Returns ""
// on success, else the Spanish description of the failure: an archive without `instalado`, or
// whose `instalado` is already in `carpeta`, fails too.
QString DescomprimirZip(const QString &archivo, const QString &carpeta, const QString &instalado);
