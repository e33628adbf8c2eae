#pragma once

#include "common/pronosticobase.h"
#include "forecast/datostemporada.h"

#include <array>
#include <functional>

// The automatic base forecast and the automatic sign percentages: both score the two clubs of
// each match from the season's ratings, points and recent form.

using Ponderaciones = std::array<int, PronosticoBase::Partidos>;

// The four values of a club as "Nomeq.rar" gives them; 0 for a club not found.
struct ValoresClub
{
    int valoracion = 0;
    int puntos = 0;
    int puntosCasa = 0;
    int puntosFuera = 0;
};

// Both clubs of a match: a record naming the home club sets it, otherwise one naming the away
// club sets that one; a later record of the same name wins.
std::pair<ValoresClub, ValoresClub> valoresPartido(const QList<RegEquipo> &equipos,
                                                   const QString &local, const QString &visitante);

// Form change for a past match of a club with `propios` points against an opponent with
// `contrario` points.
int ajusteRival(int propios, int contrario);

// The form of both clubs over the rounds ultima, ultima - 1, ... (`rondas` of them): 3 a win,
// 1 a draw. With `conRivales`, each match also counts the strength of the opponent met (only
// for clubs at most 9 league points apart).
std::pair<int, int> formaPartido(const DatosTemporada &datos, const QString &local,
                                 const QString &visitante, const ValoresClub &vl,
                                 const ValoresClub &vv, int ultima, int rondas, bool conRivales);

// Home and away scores of the automatic forecast, before the manual weights.
std::pair<int, int> marcadorPronostico(const DatosTemporada &datos, const QString &local,
                                       const QString &visitante, int division);

struct OpcionesAutomatico
{
    bool conLimites = false;
    // The texts of the lists as numbers; an empty list counts 0.
    int dobles = 0;
    int triples = 0;
    int sorpresas = 0;
    Ponderaciones ponderacionLocal{};
    Ponderaciones ponderacionVisitante{};
};

struct ResultadoAutomatico
{
    PronosticoBase::Marcas marcas{};
    // A match without división was met under "Con Límites": the counts may differ from the
    // lists.
    bool sinDivision = false;
};

// Signs marked by the margin D = H - A under "Sin límites".
std::array<bool, 3> signosSinLimites(int margen);

// The whole forecast for the 14 matches of `base` (teams and divisiones). `sorteo` returns
// 0, 1 or 2 equally likely; it is asked once for each match without división.
ResultadoAutomatico PronosticoAutomatico(const PronosticoBase &base, const DatosTemporada &datos,
                                         const OpcionesAutomatico &opciones,
                                         const std::function<int()> &sorteo);

// "Con Límites": places the signs from the margins of the 14 matches (0 for a match without
// división), adding to `marcas`.
void colocarConLimites(const std::array<double, PronosticoBase::Partidos> &margenes, int dobles,
                       int triples, int sorpresas, PronosticoBase::Marcas &marcas);

// The surprises the list offers for D doubles and T triples: none when D + T exceeds 14.
int maximoSorpresas(int dobles, int triples);

// ---- automatic percentages

struct Porcentajes
{
    int uno = 50;
    int equis = 30;
    int dos = 20;
    bool operator==(const Porcentajes &) const = default;
};

// The three percentages from the home and away scores.
Porcentajes porcentajesDeMarcador(int local, int visitante);

// Home and away scores of the percentages (three rounds of form, no opponent strength).
std::pair<int, int> marcadorPorcentajes(const DatosTemporada &datos, const QString &local,
                                        const QString &visitante, int division);

// The percentages of the 14 matches; 50/30/20 for a match without división.
std::array<Porcentajes, PronosticoBase::Partidos>
PorcentajesAutomaticos(const PronosticoBase &base, const DatosTemporada &datos);
