/*
 * Builds condition states from helpers that each fill one family of fields in a state passed by
 * reference. Both builders start from a default state, apply the helpers, add fields of their own
 * and return the result by value.
 */
#pragma once

// Condition states the benchmarks share: a typical set and the heaviest one, with every kind
// active.

#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"

// Every sign of every match marked: the 4,782,969 columns of the 14 triples.
inline PronosticoBase::Marcas catorceTriples()
{
    PronosticoBase::Marcas m{};
    for (auto &p : m)
        p = {true, true, true};
    return m;
}

inline void generales(EstadoCondiciones &e)
{
    e.activas[CondGenerales] = 1;
    e.MaxV = e.MaxX = e.Max2 = 14;
    e.MinXF = 2;
    e.MaxXF = 6;
    e.Min2F = 1;
    e.Max2F = 5;
    e.MinVF = 4;
    e.MaxVF = 9;
}

inline void seguidos(EstadoCondiciones &e)
{
    e.activas[CondSeguidos] = 1;
    e.Max1S = e.MaxXS = e.Max2S = e.MaxVS = 14;
    e.Max1SF = e.MaxXSF = e.Max2SF = e.MaxVSF = 14;
    // Replaces the 14 just chained into these two; MaxXSF and Max2SF keep it.
    e.Max1SF = 5;
    e.MaxVSF = 5;
}

inline void grupos(EstadoCondiciones &e, int cuantos)
{
    for (int g = 0; g < cuantos; ++g) {
        e.GrupoActivo[g] = true;
        // Four matches three apart, wrapping round: group 9 takes 9, 12, 1 and 4, so groups
        // overlap.
        for (int k = 0; k < 4; ++k)
            e.GrupoPartido((g + 3 * k) % NumPartidos, g) = true;
        e.GrupoMax1F[g] = 3;
        e.GrupoMaxXF[g] = 3;
        e.GrupoMax2F[g] = 3;
        e.GrupoMinVF[g] = 1;
        e.GrupoMaxVF[g] = 4;
    }
    e.TolGrupos = cuantos > 3 ? 2 : 0;
    MaxGr(e);
}

inline void sumas(EstadoCondiciones &e)
{
    e.activas[CondSumas] = 1;
    for (int m = 0; m < NumPartidos; ++m) {
        // The three percentages of a match add up to 100: 53, 30 and 17 for m = 13.
        e.PorcSignos(m, 0) = static_cast<quint8>(40 + m);
        e.PorcSignos(m, 1) = 30;
        e.PorcSignos(m, 2) = static_cast<quint8>(30 - m);
    }
    e.SumaMin = 350;
    e.SumaMax = 560;
}

inline EstadoCondiciones estadoTipico()
{
    EstadoCondiciones e;
    generales(e);
    seguidos(e);
    e.activas[CondInterrupciones] = 1;
    e.MinInt = 5;
    e.MaxInt = 11;
    grupos(e, 3);
    sumas(e);
    return e;
}

inline EstadoCondiciones estadoPesado()
{
    EstadoCondiciones e;
    for (quint8 &c : e.activas)
        c = 1;
    generales(e);
    seguidos(e);
    e.MinInt = 3;
    e.MaxInt = 12;
    e.MinIntC = 1;
    e.MaxIntC = 9;
    // Pair limits sit one below the value maximoIntactoPareja gives, trio limits two below theirs,
    // so none stays at that value.
    for (int p = 0; p < NumParejas; ++p)
        e.MaxPareja[p] = static_cast<quint8>(maximoIntactoPareja(p) - 1);
    for (int t = 0; t < NumTrios; ++t)
        e.MaxTrio[t] = static_cast<quint8>(maximoIntactoTrio(t) - 2);
    grupos(e, 10);
    for (int g = 0; g < 10; ++g) {
        e.AciertoActivo[g] = true;
        // Five matches per group, wrapping round: group 9 takes 4, 7, 10, 13 and 2. Odd k marks
        // two signs, even k one.
        for (int k = 0; k < 5; ++k)
            e.AciertoSignos((2 * g + 3 * k) % NumPartidos, g) = {'1', k % 2 ? 'X' : ' ', ' '};
        e.FalloMaxF[g] = 4;
    }
    e.TolAciertos = 3;
    MaxAGr(e);
    sumas(e);
    // Lists run 1-4, 4-7, 7-10 and 10-13, neighbours sharing a match; filling starts at index 1.
    for (int l = 0; l < 4; ++l) {
        e.CompNum[l] = 4;
        for (int i = 1; i <= 4; ++i)
            e.CompPartidos[l][i] = static_cast<quint8>(l * 3 + i);
    }
    // The two sides of a row always differ in sign and column: row 5 sets sign 3 of column 2
    // against sign 1 of column 4.
    for (int r = 0; r < NumFilasComparacion; ++r) {
        e.CompActiva[r] = 1;
        e.CompSigno1[r] = static_cast<quint8>(1 + r % 3);
        e.CompCol1[r] = static_cast<quint8>(1 + r % 4);
        e.CompSigno2[r] = static_cast<quint8>(1 + (r + 1) % 3);
        e.CompCol2[r] = static_cast<quint8>(1 + (r + 2) % 4);
        e.CompOperador[r] = r % 2 ? 2 : 4;
        if (r >= 4)
            e.CompOperador[r] = 3 + r % 3; // a mix of =, >=, > rows over disjoint counts
    }
    e.N1R = 2;
    e.Max1R = 2;
    e.NXR = 1;
    e.MaxXR = 3;
    e.NVR = 3;
    e.MaxVR = 2;
    return e;
}
