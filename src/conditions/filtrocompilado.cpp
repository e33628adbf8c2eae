/*
 * Compiles a condition state into bit masks, lookup tables and short lists of tests, then judges
 * columns with them. A column is three 14-bit masks, one per sign, where bit m stands for match m
 * + 1. The constructor validates the state and leaves out tests that could not reject anything, so
 * the evaluation spends time only on limits that matter. The evaluation takes the kinds in a fixed
 * order and stops at the first that fails, moving one rejection counter; the order therefore
 * decides which kind is charged.
 */
#include "conditions/filtrocompilado.h"

#include <algorithm>
#include <bit>

namespace {

// One bit for each of the 13 places between neighbouring matches: (1 << 13) - 1 = 8191.
constexpr std::uint16_t TodasInterrupciones = (1u << (NumPartidos - 1)) - 1;

// Longest run of set bits for every 14-bit mask. Each step of y &= y << 1 shortens all runs by one
// bit, so the number of steps until zero is the longest run: 0b0110111 goes to 0b0100110,
// 0b0000100 and 0, giving 3. An empty mask gives 0.
struct TablaRachas
{
    std::uint8_t larga[1u << NumPartidos];
    TablaRachas()
    {
        for (unsigned x = 0; x < (1u << NumPartidos); ++x) {
            unsigned y = x;
            std::uint8_t n = 0;
            while (y != 0) {
                y &= y << 1;
                ++n;
            }
            larga[x] = n;
        }
    }
};

// The table is built at the first call and then shared by all filters; the language runs that
// initialisation once even when several threads arrive together.
const TablaRachas &tablaRachas()
{
    static const TablaRachas tabla;
    return tabla;
}

// The results 0, 1, 2 are also the digits of the pair and trio indices built in the constructor;
// -1 marks any other character.
int indiceSigno(char c)
{
    return c == '1' ? 0 : c == 'X' ? 1 : c == '2' ? 2 : -1;
}

// Runs of exactly n set bits in a 14-bit mask.
int cuentaRepeticiones(std::uint16_t x, int n)
{
    std::uint16_t largas = x; // bit p: bits p .. p + k - 1 all set
    // After the loop, bit p is set when n ones in a row begin at p.
    for (int k = 1; k < n; ++k)
        largas &= x >> k;
    // A run starts at a set bit whose lower neighbour is clear, so a long run is considered only
    // once.
    const std::uint16_t inicios = x & ~(x << 1);
    // The last term drops runs that continue past n bits. With ones at bits 1, 2, 3, 5 and 6 and n
    // = 2, the starts are 1 and 5; bit 3 rules out the first, so the result is 1.
    return std::popcount(static_cast<std::uint16_t>(inicios & largas & ~(x >> n)));
}

} // namespace

// Builds masks that never overlap and together cover the 14 matches, which the counts and table
// lookups of the evaluation rely on. Shorter text or a wrong sign throws; characters after the
// fourteenth are ignored.
ColumnaBits columnaDesdeTexto(std::string_view apu)
{
    if (apu.size() < NumPartidos)
        throw Error(QStringLiteral("La columna no tiene 14 signos."));
    ColumnaBits c;
    for (int m = 0; m < NumPartidos; ++m) {
        const int s = indiceSigno(apu[m]);
        if (s < 0)
            throw Error(QStringLiteral("La columna contiene un signo no válido: ") +
                        QLatin1Char(apu[m]));
        c.s[s] |= static_cast<std::uint16_t>(1u << m);
    }
    return c;
}

