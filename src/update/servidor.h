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

// Said when the player stopped a download.
inline constexpr char DescargaCancelada[] = "Descarga cancelada. No se ha cambiado nada.";

// The host stored, or the maker's own.
QString host();

// The public key the releases and the season data are signed with: the setting "ClaveFirma"
// (section "Opciones"), base64 of the 32 raw bytes, or the maker's own when the setting is
// missing, empty or malformed. Never empty.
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
// redirection, a download cut short, a server that stopped sending or sends too slowly, a
// download the player cancelled).
QString FalloDeDescarga(const Http::Response &respuesta, const QString &general);

// How long a request may go without a byte, and the slowest rate it may keep, over windows of
// `ventanaMs`: past either the request ends with a Spanish message that says so. Tests
// shorten them.
struct Plazos
{
    int sinDatosMs = 30000;
    qint64 minimoBytesPorSegundo = 1024;
    int ventanaMs = 30000;
};
Plazos &plazos();

// The limits of a page and of a file; `cancelar` is the window's stop, when it has one.
Http::Limits limitePagina(const Http::Cancel *cancelar = nullptr);
Http::Limits limiteArchivo(const Http::Cancel *cancelar = nullptr);

} // namespace Servidor
