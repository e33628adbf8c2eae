#pragma once

#include <QByteArray>
#include <QString>

// What every part of the update core shares and nothing of it decides: where the staging folder
// lies and the names of what the installation keeps in it, and the one fingerprint of a file
// that the hash lists, the journal and its recovery compare.

// The journal's name in the staging folder, the start of the names a journal that failed its
// checks is set aside under (each its own: "<that>-<date>-<time>-<id>"; an earlier release
// wrote the bare name), and the lock an installation holds there while it runs.
inline constexpr char DiarioInstalacion[] = "Instalacion.diario";
inline constexpr char DiarioApartado[] = "Instalacion.diario.apartado";
// The journal of an update of the program sits in the program folder it acts on, so that an
// installation sharing the data folder never takes it for its own.
inline constexpr char DiarioPrograma[] = ".corvanta-instalacion.diario";
inline constexpr char CerrojoInstalacion[] = "Instalacion.cerrojo";

// The main program's file in the program folder.
inline constexpr char ProgramaPrincipal[] = "Corvanta";

namespace Actualizacion {

inline constexpr char NombreCarpeta[] = "Actualizacion";

// RutaTrabajo + "/Actualizacion" (not created).
QString Carpeta(const QString &rutaTrabajo);

// Whether emptying the staging folder keeps its entry `nombre`: the lock and a journal, which
// their own rules look after (whatever stands at the lock's path is set aside whole, a journal
// that fails its checks likewise), and what was set aside.
bool SeConserva(const QString &nombre);

// Why the staging folder at `carpeta` is not one the program may lock, read or empty, looked at
// without following a link: "" when nothing is there, or when it is a real folder of the running
// user whose entries but those kept (SeConserva), all the way down, are that user's too.
// Otherwise the reason, to follow the folder's path in a message: what stands there ("es un
// enlace simbólico, no una carpeta"), "es una carpeta de otro usuario", or the path of another
// user's entry in it.
QString CarpetaNoPropia(const QString &carpeta);

} // namespace Actualizacion

// The file's SHA-256 as lower-case hex, read without following a link; empty when nothing is
// there, "!" when it is not a regular file that can be read (then `motivo`, when given, says
// why in the words the messages show).
QByteArray HuellaArchivo(const QString &ruta, QString *motivo = nullptr);

// Whether `huella` is a fingerprint HuellaArchivo gives for a file it read.
bool EsHuella(const QByteArray &huella);
