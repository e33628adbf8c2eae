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

} // namespace Servidor