FiltroCompilado::FiltroCompilado(const EstadoCondiciones &e)
{
    // Must come first: the code below uses the group limits, list entries and sign codes as
    // indices and shift amounts without checking them again.
    validarEstado(e);
    std::fill(&m_tablaSuma[0][0][0], &m_tablaSuma[0][0][0] + 3 * 2 * 128, std::int16_t(0));
    std::fill(&m_capas[0][0], &m_capas[0][0] + 4 * NumPartidos, std::uint16_t(0));

    // Packs one test. What a, b and c mean depends on the list the test goes into. Clamping makes
    // the limits fit 16 bits without changing a verdict: the largest measure, a sum of 14 byte
    // percentages, is at most 3570, and a negative maximum stays below any count.
    auto rango = [](int minimo, int maximo, int a = 0, int b = 0, int c = 0) {
        Rango r;
        r.a = static_cast<std::uint8_t>(a);
        r.b = static_cast<std::uint8_t>(b);
        r.c = static_cast<std::uint8_t>(c);
        r.minimo = static_cast<std::int16_t>(std::clamp(minimo, -1, 9999));
        r.maximo = static_cast<std::int16_t>(std::clamp(maximo, -1, 9999));
        return r;
    };
    // A range test is kept only when some value the measure can take lies outside it.
    auto restringe = [](int minimo, int maximo, int tope) { return minimo > 0 || maximo < tope; };

    if (e.activa(CondInterrupciones) && restringe(e.MinInt, e.MaxInt, NumPartidos - 1)) {
        m_interrup = true;
        m_rangoInterrup = rango(e.MinInt, e.MaxInt);
    }
    if (e.activa(CondIntConsecutivas) && restringe(e.MinIntC, e.MaxIntC, NumPartidos - 1)) {
        m_interrupSeg = true;
        m_rangoInterrupSeg = rango(e.MinIntC, e.MaxIntC);
    }

    if (e.activa(CondGenerales)) {
        // The last number of a row is the index into the mask array m of the evaluation. There is
        // no row for "1", whose count is 14 minus the count of V.
        const int cuentas[3][5] = {
            {e.MinX, e.MaxX, e.MinXF, e.MaxXF, 1},
            {e.Min2, e.Max2, e.Min2F, e.Max2F, 2},
            {e.MinV, e.MaxV, e.MinVF, e.MaxVF, 3},
        };
        for (const auto &c : cuentas) {
            // A chosen range equal to the possible one adds no test: with 2..9 possible, choosing
            // 2..9 is dropped while 3..9 is kept.
            if ((c[2] != c[0] || c[3] != c[1]) && restringe(c[2], c[3], NumPartidos))
                m_generales.anadir(rango(c[2], c[3], c[4]));
        }
    }

    if (e.activa(CondSeguidos)) {
        const int rachas[4][4] = {
            {e.Min1S, e.Max1S, e.Min1SF, e.Max1SF},
            {e.MinXS, e.MaxXS, e.MinXSF, e.MaxXSF},
            {e.Min2S, e.Max2S, e.Min2SF, e.Max2SF},
            {e.MinVS, e.MaxVS, e.MinVSF, e.MaxVSF},
        };
        // k follows the order of the masks in the evaluation: "1", "X", "2", V.
        for (int k = 0; k < 4; ++k) {
            const auto &r = rachas[k];
            if ((r[2] != r[0] || r[3] != r[1]) && restringe(r[2], r[3], NumPartidos))
                m_rachas.anadir(rango(r[2], r[3], k));
        }
    }

    // Two ranges on one count fail exactly where their intersection does, and both move the
    // same counter.
    auto estrechar = [&rango](std::int16_t &minimo, std::int16_t &maximo, int mn, int mx) {
        const Rango r = rango(mn, mx);
        minimo = std::max(minimo, r.minimo);
        maximo = std::min(maximo, r.maximo);
    };
    // 0..14 is a range no count can leave, so pairs and trios without a limit pass although the
    // evaluation tests all of them.
    std::fill(std::begin(m_minPareja), std::end(m_minPareja), std::int16_t(0));
    std::fill(std::begin(m_maxPareja), std::end(m_maxPareja), std::int16_t(NumPartidos));
    std::fill(std::begin(m_minTrio), std::end(m_minTrio), std::int16_t(0));
    std::fill(std::begin(m_maxTrio), std::end(m_maxTrio), std::int16_t(NumPartidos));

    if (e.activa(CondParejas)) {
        for (int p = 0; p < NumParejas; ++p) {
            // This is needed besides restringe, which compares with 13 for every pair: the
            // untouched 0..7 of "1X" would look like a restriction there.
            if (e.MinPareja[p] == 0 && e.MaxPareja[p] >= maximoIntactoPareja(p))
                continue;
            if (restringe(e.MinPareja[p], e.MaxPareja[p], NumPartidos - 1)) {
                // The index is the pair read in base 3, as the evaluation expects: "X2" gives 3 *
                // 1 + 2 = 5.
                const int k = 3 * indiceSigno(Parejas[p][0]) + indiceSigno(Parejas[p][1]);
                estrechar(m_minPareja[k], m_maxPareja[k], e.MinPareja[p], e.MaxPareja[p]);
                m_parejas = true;
            }
        }
    }

    if (e.activa(CondTrios)) {
        for (int t = 0; t < NumTrios; ++t) {
            if (e.MinTrio[t] == 0 && e.MaxTrio[t] >= maximoIntactoTrio(t))
                continue;
            if (restringe(e.MinTrio[t], e.MaxTrio[t], NumPartidos - 2)) {
                // Base 3 again: "2X1" gives 18 + 3 + 0 = 21, which the evaluation splits into pair
                // 21 / 3 = 7 ("2X") and third sign 21 % 3 = 0 ("1").
                const int k = 9 * indiceSigno(Trios[t][0]) + 3 * indiceSigno(Trios[t][1]) +
                              indiceSigno(Trios[t][2]);
                estrechar(m_minTrio[k], m_maxTrio[k], e.MinTrio[t], e.MaxTrio[t]);
                m_trios = true;
            }
        }
    }

    if (e.activa(CondSumas)) {
        // The least and the greatest sum any column can reach, taking the smallest and the largest
        // percentage of each match.
        int menor = 0, mayor = 0;
        for (int m = 0; m < NumPartidos; ++m) {
            const int porc[3] = {e.PorcSignos(m, 0), e.PorcSignos(m, 1), e.PorcSignos(m, 2)};
            menor += std::min({porc[0], porc[1], porc[2]});
            mayor += std::max({porc[0], porc[1], porc[2]});
            for (int s = 0; s < 3; ++s) {
                for (unsigned x = 0; x < 128; ++x) {
                    // Matches are split into two halves of seven, so a sum needs two lookups per
                    // sign instead of a loop. Entry x adds the percentages of the matches whose
                    // bits are set in x; m = 9 belongs to half 1, bit 2.
                    if (x & (1u << (m % 7)))
                        m_tablaSuma[s][m / 7][x] =
                            static_cast<std::int16_t>(m_tablaSuma[s][m / 7][x] + porc[s]);
                }
            }
        }
        // With 50/30/20 in all matches the reachable sums run from 280 to 700; limits 280..700
        // leave no test, 300..700 do.
        if (e.SumaMin > menor || e.SumaMax < mayor) {
            m_suma = true;
            m_rangoSuma = rango(e.SumaMin, e.SumaMax);
        }
    }

    // With no more restricting groups than the tolerance lets fail, none can reject.
    auto cerrarGrupos = [](Lista<Grupo, NumGrupos> &lista, int tolerancia) {
        if (tolerancia > 0 && lista.n <= tolerancia)
            lista.n = 0;
    };

    for (int g = 0; g <= e.MaxGrup; ++g) {
        if (!e.GrupoActivo[g])
            continue;
        Grupo gr{};
        std::uint16_t miembros = 0;
        for (int m = 0; m < NumPartidos; ++m) {
            if (e.GrupoPartido(m, g))
                miembros |= static_cast<std::uint16_t>(1u << m);
        }
        // Here the mask means membership, the same for each sign, and the evaluation reads only
        // entry 0 of it.
        gr.mascara[0] = gr.mascara[1] = gr.mascara[2] = miembros;
        const int n = std::popcount(miembros);
        const quint8 minimos[4] = {e.GrupoMin1F[g], e.GrupoMinXF[g], e.GrupoMin2F[g],
                                   e.GrupoMinVF[g]};
        const quint8 maximos[4] = {e.GrupoMax1F[g], e.GrupoMaxXF[g], e.GrupoMax2F[g],
                                   e.GrupoMaxVF[g]};
        // No count can exceed the n members, so a maximum of n or more does not restrict. In a
        // group without members, only a minimum above 0 can fail.
        bool puedeFallar = false;
        for (int k = 0; k < 4; ++k) {
            gr.minimo[k] = minimos[k];
            gr.maximo[k] = maximos[k];
            puedeFallar = puedeFallar || restringe(minimos[k], maximos[k], n);
        }
        // The list skips groups, so its positions differ from group indices; the original index is
        // kept to charge the right counter.
        gr.numero = static_cast<std::uint8_t>(g);
        if (puedeFallar)
            m_grupos.anadir(gr);
    }
    m_tolGrupos = e.TolGrupos;
    cerrarGrupos(m_grupos, m_tolGrupos);

    for (int g = 0; g <= e.MaxAGrup; ++g) {
        if (!e.AciertoActivo[g])
            continue;
        Grupo gr{};
        for (int m = 0; m < NumPartidos; ++m) {
            const std::array<char, 3> &signos = e.AciertoSignos(m, g);
            // A match outside the group enters no mask and so can never count as a miss.
            if (signos[0] == ' ' && signos[1] == ' ' && signos[2] == ' ')
                continue;
            const char nombres[3] = {'1', 'X', '2'};
            for (int s = 0; s < 3; ++s) {
                // Here mask s holds the matches where sign s is a miss. A match marked '1' and 'X'
                // sets its bit only in the mask of "2".
                if (std::find(signos.begin(), signos.end(), nombres[s]) == signos.end())
                    gr.mascara[s] |= static_cast<std::uint16_t>(1u << m);
            }
        }
        // The most misses possible. A match marked with all three signs is in no mask and does not
        // raise this ceiling.
        const int tope = std::popcount(
            static_cast<std::uint16_t>(gr.mascara[0] | gr.mascara[1] | gr.mascara[2]));
        // The range tested is that of the misses, and it uses only entry 0 of the limits.
        gr.minimo[0] = e.FalloMinF[g];
        gr.maximo[0] = e.FalloMaxF[g];
        gr.numero = static_cast<std::uint8_t>(g);
        if (restringe(gr.minimo[0], gr.maximo[0], tope))
            m_aciertos.anadir(gr);
    }
    m_tolAciertos = e.TolAciertos;
    cerrarGrupos(m_aciertos, m_tolAciertos);

    if (e.activa(CondComparaciones)) {
        // A list naming a match k times counts it k times: one mask per multiplicity.
        for (int l = 0; l < 4; ++l) {
            int veces[NumPartidos] = {};
            for (int i = 1; i <= e.CompNum[l]; ++i) {
                const int m = e.CompPartidos[l][i] - 1;
                // The copies seen so far choose the layer. A list 3, 3, 5 puts matches 3 and 5 in
                // layer 0 and match 3 again in layer 1; with at most 14 entries, the 14 layers
                // suffice.
                m_capas[l][veces[m]] |= static_cast<std::uint16_t>(1u << m);
                ++veces[m];
                m_numCapas[l] = static_cast<std::uint8_t>(std::max<int>(m_numCapas[l], veces[m]));
            }
        }
        for (int r = 0; r < NumFilasComparacion; ++r) {
            // An operator outside 1..5 always holds, so the row needs no test; skipping it also
            // keeps the later shift by operator - 1 within the five bits of the code.
            if (e.CompActiva[r] != 1 || e.CompOperador[r] < 1 || e.CompOperador[r] > 5)
                continue;
            // The limits do not hold a range here: minimo carries the right-hand sign and maximo
            // the right-hand list, while a, b and c carry the left sign, the left list and the
            // operator. Signs and lists become zero-based.
            m_comparaciones.anadir(rango(e.CompSigno2[r] - 1, e.CompCol2[r] - 1,
                                         e.CompSigno1[r] - 1, e.CompCol1[r] - 1,
                                         e.CompOperador[r]));
        }
    }

    if (e.activa(CondRepeticiones)) {
        const int reps[4][2] = {
            {e.N1R, e.Max1R}, {e.NXR, e.MaxXR}, {e.N2R, e.Max2R}, {e.NVR, e.MaxVR}};
        for (int k = 0; k < 4; ++k) {
            // A zero length or a zero maximum means untested. For n = 2 a column holds at most 15
            // / 3 = 5 runs, so a maximum of 5 is dropped and 4 is kept.
            const int n = reps[k][0], maximo = reps[k][1];
            // Runs of exactly n are apart, so a column holds at most 15 / (n + 1) of them.
            if (maximo > 0 && n >= 1 && n <= NumPartidos && maximo < (NumPartidos + 1) / (n + 1))
                m_repeticiones.anadir(rango(0, maximo, k, n));
        }
    }

#if defined(__GNUC__) && defined(__x86_64__)
    // The check happens once, at construction; running the other build on a processor without the
    // instruction would fault.
    if (__builtin_cpu_supports("popcnt"))
        m_evaluador = &FiltroCompilado::evaluarPopcnt;
#endif
    // Computed last, after cerrarGrupos may have emptied the group lists.
    m_hayPruebas = m_interrup || m_interrupSeg || m_suma || m_generales.n || m_rachas.n ||
                   m_parejas || m_trios || m_grupos.n || m_aciertos.n || m_comparaciones.n ||
                   m_repeticiones.n;
}

