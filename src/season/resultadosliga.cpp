/*
 * Moves league results between the record files and a grid of text rows. Loading fills rows from
 * the matches of one jornada and división. Saving goes the other way: guardarResultados reads four
 * files into an Archivos, aplicarResultados edits those lists in memory and reports in a Cambios
 * which ones it touched, and these alone are written, in one commit. On saving, a row's position
 * gives its match number, so callers must keep the rows in match order. The same goals also settle
 * the sign of a pools match between the two teams.
 */
#include "season/resultadosliga.h"

#include "common/oledate.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"

#include <algorithm>

namespace resultadosliga {

namespace {

QString golPleno(int goles)
{
    // From three goals up the mark is the same: 2 gives "2", while 3 and 7 both give "M".
    return goles < 3 ? QString::number(goles) : QStringLiteral("M");
}

quint8 leerGoles(const QString &celda)
{
    bool ok = false;
    const int goles = celda.trimmed().toInt(&ok);
    // The goals are stored in a quint8, so the cast below is exact only for 0 to 255; "-1", "2a"
    // and "256" throw here instead of wrapping or turning into 0.
    if (!ok || goles < 0 || goles > 255)
        throw Error(QStringLiteral("Resultado no válido: %1").arg(celda.trimmed()));
    return quint8(goles);
}

bool mismaClaveHistorica(const RegPartidoLiga &a, const RegPartidoLiga &b)
{
    // The season is part of the key, so the same match number of another season keeps its own
    // history record.
    return a.Temporada == b.Temporada && a.Partido == b.Partido && a.Division == b.Division &&
           a.Jornada == b.Jornada;
}

} // namespace

bool Fila::completa() const
{
    return !golesLocal.trimmed().isEmpty() && !golesVisitante.trimmed().isEmpty();
}

JornadaCargada cargarJornada(const QList<RegPartidoLiga> &jlig2, int jornada, int division,
                             int filas)
{
    JornadaCargada cargada;
    // A negative `filas` counts as zero, because the cast to size_t would turn it into a huge
    // size.
    cargada.filas.resize(std::size_t(std::max(filas, 0)));
    std::size_t n = 0;
    for (const RegPartidoLiga &r : jlig2) {
        if (n >= cargada.filas.size())
            break;
        if (r.Jornada != jornada || r.Division != division || !r.Marca.textIs(MarcaLiga))
            continue;
        Fila &fila = cargada.filas[n++];
        fila.local = r.EquipoLocal.text();
        fila.visitante = r.EquipoVisitante.text();
        fila.golesLocal = QString::number(r.GolesLocal);
        fila.golesVisitante = QString::number(r.GolesVisitante);
        // The date comes from the match that fills the last row, so with ten rows asked for and
        // nine matches stored it stays invalid.
        if (n == cargada.filas.size())
            cargada.fecha = fromOleDate(r.Fecha);
    }
    return cargada;
}

std::optional<int> jornadaDeFecha(const QList<RegPartidoLiga> &jlig2, const QDate &fecha)
{
    // File order decides when several 1ª División records carry the date: the first one gives the
    // jornada.
    for (const RegPartidoLiga &r : jlig2)
        if (r.Division == 1 && fromOleDate(r.Fecha) == fecha)
            return r.Jornada;
    return std::nullopt;
}

int primeraFilaIncompleta(const std::vector<Fila> &filas)
{
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (!filas[i].completa())
            return int(i);
    return -1;
}

QString signo(int golesLocal, int golesVisitante)
{
    if (golesLocal > golesVisitante)
        return QStringLiteral("1");
    if (golesLocal < golesVisitante)
        return QStringLiteral("2");
    return QStringLiteral("X");
}

QString letraPleno(int golesLocal, int golesVisitante)
{
    // The local side goes first: a 4-1 result hands "M" and "1" to CodigoGoles.
    return CodigoGoles(golPleno(golesLocal), golPleno(golesVisitante));
}

Cambios aplicarResultados(Archivos &archivos, int jornada, int division, const QString &temporada,
                          const std::vector<Fila> &filas)
{
    Cambios cambios;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Fila &fila = filas[i];
        // A skipped row still uses up its number: with the third row blank, the fourth is still
        // match 4.
        if (!fila.completa())
            continue;
        const quint8 local = leerGoles(fila.golesLocal);
        const quint8 visitante = leerGoles(fila.golesVisitante);
        const int partido = int(i) + 1;

        for (RegPartidoLiga &r : archivos.jlig2) {
            if (r.Jornada != jornada || r.Division != division || r.Partido != partido)
                continue;
            r.GolesLocal = local;
            r.GolesVisitante = visitante;
            cambios.jlig2 = true;
            // The record r already holds the new goals here, so it is copied whole: over the
            // history record with the same key, or to the end of the list when there is none.
            auto h =
                std::find_if(archivos.hist.begin(), archivos.hist.end(),
                             [&](const RegPartidoLiga &x) { return mismaClaveHistorica(x, r); });
            if (h != archivos.hist.end())
                *h = r;
            else
                archivos.hist.append(r);
            cambios.hist = true;
        }

        const QString nombreLocal = fila.local.trimmed();
        const QString nombreVisitante = fila.visitante.trimmed();
        // Home and away count: a pools match with the two teams swapped is not found, and the row
        // then changes nothing in the pools lists.
        auto q = std::find_if(archivos.jquin.begin(), archivos.jquin.end(),
                              [&](const RegPartidoQuiniela &x) {
                                  return x.EquipoLocal.trimmedIs(nombreLocal) &&
                                         x.EquipoVisitante.trimmedIs(nombreVisitante);
                              });
        if (q == archivos.jquin.end())
            continue;
        const QString valor =
            q->Partido < 15 ? signo(local, visitante) : letraPleno(local, visitante);
        q->Signo = valor;
        cambios.jquin = true;

        // A match number outside 1..15 has no place in the winning column.
        if (q->Partido < 1 || q->Partido > 15)
            continue;
        for (RegJornada &j : archivos.jornadas) {
            if (j.Temporada.textIs(temporada) && j.Jornada == q->Jornada) {
                // Columna counts from 0, so match 15 goes to index 14. An empty code has no first
                // character to take, hence the blank.
                j.Columna[q->Partido - 1] = valor.isEmpty() ? ' ' : valor.at(0).toLatin1();
                cambios.jornadas = true;
                break;
            }
        }
    }
    return cambios;
}

