/*
 * Turns match results into standings kept in the team records themselves. Clasifica adds one
 * jornada to the running counters, ranks the división with the help of SubClasifica and stores the
 * positions; Reclasifica zeroes the counters and replays the jornadas in order. Both work on a
 * copy and hand it back only at the end, so an Error on the way leaves the caller's list as it
 * was. The two functions for season folders wrap them with reading both files and writing the
 * teams.
 */
#include "clasificacion.h"

#include "common/recordfile.h"
#include "platform/error.h"

#include <algorithm>
#include <limits>

namespace {

[[noreturn]] void overflow()
{
    throw Error(QStringLiteral("Desbordamiento"));
}

void add(quint8 &counter, int amount)
{
    // Added as int and tested before narrowing: a byte counter at 254 plus 3 throws instead of
    // wrapping to 1.
    const int v = counter + amount;
    if (v < 0 || v > std::numeric_limits<quint8>::max())
        overflow();
    counter = quint8(v);
}

void add(qint16 &counter, int amount)
{
    const int v = counter + amount;
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        overflow();
    counter = qint16(v);
}

void addChecked(int &value, int amount)
{
    value += amount;
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        overflow();
}

// Counts the match from one side, o being the team's own goals and t the opponent's. A 1-3 result
// gives the home team a difference of -2 and a defeat, and the away team +2 and 3 points.
void countMatch(RegEquipo &e, const RegPartidoLiga &p, bool enCasa)
{
    const int o = enCasa ? p.GolesLocal : p.GolesVisitante;
    const int t = enCasa ? p.GolesVisitante : p.GolesLocal;
    add(e.Jugados, 1);
    add(e.GolesFavor, o);
    add(e.GolesContra, t);
    add(e.DiferenciaGoles, o - t);
    // Points go both to the total and to this home or away tally, so the two tallies add up to
    // Puntos.
    quint8 &puntos = enCasa ? e.PuntosCasa : e.PuntosFuera;
    if (o > t) {
        add(e.Puntos, 3);
        add(puntos, 3);
        add(e.Ganados, 1);
        add(enCasa ? e.GanadosCasa : e.GanadosFuera, 1);
    } else if (o == t) {
        add(e.Puntos, 1);
        add(puntos, 1);
        add(e.Empatados, 1);
        add(enCasa ? e.EmpatadosCasa : e.EmpatadosFuera, 1);
    } else {
        add(e.Perdidos, 1);
        add(enCasa ? e.PerdidosCasa : e.PerdidosFuera, 1);
    }
}

void checkJornada(int jornada)
{
    // Must run before anything is counted, because jornada - 1 later indexes PosJornada.
    if (jornada < 1 || jornada > RegEquipo::MaxJornadasPosicion) {
        throw Error(QStringLiteral("La jornada %1 no se puede clasificar: la clasificación se "
                                   "guarda para las jornadas 1 a %2.")
                        .arg(jornada)
                        .arg(RegEquipo::MaxJornadasPosicion));
    }
}

} // namespace

QList<int> SubClasifica(const QStringList &nombres, const QList<RegPartidoLiga> &partidos)
{
    QList<int> valores(nombres.size(), 0);
    for (const RegPartidoLiga &p : partidos) {
        const qsizetype local = nombres.indexOf(p.EquipoLocal.trimmed());
        if (local < 0)
            continue;
        const qsizetype visitante = nombres.indexOf(p.EquipoVisitante.trimmed());
        // Both sides must belong to the group; a match against an outsider says nothing about the
        // tie.
        if (visitante < 0 || visitante == local)
            continue;
        const int d = int(p.GolesLocal) - int(p.GolesVisitante);
        // What one side gains the other loses: A-B 3-1 gives A +2 and B -2, then B-A 1-0 leaves A
        // at +1 and B at -1. A match at 0-0 adds nothing.
        addChecked(valores[local], d);
        addChecked(valores[visitante], -d);
    }
    return valores;
}

