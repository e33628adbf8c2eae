/*
 * Loads, adds and rewrites the pools matches of a jornada and lists which jornadas are stored.
 * DatosJornada supplies the values that become records, and JornadaQuiniela carries stored ones
 * back as text. Adding changes two files, the matches and the result lines, through a single
 * commit, while rewriting changes only the matches. Numbers are narrowed to the record fields
 * without a range check, so callers need to validate them beforehand.
 */
#include "jornadasquiniela.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/number.h"
#include "season/registros.h"

#include <algorithm>
#include <set>

namespace jornadasquiniela {

namespace {

QString archivoQuiniela(const QString &rutaTemporada)
{
    return joinPath(rutaTemporada, ArchivoQuiniela);
}

QString textoJornadaLiga(quint8 valor)
{
    // A stored 0 means that no league jornada was given, and it shows as empty text.
    return valor == 0 ? QString() : QString::number(valor);
}

} // namespace

bool jornadaValida(int jornada)
{
    return jornada >= 1 && jornada <= MaxJornadaListada;
}

int valorInicial(const QString &texto)
{
    // Text that yields no number counts as 0, which jornadaValida rejects.
    return readNumber(texto.trimmed(), 999999999).value_or(0);
}

// Returns 0 or 1 for the league jornada that is missing, or -1 when none is. The first mark that
// needs an empty one decides: marks "2", "1" with both empty give 1. Marks other than 1 and 2
// require nothing.
int jornadaLigaQueFalta(const QStringList &marcas, bool liga1Vacia, bool liga2Vacia)
{
    for (const QString &marca : marcas) {
        const int division = marca.trimmed().toInt();
        if (division == 1 && liga1Vacia)
            return 0;
        if (division == 2 && liga2Vacia)
            return 1;
    }
    return -1;
}

QList<int> jornadasGuardadas(const QList<RegPartidoQuiniela> &partidos)
{
    // The set drops repeats and sorts: records of jornadas 3, 1, 3 give 1, 3.
    std::set<int> vistas;
    for (const RegPartidoQuiniela &p : partidos) {
        if (jornadaValida(p.Jornada))
            vistas.insert(p.Jornada);
    }
    return QList<int>(vistas.begin(), vistas.end());
}

QList<int> jornadasGuardadas(const QString &rutaTemporada)
{
    return jornadasGuardadas(readRecords<RegPartidoQuiniela>(archivoQuiniela(rutaTemporada)));
}

JornadaQuiniela cargarJornadaQuiniela(const QList<RegPartidoQuiniela> &partidos, int jornada)
{
    JornadaQuiniela cargada;
    int k = 0;
    for (const RegPartidoQuiniela &p : partidos) {
        if (p.Jornada == jornada && p.Marca.textIs(MarcaQuiniela)) {
            cargada.sust = true;
            // Every match record carries both league jornadas, so the last one loaded decides what
            // is shown.
            cargada.liga1 = textoJornadaLiga(p.JornadaLiga1);
            cargada.liga2 = textoJornadaLiga(p.JornadaLiga2);
            cargada.marcas[k] = QString::number(p.Division);
            cargada.celdas[std::size_t(k)] = {p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed()};
            ++k;
        }
        // Stopping here keeps k within marcas and celdas. The date is taken from the record that
        // completes the jornada, so one with fewer matches leaves fecha untouched.
        if (k == PartidosQuiniela) {
            cargada.fecha = fromOleDate(p.Fecha);
            break;
        }
    }
    return cargada;
}

JornadaQuiniela cargarJornadaQuiniela(const QString &rutaTemporada, int jornada)
{
    return cargarJornadaQuiniela(readRecords<RegPartidoQuiniela>(archivoQuiniela(rutaTemporada)),
                                 jornada);
}

QList<RegPartidoQuiniela> componerJornadaQuiniela(const QString &temporada,
                                                  const DatosJornada &datos)
{
    // Holds what all matches of the jornada share; each row copies it and adds its own number,
    // mark and teams.
    RegPartidoQuiniela base;
    base.Marca = MarcaQuiniela;
    base.Temporada = temporada;
    base.Jornada = quint8(datos.jornada);
    base.Fecha = toOleDate(datos.fecha);
    base.JornadaLiga1 = quint8(datos.liga1);
    base.JornadaLiga2 = quint8(datos.liga2);
    QList<RegPartidoQuiniela> partidos;
    for (int r = 0; r < PartidosQuiniela; ++r) {
        RegPartidoQuiniela p = base;
        p.Partido = quint8(r + 1);
        // A missing or non-numeric mark is stored as 0. The cells have no such fallback and must
        // cover all the rows.
        p.Division = quint8(datos.marcas.value(r).trimmed().toInt());
        p.EquipoLocal = datos.celdas[std::size_t(r)][0].trimmed();
        p.EquipoVisitante = datos.celdas[std::size_t(r)][1].trimmed();
        partidos << p;
    }
    return partidos;
}

RegJornada componerResultado(const QString &temporada, int jornada)
{
    RegJornada r;
    r.Temporada = temporada;
    r.Jornada = qint16(jornada);
    // One blank per match, so the line has its full length before any result is known.
    r.Columna = QString(PartidosQuiniela, QLatin1Char(' '));
    return r;
}

void agregarJornadaQuiniela(const QString &rutaTemporada, const QString &temporada,
                            const DatosJornada &datos)
{
    // The matches and their result line land together or not at all.
    const QString rutaJornadas = joinPath(rutaTemporada, ArchivoJornadas);
    QList<RegPartidoQuiniela> partidos =
        readRecords<RegPartidoQuiniela>(archivoQuiniela(rutaTemporada));
    QList<RegJornada> jornadas = readRecords<RegJornada>(rutaJornadas);
    partidos << componerJornadaQuiniela(temporada, datos);
    const RegJornada resultado = componerResultado(temporada, datos.jornada);
    // An existing line for the same season and jornada is kept, so a result already stored there
    // is not replaced by blanks.
    if (std::none_of(jornadas.begin(), jornadas.end(), [&](const RegJornada &j) {
            return j.Temporada == resultado.Temporada && j.Jornada == resultado.Jornada;
        }))
        jornadas << resultado;
    RecordFileSet conjunto;
    conjunto.add(archivoQuiniela(rutaTemporada), partidos);
    conjunto.add(rutaJornadas, jornadas);
    conjunto.commit();
}

void reescribirJornadaQuiniela(QList<RegPartidoQuiniela> &partidos, const DatosJornada &datos)
{
    const double dias = toOleDate(datos.fecha);
    int q = 1;
    for (RegPartidoQuiniela &p : partidos) {
        // Once the last match is done, r would point past the rows of datos.
        if (q > PartidosQuiniela)
            break;
        // Match q must appear after match q - 1 in the file; if match 3 is absent, the later ones
        // stay unchanged. Marca is not tested, because it is set below to the value that
        // cargarJornadaQuiniela looks for.
        if (p.Jornada != datos.jornada || p.Partido != q)
            continue;
        const int r = q - 1;
        p.Marca = MarcaQuiniela;
        p.Fecha = dias;
        p.Division = quint8(datos.marcas.value(r).trimmed().toInt());
        p.EquipoLocal = datos.celdas[std::size_t(r)][0].trimmed();
        p.EquipoVisitante = datos.celdas[std::size_t(r)][1].trimmed();
        p.JornadaLiga1 = quint8(datos.liga1);
        p.JornadaLiga2 = quint8(datos.liga2);
        ++q;
    }
}

void reescribirJornadaQuiniela(const QString &rutaTemporada, const DatosJornada &datos)
{
    const QString archivo = archivoQuiniela(rutaTemporada);
    // The whole file is read and written back, so the other jornadas pass through with their order
    // kept.
    QList<RegPartidoQuiniela> partidos = readRecords<RegPartidoQuiniela>(archivo);
    reescribirJornadaQuiniela(partidos, datos);
    writeRecords(archivo, partidos);
}

} // namespace jornadasquiniela
