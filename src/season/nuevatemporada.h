#pragma once

#include <QString>
#include <optional>

namespace nuevatemporada {

inline constexpr int MaxEquipos = 23;

// "dd/dd": two digits, a slash, two digits, of two years in a row.
bool textoTemporadaValido(const QString &texto);

// "Temporada" followed by the four digits of a valid season text ("14/15" → "Temporada1415").
QString carpetaDeTemporada(const QString &texto);

struct NumeroEquipos
{
    std::optional<int> valor;
    QString aviso; // the refusal message when there is no value
};

// A team count answered for a new season: a whole number from 0 to 23.
NumeroEquipos leerNumeroEquipos(const QString &respuesta);

} // namespace nuevatemporada

namespace nuevatemporada {

// Why the season of `texto` cannot be created in the data folder, or "" when it can: the
// current season's folder, or a folder of that name that already holds files, is never reused.
// The saves cut short in the data folder and in that folder are recovered first.
QString comprobarCarpetaNueva(const QString &rutaTrabajo, const QString &carpetaActual,
                              const QString &texto);

// Creates the season of `texto` (already validated): its folder with copies of the current
// "Nomeq.rar" (teams kept with their ratings, season text set, standings cleared) and
// "Jornadas.rar", and "Tempor.rar" pointing at it, all three written together. Returns the new
// folder name. Throws Error; after a failure the current season is the one in use and a folder
// made for the new one is removed again.
QString crearNuevaTemporada(const QString &rutaTrabajo, const QString &carpetaActual,
                            const QString &texto);

} // namespace nuevatemporada
