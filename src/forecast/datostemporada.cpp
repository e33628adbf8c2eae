/*
 * Loads the season's settings and, given a folder, its club and league records into one
 * DatosTemporada, whose accessors pick the figure for a división.
 */
#include "datostemporada.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"

int DatosTemporada::maxJor(int division) const
{
    return division == 1 ? maxJor1 : division == 2 ? maxJor2 : 0;
}

// The 0 for an unknown división makes InfoEquipos::dibujarLineas hide both lines.
int DatosTemporada::nEq(int division) const
{
    return division == 1 ? nEq1 : division == 2 ? nEq2 : 0;
}

int valorEntero(const QString &clave)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"), clave,
                         QStringLiteral("0"))
        .trimmed()
        .toInt();
}

DatosTemporada leerDatosTemporada(const QString &rutaTemporada)
{
    DatosTemporada d;
    d.maxJor1 = valorEntero(QStringLiteral("MaxJor1ª"));
    d.maxJor2 = valorEntero(QStringLiteral("MaxJor2ª"));
    d.nEq1 = valorEntero(QStringLiteral("NEq1"));
    d.nEq2 = valorEntero(QStringLiteral("NEq2"));
    if (rutaTemporada.isEmpty())
        return d;
    // An Error thrown by either read leaves the caller with no result, not with half-filled data.
    d.equipos = readRecords<RegEquipo>(joinPath(rutaTemporada, ArchivoEquipos));
    d.liga = readRecords<RegPartidoLiga>(joinPath(rutaTemporada, ArchivoLiga));
    return d;
}
