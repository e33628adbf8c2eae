#pragma once

#include <cstdint>

// The two colour bands of the match grids: matches 1 to 4 and 9 to 11 form band A, matches 5 to
// 8 and 12 to 14 band B. Colours are 0xRRGGBB.
namespace Bandas {

inline constexpr std::uint32_t NumeroA = 0xFF8000;
inline constexpr std::uint32_t NumeroB = 0xFFC080;
inline constexpr std::uint32_t CeldaA = 0xC1CAFD;
inline constexpr std::uint32_t CeldaB = 0xDCE8FE;
inline constexpr std::uint32_t TextoSigno = 0xFF8000;

// fila: 0 for match 1 .. 13 for match 14.
constexpr bool enBandaA(int fila)
{
    return fila <= 3 || (fila >= 8 && fila <= 10);
}

constexpr std::uint32_t colorNumero(int fila)
{
    return enBandaA(fila) ? NumeroA : NumeroB;
}

constexpr std::uint32_t colorCelda(int fila)
{
    return enBandaA(fila) ? CeldaA : CeldaB;
}

} // namespace Bandas