ResultadoClasifica Clasifica(QList<RegEquipo> &equipos, const QList<RegPartidoLiga> &partidos,
                             int jornada, int division)
{
    checkJornada(jornada);
    ResultadoClasifica result;
    // One match with goals is enough for the whole jornada to count. Its other matches are then
    // taken as they stand, so one at 0-0 is a draw worth a point to each side.
    result.jugada = std::any_of(partidos.cbegin(), partidos.cend(), [&](const RegPartidoLiga &p) {
        return p.Jornada == jornada && p.Division == division && p.tieneGoles();
    });
    if (!result.jugada)
        return result;

    QList<RegEquipo> nuevos = equipos;
    QList<FilaClasificacion> &filas = result.filas;
    for (int i = 0; i < nuevos.size(); ++i) {
        RegEquipo &e = nuevos[i];
        if (e.Division != division)
            continue;
        const QString nombre = e.Equipo.trimmed();
        // Stops at the first match naming the team, so a team counts at most one match per call. A
        // team without a match keeps its counters but is still ranked.
        for (const RegPartidoLiga &p : partidos) {
            if (p.Jornada != jornada)
                continue;
            if (p.EquipoLocal.trimmedIs(nombre)) {
                countMatch(e, p, true);
                break;
            }
            if (p.EquipoVisitante.trimmedIs(nombre)) {
                countMatch(e, p, false);
                break;
            }
        }
        filas.append({i, nombre, e.Puntos, 0, e.DiferenciaGoles});
    }

    // Brings teams level on points together, which the run search below relies on.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const auto &a, const auto &b) { return a.puntos > b.puntos; });
    // Each pass covers one run of equal points: with 10, 7, 7, 3 the second pass has first = 1 and
    // last = 2, and only those two teams get a head-to-head value.
    for (qsizetype first = 0; first < filas.size();) {
        qsizetype last = first;
        while (last + 1 < filas.size() && filas[last + 1].puntos == filas[first].puntos)
            ++last;
        if (last > first) {
            QStringList nombres;
            for (qsizetype k = first; k <= last; ++k)
                nombres.append(filas[k].nombre);
            const QList<int> valores = SubClasifica(nombres, partidos);
            for (qsizetype k = first; k <= last; ++k)
                filas[k].enfrentamientos = valores[k - first];
        }
        first = last + 1;
    }
    // Head-to-head values are compared only within equal points, so values from different groups
    // never meet. Both sorts are stable: teams level on all three criteria keep their order in the
    // team list.
    std::stable_sort(filas.begin(), filas.end(), [](const auto &a, const auto &b) {
        if (a.puntos != b.puntos)
            return a.puntos > b.puntos;
        if (a.enfrentamientos != b.enfrentamientos)
            return a.enfrentamientos > b.enfrentamientos;
        return a.diferenciaGoles > b.diferenciaGoles;
    });

    for (qsizetype p = 0; p < filas.size(); ++p) {
        if (p + 1 > std::numeric_limits<quint8>::max())
            overflow();
        // The row's index leads back to the team record, whose place in the list does not change
        // with the ranking.
        RegEquipo &e = nuevos[filas[p].equipo];
        e.Posicion = quint8(p + 1);
        e.PosJornada[std::size_t(jornada - 1)] = quint8(p + 1);
    }
    equipos = std::move(nuevos);
    return result;
}

void ReiniciaContadores(QList<RegEquipo> &equipos, int division)
{
    for (RegEquipo &e : equipos) {
        if (e.Division != division)
            continue;
        for (quint8 *v : {&e.Posicion, &e.Jugados, &e.Puntos, &e.Ganados, &e.Empatados, &e.Perdidos,
                          &e.GolesFavor, &e.GolesContra, &e.PuntosCasa, &e.GanadosCasa,
                          &e.EmpatadosCasa, &e.PerdidosCasa, &e.PuntosFuera, &e.GanadosFuera,
                          &e.EmpatadosFuera, &e.PerdidosFuera})
            *v = 0;
        e.DiferenciaGoles = 0;
    }
}

void Reclasifica(QList<RegEquipo> &equipos, const QList<RegPartidoLiga> &partidos, int division,
                 int hasta)
{
    QList<RegEquipo> nuevos = equipos;
    ReiniciaContadores(nuevos, division);
    // Ascending order matters because each PosJornada entry reflects the totals up to that
    // jornada. A jornada without goals is passed over and its entry keeps its old value.
    for (int r = 1; r <= hasta; ++r)
        Clasifica(nuevos, partidos, r, division);
    equipos = std::move(nuevos);
}

ResultadoClasifica ClasificaArchivos(const QString &rutaTemporada, int jornada, int division)
{
    const QString rutaEquipos = rutaTemporada + u'/' + ArchivoEquipos;
    QList<RegEquipo> equipos = readRecords<RegEquipo>(rutaEquipos);
    const auto partidos = readRecords<RegPartidoLiga>(rutaTemporada + u'/' + ArchivoLiga);
    ResultadoClasifica result = Clasifica(equipos, partidos, jornada, division);
    // Without goals or teams in the división there is nothing new to store, so the file is not
    // rewritten.
    if (result.jugada && !result.filas.isEmpty())
        writeRecords(rutaEquipos, equipos);
    return result;
}

void ReclasificaArchivos(const QString &rutaTemporada, int division, int hasta)
{
    const QString rutaEquipos = rutaTemporada + u'/' + ArchivoEquipos;
    QList<RegEquipo> equipos = readRecords<RegEquipo>(rutaEquipos);
    const auto partidos = readRecords<RegPartidoLiga>(rutaTemporada + u'/' + ArchivoLiga);
    Reclasifica(equipos, partidos, division, hasta);
    if (!equipos.isEmpty())
        writeRecords(rutaEquipos, equipos);
}
