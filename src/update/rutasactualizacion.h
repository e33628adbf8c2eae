#pragma once

#include <QByteArray>
#include <QString>

// What every part of the update core shares and nothing of it decides: where the staging folder
// lies, and the one fingerprint of a file that the hash lists, the journal and its recovery
// compare.

namespace Actualizacion {

inline constexpr char NombreCarpeta[] = "Actualizacion";

// RutaTrabajo + "/Actualizacion" (not created).
QString Carpeta(const QString &rutaTrabajo);

} // namespace Actualizacion

// The file's SHA-256 as lower-case hex, read without following a link; empty when nothing is
// there, "!" when it is not a regular file that can be read (then `motivo`, when given, says
// why in the words the messages show).
QByteArray HuellaArchivo(const QString &ruta, QString *motivo = nullptr);

// Whether `huella` is a fingerprint HuellaArchivo gives for a file it read.
bool EsHuella(const QByteArray &huella);
