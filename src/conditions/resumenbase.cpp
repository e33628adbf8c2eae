/*
 * Derives from the marks of the base forecast the limits that conditions can reach, and writes
 * them into the condition state. One idea runs through the ranges of signs: a marked sign may
 * appear, so it feeds a maximum, while a sign marked alone must appear, so it feeds a minimum.
 * Groups of hits depend instead on how many matches name a sign, and their misses mirror their
 * hits. Possible limits and chosen ones (the fields ending in F) are separate: some functions only
 * pull the chosen ones into range, while the componer functions overwrite them.
 */
#include "conditions/resumenbase.h"

#include <algorithm>

namespace {

int marcados(const MarcasBase &marcas, int m)
{
    return int(marcas(m, 0)) + int(marcas(m, 1)) + int(marcas(m, 2));
}

bool solo(const MarcasBase &marcas, int m, int s)
{
    return marcas(m, s) && marcados(marcas, m) == 1;
}

// Longest stretch of consecutive matches for which `cumple` holds.
template <typename F> quint8 tramoMasLargo(F &&cumple)
{
    int mejor = 0, actual = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        actual = cumple(m) ? actual + 1 : 0;
        mejor = std::max(mejor, actual);
    }
    return static_cast<quint8>(mejor);
}

// The possible counts of "1", "X", "2" and V among the matches of group g: at most the matches
// marking the sign, at least those marking it alone (V: "X" or "2" marked, "1" not).
struct CuentasGrupo
{
    int min1 = 0, max1 = 0, minX = 0, maxX = 0, min2 = 0, max2 = 0, minV = 0, maxV = 0;
};

// A match marked "1" and "X" raises max1, maxX and maxV but no minimum. One marked "X" and "2"
// also raises minV, because either result is a V, though neither minX nor min2 moves. A match with
// no marks adds nothing.
CuentasGrupo contarGrupo(const MarcasBase &marcas, const EstadoCondiciones &e, int g)
{
    CuentasGrupo c;
    for (int m = 0; m < NumPartidos; ++m) {
        if (!e.GrupoPartido(m, g))
            continue;
        c.max1 += marcas(m, 0) ? 1 : 0;
        c.maxX += marcas(m, 1) ? 1 : 0;
        c.max2 += marcas(m, 2) ? 1 : 0;
        c.maxV += (marcas(m, 1) || marcas(m, 2)) ? 1 : 0;
        c.min1 += solo(marcas, m, 0) ? 1 : 0;
        c.minX += solo(marcas, m, 1) ? 1 : 0;
        c.min2 += solo(marcas, m, 2) ? 1 : 0;
        c.minV += ((marcas(m, 1) || marcas(m, 2)) && !marcas(m, 0)) ? 1 : 0;
    }
    return c;
}

} // namespace

MarcasBase marcasDe(const PronosticoBase::Marcas &marcas)
{
    MarcasBase b;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            b(m, s) = marcas[m][s];
    }
    return b;
}

ResumenBase resumirBase(const MarcasBase &marcas, bool golesDados)
{
    ResumenBase r;
    r.apuestas = 1;
    for (int m = 0; m < NumPartidos; ++m) {
        const int k = marcados(marcas, m);
        // One unmarked match makes the product zero, so the whole summary goes back to its
        // defaults, dropping doubles and triples already counted.
        if (k == 0)
            return ResumenBase{};
        // The bets are the product of the marks per match: two doubles and one triple among single
        // marks give 2 * 2 * 3 = 12.
        r.apuestas *= k;
        r.dobles += k == 2 ? 1 : 0;
        r.triples += k == 3 ? 1 : 0;
    }
    // Every match is marked by this point, so only the goals remain to decide; the bet counts stay
    // filled in even when they are missing.
    r.completa = golesDados;
    return r;
}

void derivarGenerales(const MarcasBase &marcas, EstadoCondiciones &e)
{
    int unos = 0, minX = 0, maxX = 0, min2 = 0, max2 = 0, minV = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        unos += solo(marcas, m, 0) ? 1 : 0;
        minX += solo(marcas, m, 1) ? 1 : 0;
        maxX += marcas(m, 1) ? 1 : 0;
        min2 += solo(marcas, m, 2) ? 1 : 0;
        max2 += marcas(m, 2) ? 1 : 0;
        // Tests only that "1" is absent, so an unmarked match counts as V here and in MaxV,
        // whereas contarGrupo leaves it out.
        minV += marcas(m, 0) ? 0 : 1;
    }
    e.MinX = static_cast<quint8>(minX);
    e.MaxX = static_cast<quint8>(maxX);
    e.Min2 = static_cast<quint8>(min2);
    e.Max2 = static_cast<quint8>(max2);
    e.MinV = static_cast<quint8>(minV);
    // Any match not fixed to "1" can be a V: with three matches marked "1" alone, MaxV is 14 - 3 =
    // 11.
    e.MaxV = static_cast<quint8>(NumPartidos - unos);
}

