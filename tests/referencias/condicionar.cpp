/*
 * Judges one column against the limits in the state, one kind of condition after another, and
 * returns at the first that rejects it. The small helpers above Condicionar test a range, a sign
 * or a single group; Condicionar decides the order and which counter a rejection goes to. The
 * counters in `rechazos` only grow here, so one object can gather totals over many calls. The
 * state is only read.
 */
#include "referencias/condicionar.h"

namespace {

// An empty callback is skipped, so callers may leave it out. If the callback throws, the exception
// leaves Condicionar with no counter changed.
void pasar(const DejarPasar &dejarPasar)
{
    if (dejarPasar)
        dejarPasar();
}

// Both limits are inclusive: with 3 and 5, the values 3 and 5 are inside while 2 and 6 are
// outside. When minimo is above maximo, every value is outside.
bool fuera(int valor, int minimo, int maximo)
{
    return valor < minimo || valor > maximo;
}

// The index picks the column of PorcSignos, so this order must match that table. Only the sums use
// it, so a wrong sign raises this Error only when they are active and reached.
int indiceSigno(char c)
{
    switch (c) {
    case '1':
        return 0;
    case 'X':
        return 1;
    case '2':
        return 2;
    default:
        throw Error(QStringLiteral("La columna contiene un signo no válido: ") + QLatin1Char(c));
    }
}

// Counts the signs of the matches belonging to group g and tests four ranges, the last on X and 2
// together. Signs 1, X, 2, X give unos 1, equis 2, doses 1 and v 3. A group without matches has
// all counts at 0, so it fails as soon as one minimum is above 0.
bool grupoFalla(const EstadoCondiciones &e, std::string_view apu, int g)
{
    int unos = 0, equis = 0, doses = 0;
    for (int m = 1; m <= NumPartidos; ++m) {
        if (!e.GrupoPartido(m - 1, g))
            continue;
        const char c = apu[m - 1];
        if (c == '1')
            ++unos;
        else if (c == 'X')
            ++equis;
        else if (c == '2')
            ++doses;
    }
    const int v = equis + doses;
    return fuera(unos, e.GrupoMin1F[g], e.GrupoMax1F[g]) ||
           fuera(equis, e.GrupoMinXF[g], e.GrupoMaxXF[g]) ||
           fuera(doses, e.GrupoMin2F[g], e.GrupoMax2F[g]) ||
           fuera(v, e.GrupoMinVF[g], e.GrupoMaxVF[g]);
}

bool aciertoFalla(const EstadoCondiciones &e, std::string_view apu, int g)
{
    const int fallos = fallosGrupoAciertos(e, apu, g);
    return fuera(fallos, e.FalloMinF[g], e.FalloMaxF[g]);
}

} // namespace

