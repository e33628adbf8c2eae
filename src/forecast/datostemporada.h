#pragma once

#include "season/registros.h"

#include <QList>
#include <QString>

// What the automatic forecast, the automatic percentages and the two-team panel read of the
// season: the clubs, the league matches and the per-división settings.
struct DatosTemporada
{
    QList<RegEquipo> equipos;   // "Nomeq.rar"
    QList<RegPartidoLiga> liga; // "Jlig2.rar"
    int maxJor1 = 0;            // "MaxJor1ª"
    int maxJor2 = 0;            // "MaxJor2ª"
    int nEq1 = 0;               // "NEq1"
    int nEq2 = 0;               // "NEq2"

    // 0 for a división other than 1 or 2 ("Otros Equipos").
    int maxJor(int division) const;
    int nEq(int division) const;
};

// Only 1 and 2 are leagues the season files know; any other value is "Otros Equipos".
inline bool esDivisionLiga(int division)
{
    return division == 1 || division == 2;
}

// The settings, then both files of the season folder. A missing file reads as empty; one that
// exists but cannot be read throws Error. Without a folder only the settings are read.
DatosTemporada leerDatosTemporada(const QString &rutaTemporada);

// A setting of section "Valores" of the main application read as a whole number, 0 when it is
// missing or not a number.
int valorEntero(const QString &clave);