// The longest stretch of matches that mark a sign bounds its run from above. The longest stretch
// marking it alone bounds it from below, because every column of the base repeats the sign there.
void derivarSeguidos(const MarcasBase &marcas, EstadoCondiciones &e)
{
    const auto &b = marcas;
    e.Max1S = tramoMasLargo([&](int m) { return b(m, 0); });
    e.Min1S = tramoMasLargo([&](int m) { return solo(b, m, 0); });
    e.MaxXS = tramoMasLargo([&](int m) { return b(m, 1); });
    e.MinXS = tramoMasLargo([&](int m) { return solo(b, m, 1); });
    e.Max2S = tramoMasLargo([&](int m) { return b(m, 2); });
    e.Min2S = tramoMasLargo([&](int m) { return solo(b, m, 2); });
    e.MaxVS = tramoMasLargo([&](int m) { return b(m, 1) || b(m, 2); });
    e.MinVS = tramoMasLargo([&](int m) { return (b(m, 1) || b(m, 2)) && !b(m, 0); });
}

AjusteSeguidos ajustarSeguidos(EstadoCondiciones &e, const std::array<int, 8> &anteriores)
{
    struct Signo
    {
        quint8 minimo, maximo;
        quint8 *minF, *maxF;
    };
    // The possible limits are copied, while the chosen ones are held by pointer so that the loop
    // below writes straight into the state.
    const Signo signos[4] = {
        {e.Min1S, e.Max1S, &e.Min1SF, &e.Max1SF},
        {e.MinXS, e.MaxXS, &e.MinXSF, &e.MaxXSF},
        {e.Min2S, e.Max2S, &e.Min2SF, &e.Max2SF},
        {e.MinVS, e.MaxVS, &e.MinVSF, &e.MaxVSF},
    };
    AjusteSeguidos r;
    for (int k = 0; k < 4; ++k) {
        const Signo &s = signos[k];
        for (int lado = 0; lado < 2; ++lado) {
            const int i = 2 * k + lado;
            const int antes = std::max(anteriores[i], 0);
            quint8 *elegido = lado == 0 ? s.minF : s.maxF;
            // With a possible range of 2..5, an earlier 3 is kept on either side. An earlier 7
            // becomes 2 as a minimum or 5 as a maximum and sets cambiado. An earlier 0 means no
            // choice: it takes the bound silently and its list stays empty.
            if (antes >= 1 && s.minimo <= antes && antes <= s.maximo) {
                *elegido = static_cast<quint8>(antes);
                r.textos[i] = antes;
                continue;
            }
            *elegido = lado == 0 ? s.minimo : s.maximo;
            r.textos[i] = antes > 0 ? *elegido : -1;
            r.cambiado = r.cambiado || antes > 0;
        }
    }
    return r;
}

std::vector<int> derivarGruposDelPartido(const MarcasBase &marcas, EstadoCondiciones &e,
                                         int partido)
{
    std::vector<int> grupos;
    for (int g = 0; g < NumGrupos; ++g) {
        if (!e.GrupoPartido(partido, g))
            continue;
        grupos.push_back(g);
        e.NGrup = g;
        const CuentasGrupo c = contarGrupo(marcas, e, g);
        const auto poner = [g](std::array<quint8, NumGrupos> &posible,
                               std::array<quint8, NumGrupos> &elegido, int valor, bool esMaximo) {
            posible[g] = static_cast<quint8>(valor);
            // A chosen limit moves only when it falls outside: if the possible maximum drops to 4,
            // a chosen 6 becomes 4 but a chosen 3 stays.
            if (esMaximo ? elegido[g] > valor : elegido[g] < valor)
                elegido[g] = static_cast<quint8>(valor);
        };
        poner(e.GrupoMax1, e.GrupoMax1F, c.max1, true);
        poner(e.GrupoMaxX, e.GrupoMaxXF, c.maxX, true);
        poner(e.GrupoMax2, e.GrupoMax2F, c.max2, true);
        poner(e.GrupoMaxV, e.GrupoMaxVF, c.maxV, true);
        poner(e.GrupoMin1, e.GrupoMin1F, c.min1, false);
        poner(e.GrupoMinX, e.GrupoMinXF, c.minX, false);
        poner(e.GrupoMin2, e.GrupoMin2F, c.min2, false);
        poner(e.GrupoMinV, e.GrupoMinVF, c.minV, false);
    }
    return grupos;
}

