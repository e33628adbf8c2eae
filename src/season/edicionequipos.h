#pragma once

#include "season/registros.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The two team lists of the teams window: index 0 is 1ª División, index 1 is 2ª.
using ListasEquipos = std::array<QStringList, 2>;

namespace edicionequipos {

inline constexpr int MinEquipos = 18;
inline constexpr int MaxEquipos = MaxEquiposDivision;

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

// The team file "Nomeq.rar" of a season folder.
namespace edicionequipos {

struct EquiposTemporada
{
    QString temporada; // record 1's season text, "" for an empty file
    ListasEquipos listas;
};

// The two lists in file order (records of any other división are left out).
EquiposTemporada leerEquipos(const QString &rutaTemporada);

// Ascending, the way a Spanish reader expects ("Málaga" before "Mallorca").
void ordenarEquipos(QStringList &equipos);

// Teams are frozen once "Jlig2.rar" has a record.
bool calendarioIniciado(const QString &rutaTemporada);

void agregarEquipo(const QString &rutaTemporada, const QString &temporada, const QString &nombre,
                   int division, int valoracion);

// The rating of the first record with that name.
std::optional<int> valoracionDe(const QString &rutaTemporada, const QString &nombre);

// Every record named `anterior` gets the new name and rating.
void modificarEquipo(const QString &rutaTemporada, const QString &anterior, const QString &nuevo,
                     int valoracion);

// Removes every record named `nombre`, keeping the others in order.
void eliminarEquipo(const QString &rutaTemporada, const QString &nombre);

} // namespace edicionequipos
