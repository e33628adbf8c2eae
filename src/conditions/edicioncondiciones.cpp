/*
 * Does the arithmetic behind editing percentages, sum limits and ranges. The functions return new
 * values and leave their input alone, except ponerFilaPorcentajes, which writes a row into the
 * state. A blank percentage is an empty optional in a row, but a flag beside a 0 in the state, and
 * filaPorcentajes and ponerFilaPorcentajes translate between the two.
 */
#include "conditions/edicioncondiciones.h"

#include <algorithm>

// Brings the row to 100 without touching the edited cell, changing the next one first, in a
// circle. With cell 0 edited, 60/30/30 becomes 60/10/30; 80/10/40 has 30 too much, more than the
// next cell holds, so it becomes 80/0/20.
FilaPorcentajes SumaCien(const FilaPorcentajes &fila, int editada)
{
    FilaPorcentajes r = fila;
    // Reads `r`, not `fila`, so later calls see cells already changed; a blank counts as 0.
    const auto valor = [&](int c) { return r[c].value_or(0); };
    const int suma = valor(0) + valor(1) + valor(2);
    const int siguiente = (editada + 1) % 3;
    const int otra = (editada + 2) % 3;
    if (suma > 100) {
        const int exceso = suma - 100;
        if (valor(siguiente) >= exceso) {
            r[siguiente] = valor(siguiente) - exceso;
        } else {
            r[siguiente] = 0;
            r[otra] = 100 - valor(editada);
        }
    } else if (suma < 100) {
        const int falta = 100 - suma;
        if (valor(siguiente) + falta <= 100) {
            r[siguiente] = valor(siguiente) + falta;
            // Uses the new value of the next cell and also fills a blank: 50 with two blanks
            // becomes 50/50/0.
            r[otra] = 100 - valor(editada) - valor(siguiente);
        }
    }
    return r;
}

// 4 then 5 gives 45, and 10 then 0 gives 100. Any other digit after a two-digit value starts
// again, and 100 ignores further digits.
std::optional<int> teclearPorcentaje(std::optional<int> celda, int digito)
{
    if (!celda)
        return digito;
    const int v = *celda;
    if (v < 10)
        return v == 0 ? digito : v * 10 + digito;
    if (v < 100)
        return (v == 10 && digito == 0) ? 100 : digito;
    return v;
}

// 100 becomes 10 and 45 becomes 4, while a single digit leaves the cell blank.
std::optional<int> borrarUltimoDigito(std::optional<int> celda)
{
    if (!celda || *celda < 10)
        return std::nullopt;
    return *celda / 10;
}

FilaPorcentajes filaPorcentajes(const EstadoCondiciones &estado, int partido)
{
    FilaPorcentajes fila;
    for (int s = 0; s < 3; ++s) {
        if (!estado.PorcSignosVacia(partido, s))
            fila[s] = estado.PorcSignosRejilla(partido, s);
    }
    return fila;
}

void ponerFilaPorcentajes(EstadoCondiciones &estado, int partido, const FilaPorcentajes &fila)
{
    for (int s = 0; s < 3; ++s) {
        estado.PorcSignosVacia(partido, s) = !fila[s].has_value();
        estado.PorcSignosRejilla(partido, s) = quint8(std::clamp(fila[s].value_or(0), 0, 100));
    }
}

// Adds the smallest and the largest percentage of each match: 50/30/20 adds 20 to the minimum and
// 50 to the maximum. One blank cell anywhere leaves no result.
std::optional<std::pair<int, int>> SumasPosibles(const EstadoCondiciones &estado)
{
    int minimo = 0;
    int maximo = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        int menor = 100;
        int mayor = 0;
        for (int s = 0; s < 3; ++s) {
            if (estado.PorcSignosVacia(m, s))
                return std::nullopt;
            menor = std::min<int>(menor, estado.PorcSignosRejilla(m, s));
            mayor = std::max<int>(mayor, estado.PorcSignosRejilla(m, s));
        }
        minimo += menor;
        maximo += mayor;
    }
    return std::pair{minimo, maximo};
}

bool limitesSumaValidos(const std::optional<std::pair<int, int>> &posibles,
                        std::optional<int> minimo, std::optional<int> maximo)
{
    if (!posibles || !minimo || !maximo)
        return false;
    const auto [lo, hi] = *posibles;
    return lo <= *minimo && *minimo <= hi && lo <= *maximo && *maximo <= hi && *minimo <= *maximo;
}

// Gives the first and last marked index and ignores gaps: marks at 2 and 4 give 2 and 4.
std::optional<std::pair<int, int>> rangoMarcado(std::span<const bool> marcas)
{
    const auto primera = std::find(marcas.begin(), marcas.end(), true);
    if (primera == marcas.end())
        return std::nullopt;
    const auto ultima = std::find(marcas.rbegin(), marcas.rend(), true);
    return std::pair{int(primera - marcas.begin()), int(marcas.rend() - ultima) - 1};
}

// `pareja` is the opposite limit. Choosing maximum 3 against minimum 5 gives 5, flagged as
// corrected.
LimiteCorregido corregirLimite(bool esMaximo, int elegido, std::optional<int> pareja)
{
    if (pareja && (esMaximo ? *pareja > elegido : *pareja < elegido))
        return {*pareja, true};
    return {elegido, false};
}

int maximoRepeticiones(int longitud)
{
    if (longitud < 1)
        return 0;
    // Each run takes its length plus one separator, but the last needs none. With 14 matches,
    // length 2 gives 14 / 3 = 4, plus 1: five runs and four separators fill 14 exactly.
    return NumPartidos / (longitud + 1) + ((longitud == 2 || longitud == 4) ? 1 : 0);
}

RangoPulsado pulsarRango(int posibleMin, int posibleMax, int elegidoMin, int elegidoMax, int v,
                         bool conMagenta)
{
    // With `conMagenta`, a value inside the chosen range shrinks it at an edge, and a possible
    // value outside extends it. From 3 to 5 with 0 to 8 possible, 7 gives 3 to 7, 5 gives 3 to 4,
    // and 4 changes nothing.
    const bool magenta = conMagenta && v >= elegidoMin && v <= elegidoMax;
    const bool amarilla =
        !magenta && !(posibleMin == 0 && posibleMax == 0) && v >= posibleMin && v <= posibleMax;
    RangoPulsado r{elegidoMin, elegidoMax, false, !conMagenta};
    if (amarilla) {
        r.activa = true;
        r.vacia = false;
        r.minimo = conMagenta ? std::min(elegidoMin, v) : v;
        r.maximo = conMagenta ? std::max(elegidoMax, v) : v;
    } else if (magenta) {
        // Removing the only chosen value empties the choice and returns the limits to the possible
        // range.
        if (elegidoMin == elegidoMax) {
            r.vacia = true;
            r.minimo = posibleMin;
            r.maximo = posibleMax;
        } else if (v == elegidoMin) {
            r.minimo = v + 1;
        } else if (v == elegidoMax) {
            r.maximo = v - 1;
        }
    }
    return r;
}
