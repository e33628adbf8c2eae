#pragma once

#include "common/pronosticobase.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The teams of a pools jornada as the base forecast grid shows them, read from the season's
// "Jquin.rar" without touching any window.
struct JornadaBase
{
    // Row k holds the k-th record of the jornada in file order (no sort by match number), so a
    // jornada stored as 15, 1, 2... shows the Pleno al 15 first. Rows past the last record are
    // empty.
    std::array<std::optional<PronosticoBase::Partido>, PronosticoBase::Filas> partidos{};
    int registros = 0;
    // The date of the fifteenth record; invalid while the jornada has fewer.
    QDate fecha;

    bool completa() const { return registros == PronosticoBase::Filas; }
};

// The records tagged "14" of jornada `jornada` in "Jquin.rar" of `rutaTemporada`, read whole
// before the caller changes anything. A missing file gives an empty jornada; an unreadable one
// throws Error.
JornadaBase leerJornadaBase(const QString &rutaTemporada, int jornada);

// The jornada number of the list's text: its numeric value, blanks trimmed; 0 when the text
// is not a number (no record has jornada 0).
int numeroDeJornada(const QString &texto);
