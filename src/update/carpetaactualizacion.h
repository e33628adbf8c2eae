#pragma once

#include "update/regversion.h"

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

inline constexpr char NombreCarpeta[] = "Actualizacion";

// RutaTrabajo + "/Actualizacion" (not created).
QString Carpeta(const QString &rutaTrabajo);

// Creates the folder when missing (a link in its place is removed first), restricts it to the
// owner and empties it. An installation cut short keeps its journal there: it is finished or
// undone first (RecuperarInstalacion, for the program of `carpetaPrograma`). Returns its path;
// throws Error when it cannot be made, the interrupted installation cannot be recovered or the
// updater is installing from it right now.
QString Preparar(const QString &rutaTrabajo, const QString &carpetaPrograma);

// Removes everything inside the folder, keeping the folder; nothing while the updater is
// installing from it.
void Vaciar(const QString &rutaTrabajo);

// Refuses the whole list when a record from 2 on breaks a name rule: Archivo and Instalado must
// pass EsNombreValido, Destino EsDestinoValido. Throws ListaNoValidaError.
void ValidarLista(const QList<RegVersion> &lista);

// Parses sha256sum lines ("<64 hex digits>  <name>" or with " *" before the name) into
// name -> lower-case hex digest. Empty lines are skipped; any other malformed line, or a name
// failing EsNombreValido, throws ListaNoValidaError.
QHash<QString, QByteArray> LeerHashes(const QByteArray &texto);

// The lower-case hex SHA-256 of a file; empty when it cannot be read.
QByteArray HashArchivo(const QString &ruta);

// Checks each named file of `carpeta` against `hashes`: a name without an entry or with another
// digest throws Error naming the file.
void VerificarHashes(const QString &carpeta, const QHash<QString, QByteArray> &hashes,
                     const QStringList &nombres);

} // namespace Actualizacion

// Unpacks a downloaded archive of the staging folder into a private folder of its own and moves
// the record's `instalado` from there into `carpeta`; the other entries are dropped. Returns ""
// on success, else the Spanish description of the failure: an archive without `instalado`, or
// whose `instalado` is already in `carpeta`, fails too.
QString DescomprimirZip(const QString &archivo, const QString &carpeta, const QString &instalado);
