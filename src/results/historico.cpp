/*
 * Filters league matches from two lists, past seasons and the current one, into grid rows. The two
 * team searches share one template that scans both lists and sorts by day, while the round search
 * picks a single list by season and keeps its order. Matches from the current list pass only up to
 * their division's last round with results.
 */
#include "results/historico.h"

#include "common/oledate.h"

#include <algorithm>
#include <cmath>

namespace Historico {

namespace {

Fila fila(const RegPartidoLiga &r)
{
    return {r.Fecha, r.EquipoLocal.text(), r.EquipoVisitante.text(), r.GolesLocal,
            r.GolesVisitante};
}

// A division other than 1 or 2 never passes. With maxJor1 at 12, a match of division 1 passes in
// round 12 but not in round 13.
bool conResultados(const Fuentes &f, const RegPartidoLiga &r)
{
    return (r.Division == 1 && r.Jornada <= f.maxJor1) ||
           (r.Division == 2 && r.Jornada <= f.maxJor2);
}

// prueba(local, visitante) takes the teams' fields, compared where they lie: a history file
// holds tens of thousands of matches, and a text built for each would cost more than the search.
template <class Prueba> QList<Fila> porEquipos(const Fuentes &f, Prueba prueba)
{
    QList<Fila> filas;
    for (const RegPartidoLiga &r : f.historico) {
        // Records of the current season are skipped here because the other list supplies them; a
        // match held in both would otherwise appear twice.
        if (!r.Temporada.textIs(f.temporadaActual) && prueba(r.EquipoLocal, r.EquipoVisitante))
            filas.append(fila(r));
    }
    for (const RegPartidoLiga &r : f.liga) {
        if (prueba(r.EquipoLocal, r.EquipoVisitante) && conResultados(f, r))
            filas.append(fila(r));
    }
    // The sort must be stable: matches of one day compare equal and have to keep the order in
    // which they were appended.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila &a, const Fila &b) {
        return DiaFecha(a.fecha) > DiaFecha(b.fecha);
    });
    return filas;
}

using Equipo = decltype(RegPartidoLiga::EquipoLocal);

} // namespace

QList<Fila> PorEquipo(const Fuentes &f, const QString &equipo)
{
    return porEquipos(f, [&](const Equipo &local, const Equipo &visitante) {
        return local.trimmedIs(equipo) || visitante.trimmedIs(equipo);
    });
}

QList<Fila> PorPartido(const Fuentes &f, const QString &equipo1, const QString &equipo2)
{
    return porEquipos(f, [&](const Equipo &local, const Equipo &visitante) {
        return (local.trimmedIs(equipo1) && visitante.trimmedIs(equipo2)) ||
               (local.trimmedIs(equipo2) && visitante.trimmedIs(equipo1));
    });
}

QList<Fila> PorJornada(const Fuentes &f, const QString &temporada, int division, int jornada)
{
    const QString s = temporada.trimmed();
    const auto coincide = [&](const RegPartidoLiga &r) {
        return r.Division == division && r.Jornada == jornada && r.Temporada.textIs(s);
    };
    QList<Fila> filas;
    // Only the requested season is trimmed, so temporadaActual must come without outer blanks to
    // match.
    if (s != f.temporadaActual) {
        for (const RegPartidoLiga &r : f.historico) {
            if (coincide(r))
                filas.append(fila(r));
        }
    } else {
        for (const RegPartidoLiga &r : f.liga) {
            if (coincide(r) && conResultados(f, r))
                filas.append(fila(r));
        }
    }
    return filas;
}

QString TextoFecha(double fecha)
{
    return formatShortDate(fromOleDate(fecha));
}

// The fraction is dropped, so 45000.75 gives 45000. The bound also keeps the cast defined, as a
// double too large for qint64 would not be.
qint64 DiaFecha(double fecha)
{
    // As fromOleDate: a value that is no date, such as a foreign file's bytes, sorts as day 0.
    return std::isfinite(fecha) && std::fabs(fecha) <= 1e7 ? qint64(std::floor(fecha)) : 0;
}

} // namespace Historico
