#pragma once

#include "common/regpena.h"

#include <QList>
#include <QString>
#include <utility>

// A member of season "14-15" with the stakes given as (jornada, amount).
inline RegParticipe socio(const QString &nombre, const QList<std::pair<int, float>> &cuotas = {},
                          const QString &dni = {})
{
    RegParticipe p;
    p.Temporada = QStringLiteral("14-15");
    p.Apostante = nombre;
    p.DNI = dni;
    for (const auto &[j, v] : cuotas)
        p.Jugado[j] = v;
    return p;
}

// A jornada of season "14-15" as the syndicate's sheet stores it.
inline RegJornadaPena jugada(int j, float columnas, float importe, float cobrado, float gastos)
{
    RegJornadaPena r;
    r.Temporada = QStringLiteral("14-15");
    r.Jornada = qint16(j);
    r.Columnas = columnas;
    r.Importe = importe;
    r.TotalCobrado = cobrado;
    r.Gastos = gastos;
    return r;
}
