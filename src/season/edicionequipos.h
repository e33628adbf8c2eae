#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The two team lists of the teams window: index 0 is 1ª División, index 1 is 2ª.
using ListasEquipos = std::array<QStringList, 2>;

namespace edicionequipos {

inline constexpr int MinEquipos = 18;
inline constexpr int MaxEquipos = 25;

// True when the trimmed name already stands in either list (exact case). A row can be excluded
// so that a team keeps its own name on a rename.
bool nombreRepetido(const ListasEquipos &listas, const QString &nombre, int indiceExcluido = -1,
                    int filaExcluida = -1);

// Refusal message for adding `nombre` to list `indice` whose count box reads `cuenta`;
// empty when the addition may go ahead.
QString comprobarAdicion(const ListasEquipos &listas, int indice, const QString &cuenta,
                         const QString &nombre);

// Refusal message for giving row `fila` of list `indice` the name `nombre`; empty when allowed.
QString comprobarCambioNombre(const ListasEquipos &listas, int indice, int fila,
                              const QString &nombre);

// A rating is a whole number from 0 to 255.
std::optional<int> leerValoracion(const QString &texto);

// A team count typed in a count box: a whole number from 18 to 25.
std::optional<int> leerNumeroEquipos(const QString &texto);

} // namespace edicionequipos
