#pragma once

#include "common/pronosticobase.h"
#include "common/regcolumna.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class EstadoCombinacion;
struct EstadoCondiciones;

// The percentage generation: N different columns of the base in which every match carries each
// sign in its typed share, built match by match from per-match quotas, repeats removed and the
// gaps refilled for at most 15 rounds.

// Percentages of "1", "X", "2" of match m: PorcentajesQuiniela[m][s].
using PorcentajesQuiniela = std::array<std::array<int, 3>, PronosticoBase::Partidos>;

// A uniform number in [0, 1). One per run, seeded once; tests give their own.
using Sorteo = std::function<double()>;
Sorteo SorteoDelReloj();
Sorteo SorteoConSemilla(quint64 semilla);

// "1", "X", "2" for a single; "3" 1X, "4" 12, "5" X2, "6" the triple; "" when nothing is marked.
QString Signos(const PronosticoBase::Marcas &marcas, int partido);

// Keeps row fila at 100 after its sign columna (0..2) changed, by changing the next marked sign.
void SumaCien(PorcentajesQuiniela &p, const PronosticoBase::Marcas &marcas, int fila, int columna);

struct Cuotas
{
    int N1 = 0;
    int NX = 0;
    int N2 = 0;
};
// Rounded-down shares; the columns lost go to "2", else "X", else "1".
Cuotas CalcularCuotas(int n, int p1, int pX, int p2);

// Chooses the sign of one column at a match marked with a double ("3", "4", "5") or the
// triple ("6") for a run of ncol columns under the quotas q. cuenta holds how many columns carry
// "1", "X", "2" at the match; the sign chosen is counted. Returns 0 to leave the column's sign
// as it was (every quota full).
char ElegirSigno(char codigo, const Cuotas &q, std::array<int, 3> &cuenta, int ncol,
                 const Sorteo &sorteo);

// A column with no sign yet, carrying the base's Pleno al 15, to be filled match by match.
RegColumna ColumnaVacia(const std::array<char, 2> &pleno);

inline constexpr int MaxRondasPorcentajes = 15;

struct ColumnasPorcentajes
{
    std::vector<RegColumna> columnas; // all different, at most n
    int rondas = 0;
};

// The run in memory: repeats found through a hash set.
ColumnasPorcentajes GenerarPorcentajes(const PronosticoBase::Marcas &marcas,
                                       const PorcentajesQuiniela &p, int n,
                                       const std::array<char, 2> &pleno, const Sorteo &sorteo);

// The whole run for the open combination: "Cmb.tmp" in the data folder rewritten with the
// columns, the rejection counters zeroed and the activation boxes unticked, CombPorcentajes 1,
// NumRegCnd = NumColCnd = NumColPorcentajes = the columns obtained. On a file error "Cmb.tmp"
// is left empty, the counts 0, and Error is thrown.
int EjecutarPorcentajes(EstadoCombinacion &estado, EstadoCondiciones &condiciones,
                        const PronosticoBase &base, const PorcentajesQuiniela &p, int n,
                        const Sorteo &sorteo);
