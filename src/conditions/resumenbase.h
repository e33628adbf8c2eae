#pragma once

// What the base forecast tells the conditions: its completeness and bet counts, and the ranges
// that the general counts, the runs, the groups of matches and the groups of hits can take.
// Pure computations over the marks; the base summary window shows their results and messages.

#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"

#include <vector>

// (m, s) true when sign s (0 "1", 1 "X", 2 "2") is marked for match m (0..13).
using MarcasBase = Tabla2<bool, NumPartidos, 3>;

// The marks of the base forecast model.
MarcasBase marcasDe(const PronosticoBase::Marcas &marcas);

struct ResumenBase
{
    bool completa = false; // every match marked and both Pleno al 15 goals given
    qint64 apuestas = 0;   // bets al directo; meaningful only when complete
    int dobles = 0;
    int triples = 0;
};

ResumenBase resumirBase(const MarcasBase &marcas, bool golesDados);

// Possible general counts MinX..MaxV from the marks.
void derivarGenerales(const MarcasBase &marcas, EstadoCondiciones &estado);

// Possible longest runs Min1S..MaxVS from the marks.
void derivarSeguidos(const MarcasBase &marcas, EstadoCondiciones &estado);

// Brings the chosen runs into the possible ranges. `anteriores` are the chosen values shown in
// the eight run lists (even: minimum, odd: maximum of "1", "X", "2", V; 0 when none); a value
// of 1 or more inside the possible range is kept, any other takes the possible bound of its
// side.
struct AjusteSeguidos
{
    std::array<int, 8> textos{}; // value each list shows afterwards, -1 for an empty list
    bool cambiado = false;       // a chosen value had to move (one message)
};
AjusteSeguidos ajustarSeguidos(EstadoCondiciones &estado, const std::array<int, 8> &anteriores);

// For every group of matches holding match `partido` (0..13), in ascending order: re-derives
// its possible ranges from the marks, lowers chosen maxima and raises chosen minima into them.
// Returns those groups; NGrup ends on the last one. Each of them gets its message.
std::vector<int> derivarGruposDelPartido(const MarcasBase &marcas, EstadoCondiciones &estado,
                                         int partido);

// The base no longer marks sign `signo` (0..2) at match `partido`: every group of hits naming
// it there forgets it and has its ranges re-derived, the chosen ones kept inside 0..n.
// Returns those groups in ascending order; NAGrup ends on the last one.
std::vector<int> quitarSignoDeAciertos(EstadoCondiciones &estado, int partido, int signo);

// The possible ranges of group `g` from the matches it holds and the marks; the chosen ranges
// take them too (a group just composed chooses nothing yet).
void componerGrupo(const MarcasBase &marcas, EstadoCondiciones &estado, int g);

// Matches of group of hits `a` naming at least one sign.
int partidosAciertos(const EstadoCondiciones &estado, int a);

// Hits and misses of group of hits `a` possible 0..n, and chosen the same.
void componerGrupoAciertos(EstadoCondiciones &estado, int a);

// Why comparison `codigos` (first sign, first list, operator, second sign, second list, each
// the position + 1 of the choice, 0 for none) cannot be taken; empty when it can. Only the
// first side is looked at for its sign.
QString rechazoComparacion(const EstadoCondiciones &estado, const MarcasBase &marcas,
                           const std::array<int, 5> &codigos);
