#include "common/precioapuesta.h"

#include "platform/settings.h"

double PrecioApuesta()
{
    QString texto =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                      QStringLiteral("PrecioApu15"), QStringLiteral("0.75"))
            .trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float precio = texto.toFloat(&ok);
    return ok ? double(precio) : double(0.75f);
}