std::vector<int> quitarSignoDeAciertos(EstadoCondiciones &e, int partido, int signo)
{
    std::vector<int> grupos;
    for (int a = 0; a < NumGrupos; ++a) {
        // A reference into the state, so blanking c below removes the sign from the group itself.
        char &c = e.AciertoSignos(partido, a)[signo];
        if (c != '1' && c != 'X' && c != '2')
            continue;
        grupos.push_back(a);
        e.NAGrup = a;
        c = ' ';
        // Must follow the blanking: a match whose last sign was just removed no longer counts
        // towards n.
        const int n = partidosAciertos(e, a);
        const quint8 tope = static_cast<quint8>(n);
        e.AciertoMin[a] = e.FalloMin[a] = 0;
        e.AciertoMax[a] = e.FalloMax[a] = tope;
        // The chosen hits must stay within 0..n, or the misses n - hits would go negative.
        e.AciertoMaxF[a] = std::min(e.AciertoMaxF[a], tope);
        e.AciertoMinF[a] = std::min(e.AciertoMinF[a], tope);
        // Hits and misses add up to n, so the limits swap sides: with n = 5 and hits 2..4, the
        // misses are 1..3. This relies on the hits having been cut to n just above.
        e.FalloMinF[a] = static_cast<quint8>(n - e.AciertoMaxF[a]);
        e.FalloMaxF[a] = static_cast<quint8>(n - e.AciertoMinF[a]);
    }
    return grupos;
}

void componerGrupo(const MarcasBase &marcas, EstadoCondiciones &e, int g)
{
    const CuentasGrupo c = contarGrupo(marcas, e, g);
    const auto poner = [g](std::array<quint8, NumGrupos> &posible,
                           std::array<quint8, NumGrupos> &elegido,
                           int valor) { posible[g] = elegido[g] = static_cast<quint8>(valor); };
    poner(e.GrupoMin1, e.GrupoMin1F, c.min1);
    poner(e.GrupoMax1, e.GrupoMax1F, c.max1);
    poner(e.GrupoMinX, e.GrupoMinXF, c.minX);
    poner(e.GrupoMaxX, e.GrupoMaxXF, c.maxX);
    poner(e.GrupoMin2, e.GrupoMin2F, c.min2);
    poner(e.GrupoMax2, e.GrupoMax2F, c.max2);
    poner(e.GrupoMinV, e.GrupoMinVF, c.minV);
    poner(e.GrupoMaxV, e.GrupoMaxVF, c.maxV);
}

int partidosAciertos(const EstadoCondiciones &e, int a)
{
    int n = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        const std::array<char, 3> &s = e.AciertoSignos(m, a);
        // A match naming two or three signs still counts once, and each sign is recognised only in
        // its own position.
        n += (s[0] == '1' || s[1] == 'X' || s[2] == '2') ? 1 : 0;
    }
    return n;
}

// With n matches, hits and misses can each run from 0 to n, which restricts nothing. Earlier
// chosen limits are lost, so call it when the group's composition changes, not to refresh its
// display.
void componerGrupoAciertos(EstadoCondiciones &e, int a)
{
    const quint8 n = static_cast<quint8>(partidosAciertos(e, a));
    e.AciertoMin[a] = e.FalloMin[a] = e.AciertoMinF[a] = e.FalloMinF[a] = 0;
    e.AciertoMax[a] = e.FalloMax[a] = e.AciertoMaxF[a] = e.FalloMaxF[a] = n;
}

QString rechazoComparacion(const EstadoCondiciones &e, const MarcasBase &marcas,
                           const std::array<int, 5> &codigos)
{
    // Highest code for each choice: three signs, four lists and five operators. Checking them
    // first keeps the indexes taken from codigos within their arrays.
    const int maximos[5] = {3, 4, 5, 3, 4};
    for (int k = 0; k < 5; ++k) {
        if (codigos[k] < 1 || codigos[k] > maximos[k])
            return QStringLiteral("Tiene que consignar todos los datos de la Comparación.");
    }
    // The same list on both sides is refused even when the signs differ.
    if (codigos[1] == codigos[4])
        return QStringLiteral("Las comparaciones deben hacerse entre distintas columnas.");
    const int signo = codigos[0] - 1;
    const int lista = codigos[1] - 1;
    // The search stops at the first match of the list whose base marks the sign. An empty list
    // finds none and ends in the message below; sign code 2 with list code 3 would name column C
    // and 'X'.
    for (int i = 1; i <= std::min<int>(e.CompNum[lista], NumPartidos); ++i) {
        const int partido = e.CompPartidos[lista][i];
        if (partido >= 1 && partido <= NumPartidos && marcas(partido - 1, signo))
            return {};
    }
    return QStringLiteral("En la columna %1 no hay '%2'.")
        .arg(QChar::fromLatin1("ABCD"[lista]), QChar::fromLatin1("1X2"[signo]));
}
