#include "conditions/filtrocompilado.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint16_t TodosPartidos = (1u << NumPartidos) - 1;
constexpr std::uint16_t TodasInterrupciones = (1u << (NumPartidos - 1)) - 1;

enum Tipo : std::uint8_t
{
    Interrup,    // number of interruptions
    InterrupSeg, // longest stretch of interruptions
    Cuenta,      // count of sign a
    Racha,       // longest run of sign a
    Pareja,      // pair a, b
    Trio,        // trio a, b, c
    Suma,        // probability sum
    GrupoUno,    // one group of matches, tolerance 0
    GruposTol,   // groups of matches with a tolerance
    AciertoUno,  // one group of hits, tolerance 0
    AciertosTol, // groups of hits with a tolerance
    FilaComp,    // comparison row: sign a of list b, operator c (1..5), sign minimo of list maximo
    Repeticion,  // runs of exactly b of sign a, at most `maximo`
};

// Counter codes: kinds first, then the tolerance counters, then one per group (of hits).
enum Contador : std::uint8_t
{
    CGral,
    CSeg,
    CInt,
    CIntC,
    CPar,
    CTri,
    CSum,
    CComp,
    CRep,
    CTolGrupos,
    CTolAciertos,
    CGrupo0,
    CAcierto0 = CGrupo0 + NumGrupos,
};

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

const TablaRachas &tablaRachas()
{
    static const TablaRachas tabla;
    return tabla;
}

void sumar(RechazosCondiciones &r, int contador)
{
    switch (contador) {
    case CGral:
        r.NGral += 1;
        break;
    case CSeg:
        r.NSeg += 1;
        break;
    case CInt:
        r.NInt += 1;
        break;
    case CIntC:
        r.NIntC += 1;
        break;
    case CPar:
        r.NPar += 1;
        break;
    case CTri:
        r.NTri += 1;
        break;
    case CSum:
        r.NSum += 1;
        break;
    case CComp:
        r.NComp += 1;
        break;
    case CRep:
        r.NRep += 1;
        break;
    case CTolGrupos:
        r.RechazosTolGrupos += 1;
        break;
    case CTolAciertos:
        r.RechazosTolAciertos += 1;
        break;
    default:
        if (contador < CAcierto0)
            r.RechazosGrupo[contador - CGrupo0] += 1;
        else
            r.RechazosAcierto[contador - CAcierto0] += 1;
        break;
    }
}

int indiceSigno(char c)
{
    return c == '1' ? 0 : c == 'X' ? 1 : c == '2' ? 2 : -1;
}

// Runs of exactly n set bits in a 14-bit mask.
int cuentaRepeticiones(std::uint16_t x, int n)
{
    std::uint16_t largas = x; // bit p: bits p .. p + k - 1 all set
    for (int k = 1; k < n; ++k)
        largas &= x >> k;
    const std::uint16_t inicios = x & ~(x << 1);
    return std::popcount(static_cast<std::uint16_t>(inicios & largas & ~(x >> n)));
}

} // namespace

ColumnaBits columnaDesdeTexto(std::string_view apu)
{
    if (apu.size() < NumPartidos)
        throw ErrorCondiciones(QStringLiteral("La columna no tiene 14 signos."));
    ColumnaBits c;
    for (int m = 0; m < NumPartidos; ++m) {
        const int s = indiceSigno(apu[m]);
        if (s < 0)
            throw ErrorCondiciones(QStringLiteral("La columna contiene un signo no válido: ") +
                                   QLatin1Char(apu[m]));
        c.s[s] |= static_cast<std::uint16_t>(1u << m);
    }
    return c;
}

