#include "servidor.h"

#include "common/fabricante.h"
#include "platform/error.h"
#include "platform/http.h"
#include "platform/settings.h"

namespace Servidor {

QString host()
{
    return Settings::get(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Servidor"),
                         QString::fromLatin1(Fabricante::Servidor));
}

QByteArray clavePublica()
{
    return Settings::get(Settings::kMainApp, QStringLiteral("Opciones"),
                         QStringLiteral("ClaveFirma"), QString::fromLatin1(Fabricante::ClaveFirma))
        .toLatin1();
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
    return pagina(QLatin1Char('/') + carpeta + QStringLiteral("/Corvanta/") + nombre);
}

QString ErrorDeConsulta(const Http::Response &respuesta)
{
    if (respuesta.completed)
        return QString::number(respuesta.status) + QLatin1Char(':') + respuesta.reason;
    return respuesta.reason;
}

QString FalloDeDescarga(const Http::Response &respuesta, const QString &general)
{
    if (respuesta.completed || respuesta.problem == Http::Problem::Connection ||
        respuesta.problem == Http::Problem::Timeout)
        return general;
    return QStringLiteral("No ha sido posible realizar la descarga. ") + respuesta.reason;
}

} // namespace Servidor
