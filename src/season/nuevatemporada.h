#pragma once

#include <QString>
#include <optional>

namespace nuevatemporada {

inline constexpr int MinEquipos = 18;
inline constexpr int MaxEquipos = 23;

// "dd/dd": two digits, a slash, two digits.
bool textoTemporadaValido(const QString &texto);

// "Temporada" followed by the four digits of a valid season text ("14/15" → "Temporada1415").
QString carpetaDeTemporada(const QString &texto);

struct NumeroEquipos
{
    std::optional<int> valor;
    QString aviso; // the refusal message when there is no value
};

// A team count answered for a new season: a whole number from 18 to 23.
NumeroEquipos leerNumeroEquipos(const QString &respuesta);

} // namespace nuevatemporada
