#pragma once

#include <string>
#include <vector>

namespace corvanta {

// Bases served by a system: every T from tMin to tMax with every D from dMin to dMax (and
// T + D at most 14).
struct RangoBases
{
    int tMin;
    int tMax;
    int dMin;
    int dMax;
};

// A built-in reduced system: its pattern rows fix the signs of the first tp triples and the first
// dp doubles of a base, and every sign combination on those matches differs from some row in at
// most 14 - nivel places. Characters 1 to tp of a row are "1", "X" or "2", the rest "1" or "X".
struct SistemaReducido
{
    int nivel = 0;
    int tp = 0;
    int dp = 0;
    int numFilas = 0;
    std::vector<RangoBases> bases;
    std::vector<std::string> filas;
    // Set for the systems where no covering with numFilas rows is known: their rows are the
    // smallest covering the offline search found, more of them than the table states. The
    // guarantee still holds; only the reduced set is larger.
    bool ampliado = false;

    int radio() const { return 14 - nivel; }
    bool sirve(int t, int d) const;
    // Columns of the reduced set of a served base: the triples and doubles beyond the pattern
    // ones are played in full.
    long long apuestas(int t, int d) const;
};

// The 73 systems: 12 at al 13, 22 at al 12, 39 at al 11.
const std::vector<SistemaReducido> &SistemasReducidos();

// The system of the level that serves a base of t triples and d doubles, or nullptr.
const SistemaReducido *BuscarSistemaReducido(int nivel, int t, int d);

// Rows found by the offline search tool (generated source).
struct FilasBuscadas
{
    int nivel;
    int tp;
    int dp;
    std::vector<const char *> filas;
};
const std::vector<FilasBuscadas> &FilasSistemasBuscados();

// Exhaustive check of a system's invariants: row count, distinct rows of the right alphabets,
// covering within the radius, served bases. Returns an empty string when the system is sound,
// else what is wrong.
std::string VerificarSistemaReducido(const SistemaReducido &sistema);

} // namespace corvanta
