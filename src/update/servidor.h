#pragma once

#include "platform/http.h"

#include <QString>
#include <QUrl>

// The maker's web server: the setting "Servidor" (section "Opciones"), a host with an optional
// port. Loopback hosts are reached over HTTP, every other host over HTTPS.
namespace Servidor {

// Size caps: a page reply, and one file of a release or of the season data.
inline constexpr qint64 MaxPagina = 1024 * 1024;
inline constexpr qint64 MaxArchivo = qint64(256) * 1024 * 1024;

// The host stored, or the maker's own.
QString host();

// The public key the releases are signed with: the setting "ClaveFirma" (section "Opciones"),
// base64 of the 32 raw bytes, or the maker's own.
QByteArray clavePublica();

// The address of a page ("/VersionActual.asp?a=c&PP=Corva"). Throws Error when the setting is
// not a plain host.
QUrl pagina(const QString &rutaYConsulta);

// The address of a file of the folder named by the server: "/" + carpeta + "/Corvanta/" +
// nombre. The caller has checked both names.
QUrl archivo(const QString &carpeta, const QString &nombre);

// The description after "Error: " for a page request that failed: the server's code and reason
// when it answered, else what went wrong in Spanish.
QString ErrorDeConsulta(const Http::Response &respuesta);

// The message for a file that could not be downloaded: `general` when the server answered with
// an error or could not be reached, otherwise what went wrong (an untrusted server, a refused
// redirection, a download cut short).
QString FalloDeDescarga(const Http::Response &respuesta, const QString &general);

inline Http::Limits limitePagina()
{
    Http::Limits l;
    l.maxBytes = MaxPagina;
    return l;
}

inline Http::Limits limiteArchivo()
{
    Http::Limits l;
    l.maxBytes = MaxArchivo;
    return l;
}

} // namespace Servidor
