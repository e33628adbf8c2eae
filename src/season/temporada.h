#pragma once

#include <QList>
#include <QString>

struct RegPartidoLiga;

// The current season's folder is RutaTrabajo + "/" + CarpetaTemporada. The name comes from
// "Tempor.rar", a file that data downloads replace, so it must be one plain folder name.
bool EsCarpetaTemporadaValida(const QString &carpeta);

// CarpetaTemporada from the one record of "Tempor.rar" in the data folder. Throws Error when the
// file is missing or damaged (see RegTemporada::defecto).
QString LeerCarpetaTemporada(const QString &rutaTrabajo);

// Throws Error for a name that EsCarpetaTemporadaValida refuses.
QString RutaTemporada(const QString &rutaTrabajo, const QString &carpeta);

// The highest league jornada of each división with at least one goal in one of its matches;
// 0 when a división has none.
struct MaxJornadas
{
    int primera = 0;
    int segunda = 0;
    bool operator==(const MaxJornadas &) const = default;
};
MaxJornadas CalculaMaxJornada(const QList<RegPartidoLiga> &partidos);

// Reads "Jlig2.rar" of the season folder, stores the result as the settings "MaxJor1ª" and
// "MaxJor2ª" and returns it. A missing "Jlig2.rar" counts as empty; a missing season folder
// throws Error and leaves the settings as they were.
MaxJornadas MaxJornada(const QString &rutaTemporada);
