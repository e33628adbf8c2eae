#pragma once

#include "conditions/estadocondiciones.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A column as three 14-bit masks: bit m of s[k] is set when match m + 1 holds sign k
// (0 "1", 1 "X", 2 "2"). Exactly one of the three bits is set for every match.
struct ColumnaBits
{
    std::uint16_t s[3] = {0, 0, 0};
};

// Throws ErrorCondiciones when `apu` is not 14 signs '1', 'X', '2'.
ColumnaBits columnaDesdeTexto(std::string_view apu);

// The column filter compiled for one condition state: only the tests that can reject a column
// are kept, in the fixed order of the kinds, over bit masks and tables. For every column it
// takes the same decision as Condicionar and moves the same counter. Compile it after the
// state is final (before the enumeration starts); it keeps no reference to the state.
class FiltroCompilado
{
public:
    // Throws ErrorCondiciones for a state that validarEstado refuses.
    explicit FiltroCompilado(const EstadoCondiciones &estado);

    // True when the column passes; otherwise adds 1 to the failing kind's counter.
    bool evaluar(const ColumnaBits &columna, RechazosCondiciones &rechazos) const;

    // True when no test is left: every column passes.
    bool vacio() const { return pruebas_.empty(); }

private:
    struct Prueba
    {
        std::uint8_t tipo;
        std::uint8_t contador;
        std::uint8_t a, b, c;
        std::int16_t minimo, maximo;
        std::uint16_t primero, cuantos; // groups: their range in grupos_
    };
    struct Grupo
    {
        std::uint16_t mascara[3]; // members, or for groups of hits the masks of a miss per sign
        std::uint8_t minimo[4];   // "1", "X", "2", V; groups of hits use [0] for the misses
        std::uint8_t maximo[4];
        std::uint8_t contador;
    };

    std::vector<Prueba> pruebas_;
    std::vector<Grupo> grupos_;
    std::int16_t suma_[3][2][128];
    std::uint16_t capas_[4][NumPartidos];
    std::uint8_t numCapas_[4] = {0, 0, 0, 0};
    bool necesitaInterrupciones_ = false;
};
