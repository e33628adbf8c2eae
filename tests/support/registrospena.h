#pragma once

#include "common/regpena.h"

#include <QList>
#include <QString>
#include <algorithm>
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

// Such a jornada whose amount collected is one column of 10 hits that won it all, as the sheet
// saves it: its total is what its prize boxes make.
inline RegJornadaPena cobrada(int j, float columnas, float importe, float cobrado, float gastos)
{
    RegJornadaPena r = jugada(j, columnas, importe, cobrado, gastos);
    r.Acertadas[5] = 1;
    r.Premio[5] = cobrado;
    r.ARepartir = std::max(cobrado - gastos, 0.0f);
    return r;
}
