/*
 * Keeps the three recent document paths in the settings as "Ult1" to "Ult3", newest first.
 */
#include "recientes.h"

#include "platform/settings.h"

namespace Recientes {

namespace {

QString clave(int k)
{
    return QStringLiteral("Ult%1").arg(k);
}

QString leer(int k)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"),
                         clave(k));
}

void escribir(int k, const QString &ruta)
{
    Settings::save(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"), clave(k),
                   ruta);
}

} // namespace

std::array<QString, Numero> Leer()
{
    return {leer(1), leer(2), leer(3)};
}

void Poner(const QString &ruta)
{
    // Oldest slot first: writing slot 1 earlier would copy the new path down into the others.
    escribir(3, leer(2));
    escribir(2, leer(1));
    escribir(1, ruta);
}

void Subir(int k)
{
    const auto lista = Leer();
    // Works from the copy read above, so A, B, C with k = 3 becomes C, A, B; any k but 2 or 3
    // changes nothing.
    if (k == 2) {
        escribir(1, lista[1]);
        escribir(2, lista[0]);
    } else if (k == 3) {
        escribir(1, lista[2]);
        escribir(2, lista[0]);
        escribir(3, lista[1]);
    }
}

} // namespace Recientes
