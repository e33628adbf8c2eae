#pragma once

#include <QString>
#include <array>
#include <optional>

// The table of built-in reduced systems used when no condition is active: 73 rows, each a base
// of t triples and d doubles with its bets at 13, 12 and 11 hits guaranteed. The bets are those
// of the shipped systems, so a system brought to another size updates the table by itself.
namespace TablaReducciones {

inline constexpr int NumFilas = 73;
inline constexpr int NumNiveles = 3; // al 13, al 12, al 11

struct Fila
{
    const char *etiqueta; // as printed, UTF-8
    int triples;
    int dobles;
    std::array<bool, NumNiveles> optima; // the optimal reductions, shown in bold
};

const std::array<Fila, NumFilas> &Filas();

// Bets of row fila (0..72) at level k (0 al 13, 1 al 12, 2 al 11); empty when no system serves it.
std::optional<long long> Apuestas(int fila, int k);
// The cell as shown: "#,###" or "-".
QString TextoApuestas(int fila, int k);
// Bold: an optimal reduction whose system has exactly the stated size.
bool Negrita(int fila, int k);
// The row of a base, or -1.
int FilaDe(int triples, int dobles);

} // namespace TablaReducciones
