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

// The address of a page ("/VersionActual.asp?a=c&PP=Corva"). Throws Error when the setting is
// not a plain host.
QUrl pagina(const QString &rutaYConsulta);

// The address of a file of the folder named by the server: "/" + carpeta + "/Corvanta/" +
// nombre. The caller has checked both names.
QUrl archivo(const QString &carpeta, const QString &nombre);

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
