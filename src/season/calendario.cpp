/*
 * Composes, loads and edits the match records of one league jornada, converting between file
 * records and a grid of team names. Loading and updating each have a core that works on a list in
 * memory and an overload that reads the league file and hands it to the core; adding composes new
 * records and appends them. Records are picked by jornada and división and walked in file order,
 * so that order decides which grid row a match meets.
 */
#include "calendario.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "season/registros.h"

namespace calendario {

namespace {

QString archivoLiga(const QString &rutaTemporada)
{
    return joinPath(rutaTemporada, ArchivoLiga);
}

bool esDeLaJornada(const RegPartidoLiga &p, int jornada, int division)
{
    return p.Jornada == jornada && p.Division == division;
}

} // namespace

int partidosPorJornada(int equipos)
{
    if (equipos <= 0)
        return 0;
    const int mitad = equipos / 2;
    if (equipos % 2 == 0)
        return mitad;
    // An odd count leaves an exact half, so the even neighbour is taken: 19 teams give 9.5, mitad
    // is 9 and the result 10; 25 give 12.5 and stay at 12.
    return mitad % 2 == 0 ? mitad : mitad + 1;
}

int jornadasDeLiga(int equipos)
{
    // Without the guard, 0 teams would give -2. For 20 teams the result is 38.
    return equipos > 1 ? 2 * (equipos - 1) : 0;
}

JornadaLiga cargarJornadaLiga(const QList<RegPartidoLiga> &partidos, int jornada, int division,
                              int filas)
{
    JornadaLiga cargada;
    // A negative row count becomes 0 first, since cast to size_t it would ask for an enormous
    // grid.
    cargada.celdas.resize(std::size_t(std::max(filas, 0)));
    int k = 0;
    for (const RegPartidoLiga &p : partidos) {
        if (k < filas && esDeLaJornada(p, jornada, division) && p.Marca.textIs(MarcaLiga)) {
            cargada.celdas[std::size_t(k)] = {p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed()};
            cargada.sust = true;
            ++k;
        }
        // The date comes from the record that fills the last row, and reading ends there. With 8
        // stored matches and 10 rows, two rows stay empty and fecha stays invalid.
        if (k == filas) {
            cargada.fecha = fromOleDate(p.Fecha);
            break;
        }
    }
    return cargada;
}

JornadaLiga cargarJornadaLiga(const QString &rutaTemporada, int jornada, int division, int filas)
{
    return cargarJornadaLiga(readRecords<RegPartidoLiga>(archivoLiga(rutaTemporada)), jornada,
                             division, filas);
}

QList<RegPartidoLiga> componerJornadaLiga(const QString &temporada, int jornada, int division,
                                          const QDate &fecha, const CeldasJornada &celdas)
{
    RegPartidoLiga base;
    base.Division = quint8(division);
    base.Temporada = temporada;
    base.Jornada = quint8(jornada);
    base.Fecha = toOleDate(fecha);
    base.Marca = MarcaLiga;
    QList<RegPartidoLiga> partidos;
    for (int r = 0; r < int(celdas.size()); ++r) {
        RegPartidoLiga p = base;
        p.EquipoLocal = celdas[std::size_t(r)][0].trimmed();
        p.EquipoVisitante = celdas[std::size_t(r)][1].trimmed();
        // Numbered from 1 in row order, the number actualizarJornadaLiga pairs records and rows
        // by.
        p.Partido = quint8(r + 1);
        partidos << p;
    }
    return partidos;
}

void agregarJornadaLiga(const QString &rutaTemporada, const QString &temporada, int jornada,
                        int division, const QDate &fecha, const CeldasJornada &celdas)
{
    // The whole jornada lands at once or not at all.
    RecordFile archivo(archivoLiga(rutaTemporada), RegPartidoLiga::Longitud);
    // Stored records are kept as bytes and go back ahead of the new ones. Nothing here looks for
    // the same jornada among them, so it must be one not stored yet.
    QList<QByteArray> registros = readCheckedRecords<RegPartidoLiga>(archivo.path());
    for (const RegPartidoLiga &p : componerJornadaLiga(temporada, jornada, division, fecha, celdas))
        registros << encodeRecord(p);
    archivo.writeAll(registros);
}

void actualizarJornadaLiga(QList<RegPartidoLiga> &partidos, int jornada, int division,
                           const QDate &fecha, const CeldasJornada *celdas, bool fechaCambiada)
{
    const double dias = toOleDate(fecha);
    int q = 1;
    for (RegPartidoLiga &p : partidos) {
        if (!esDeLaJornada(p, jornada, division))
            continue;
        if (fechaCambiada)
            p.Fecha = dias;
        // q moves on only after a hit, so records pair up only in ascending order: matches stored
        // as 2, 1, 3 would have just match 1 updated.
        if (celdas && q <= int(celdas->size()) && p.Partido == q) {
            const FilaPartido &fila = (*celdas)[std::size_t(q - 1)];
            p.Fecha = dias;
            p.EquipoLocal = fila[0].trimmed();
            p.EquipoVisitante = fila[1].trimmed();
            ++q;
        }
    }
}

void actualizarJornadaLiga(const QString &rutaTemporada, int jornada, int division,
                           const QDate &fecha, const CeldasJornada *celdas, bool fechaCambiada)
{
    const QString archivo = archivoLiga(rutaTemporada);
    QList<RegPartidoLiga> partidos = readRecords<RegPartidoLiga>(archivo);
    actualizarJornadaLiga(partidos, jornada, division, fecha, celdas, fechaCambiada);
    writeRecords(archivo, partidos);
}

} // namespace calendario
