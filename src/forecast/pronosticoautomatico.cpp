/*
 * Scores the two clubs of each match from rating, points and recent form, then turns the scores
 * into signs or percentages. The forecast works on the margin, home score minus away score:
 * without limits each margin maps straight to signs, while with limits the 14 margins are gathered
 * first and the rows are then placed together, the clearest first. The percentages use a score
 * formula of their own. A match whose división is not a league one skips the scoring and gets a
 * drawn sign or the default percentages.
 */
#include "pronosticoautomatico.h"

#include "common/numberformat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int N = PronosticoBase::Partidos;
// Overwrites the margin of a row already placed. It is compared for equality, so it has to stay
// outside the range of real margins.
constexpr double Colocado = 10000;

int puntosResultado(int propios, int contrarios)
{
    return propios > contrarios ? 3 : propios == contrarios ? 1 : 0;
}

int divisionDe(const PronosticoBase &base, int fila)
{
    const auto &p = base.partido(fila);
    return p ? p->division : 0;
}

void marcar(PronosticoBase::Marcas &marcas, int fila, int signo)
{
    marcas[fila][signo] = true;
}

// The next row to place: the largest non-zero |value| not yet placed, a tie to the lower row;
// then the lowest row not placed; then the last chosen again.
int elegirFila(const std::array<double, N> &valores, int ultima)
{
    int mejor = -1;
    for (int r = 0; r < N; ++r) {
        // Zero margins are left to the second loop, so level matches and those without división
        // come last, in row order.
        if (valores[r] == Colocado || valores[r] == 0)
            continue;
        if (mejor < 0 || std::fabs(valores[r]) > std::fabs(valores[mejor]))
            mejor = r;
    }
    if (mejor >= 0)
        return mejor;
    for (int r = 0; r < N; ++r) {
        if (valores[r] != Colocado)
            return r;
    }
    return ultima;
}

} // namespace

std::pair<ValoresClub, ValoresClub> valoresPartido(const QList<RegEquipo> &equipos,
                                                   const QString &local, const QString &visitante)
{
    ValoresClub l, v;
    for (const RegEquipo &r : equipos) {
        const QString nombre = r.Equipo.trimmed();
        ValoresClub *destino = nombre == local ? &l : nombre == visitante ? &v : nullptr;
        if (destino)
            *destino = {r.Valoracion, r.Puntos, r.PuntosCasa, r.PuntosFuera};
    }
    return {l, v};
}

// A stronger opponent raises the form and a weaker one lowers it. For a club with 30 points, a
// rival with 46 gives 2, one with 38 gives 1, those from 23 to 37 give 0, one with 22 gives -1 and
// one with 14 gives -2.
int ajusteRival(int propios, int contrario)
{
    if (propios < contrario - 15)
        return 2;
    if (propios < contrario - 7)
        return 1;
    if (propios <= contrario + 7)
        return 0;
    if (propios <= contrario + 15)
        return -1;
    return -2;
}

std::pair<int, int> formaPartido(const DatosTemporada &datos, const QString &local,
                                 const QString &visitante, const ValoresClub &vl,
                                 const ValoresClub &vv, int ultima, int rondas, bool conRivales)
{
    int formaL = 0, formaV = 0;
    const bool cercanos = std::abs(vl.puntos - vv.puntos) <= 9;
    for (int j = ultima; j > ultima - rondas; --j) {
        // Early in the season fewer than `rondas` rounds exist, so the form simply adds up fewer
        // matches.
        if (j < 1)
            break;
        for (const RegPartidoLiga &p : datos.liga) {
            if (p.Jornada != j)
                continue;
            const QString e1 = p.EquipoLocal.trimmed();
            const QString e2 = p.EquipoVisitante.trimmed();
            const int g1 = p.GolesLocal, g2 = p.GolesVisitante;
            int *forma = nullptr;
            int propios = 0;
            QString rival;
            if (e1 == local) {
                formaL += puntosResultado(g1, g2);
                forma = &formaL, propios = vl.puntos, rival = e2;
            } else if (e2 == local) {
                formaL += puntosResultado(g2, g1);
                forma = &formaL, propios = vl.puntos, rival = e1;
            } else if (e1 == visitante) {
                formaV += puntosResultado(g1, g2);
                forma = &formaV, propios = vv.puntos, rival = e2;
            } else if (e2 == visitante) {
                formaV += puntosResultado(g2, g1);
                forma = &formaV, propios = vv.puntos, rival = e1;
            }
            if (!forma || !conRivales || !cercanos)
                continue;
            // The rival's points come from the club records as they stand now, not as they were
            // when round j was played.
            for (const RegEquipo &r : datos.equipos) {
                if (r.Equipo.trimmed() == rival)
                    *forma += ajusteRival(propios, r.Puntos);
            }
        }
    }
    return {formaL, formaV};
}

