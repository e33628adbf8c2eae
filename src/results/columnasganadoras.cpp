/*
 * Picks one season's jornadas out of the records, turns each stored winning column into the text
 * the list shows and sorts the rows by jornada.
 */
#include "results/columnasganadoras.h"

#include "common/pleno.h"
#include "common/win1252.h"

#include <algorithm>

QList<FilaGanadora> ColumnasGanadoras(const QList<RegJornada> &jornadas, const QString &temporada)
{
    // Two-digit years: 13 to 69 are the seasons that record the Pleno al 15 as goals; "98/99"
    // and the like are from before.
    bool ok = false;
    const int y = temporada.left(2).toInt(&ok);
    const bool conGoles = ok && y >= 13 && y <= 69;

    QList<FilaGanadora> filas;
    for (const RegJornada &r : jornadas) {
        if (!r.Temporada.textIs(temporada))
            continue;
        FilaGanadora f;
        f.jornada = r.Jornada;
        const QString columna = r.Columna.text();
        if (conGoles) {
            // When no goals come back, the row is still listed but with an empty columna. Goals 2
            // and 1 make the text end in "/2-1".
            const QString goles = GolesDeCodigo(columna.mid(14, 1));
            if (!goles.isEmpty())
                f.columna = columna.left(14) + u'/' + goles[0] + u'-' + goles[1];
        } else {
            f.columna = columna;
        }
        filas.append(f);
    }
    std::stable_sort(filas.begin(), filas.end(), [](const FilaGanadora &a, const FilaGanadora &b) {
        return a.jornada < b.jornada;
    });
    return filas;
}
