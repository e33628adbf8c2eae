#pragma once

#include "season/registros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// The result of a pools jornada as the pools results window enters it: one cell per match,
// matches 1 to 14 a sign, match 15 the Pleno al 15 as two goal characters.
namespace resultadosquiniela {

inline constexpr int Partidos = 15;
inline constexpr int MaxJornadaListada = 70;

using Celdas = std::array<QString, Partidos>;

struct JornadaCargada
{
    Celdas locales;
    Celdas visitantes;
    Celdas resultados;
    int partidos = 0;
    QDate fecha; // invalid until the fifteenth match has been read
};

// The stored pools jornadas 1 to 70, ascending, each once (any record kind counts).
QList<int> jornadasListadas(const QList<RegPartidoQuiniela> &jquin);

// The pools matches (record kind "14") of the jornada in file order, at most fifteen.
JornadaCargada cargarJornada(const QList<RegPartidoQuiniela> &jquin, int jornada);

// How a stored sign shows in the result cell of match `partido` (1..15): matches 1 to 14 show
// the sign, an unset one (NUL) as empty; the Pleno al 15 shows its goals as "1-M", or "-" when
// the letter is not a goal code.
QString textoResultado(int partido, const FixedText<1> &signo);

// The message that refuses the save, or "" when every result is there and the Pleno al 15 is
// a goal pair.
QString comprobarResultados(const Celdas &resultados);

// The winning column: the fourteen signs followed by the Pleno al 15 letter (from the first
// and last characters of its cell), blank-filled to fifteen characters.
QString columnaGanadora(const Celdas &resultados);

// Writes the column into the jornada's records: the sign of every record of the jornada with
// match number p (whatever its record kind) and the whole Columna of the jornada's record of
// the season. Returns whether a record of `jornadas` was changed.
bool aplicarColumna(QList<RegPartidoQuiniela> &jquin, QList<RegJornada> &jornadas, int jornada,
                    const QString &temporada, const QString &columna);

// aplicarColumna over "Jquin.rar" and "Jornadas.rar" of the season folder.
void guardarColumna(const QString &carpetaTemporada, int jornada, const QString &temporada,
                    const QString &columna);

} // namespace resultadosquiniela
