#pragma once

#include "season/registros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// League results as the league results window enters them, and what saving them changes in
// the league, history and pools files.
namespace resultadosliga {

// One row of the results grid: the two teams as stored and the two goals cells as typed.
struct Fila
{
    QString local;
    QString visitante;
    QString golesLocal;
    QString golesVisitante;

    // Both goals cells hold something besides blanks.
    bool completa() const;
};

struct JornadaCargada
{
    std::vector<Fila> filas; // as many rows as asked for; rows beyond the stored matches empty
    QDate fecha;             // invalid unless every row was filled
};

// The matches (record kind "15") of a jornada of a división in file order, at most `filas`.
JornadaCargada cargarJornada(const QList<RegPartidoLiga> &jlig2, int jornada, int division,
                             int filas);

// The league jornada of 1ª División played on the date of a pools jornada.
std::optional<int> jornadaDeFecha(const QList<RegPartidoLiga> &jlig2, const QDate &fecha);

// The first row whose two goals cells are not both filled, or -1.
int primeraFilaIncompleta(const std::vector<Fila> &filas);

// "1", "X" or "2" for a result.
QString signo(int golesLocal, int golesVisitante);
// The Pleno al 15 letter of a result: each side's goals as "0", "1", "2" or "M".
QString letraPleno(int golesLocal, int golesVisitante);

struct Archivos
{
    QList<RegPartidoLiga> jlig2;
    QList<RegPartidoLiga> hist;
    QList<RegPartidoQuiniela> jquin;
    QList<RegJornada> jornadas;
};

// What aplicarResultados changed, so only those files are written back.
struct Cambios
{
    bool jlig2 = false;
    bool hist = false;
    bool jquin = false;
    bool jornadas = false;
};

// Stores the goals of every complete row (row i is match i + 1) in the league match and its
// history record, and gives the first pools match with the same two teams (of any pools
// jornada) the sign, or the Pleno al 15 letter, also in the winning column of its jornada of
// the season `temporada`.
Cambios aplicarResultados(Archivos &archivos, int jornada, int division, const QString &temporada,
                          const std::vector<Fila> &filas);

// aplicarResultados over "Jlig2.rar", "Jquin.rar" and "Jornadas.rar" of the season folder and
// "Hist.rar" of the data folder.
void guardarResultados(const QString &carpetaTemporada, const QString &carpetaDatos, int jornada,
                       int division, const QString &temporada, const std::vector<Fila> &filas);

} // namespace resultadosliga
