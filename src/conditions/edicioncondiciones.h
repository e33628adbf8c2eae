#pragma once

// Window-free rules of the condition pages: the balancing and typing of the sums grid, the
// possible sums, the range the marks of a grid make, the correction of a pair or trio limit
// and the maxima a repetition length allows.

#include "conditions/estadocondiciones.h"

#include <array>
#include <optional>
#include <span>
#include <utility>

// The three percentages of one match ("1", "X", "2"); an empty cell holds nothing.
using FilaPorcentajes = std::array<std::optional<int>, 3>;

// SumaCien: balances a match after cell `editada` (0..2) changed, so that its three cells add
// up to 100 again. The difference goes to the next cell (cyclically) first; the edited cell never
// changes.
FilaPorcentajes SumaCien(const FilaPorcentajes &fila, int editada);

// A digit typed into a percentage cell: a cell shorter than two characters takes it ("0" is
// replaced), "10" followed by "0" gives 100, any other two-character cell is replaced by it, and
// a three-character cell ignores it.
std::optional<int> teclearPorcentaje(std::optional<int> celda, int digito);

// Backspace: the cell loses its last digit; a one-digit cell becomes empty.
std::optional<int> borrarUltimoDigito(std::optional<int> celda);

// The percentages grid of the sums page, in the state.
FilaPorcentajes filaPorcentajes(const EstadoCondiciones &estado, int partido);
void ponerFilaPorcentajes(EstadoCondiciones &estado, int partido, const FilaPorcentajes &fila);

// ConSumas: the least and the most sum of percentages a column can reach (every sign of every
// match counts, whatever the base); none while some cell is empty.
std::optional<std::pair<int, int>> SumasPosibles(const EstadoCondiciones &estado);

// The limits typed on the sums page are valid: both given, inside the possible range and the
// least not above the most.
bool limitesSumaValidos(const std::optional<std::pair<int, int>> &posibles,
                        std::optional<int> minimo, std::optional<int> maximo);

// First and last marked position; none when nothing is marked.
std::optional<std::pair<int, int>> rangoMarcado(std::span<const bool> marcas);

// A pair or trio limit just chosen against what its partner list shows (nothing: no partner).
// A maximum below the minimum, or a minimum above the maximum, takes the partner's value.
struct LimiteCorregido
{
    int valor = 0;
    bool rechazado = false;
};
LimiteCorregido corregirLimite(bool esMaximo, int elegido, std::optional<int> pareja);

// The most repetitions of a run of `longitud` (2..6) signs that fit in 14 matches, which is
// what the maximum list offers: 14 / (length + 1), plus one for the lengths 2 and 4.
int maximoRepeticiones(int longitud);

// A press on value `v` of a range row: cells inside the possible range are yellow (none when
// it is 0..0), the chosen range is magenta when the row shows magenta cells. A yellow
// cell turns magenta (`activa`), a magenta one yellow; the chosen range then runs from the
// first to the last magenta cell, or is the possible one when none is left (`vacia`).
struct RangoPulsado
{
    int minimo = 0;
    int maximo = 0;
    bool activa = false;
    bool vacia = false;
};
RangoPulsado pulsarRango(int posibleMin, int posibleMax, int elegidoMin, int elegidoMax, int v,
                         bool conMagenta);