std::pair<int, int> marcadorPronostico(const DatosTemporada &datos, const QString &local,
                                       const QString &visitante, int division)
{
    const auto [vl, vv] = valoresPartido(datos.equipos, local, visitante);
    const auto [fl, fv] =
        formaPartido(datos, local, visitante, vl, vv, datos.maxJor(division), 4, true);
    // Only the home side gets the fixed 8. With 40 points, rating 50, form 6, 25 points at home
    // and 15 away, the score is 36 + 50 + 30 + 8 + 8.33, rounded to 132.
    double h = 0.9 * vl.puntos + vl.valoracion + 5.0 * fl + 8;
    // The ratio term is left out when its divisor is zero, as for a club with no away points yet.
    if (vl.puntosFuera > 0)
        h += 5.0 * vl.puntosCasa / vl.puntosFuera;
    double a = 0.9 * vv.puntos + vv.valoracion + 5.0 * fv;
    if (vv.puntosCasa > 0)
        a += 10.0 * vv.puntosFuera / vv.puntosCasa;
    return {int(roundHalfEven(h)), int(roundHalfEven(a))};
}

// The bands mirror each other around zero: 12 to 30 gives 1 and X, -30 to -12 gives X and 2, and
// -11 to 11 gives all three. The array is ordered 1, X, 2.
std::array<bool, 3> signosSinLimites(int margen)
{
    if (margen > 30)
        return {true, false, false};
    if (margen >= 12)
        return {true, true, false};
    if (margen >= -11)
        return {true, true, true};
    if (margen >= -30)
        return {false, true, true};
    return {false, false, true};
}

void colocarConLimites(const std::array<double, N> &margenes, int dobles, int triples,
                       int sorpresas, PronosticoBase::Marcas &marcas)
{
    std::array<double, N> valores = margenes;
    int ultima = 0;
    auto elegir = [&](double &v) {
        ultima = elegirFila(valores, ultima);
        // The margin has to be read before the next line replaces it with the placed mark.
        v = valores[ultima];
        valores[ultima] = Colocado;
        return ultima;
    };
    // A surprise row is handled in this first loop but uses up a double or a triple, hence the
    // added term. With 4 doubles, 2 triples and 1 surprise, 9 rows are placed here, one of them as
    // a double; 3 doubles and 2 triples remain, 14 in all.
    const int sencillos = N - dobles - triples + sorpresas;
    for (int k = 0; k < sencillos; ++k) {
        double v = 0;
        const int f = elegir(v);
        // main, surprise and third sign
        const std::array<int, 3> s = v > 7    ? std::array{0, 2, 1}
                                     : v < -7 ? std::array{2, 0, 1}
                                              : std::array{1, 2, 0};
        // A margin of 20 marks 1, with 2 as its surprise; -20 marks 2, with 1 as its surprise;
        // anything from -7 to 7 marks X, with 2 as its surprise.
        marcar(marcas, f, s[0]);
        // Surprises go to the first rows chosen, those with the largest margins, and use the
        // doubles before touching the triples.
        if (sorpresas > 0) {
            marcar(marcas, f, s[1]);
            if (dobles > 0) {
                --dobles;
            } else {
                marcar(marcas, f, s[2]);
                --triples;
            }
            --sorpresas;
        }
    }
    for (int k = 0; k < dobles; ++k) {
        double v = 0;
        const int f = elegir(v);
        // A margin of exactly 0 falls on the X and 2 side.
        marcar(marcas, f, v > 0 ? 0 : 1);
        marcar(marcas, f, v > 0 ? 1 : 2);
    }
    if (triples > 0) {
        for (int f = 0; f < N; ++f) {
            // The triples are whatever rows are still blank. A row that arrived with a drawn sign
            // is not blank, so it is not filled here.
            if (!marcas[f][0] && !marcas[f][1] && !marcas[f][2])
                marcas[f] = {true, true, true};
        }
    }
}

