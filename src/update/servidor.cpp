/*
 * Builds the addresses, messages and limits that requests to the update server use; it sends
 * nothing itself. Addresses go through pagina, which combines the configured host with a path and
 * refuses a bad setting. Limits combine a fixed size cap with the time values in plazos(), which
 * is one shared object for the whole program.
 */
#include "servidor.h"

#include "common/fabricante.h"
#include "platform/error.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/signature.h"

namespace Servidor {

QString host()
{
    return Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Servidor"),
                         QString::fromLatin1(Fabricante::Servidor));
}

QByteArray clavePublica()
{
    const QByteArray guardada =
        Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("ClaveFirma"),
                      QString::fromLatin1(Fabricante::ClaveFirma))
            .trimmed()
            .toLatin1();
    // An empty or malformed setting never turns the checks off: the maker's key holds then.
    return Signature::isKey(guardada) ? guardada : QByteArray(Fabricante::ClaveFirma);
}

QUrl pagina(const QString &rutaYConsulta)
{
    const QUrl url = Http::serverUrl(host(), rutaYConsulta);
    if (url.isEmpty())
        throw Error(QStringLiteral("El servidor de actualizaciones configurado no es válido."));
    return url;
}

QUrl archivo(const QString &carpeta, const QString &nombre)
{
    // For example, carpeta "v2" and nombre "a.zip" give the path "/v2/Corvanta/a.zip".
    return pagina(QLatin1Char('/') + carpeta + QStringLiteral("/Corvanta/") + nombre);
}

QString ErrorDeConsulta(const Http::Response &respuesta)
{
    // A completed request that got a 404 reads like "404:Not Found"; otherwise no status exists
    // and the reason stands alone.
    if (respuesta.completed)
        return QString::number(respuesta.status) + QLatin1Char(':') + respuesta.reason;
    return respuesta.reason;
}

QString FalloDeDescarga(const Http::Response &respuesta, const QString &general)
{
    if (respuesta.completed || respuesta.problem == Http::Problem::Connection)
        return general;
    return QStringLiteral("No ha sido posible realizar la descarga. ") + respuesta.reason;
}

Plazos &plazos()
{
    // Handed out by reference, so a change made here reaches the limits built afterwards; those
    // already built keep the values they copied.
    static Plazos actuales;
    return actuales;
}

namespace {

Http::Limits limites(qint64 maximo, const Http::Cancel *cancelar)
{
    Http::Limits l;
    l.maxBytes = maximo;
    l.stallMs = plazos().sinDatosMs;
    l.minBytesPerSecond = plazos().minimoBytesPorSegundo;
    l.rateWindowMs = plazos().ventanaMs;
    l.cancel = cancelar;
    return l;
}

} // namespace

Http::Limits limitePagina(const Http::Cancel *cancelar)
{
    return limites(MaxPagina, cancelar);
}

Http::Limits limiteArchivo(const Http::Cancel *cancelar)
{
    return limites(MaxArchivo, cancelar);
}

} // namespace Servidor
