/*
 * Reads and writes the result of one pools jornada. cargarJornada turns stored records into
 * display cells through textoResultado. On the way back comprobarResultados judges the cells,
 * columnaGanadora packs them into a text of fifteen characters, and guardarColumna has
 * aplicarColumna spread that text over the lists before one commit writes them. Saving does not
 * repeat the check, so a caller that wants incomplete cells refused must run comprobarResultados
 * first.
 */
#include "season/resultadosquiniela.h"

#include "common/oledate.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "platform/folders.h"

namespace resultadosquiniela {

namespace {

bool sinResultado(const QString &celda)
{
    // columnaGanadora writes a blank for an empty cell, so a single space counts as missing too.
    return celda.isEmpty() || celda == QLatin1String(" ");
}

QString letraPleno(const QString &celda)
{
    if (celda.isEmpty())
        return {};
    // Only the two ends of the cell are read, so "1-M" and "1M" both give "1" and "M".
    return CodigoGoles(celda.left(1), celda.right(1));
}

} // namespace

QList<int> jornadasListadas(const QList<RegPartidoQuiniela> &jquin)
{
    // One slot per jornada, with slot 0 unused. Marking first and then scanning upwards sorts and
    // drops repeats: records of 12, 3 and 12 list as 3, 12.
    std::array<bool, MaxJornadaListada + 1> hay{};
    for (const RegPartidoQuiniela &r : jquin)
        if (r.Jornada >= 1 && r.Jornada <= MaxJornadaListada)
            hay[r.Jornada] = true;
    QList<int> lista;
    for (int j = 1; j <= MaxJornadaListada; ++j)
        if (hay[std::size_t(j)])
            lista.append(j);
    return lista;
}

JornadaCargada cargarJornada(const QList<RegPartidoQuiniela> &jquin, int jornada)
{
    JornadaCargada cargada;
    for (const RegPartidoQuiniela &r : jquin) {
        if (r.Jornada == jornada && r.Marca.textIs(MarcaQuiniela)) {
            // The row is the count of matches so far, not r.Partido, so the sign of match 1 shows
            // in the first row only if the records are stored in match order.
            const int fila = cargada.partidos++;
            cargada.locales[fila] = r.EquipoLocal.text();
            cargada.visitantes[fila] = r.EquipoVisitante.text();
            cargada.resultados[fila] = textoResultado(fila + 1, r.Signo);
        }
        // Leaving at fifteen also keeps the next `fila` from running past the end of the arrays.
        if (cargada.partidos == Partidos) {
            cargada.fecha = fromOleDate(r.Fecha);
            break;
        }
    }
    return cargada;
}

QString textoResultado(int partido, const FixedText<1> &signo)
{
    if (partido < Partidos)
        return signo.isNull() ? QString() : signo.text();
    const QString goles = GolesDeCodigo(signo.text());
    return goles.left(1) + QLatin1Char('-') + goles.right(1);
}

QString comprobarResultados(const Celdas &resultados)
{
    for (int fila = 0; fila < Partidos; ++fila) {
        if (sinResultado(resultados[fila]))
            return QStringLiteral("Tiene que introducir todos los signos de la Quiniela.");
    }
    // A pair that is no goal code would be stored as a blank letter, leaving the jornada
    // without its Pleno al 15 while looking saved.
    const QString &pleno = resultados[Partidos - 1];
    // The length is tested as well because letraPleno would read a lone "1" as the pair 1 and 1.
    if (pleno.size() < 2 || letraPleno(pleno).isEmpty())
        return QStringLiteral(
            "El pleno al 15 hay que introducirlo con dos dígitos, que serán los goles marcados "
            "por cada equipo. Para cada equipo se introducirán los valores 0, 1, 2 o M, si los "
            "goles marcados han sido más de dos");
    return {};
}

QString columnaGanadora(const Celdas &resultados)
{
    QString columna;
    // Each cell must add exactly one character, or the signs after it would shift to other
    // matches.
    for (int fila = 0; fila < Partidos - 1; ++fila)
        columna += resultados[fila].isEmpty() ? QStringLiteral(" ") : resultados[fila].left(1);
    const QString letra = letraPleno(resultados[Partidos - 1]);
    columna += letra.isEmpty() ? QStringLiteral(" ") : letra;
    return columna;
}

bool aplicarColumna(QList<RegPartidoQuiniela> &jquin, QList<RegJornada> &jornadas, int jornada,
                    const QString &temporada, const QString &columna)
{
    for (RegPartidoQuiniela &r : jquin) {
        // The range check keeps r.Partido - 1 inside the column: match 3 takes the character at
        // index 2, and a record numbered 0 or 16 keeps its sign.
        if (r.Jornada == jornada && r.Partido >= 1 && r.Partido <= Partidos)
            r.Signo = QStringView(columna).mid(r.Partido - 1, 1);
    }
    for (RegJornada &r : jornadas) {
        if (r.Jornada == jornada && r.Temporada.textIs(temporada)) {
            r.Columna = columna;
            return true;
        }
    }
    return false;
}

void guardarColumna(const QString &carpetaTemporada, int jornada, const QString &temporada,
                    const QString &columna)
{
    const QString rutaJquin = joinPath(carpetaTemporada, ArchivoQuiniela);
    const QString rutaJornadas = joinPath(carpetaTemporada, ArchivoJornadas);
    QList<RegPartidoQuiniela> jquin = readRecords<RegPartidoQuiniela>(rutaJquin);
    QList<RegJornada> jornadas = readRecords<RegJornada>(rutaJornadas);
    const bool conJornada = aplicarColumna(jquin, jornadas, jornada, temporada, columna);
    RecordFileSet conjunto;
    if (!jquin.isEmpty())
        conjunto.add(rutaJquin, jquin);
    if (conJornada)
        conjunto.add(rutaJornadas, jornadas);
    conjunto.commit();
}

} // namespace resultadosquiniela
