#include "edicionequipos.h"

namespace edicionequipos {

namespace {

std::optional<int> enteroEntre(const QString &texto, int minimo, int maximo)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

} // namespace

bool nombreRepetido(const ListasEquipos &listas, const QString &nombre, int indiceExcluido,
                    int filaExcluida)
{
    const QString buscado = nombre.trimmed();
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < listas[i].size(); ++f) {
            if (i == indiceExcluido && f == filaExcluida)
                continue;
            if (listas[i][f].trimmed() == buscado)
                return true;
        }
    }
    return false;
}

QString comprobarAdicion(const ListasEquipos &listas, int indice, const QString &cuenta,
                         const QString &nombre)
{
    const int limite = cuenta.trimmed().toInt();
    if (listas[indice].size() >= limite)
        return QStringLiteral("Ya hay introducidos %1 Equipos.").arg(limite);
    if (nombreRepetido(listas, nombre))
        return QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
    return {};
}

QString comprobarCambioNombre(const ListasEquipos &listas, int indice, int fila,
                              const QString &nombre)
{
    if (nombreRepetido(listas, nombre, indice, fila))
        return QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
    return {};
}

std::optional<int> leerValoracion(const QString &texto)
{
    return enteroEntre(texto, 0, 255);
}

std::optional<int> leerNumeroEquipos(const QString &texto)
{
    return enteroEntre(texto, MinEquipos, MaxEquipos);
}

} // namespace edicionequipos