namespace {

inline bool fuera(int v, int minimo, int maximo)
{
    // The single | evaluates both comparisons without a branch. When the minimum is above the
    // maximum, every value is outside.
    return (v < minimo) | (v > maximo);
}

inline int pop(unsigned x)
{
    return std::popcount(x);
}

} // namespace

// The body does not read Variante; it only gives two instantiations, each inlined into its own
// caller and built with that caller's instruction set.
template <int Variante>
[[gnu::always_inline]] inline bool FiltroCompilado::evaluarCon(const ColumnaBits &col,
                                                               RechazosCondiciones &r) const
{
    // Entry 3 is V, a sign other than "1", made by joining the masks of "X" and "2".
    const unsigned m[4] = {col.s[0], col.s[1], col.s[2], unsigned(col.s[1] | col.s[2])};
    const std::uint8_t *larga = tablaRachas().larga;

    if (m_interrup | m_interrupSeg) {
        // Bit p is set when matches p + 1 and p + 2 hold the same sign.
        const unsigned iguales = (m[0] & (m[0] >> 1)) | (m[1] & (m[1] >> 1)) | (m[2] & (m[2] >> 1));
        // The mask removes bit 13, which has no following match and would otherwise count as an
        // interruption. A column starting 1 1 X X 2 has cuts at bits 1 and 3.
        const unsigned cortes = ~iguales & TodasInterrupciones;
        if (m_interrup && fuera(pop(cortes), m_rangoInterrup.minimo, m_rangoInterrup.maximo)) {
            r.NInt += 1;
            return false;
        }
        // The run table also serves here: the longest run of cut bits is the longest stretch of
        // consecutive interruptions.
        if (m_interrupSeg &&
            fuera(larga[cortes], m_rangoInterrupSeg.minimo, m_rangoInterrupSeg.maximo)) {
            r.NIntC += 1;
            return false;
        }
    }
    // Within one kind any failing test moves the same counter, so each kind is decided
    // without a branch per test.
    bool falla = false;
    // falla needs no reset between kinds, since a kind that sets it returns before the next one
    // starts.
    for (const Rango &p : m_generales)
        falla |= fuera(pop(m[p.a]), p.minimo, p.maximo);
    if (falla) {
        r.NGral += 1;
        return false;
    }
    for (const Rango &p : m_rachas)
        falla |= fuera(larga[m[p.a]], p.minimo, p.maximo);
    if (falla) {
        r.NSeg += 1;
        return false;
    }
    if (m_parejas | m_trios) {
        // Bit p of seguidas[3a + b]: match p + 1 holds sign a and match p + 2 sign b.
        unsigned seguidas[NumParejas];
#pragma GCC unroll 9
        for (int k = 0; k < NumParejas; ++k)
            seguidas[k] = m[k / 3] & (m[k % 3] >> 1);
        if (m_parejas) {
#pragma GCC unroll 9
            for (int k = 0; k < NumParejas; ++k)
                falla |= fuera(pop(seguidas[k]), m_minPareja[k], m_maxPareja[k]);
            if (falla) {
                r.NPar += 1;
                return false;
            }
        }
        if (m_trios) {
            // Shifted by two so that bit p of the combined mask describes matches p + 1, p + 2 and
            // p + 3.
            const unsigned terceros[3] = {m[0] >> 2, m[1] >> 2, m[2] >> 2};
#pragma GCC unroll 27
            for (int k = 0; k < NumTrios; ++k)
                falla |= fuera(pop(seguidas[k / 3] & terceros[k % 3]), m_minTrio[k], m_maxTrio[k]);
            if (falla) {
                r.NTri += 1;
                return false;
            }
        }
    }
    if (m_suma) {
        // Each match has one sign, so it adds one percentage to the total. The masks have 14 bits,
        // which keeps both halves below 128.
        const int suma = m_tablaSuma[0][0][m[0] & 127] + m_tablaSuma[0][1][m[0] >> 7] +
                         m_tablaSuma[1][0][m[1] & 127] + m_tablaSuma[1][1][m[1] >> 7] +
                         m_tablaSuma[2][0][m[2] & 127] + m_tablaSuma[2][1][m[2] >> 7];
        if (fuera(suma, m_rangoSuma.minimo, m_rangoSuma.maximo)) {
            r.NSum += 1;
            return false;
        }
    }

    // Failing groups as a bit set in list order: the lowest bit is the first failing group.
    std::uint64_t fallados = 0;
    for (int i = 0; i < m_grupos.n; ++i) {
        const Grupo &g = m_grupos.v[i];
        // The V count needs no mask of its own: it is the sum of the "X" and "2" counts, because a
        // match cannot hold both.
        const int unos = pop(m[0] & g.mascara[0]);
        const int equis = pop(m[1] & g.mascara[0]);
        const int doses = pop(m[2] & g.mascara[0]);
        // Bitwise on purpose: no branch per group.
        const int f = int(fuera(unos, g.minimo[0], g.maximo[0])) |
                      int(fuera(equis, g.minimo[1], g.maximo[1])) |
                      int(fuera(doses, g.minimo[2], g.maximo[2])) |
                      int(fuera(equis + doses, g.minimo[3], g.maximo[3]));
        fallados |= std::uint64_t(f) << i;
    }
    if (fallados != 0) {
        if (m_tolGrupos == 0) {
            // Without tolerance, only the first failing group is charged; the list was filled in
            // ascending order, so that is the lowest failing index.
            r.RechazosGrupo[m_grupos.v[std::countr_zero(fallados)].numero] += 1;
            return false;
        }
        // With a tolerance of 1, one failing group passes and two reject. The rejection goes to
        // the shared tolerance counter, not to a group.
        if (std::popcount(fallados) > m_tolGrupos) {
            r.RechazosTolGrupos += 1;
            return false;
        }
    }

    // Must be cleared, since tolerated failures of the match groups may have left bits set.
    fallados = 0;
    for (int i = 0; i < m_aciertos.n; ++i) {
        const Grupo &g = m_aciertos.v[i];
        // A match is a miss when the sign the column holds is in that sign's mask of misses; the
        // three parts cannot overlap, so joining them loses nothing.
        const int fallos =
            pop((m[0] & g.mascara[0]) | (m[1] & g.mascara[1]) | (m[2] & g.mascara[2]));
        fallados |= std::uint64_t(fuera(fallos, g.minimo[0], g.maximo[0])) << i;
    }
    if (fallados != 0) {
        if (m_tolAciertos == 0) {
            r.RechazosAcierto[m_aciertos.v[std::countr_zero(fallados)].numero] += 1;
            return false;
        }
        if (std::popcount(fallados) > m_tolAciertos) {
            r.RechazosTolAciertos += 1;
            return false;
        }
    }

    for (const Rango &p : m_comparaciones) {
        int izquierda = 0, derecha = 0;
        // Adding the counts over the layers gives a match named twice in the list its double
        // weight.
        for (int c = 0; c < m_numCapas[p.b]; ++c)
            izquierda += pop(m[p.a] & m_capas[p.b][c]);
        for (int c = 0; c < m_numCapas[p.maximo]; ++c)
            derecha += pop(m[p.minimo] & m_capas[p.maximo][c]);
        const int diferencia = izquierda - derecha;
        // Bit (operator - 1) of the row's code set when the operator holds for this difference.
        const unsigned cumplen = diferencia < 0 ? 0b00011u : diferencia == 0 ? 0b01110u : 0b11000u;
        // For "<=" (code 2), difference 0 reads bit 1 of 0b01110, which is set, so the row holds;
        // difference 3 reads bit 1 of 0b11000, which is clear, so it fails.
        falla |= ((cumplen >> (p.c - 1)) & 1u) == 0;
    }
    if (falla) {
        r.NComp += 1;
        return false;
    }

    // Only the maximum is compared, because these tests were stored with a minimum of 0.
    for (const Rango &p : m_repeticiones)
        falla |= cuentaRepeticiones(static_cast<std::uint16_t>(m[p.a]), p.b) > p.maximo;
    if (falla) {
        r.NRep += 1;
        return false;
    }
    return true;
}

bool FiltroCompilado::evaluarGenerico(const ColumnaBits &columna, RechazosCondiciones &r) const
{
    return evaluarCon<0>(columna, r);
}

// The same code built for the population-count instruction, chosen when the processor has it:
// without it every count is a library call.
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("popcnt")]]
#endif
bool FiltroCompilado::evaluarPopcnt(const ColumnaBits &columna, RechazosCondiciones &r) const
{
    return evaluarCon<1>(columna, r);
}
