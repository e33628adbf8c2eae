#pragma once

#include "conditions/estadocondiciones.h"

#include <array>
#include <cstdint>
#include <string_view>

// A column as three 14-bit masks: bit m of s[k] is set when match m + 1 holds sign k
// (0 "1", 1 "X", 2 "2"). Exactly one of the three bits is set for every match.
struct ColumnaBits
{
    std::uint16_t s[3] = {0, 0, 0};
};

// Throws Error when `apu` is not 14 signs '1', 'X', '2'.
ColumnaBits columnaDesdeTexto(std::string_view apu);

// The column filter compiled for one condition state: only the tests that can reject a column
// are kept, in the fixed order of the kinds, over bit masks and tables. For every column it
// takes the same decision as Condicionar and moves the same counter. Compile it after the
// state is final (before the enumeration starts); it keeps no reference to the state.
class FiltroCompilado
{
public:
    // Throws Error for a state that validarEstado refuses.
    explicit FiltroCompilado(const EstadoCondiciones &estado);

    // True when the column passes; otherwise adds 1 to the failing kind's counter.
    bool evaluar(const ColumnaBits &columna, RechazosCondiciones &rechazos) const
    {
        return !m_hayPruebas || (this->*m_evaluador)(columna, rechazos);
    }

    // True when no test is left: every column passes.
    bool vacio() const { return !m_hayPruebas; }

private:
    // A measure that fails outside minimo..maximo; a, b, c pick the signs it reads.
    struct Rango
    {
        std::uint8_t a = 0, b = 0, c = 0;
        std::int16_t minimo = 0, maximo = 0;
    };
    struct Grupo
    {
        std::uint16_t mascara[3]; // members, or for groups of hits the masks of a miss per sign
        std::uint8_t minimo[4];   // "1", "X", "2", V; groups of hits use [0] for the misses
        std::uint8_t maximo[4];
        std::uint8_t numero;
    };
    template <typename T, int N> struct Lista
    {
        std::array<T, N> v{};
        int n = 0;
        void anadir(const T &x) { v[n++] = x; }
        const T *begin() const { return v.data(); }
        const T *end() const { return v.data() + n; }
    };

    template <int Variante>
    bool evaluarCon(const ColumnaBits &columna, RechazosCondiciones &rechazos) const;
    bool evaluarGenerico(const ColumnaBits &columna, RechazosCondiciones &rechazos) const;
    bool evaluarPopcnt(const ColumnaBits &columna, RechazosCondiciones &rechazos) const;

    bool (FiltroCompilado::*m_evaluador)(const ColumnaBits &, RechazosCondiciones &) const =
        &FiltroCompilado::evaluarGenerico;
    bool m_hayPruebas = false;
    bool m_interrup = false, m_interrupSeg = false, m_suma = false;
    Rango m_rangoInterrup, m_rangoInterrupSeg, m_rangoSuma;
    Lista<Rango, 3> m_generales;
    Lista<Rango, 4> m_rachas;
    // Pairs and trios by their signs (3a + b, 9a + 3b + c), all of them tested once any is kept:
    // an untouched one gets a range no count leaves, so the loops have a fixed shape with no
    // index to load.
    bool m_parejas = false, m_trios = false;
    std::int16_t m_minPareja[NumParejas], m_maxPareja[NumParejas];
    std::int16_t m_minTrio[NumTrios], m_maxTrio[NumTrios];
    Lista<Grupo, NumGrupos> m_grupos;
    Lista<Grupo, NumGrupos> m_aciertos;
    int m_tolGrupos = 0, m_tolAciertos = 0;
    Lista<Rango, NumFilasComparacion> m_comparaciones; // a, b: left sign and list; c: operator;
                                                       // minimo, maximo: right sign and list
    Lista<Rango, 4> m_repeticiones;                    // a sign, b length, maximo
    std::int16_t m_tablaSuma[3][2][128];
    std::uint16_t m_capas[4][NumPartidos];
    std::uint8_t m_numCapas[4] = {0, 0, 0, 0};
};
