#pragma once

#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The bytes of a small season file that opens as one the program writes: "Jlig2.rar" (and
// "Hist.rar", the same league results), "Jquin.rar", "Jornadas.rar" or "Nomeq.rar" of season
// 15/16, with pools jornada 1; empty for another name.
inline QByteArray archivoSano(const QString &nombre)
{
    const QString temporada = QStringLiteral("15/16");
    QByteArray bytes;
    if (nombre == QLatin1String("Jlig2.rar") || nombre == QLatin1String("Hist.rar")) {
        for (int n = 1; n <= 2; ++n) {
            RegPartidoLiga r =
                partido(temporada, 1, 1, QDate(2015, 8, 23), QStringLiteral("Local%1").arg(n),
                        QStringLiteral("Visitante%1").arg(n), n, 1);
            r.Partido = quint8(n);
            bytes += r.encode();
        }
    } else if (nombre == QLatin1String("Jquin.rar")) {
        const QList<RegPartidoQuiniela> partidos = jornadaQuiniela(1, [&](RegPartidoQuiniela &p) {
            p.Temporada = temporada;
            p.Fecha = toOleDate(QDate(2015, 8, 23));
            p.JornadaLiga1 = 1;
        });
        for (const RegPartidoQuiniela &p : partidos)
            bytes += p.encode();
    } else if (nombre == QLatin1String("Jornadas.rar")) {
        bytes = jornada(temporada, 1, QStringLiteral("1X21X21X21X21XB")).encode();
    } else if (nombre == QLatin1String("Nomeq.rar")) {
        for (const QString &equipo : {QStringLiteral("Local1"), QStringLiteral("Visitante1")}) {
            RegEquipo e;
            e.Temporada = temporada;
            e.Equipo = equipo;
            e.Division = 1;
            bytes += e.encode();
        }
    }
    return bytes;
}