int maximoSorpresas(int dobles, int triples)
{
    if (dobles + triples > N)
        return 0;
    // Each surprise needs a double or triple to use up, and there can be no more of them than
    // single rows. With 12 doubles and 1 triple the limit is min(3, 1, 13) = 1.
    return std::min({3, N - dobles - triples, dobles + triples});
}

ResultadoAutomatico PronosticoAutomatico(const PronosticoBase &base, const DatosTemporada &datos,
                                         const OpcionesAutomatico &opciones,
                                         const std::function<int()> &sorteo)
{
    ResultadoAutomatico res;
    std::array<double, N> margenes{};
    for (int i = 0; i < N; ++i) {
        const int division = divisionDe(base, i);
        if (!esDivisionLiga(division)) {
            if (opciones.conLimites)
                res.sinDivision = true;
            // The clamp keeps the sign a valid index whatever `sorteo` returns. The margin of this
            // row stays 0.
            marcar(res.marcas, i, std::clamp(sorteo(), 0, 2));
            continue;
        }
        const auto &p = *base.partido(i);
        auto [h, a] = marcadorPronostico(datos, p.local, p.visitante, division);
        // The manual weights are added to scores already rounded, so one unit of weight moves the
        // margin by exactly one.
        h += opciones.ponderacionLocal[i];
        a += opciones.ponderacionVisitante[i];
        const int d = h - a;
        if (opciones.conLimites) {
            margenes[i] = d;
        } else {
            const auto signos = signosSinLimites(d);
            for (int s = 0; s < 3; ++s)
                res.marcas[i][s] = signos[s];
        }
    }
    if (opciones.conLimites)
        colocarConLimites(margenes, opciones.dobles, opciones.triples, opciones.sorpresas,
                          res.marcas);
    return res;
}

// ---------------------------------------------------------------- percentages

Porcentajes porcentajesDeMarcador(int local, int visitante)
{
    // Without a positive total there is nothing to divide by, so the default percentages are
    // returned.
    if (local + visitante <= 0)
        return {};
    const int p1 = int(roundHalfAwayFromZero(100.0 * local / (local + visitante)));
    const int p2 = 100 - p1;
    // The closer the two shares, the larger the draw. Scores 60 and 40 give p1 = 60 and p2 = 40,
    // px = 80 / 2.3 = 35, uno = 65 * 0.6 = 39, and the remaining 26 goes to the 2. Taking the last
    // one as a remainder keeps the sum at 100.
    const int px = int(roundHalfEven((100 - std::abs(p1 - p2)) / 2.3));
    const int uno = int(roundHalfAwayFromZero(double(100 - px) / (p1 + p2) * p1));
    return {uno, px, 100 - uno - px};
}

std::pair<int, int> marcadorPorcentajes(const DatosTemporada &datos, const QString &local,
                                        const QString &visitante, int division)
{
    const auto [vl, vv] = valoresPartido(datos.equipos, local, visitante);
    const auto [fl, fv] =
        formaPartido(datos, local, visitante, vl, vv, datos.maxJor(division), 3, false);
    // Here points at home count once for the home club and points away count double for the away
    // club, with no ratio and so no divisor to guard.
    const double h = 0.5 * vl.puntos + vl.valoracion + 3.0 * fl + vl.puntosCasa + 5;
    const double a = 0.5 * vv.puntos + vv.valoracion + 3.0 * fv + 2.0 * vv.puntosFuera;
    return {int(roundHalfEven(h)), int(roundHalfEven(a))};
}

std::array<Porcentajes, N> PorcentajesAutomaticos(const PronosticoBase &base,
                                                  const DatosTemporada &datos)
{
    std::array<Porcentajes, N> res{};
    for (int i = 0; i < N; ++i) {
        const int division = divisionDe(base, i);
        if (!esDivisionLiga(division))
            continue;
        const auto &p = *base.partido(i);
        const auto [h, a] = marcadorPorcentajes(datos, p.local, p.visitante, division);
        res[i] = porcentajesDeMarcador(h, a);
    }
    return res;
}
