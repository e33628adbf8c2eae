#pragma once

#include "conditions/estadocondiciones.h"

#include <QString>
#include <array>
#include <functional>

// One row of the base forecast as the conditions report prints it: rows 0..13 are the matches,
// row 14 the Pleno al 15 (its goals instead of signs).
struct FilaInforme
{
    QString numero;
    QString equipos;
    std::array<bool, 3> signos{}; // "1", "X", "2" chosen
    QString golLocal;
    QString golVisitante;
};

// Everything the conditions report reads, taken from the main window when the report opens.
struct DatosInforme
{
    QString nombre;
    QString jornada;
    QString fecha;
    std::array<FilaInforme, 15> filas;
    EstadoCondiciones condiciones;
    qint64 NumRegCnd = 0;
    qint64 NumColCnd = 0;
    qint64 NumRegRed = 0;
    qint64 NumColRed = 0;
    // Which reduced counts the status frame shows: al 13, al 12, al 11, al 10.
    std::array<bool, 4> niveles{};
    QString archivoCombinacion; // "" for a combination never saved
    QString carpetaTrabajo;     // where "Cmb.tmp" and "Red.tmp" live
    double precio = 0.75;       // of one bet
};

// How many played columns hold each sign at each match: cuenta[s][m], s 0 "1", 1 "X", 2 "2".
struct CuentaSignos
{
    std::array<std::array<qint64, 14>, 3> cuenta{};
    qint64 total = 0; // records of the work file
};

// Counts the signs of the played records ('0' in the status byte) of a work file, reading it in
// blocks. A missing file counts as empty and is not created. The counts grow block by block, so
// after an Error they hold what was read until then.
void ContarSignos(const QString &ruta, CuentaSignos &cuenta);

// The three percentages of one match over the played columns: rounded halves away from zero,
// the last sign present in the order "1", "X", "2" taking what is left to 100. Counts with no
// played column are an Error.
std::array<int, 3> Porcentajes(qint64 c1, qint64 cX, qint64 c2, double jugadas);

// "Reducida al 13" .. "Reducida al 10" after the first level shown, "" when none.
QString TextoNivel(const std::array<bool, 4> &niveles);

// The general data line and what the percentages are counted over.
struct DatosPrevios
{
    bool hayLinea = false;
    QString linea;
    QString archivoTrabajo; // "" when nothing is counted
    double columnasJugadas = 0;
};

// Reads the Juega of the document (throws Error when it cannot be read). Without a document only
// the level text is given, and nothing is counted.
DatosPrevios CalcularDatosPrevios(const DatosInforme &datos);

// A chosen limit where it restricts: its digits (and a blank when asked), "" when it equals the
// unrestricted value.
QString TextoLimite(int elegido, int libre, bool conBlanco = false);

// Comparison row i as its selectors show it: "  Nº de X de A   <=   Nº de 2 de C".
QString TextoComparacion(const EstadoCondiciones &estado, int fila);

// The hit signs of one match of a group of hits: "1", "X2", "1X2"...; "" when not in the group.
QString TextoAcierto(const std::array<char, 3> &signos);
