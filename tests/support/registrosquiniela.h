#pragma once

#include "common/recordfile.h"
#include "season/registros.h"

#include <QList>
#include <QString>
#include <functional>

using AjusteQuiniela = std::function<void(RegPartidoQuiniela &)>;

// A pools jornada whole, as the program writes it: 15 records marked "14", matches 1 to 15 in
// order, the 15th the Pleno al 15 from "Otros Equipos", the others of 1ª, teams "L<n>" against
// "V<n>". `ajustar` changes each record, its number already set, before it is added.
inline QList<RegPartidoQuiniela> jornadaQuiniela(int jornada, const AjusteQuiniela &ajustar = {})
{
    QList<RegPartidoQuiniela> partidos;
    for (int n = 1; n <= 15; ++n) {
        RegPartidoQuiniela r;
        r.Jornada = quint8(jornada);
        r.Marca = MarcaQuiniela;
        r.Partido = quint8(n);
        r.Division = quint8(n == 15 ? 0 : 1);
        r.EquipoLocal = QStringLiteral("L%1").arg(n);
        r.EquipoVisitante = QStringLiteral("V%1").arg(n);
        if (ajustar)
            ajustar(r);
        partidos << r;
    }
    return partidos;
}

// These jornadas whole, in this order, as the pools file `ruta` ("Jquin.rar").
inline void escribirJornadasQuiniela(const QString &ruta, const QList<int> &jornadas,
                                     const AjusteQuiniela &ajustar = {})
{
    QList<RegPartidoQuiniela> partidos;
    for (int j : jornadas)
        partidos << jornadaQuiniela(j, ajustar);
    writeRecords(ruta, partidos);
}