void guardarResultados(const QString &carpetaTemporada, const QString &carpetaDatos, int jornada,
                       int division, const QString &temporada, const std::vector<Fila> &filas)
{
    const QString rutaJlig2 = joinPath(carpetaTemporada, ArchivoLiga);
    const QString rutaHist = joinPath(carpetaDatos, ArchivoHistorico);
    const QString rutaJquin = joinPath(carpetaTemporada, ArchivoQuiniela);
    const QString rutaJornadas = joinPath(carpetaTemporada, ArchivoJornadas);
    Archivos archivos{readRecords<RegPartidoLiga>(rutaJlig2), readRecords<RegPartidoLiga>(rutaHist),
                      readRecords<RegPartidoQuiniela>(rutaJquin),
                      readRecords<RegJornada>(rutaJornadas)};
    // A goals cell that is no valid number throws out of this call, perhaps after earlier rows
    // have changed the lists; the commit is then never reached and the files stay as they were.
    const Cambios cambios = aplicarResultados(archivos, jornada, division, temporada, filas);
    // One jornada's results span these files: they change together or not at all.
    RecordFileSet conjunto;
    if (cambios.jlig2)
        conjunto.add(rutaJlig2, archivos.jlig2);
    if (cambios.hist)
        conjunto.add(rutaHist, archivos.hist);
    if (cambios.jquin)
        conjunto.add(rutaJquin, archivos.jquin);
    if (cambios.jornadas)
        conjunto.add(rutaJornadas, archivos.jornadas);
    conjunto.commit();
}

} // namespace resultadosliga
