#pragma once

// Measures of one column as text, shared by the literal filter and the failure analysis.
// A sign argument of 'V' stands for any character other than '1'.

#include "conditions/estadocondiciones.h"

#include <functional>
#include <string_view>

// Called where a long job may let window messages through. It must not change the state.
using DejarPasar = std::function<void()>;

int interrupciones(std::string_view apu);
int interrupcionesSeguidas(std::string_view apu);
int cuentaSigno(std::string_view apu, char signo);
int rachaMasLarga(std::string_view apu, char signo);
// Occurrences of `secuencia` in `apu`, overlapping ones included.
int cuentaSecuencia(std::string_view apu, std::string_view secuencia);
// Runs of exactly `longitud` consecutive matches holding the sign.
int repeticiones(std::string_view apu, char signo, int longitud);
// Matches of group of hits g whose entry is not three blanks and lacks the column's sign.
int fallosGrupoAciertos(const EstadoCondiciones &estado, std::string_view apu, int g);

// cuenta[s][l]: signs s (0 "1", 1 "X", 2 "2") over the matches of comparison list l (0 A..3 D).
struct CuentasComparacion
{
    int cuenta[3][4] = {};
};
CuentasComparacion cuentasComparacion(const EstadoCondiciones &estado, std::string_view apu);
bool filaComparacionSeCumple(const EstadoCondiciones &estado, const CuentasComparacion &cuentas,
                             int fila);
