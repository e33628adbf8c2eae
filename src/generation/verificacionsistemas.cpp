/*
 * Proves a reduced system by brute force. Each row becomes a number, the words within the system's
 * radius of it are marked, and a word left unmarked at the end shows the system does not cover its
 * space. The result is a text naming the first fault found, or an empty one when all checks pass.
 */
#include "generation/sistemasreducidos.h"

#include <cstdint>
#include <vector>

namespace corvanta {

namespace {

// Words of the system's space as mixed-radix numbers: the triple positions first (digits 0, 1, 2
// for "1", "X", "2"), then the double positions (0, 1 for "1", "X").
struct Espacio
{
    int longitud = 0;
    int tamano = 1;
    std::vector<int> base;
    std::vector<int> peso;

    Espacio(int tp, int dp) : longitud(tp + dp), base(tp + dp), peso(tp + dp)
    {
        // Weights grow from the last position to the first. One triple and two doubles give bases
        // 3, 2, 2, weights 4, 2, 1 and 12 words, so "2X1" is 2*4 + 1*2 + 0 = 10.
        for (int p = longitud - 1; p >= 0; --p) {
            base[p] = p < tp ? 3 : 2;
            peso[p] = tamano;
            tamano *= base[p];
        }
    }

    // Marks every word within radius r of the word with the given digits.
    void marcarBola(int palabra, const std::vector<int> &cifras, int desde, int r,
                    std::vector<std::uint8_t> &cubierta) const
    {
        cubierta[palabra] = 1;
        if (r == 0)
            return;
        // Recursing only past p changes each set of positions once, and cifras stays valid because
        // the later digits are still the original ones. In that space a radius of 1 marks 5 words.
        for (int p = desde; p < longitud; ++p)
            for (int s = 0; s < base[p]; ++s)
                if (s != cifras[p])
                    marcarBola(palabra + (s - cifras[p]) * peso[p], cifras, p + 1, r - 1, cubierta);
    }
};

int Cifra(char c)
{
    return c == '1' ? 0 : c == 'X' ? 1 : c == '2' ? 2 : -1;
}

std::string Nombre(const SistemaReducido &s)
{
    return "al " + std::to_string(s.nivel) + ", " + std::to_string(s.tp) + " triples, " +
           std::to_string(s.dp) + " doubles: ";
}

} // namespace

std::string VerificarSistemaReducido(const SistemaReducido &s)
{
    const std::string nombre = Nombre(s);
    if (s.nivel < 11 || s.nivel > 13)
        return nombre + "level out of range";
    const int filas = static_cast<int>(s.filas.size());
    // An extended system must have more rows than stated; any other exactly as many.
    if (s.ampliado ? filas <= s.numFilas : filas != s.numFilas)
        return nombre + std::to_string(s.filas.size()) + " rows, " + std::to_string(s.numFilas) +
               " stated";
    const Espacio espacio(s.tp, s.dp);
    std::vector<std::uint8_t> usada(espacio.tamano, 0);
    std::vector<std::uint8_t> cubierta(espacio.tamano, 0);
    std::vector<int> cifras(espacio.longitud);
    for (const auto &fila : s.filas) {
        if (static_cast<int>(fila.size()) != espacio.longitud)
            return nombre + "row \"" + fila + "\" has the wrong length";
        int palabra = 0;
        for (int p = 0; p < espacio.longitud; ++p) {
            cifras[p] = Cifra(fila[p]);
            // The limit depends on the position: "2" is accepted in a triple but rejected in a
            // double.
            if (cifras[p] < 0 || cifras[p] >= espacio.base[p])
                return nombre + "row \"" + fila + "\" has a sign outside its alphabet";
            palabra += cifras[p] * espacio.peso[p];
        }
        if (usada[palabra])
            return nombre + "row \"" + fila + "\" is repeated";
        usada[palabra] = 1;
        espacio.marcarBola(palabra, cifras, 0, s.radio(), cubierta);
    }
    for (int w = 0; w < espacio.tamano; ++w)
        if (!cubierta[w]) {
            std::string palabra;
            // Undoes the weighting: 10 / 4 % 3 is 2, 10 / 2 % 2 is 1 and 10 / 1 % 2 is 0, which
            // spells "2X1".
            for (int p = 0; p < espacio.longitud; ++p)
                palabra += "1X2"[w / espacio.peso[p] % espacio.base[p]];
            return nombre + "\"" + palabra + "\" is farther than " + std::to_string(s.radio()) +
                   " from every row";
        }
    if (s.bases.empty())
        return nombre + "serves no base";
    for (const auto &r : s.bases)
        if (r.tMin < s.tp || r.dMin < s.dp || r.tMin > r.tMax || r.dMin > r.dMax ||
            r.tMin + r.dMin > 14)
            return nombre + "serves a base it cannot reduce";
    return {};
}

} // namespace corvanta
