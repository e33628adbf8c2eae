/*
 * Turns season records into the texts and lines that compare two clubs: their table rows, their
 * position round by round, their last four rounds and their meetings. Nothing is kept between
 * calls; each function works from the lists and names it is given. Clubs are matched by exact,
 * case-sensitive name, and only the record's side is trimmed, so callers must pass names already
 * trimmed. The line and last-round functions also take the club count or latest round of a
 * división from DatosTemporada.
 */
#include "infoequipos.h"

#include "common/oledate.h"

#include <algorithm>

namespace InfoEquipos {

namespace {

// Null characters become spaces and nothing is trimmed here, so this text is for display, while
// comparisons use trimmed().
QString almacenado(const FixedText<15> &texto)
{
    QString t = texto.text();
    t.replace(QChar(0), QLatin1Char(' '));
    return t;
}

FilaClasificacion fila(const RegEquipo &r)
{
    const int valores[] = {r.Posicion,        r.Puntos,      r.Jugados,      r.Ganados,
                           r.Empatados,       r.Perdidos,    r.GolesFavor,   r.GolesContra,
                           r.DiferenciaGoles, r.PuntosCasa,  r.GanadosCasa,  r.EmpatadosCasa,
                           r.PerdidosCasa,    r.PuntosFuera, r.GanadosFuera, r.EmpatadosFuera,
                           r.PerdidosFuera};
    FilaClasificacion f;
    f[0] = QString::number(valores[0]);
    f[1] = r.Equipo.trimmed();
    // The name takes column 1, which shifts the numbers after it by one: f[2] is valores[1], the
    // points, and f[17] is valores[16], the away defeats.
    for (int c = 2; c < 18; ++c)
        f[c] = QString::number(valores[c - 1]);
    return f;
}

bool juega(const RegPartidoLiga &p, const QString &club)
{
    return p.EquipoLocal.trimmed() == club || p.EquipoVisitante.trimmed() == club;
}

// Either club may be at home, so both meetings of a season count.
bool entreAmbos(const RegPartidoLiga &p, const QString &a, const QString &b)
{
    const QString e1 = p.EquipoLocal.trimmed();
    const QString e2 = p.EquipoVisitante.trimmed();
    return (e1 == a && e2 == b) || (e1 == b && e2 == a);
}

Encuentro encuentro(const RegPartidoLiga &p)
{
    return {p.Fecha, almacenado(p.EquipoLocal), almacenado(p.EquipoVisitante), p.GolesLocal,
            p.GolesVisitante};
}

} // namespace

std::pair<std::optional<FilaClasificacion>, std::optional<FilaClasificacion>>
filasClasificacion(const QList<RegEquipo> &equipos, const QString &local, const QString &visitante)
{
    // A club that is not found stays nullopt; if a name is repeated, the last record wins.
    std::pair<std::optional<FilaClasificacion>, std::optional<FilaClasificacion>> res;
    for (const RegEquipo &r : equipos) {
        const QString nombre = r.Equipo.trimmed();
        if (nombre == local)
            res.first = fila(r);
        else if (nombre == visitante)
            res.second = fila(r);
    }
    return res;
}

// Each round's position ends one segment and starts the next: round 5 sets y2 of linea[3] and y1
// of linea[4].
void dibujarLinea(Linea &linea, const RegEquipo &club, int clubs)
{
    // Rounds in a home-and-away league: 20 clubs give 38.
    const int ultima = 2 * (clubs - 1);
    auto posicion = [&](int e) {
        const int p = club.PosJornada[e - 1];
        // A position beyond the club count is treated as 0, meaning no position for that round.
        return p <= clubs ? p : 0;
    };
    for (int e = 1; e <= Segmentos; ++e) {
        const int y = YPosicionCero + PasoY * posicion(e);
        if (e == 1) {
            linea[0].y1 = y;
            continue;
        }
        linea[e - 2].y2 = y;
        // No segment starts at the final round, as there is no later one to join it to.
        if (e != ultima && e - 1 < Segmentos)
            linea[e - 1].y1 = y;
        // Visibility depends on the round where the segment ends, so rounds without a position
        // draw nothing.
        linea[e - 2].visible = posicion(e) != 0;
    }
}

void ocultarLinea(Linea &linea)
{
    for (Segmento &s : linea)
        s.visible = false;
}

// False means the división has no club count and both lines were hidden. With true, a club missing
// from the list leaves its line as it was passed in.
bool dibujarLineas(Linea &local, Linea &visitante, const DatosTemporada &datos,
                   const QString &nombreLocal, const QString &nombreVisitante, int division)
{
    const int clubs = datos.nEq(division);
    if (clubs < 1) {
        ocultarLinea(local);
        ocultarLinea(visitante);
        return false;
    }
    for (const RegEquipo &r : datos.equipos) {
        const QString nombre = r.Equipo.trimmed();
        if (nombre == nombreLocal)
            dibujarLinea(local, r, clubs);
        else if (nombre == nombreVisitante)
            dibujarLinea(visitante, r, clubs);
    }
    return true;
}

UltimosPartidos ultimosPartidos(const DatosTemporada &datos, const QString &local,
                                const QString &visitante, int division)
{
    UltimosPartidos res{};
    if (!esDivisionLiga(division))
        return res;
    const int r = datos.maxJor(division);
    for (int k = 0; k < 4; ++k) {
        // Newest round first: with maxJor 3 the rows hold rounds 3, 2 and 1, and the fourth stays
        // empty.
        const int jornada = r - k;
        if (jornada < 1)
            break;
        auto &fila = res[k];
        // Scanned from the end, so the record nearest the file start is the one left.
        for (auto it = datos.liga.crbegin(); it != datos.liga.crend(); ++it) {
            const RegPartidoLiga &p = *it;
            if (p.Jornada != jornada)
                continue;
            int desde = -1;
            // Column 0 is the round, 1 to 4 the local club's match and 5 to 8 the visitor's. When
            // they meet each other, only the first branch runs and 5 to 8 stay empty.
            if (juega(p, local)) {
                fila[0] = QString::number(p.Jornada);
                desde = 1;
            } else if (juega(p, visitante)) {
                desde = 5;
            }
            if (desde < 0)
                continue;
            fila[desde] = almacenado(p.EquipoLocal);
            fila[desde + 1] = almacenado(p.EquipoVisitante);
            fila[desde + 2] = QString::number(p.GolesLocal);
            fila[desde + 3] = QString::number(p.GolesVisitante);
        }
    }
    return res;
}

QList<Encuentro> historial(const QList<RegPartidoLiga> &historico,
                           const QList<RegPartidoLiga> &liga, const QString &temporada, int maxJor1,
                           int maxJor2, const QString &local, const QString &visitante)
{
    QList<Encuentro> res;
    for (const RegPartidoLiga &p : historico) {
        // Matches of temporada are left to the liga list, so one stored in both is not repeated.
        if (p.Temporada.text() != temporada && entreAmbos(p, local, visitante))
            res.append(encuentro(p));
    }
    for (const RegPartidoLiga &p : liga) {
        // Later rounds are left out, as are divisiones other than 1 and 2.
        const bool jugado =
            (p.Division == 1 && p.Jornada <= maxJor1) || (p.Division == 2 && p.Jornada <= maxJor2);
        if (jugado && entreAmbos(p, local, visitante))
            res.append(encuentro(p));
    }
    // Newest first; on equal dates the stable sort keeps historico before liga, each in list
    // order.
    std::stable_sort(res.begin(), res.end(),
                     [](const Encuentro &a, const Encuentro &b) { return a.fecha > b.fecha; });
    return res;
}

QString filaEncuentro(const Encuentro &e)
{
    // The last field repeats the date as a plain number without decimals, which orders by time
    // where the dd/MM/yy text would not.
    return fromOleDate(e.fecha).toString(QStringLiteral("dd/MM/yy")) + u'\t' + e.local + u'\t' +
           e.visitante + u'\t' + QString::number(e.golesLocal) + u'\t' +
           QString::number(e.golesVisitante) + u'\t' + QString::number(e.fecha, 'f', 0);
}

} // namespace InfoEquipos