FiltroCompilado::FiltroCompilado(const EstadoCondiciones &e)
{
    validarEstado(e);
    std::fill(&suma_[0][0][0], &suma_[0][0][0] + 3 * 2 * 128, std::int16_t(0));
    std::fill(&capas_[0][0], &capas_[0][0] + 4 * NumPartidos, std::uint16_t(0));

    auto anadir = [this](std::uint8_t tipo, std::uint8_t contador, int minimo, int maximo,
                         int a = 0, int b = 0, int c = 0) {
        Prueba p{};
        p.tipo = tipo;
        p.contador = contador;
        p.a = static_cast<std::uint8_t>(a);
        p.b = static_cast<std::uint8_t>(b);
        p.c = static_cast<std::uint8_t>(c);
        p.minimo = static_cast<std::int16_t>(minimo);
        p.maximo = static_cast<std::int16_t>(maximo);
        pruebas_.push_back(p);
    };
    // A range test is kept only when some value the measure can take lies outside it.
    auto rango = [&](std::uint8_t tipo, std::uint8_t contador, int minimo, int maximo, int tope,
                     int a = 0, int b = 0, int c = 0) {
        if (minimo > 0 || maximo < tope)
            anadir(tipo, contador, minimo, maximo, a, b, c);
    };

    if (e.activa(CondInterrupciones))
        rango(Interrup, CInt, e.MinInt, std::clamp(e.MaxInt, -1, 99), NumPartidos - 1);
    if (e.activa(CondIntConsecutivas))
        rango(InterrupSeg, CIntC, std::clamp(e.MinIntC, -1, 99), e.MaxIntC, NumPartidos - 1);

    if (e.activa(CondGenerales)) {
        if (e.MinXF != e.MinX || e.MaxXF != e.MaxX)
            rango(Cuenta, CGral, e.MinXF, e.MaxXF, NumPartidos, 1);
        if (e.Min2F != e.Min2 || e.Max2F != e.Max2)
            rango(Cuenta, CGral, e.Min2F, e.Max2F, NumPartidos, 2);
        if (e.MinVF != e.MinV || e.MaxVF != e.MaxV)
            rango(Cuenta, CGral, e.MinVF, e.MaxVF, NumPartidos, 3);
    }

    if (e.activa(CondSeguidos)) {
        const int rachas[4][4] = {
            {e.Min1S, e.Max1S, e.Min1SF, e.Max1SF},
            {e.MinXS, e.MaxXS, e.MinXSF, e.MaxXSF},
            {e.Min2S, e.Max2S, e.Min2SF, e.Max2SF},
            {e.MinVS, e.MaxVS, e.MinVSF, e.MaxVSF},
        };
        for (int k = 0; k < 4; ++k) {
            if (rachas[k][2] != rachas[k][0] || rachas[k][3] != rachas[k][1])
                rango(Racha, CSeg, rachas[k][2], rachas[k][3], NumPartidos, k);
        }
    }

    if (e.activa(CondParejas)) {
        for (int p = 0; p < NumParejas; ++p) {
            if (e.MinPareja[p] == 0 && e.MaxPareja[p] >= maximoIntactoPareja(p))
                continue;
            rango(Pareja, CPar, e.MinPareja[p], e.MaxPareja[p], NumPartidos - 1,
                  indiceSigno(Parejas[p][0]), indiceSigno(Parejas[p][1]));
        }
    }

    if (e.activa(CondTrios)) {
        for (int t = 0; t < NumTrios; ++t) {
            if (e.MinTrio[t] == 0 && e.MaxTrio[t] >= maximoIntactoTrio(t))
                continue;
            rango(Trio, CTri, e.MinTrio[t], e.MaxTrio[t], NumPartidos - 2, indiceSigno(Trios[t][0]),
                  indiceSigno(Trios[t][1]), indiceSigno(Trios[t][2]));
        }
    }

    if (e.activa(CondSumas)) {
        int menor = 0, mayor = 0;
        for (int m = 0; m < NumPartidos; ++m) {
            const int porc[3] = {e.PorcSignos(m, 0), e.PorcSignos(m, 1), e.PorcSignos(m, 2)};
            menor += std::min({porc[0], porc[1], porc[2]});
            mayor += std::max({porc[0], porc[1], porc[2]});
            for (int s = 0; s < 3; ++s) {
                for (unsigned x = 0; x < 128; ++x) {
                    if (x & (1u << (m % 7)))
                        suma_[s][m / 7][x] =
                            static_cast<std::int16_t>(suma_[s][m / 7][x] + porc[s]);
                }
            }
        }
        if (e.SumaMin > menor || e.SumaMax < mayor)
            anadir(Suma, CSum, e.SumaMin, e.SumaMax);
    }

    auto anadirGrupos = [&](std::uint8_t tipoUno, std::uint8_t tipoTol, std::uint8_t contadorTol,
                            int tolerancia, std::vector<Grupo> candidatos) {
        if (candidatos.empty())
            return;
        if (tolerancia == 0) {
            for (const Grupo &g : candidatos) {
                Prueba p{};
                p.tipo = tipoUno;
                p.contador = g.contador;
                p.primero = static_cast<std::uint16_t>(grupos_.size());
                p.cuantos = 1;
                grupos_.push_back(g);
                pruebas_.push_back(p);
            }
            return;
        }
        // With fewer groups than the tolerance allows to fail, none can reject.
        if (static_cast<int>(candidatos.size()) <= tolerancia)
            return;
        Prueba p{};
        p.tipo = tipoTol;
        p.contador = contadorTol;
        p.minimo = static_cast<std::int16_t>(std::min(tolerancia, 1000));
        p.primero = static_cast<std::uint16_t>(grupos_.size());
        p.cuantos = static_cast<std::uint16_t>(candidatos.size());
        grupos_.insert(grupos_.end(), candidatos.begin(), candidatos.end());
        pruebas_.push_back(p);
    };

    std::vector<Grupo> candidatos;
    for (int g = 0; g <= e.MaxGrup; ++g) {
        if (!e.GrupoActivo[g])
            continue;
        Grupo gr{};
        std::uint16_t miembros = 0;
        for (int m = 0; m < NumPartidos; ++m) {
            if (e.GrupoPartido(m, g))
                miembros |= static_cast<std::uint16_t>(1u << m);
        }
        gr.mascara[0] = gr.mascara[1] = gr.mascara[2] = miembros;
        const int n = std::popcount(miembros);
        const quint8 minimos[4] = {e.GrupoMin1F[g], e.GrupoMinXF[g], e.GrupoMin2F[g],
                                   e.GrupoMinVF[g]};
        const quint8 maximos[4] = {e.GrupoMax1F[g], e.GrupoMaxXF[g], e.GrupoMax2F[g],
                                   e.GrupoMaxVF[g]};
        bool puedeFallar = false;
        for (int k = 0; k < 4; ++k) {
            gr.minimo[k] = minimos[k];
            gr.maximo[k] = maximos[k];
            puedeFallar = puedeFallar || minimos[k] > 0 || maximos[k] < n;
        }
        gr.contador = static_cast<std::uint8_t>(CGrupo0 + g);
        if (puedeFallar)
            candidatos.push_back(gr);
    }
    anadirGrupos(GrupoUno, GruposTol, CTolGrupos, e.TolGrupos, std::move(candidatos));

    candidatos.clear();
    for (int g = 0; g <= e.MaxAGrup; ++g) {
        if (!e.AciertoActivo[g])
            continue;
        Grupo gr{};
        for (int m = 0; m < NumPartidos; ++m) {
            const std::array<char, 3> &signos = e.AciertoSignos(m, g);
            if (signos[0] == ' ' && signos[1] == ' ' && signos[2] == ' ')
                continue;
            const char nombres[3] = {'1', 'X', '2'};
            for (int s = 0; s < 3; ++s) {
                if (std::find(signos.begin(), signos.end(), nombres[s]) == signos.end())
                    gr.mascara[s] |= static_cast<std::uint16_t>(1u << m);
            }
        }
        const int tope = std::popcount(
            static_cast<std::uint16_t>(gr.mascara[0] | gr.mascara[1] | gr.mascara[2]));
        gr.minimo[0] = e.FalloMinF[g];
        gr.maximo[0] = e.FalloMaxF[g];
        gr.contador = static_cast<std::uint8_t>(CAcierto0 + g);
        if (gr.minimo[0] > 0 || gr.maximo[0] < tope)
            candidatos.push_back(gr);
    }
    anadirGrupos(AciertoUno, AciertosTol, CTolAciertos, e.TolAciertos, std::move(candidatos));

    if (e.activa(CondComparaciones)) {
        // A list naming a match k times counts it k times: one mask per multiplicity.
        for (int l = 0; l < 4; ++l) {
            int veces[NumPartidos] = {};
            for (int i = 1; i <= e.CompNum[l]; ++i) {
                const int m = e.CompPartidos[l][i] - 1;
                capas_[l][veces[m]] |= static_cast<std::uint16_t>(1u << m);
                numCapas_[l] = std::max<std::uint8_t>(numCapas_[l], ++veces[m]);
            }
        }
        for (int r = 0; r < NumFilasComparacion; ++r) {
            if (e.CompActiva[r] != 1 || e.CompOperador[r] < 1 || e.CompOperador[r] > 5)
                continue;
            anadir(FilaComp, CComp, e.CompSigno2[r] - 1, e.CompCol2[r] - 1, e.CompSigno1[r] - 1,
                   e.CompCol1[r] - 1, e.CompOperador[r]);
        }
    }

    if (e.activa(CondRepeticiones)) {
        const int reps[4][2] = {
            {e.N1R, e.Max1R}, {e.NXR, e.MaxXR}, {e.N2R, e.Max2R}, {e.NVR, e.MaxVR}};
        for (int k = 0; k < 4; ++k) {
            const int n = reps[k][0], maximo = reps[k][1];
            // Runs of n need n + 1 matches each except the last: at most (14 + 1) / (n + 1).
            if (maximo > 0 && n >= 1 && n <= NumPartidos && maximo < (NumPartidos + 1) / (n + 1))
                anadir(Repeticion, CRep, 0, maximo, k, n);
        }
    }

    for (const Prueba &p : pruebas_)
        necesitaInterrupciones_ =
            necesitaInterrupciones_ || p.tipo == Interrup || p.tipo == InterrupSeg;
}

