#pragma once

#include "results/reganalisis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The season's analysis records side by side: one column a jornada with its 28 cells, and
// the 25 values of the summary.
namespace AnalisisTemporada {

inline constexpr int NumFilas = 28;
inline constexpr int NumResumen = 25;

// Captions of rows 1 to 27 (index 0 is row 1).
const QStringList &TitulosFilas();
// Captions of the summary values, in the panel's order.
const QStringList &TitulosResumen();

// How a jornada's column is painted: no column of 10 to 15 hits, prizes, some of 14 hits.
enum class Fondo
{
    SinPremio,
    Premio,
    Catorce
};

struct ColumnaJornada
{
    int jornada = 0;
    std::array<QString, NumFilas> celdas;
    Fondo fondo = Fondo::SinPremio; // rows 1 to 27
};

struct Resultado
{
    // The jornadas from 1 to 70 in ascending order; records of one jornada in file order.
    QList<ColumnaJornada> columnas;
    // Empty texts when the file held no record at all.
    std::array<QString, NumResumen> resumen;
};

Resultado Analizar(const QList<RegAnalisis> &registros);

} // namespace AnalisisTemporada
