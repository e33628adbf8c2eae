#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The signature of a release: its hash list (sha256sum lines, Actualizacion::LeerHashes) with a
// detached Ed25519 signature by the maker beside it.
namespace Actualizacion {

inline constexpr char SinFirma[] =
    "La actualización del servidor no está firmada. Por seguridad no se instalará.";
inline constexpr char FirmaNoValida[] =
    "La firma de la actualización del servidor no es válida. Por seguridad no se instalará.";

// Reads the hash list `nombreHashes` of `carpeta` after checking that `nombreFirma` beside it is
// its signature by `clavePublica`. Throws ListaNoValidaError with SinFirma when either file is
// missing, with FirmaNoValida when the signature does not match, and as LeerHashes does.
QHash<QString, QByteArray> LeerHashesFirmados(const QString &carpeta, const QString &nombreHashes,
                                              const QString &nombreFirma,
                                              const QByteArray &clavePublica);

} // namespace Actualizacion