bool FiltroCompilado::evaluar(const ColumnaBits &col, RechazosCondiciones &rechazos) const
{
    const std::uint16_t m[4] = {col.s[0], col.s[1], col.s[2],
                                static_cast<std::uint16_t>(col.s[1] | col.s[2])};
    std::uint16_t cortes = 0;
    if (necesitaInterrupciones_) {
        const unsigned iguales = (m[0] & (m[0] >> 1)) | (m[1] & (m[1] >> 1)) | (m[2] & (m[2] >> 1));
        cortes = static_cast<std::uint16_t>(~iguales & TodasInterrupciones);
    }
    const std::uint8_t *larga = tablaRachas().larga;

    auto fuera = [](int v, const Prueba &p) { return v < p.minimo || v > p.maximo; };
    auto grupoFalla = [&](const Grupo &g) {
        const int unos = std::popcount(static_cast<std::uint16_t>(m[0] & g.mascara[0]));
        const int equis = std::popcount(static_cast<std::uint16_t>(m[1] & g.mascara[0]));
        const int doses = std::popcount(static_cast<std::uint16_t>(m[2] & g.mascara[0]));
        const int v = equis + doses;
        return unos < g.minimo[0] || unos > g.maximo[0] || equis < g.minimo[1] ||
               equis > g.maximo[1] || doses < g.minimo[2] || doses > g.maximo[2] ||
               v < g.minimo[3] || v > g.maximo[3];
    };
    auto aciertoFalla = [&](const Grupo &g) {
        const int fallos = std::popcount(static_cast<std::uint16_t>(
            (m[0] & g.mascara[0]) | (m[1] & g.mascara[1]) | (m[2] & g.mascara[2])));
        return fallos < g.minimo[0] || fallos > g.maximo[0];
    };
    auto cuentaLista = [&](int signo, int lista) {
        int n = 0;
        for (int c = 0; c < numCapas_[lista]; ++c)
            n += std::popcount(static_cast<std::uint16_t>(m[signo] & capas_[lista][c]));
        return n;
    };

    for (const Prueba &p : pruebas_) {
        bool falla = false;
        switch (p.tipo) {
        case Interrup:
            falla = fuera(std::popcount(cortes), p);
            break;
        case InterrupSeg:
            falla = fuera(larga[cortes], p);
            break;
        case Cuenta:
            falla = fuera(std::popcount(m[p.a]), p);
            break;
        case Racha:
            falla = fuera(larga[m[p.a]], p);
            break;
        case Pareja:
            falla = fuera(std::popcount(static_cast<std::uint16_t>(m[p.a] & (m[p.b] >> 1))), p);
            break;
        case Trio:
            falla = fuera(
                std::popcount(static_cast<std::uint16_t>(m[p.a] & (m[p.b] >> 1) & (m[p.c] >> 2))),
                p);
            break;
        case Suma: {
            const int suma = suma_[0][0][m[0] & 127] + suma_[0][1][m[0] >> 7] +
                             suma_[1][0][m[1] & 127] + suma_[1][1][m[1] >> 7] +
                             suma_[2][0][m[2] & 127] + suma_[2][1][m[2] >> 7];
            falla = fuera(suma, p);
            break;
        }
        case GrupoUno:
            if (grupoFalla(grupos_[p.primero])) {
                sumar(rechazos, grupos_[p.primero].contador);
                return false;
            }
            break;
        case AciertoUno:
            if (aciertoFalla(grupos_[p.primero])) {
                sumar(rechazos, grupos_[p.primero].contador);
                return false;
            }
            break;
        case GruposTol:
        case AciertosTol: {
            int fallados = 0;
            for (int i = p.primero; i < p.primero + p.cuantos; ++i) {
                const bool f =
                    p.tipo == GruposTol ? grupoFalla(grupos_[i]) : aciertoFalla(grupos_[i]);
                if (f && ++fallados > p.minimo) {
                    falla = true;
                    break;
                }
            }
            break;
        }
        case FilaComp: {
            const int izquierda = cuentaLista(p.a, p.b);
            const int derecha = cuentaLista(p.minimo, p.maximo);
            switch (p.c) {
            case 1:
                falla = !(izquierda < derecha);
                break;
            case 2:
                falla = !(izquierda <= derecha);
                break;
            case 3:
                falla = izquierda != derecha;
                break;
            case 4:
                falla = !(izquierda >= derecha);
                break;
            default:
                falla = !(izquierda > derecha);
                break;
            }
            break;
        }
        case Repeticion:
            falla = cuentaRepeticiones(m[p.a], p.b) > p.maximo;
            break;
        }
        if (falla) {
            sumar(rechazos, p.contador);
            return false;
        }
    }
    return true;
}