bool Condicionar(const EstadoCondiciones &e, std::string_view apu, RechazosCondiciones &rechazos,
                 const DejarPasar &dejarPasar)
{
    if (apu.size() < NumPartidos)
        throw Error(QStringLiteral("La columna no tiene 14 signos."));
    // Later signs are dropped so that the helpers given the whole view measure the first 14 only.
    apu = apu.substr(0, NumPartidos);

    if (e.activa(CondInterrupciones)) {
        const int i = interrupciones(apu);
        if (i > e.MaxInt || i < e.MinInt) {
            rechazos.NInt += 1;
            return false;
        }
    }
    // Runs even when the kind before it is inactive: an accepted column makes seven of these calls
    // whatever is active, a rejected one fewer.
    pasar(dejarPasar);

    if (e.activa(CondIntConsecutivas)) {
        const int i = interrupcionesSeguidas(apu);
        if (i > e.MaxIntC || i < e.MinIntC) {
            rechazos.NIntC += 1;
            return false;
        }
    }

    if (e.activa(CondGenerales)) {
        bool falla = false;
        // A count is tested only when its F limits differ from the pair without F. With MinX 2,
        // MaxX 6, MinXF 3 and MaxXF 6, a column with two X fails; if both pairs were 2 and 6, X
        // would not be counted at all.
        if (e.MinXF != e.MinX || e.MaxXF != e.MaxX)
            falla = fuera(cuentaSigno(apu, 'X'), e.MinXF, e.MaxXF);
        if (!falla && (e.Min2F != e.Min2 || e.Max2F != e.Max2))
            falla = fuera(cuentaSigno(apu, '2'), e.Min2F, e.Max2F);
        // Everything that is not a 1 counts here: nine 1s leave 14 - 9 = 5.
        if (!falla && (e.MinVF != e.MinV || e.MaxVF != e.MaxV))
            falla = fuera(NumPartidos - cuentaSigno(apu, '1'), e.MinVF, e.MaxVF);
        if (falla) {
            rechazos.NGral += 1;
            return false;
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondSeguidos)) {
        const struct
        {
            char signo;
            int min, max, minF, maxF;
        } signos[] = {
            {'1', e.Min1S, e.Max1S, e.Min1SF, e.Max1SF},
            {'X', e.MinXS, e.MaxXS, e.MinXSF, e.MaxXSF},
            {'2', e.Min2S, e.Max2S, e.Min2SF, e.Max2SF},
            {'V', e.MinVS, e.MaxVS, e.MinVSF, e.MaxVSF},
        };
        for (const auto &s : signos) {
            // As with the general counts, a sign whose limits are unchanged is not measured.
            if (s.minF == s.min && s.maxF == s.max)
                continue;
            if (fuera(rachaMasLarga(apu, s.signo), s.minF, s.maxF)) {
                rechazos.NSeg += 1;
                return false;
            }
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondParejas)) {
        for (int p = 0; p < NumParejas; ++p) {
            // A pair is counted only if its minimum was raised above 0 or its maximum lowered
            // below maximoIntactoPareja; the trios below follow the same rule.
            if (e.MinPareja[p] == 0 && e.MaxPareja[p] >= maximoIntactoPareja(p))
                continue;
            if (fuera(cuentaSecuencia(apu, Parejas[p]), e.MinPareja[p], e.MaxPareja[p])) {
                rechazos.NPar += 1;
                return false;
            }
        }
    }
    pasar(dejarPasar);

    if (e.activa(CondTrios)) {
        for (int t = 0; t < NumTrios; ++t) {
            if (e.MinTrio[t] == 0 && e.MaxTrio[t] >= maximoIntactoTrio(t))
                continue;
            if (fuera(cuentaSecuencia(apu, Trios[t]), e.MinTrio[t], e.MaxTrio[t])) {
                rechazos.NTri += 1;
                return false;
            }
        }
    }
    pasar(dejarPasar);

    // Adds one table value per match, chosen by its sign: an X in the third match adds
    // PorcSignos(2, 1).
    if (e.activa(CondSumas)) {
        int suma = 0;
        for (int m = 1; m <= NumPartidos; ++m)
            suma += e.PorcSignos(m - 1, indiceSigno(apu[m - 1]));
        if (suma < e.SumaMin || suma > e.SumaMax) {
            rechazos.NSum += 1;
            return false;
        }
    }

    // Both loops below include their upper limit, so NumGrupos itself is already out of range, and
    // a negative limit would silently skip the groups.
    if (e.MaxGrup < 0 || e.MaxGrup >= NumGrupos || e.MaxAGrup < 0 || e.MaxAGrup >= NumGrupos)
        validarEstado(e);
    int fallados = 0;
    for (int g = 0; g <= e.MaxGrup; ++g) {
        if (!e.GrupoActivo[g] || !grupoFalla(e, apu, g))
            continue;
        // With no tolerance the first failing group rejects the column and is charged to its own
        // counter. With a tolerance of 2, two failures are forgiven and the third rejects, charged
        // to the shared counter.
        if (e.TolGrupos == 0) {
            rechazos.RechazosGrupo[g] += 1;
            return false;
        }
        if (++fallados > e.TolGrupos) {
            rechazos.RechazosTolGrupos += 1;
            return false;
        }
    }
    pasar(dejarPasar);

    // Starts again from 0 so that failures forgiven above do not use up TolAciertos.
    fallados = 0;
    for (int g = 0; g <= e.MaxAGrup; ++g) {
        if (!e.AciertoActivo[g] || !aciertoFalla(e, apu, g))
            continue;
        if (e.TolAciertos == 0) {
            rechazos.RechazosAcierto[g] += 1;
            return false;
        }
        if (++fallados > e.TolAciertos) {
            rechazos.RechazosTolAciertos += 1;
            return false;
        }
    }

    if (e.activa(CondComparaciones)) {
        // Measured once per column and shared by all the rows.
        const CuentasComparacion cuentas = cuentasComparacion(e, apu);
        for (int r = 0; r < NumFilasComparacion; ++r) {
            if (e.CompActiva[r] != 1)
                continue;
            if (!filaComparacionSeCumple(e, cuentas, r)) {
                rechazos.NComp += 1;
                return false;
            }
        }
    }

    if (e.activa(CondRepeticiones)) {
        const struct
        {
            char signo;
            int longitud, maximo;
        } signos[] = {
            {'1', e.N1R, e.Max1R},
            {'X', e.NXR, e.MaxXR},
            {'2', e.N2R, e.Max2R},
            {'V', e.NVR, e.MaxVR},
        };
        for (const auto &s : signos) {
            // A maximum of 0 means no limit for that sign, not that repetitions are forbidden.
            if (s.maximo > 0 && repeticiones(apu, s.signo, s.longitud) > s.maximo) {
                rechazos.NRep += 1;
                return false;
            }
        }
    }

    pasar(dejarPasar);
    return true;
}
