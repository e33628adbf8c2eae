#pragma once

#include <QFileInfo>
#include <QString>

// A file beside the program that only the system package ships: such an installation is
// updated with the package, never by the program itself, whoever runs it.
inline constexpr char MarcaPaquete[] = "instalado-por-paquete";
inline constexpr char InstalacionDePaquete[] =
    "Esta instalación de Corvanta es del sistema y se actualiza con su paquete: el programa no "
    "puede actualizarse a sí mismo. Actualice el paquete corvanta del sistema.";

// True when the program folder carries the package's mark.
inline bool EsInstalacionDePaquete(const QString &carpetaPrograma)
{
    const QFileInfo marca(carpetaPrograma + QLatin1Char('/') + QLatin1String(MarcaPaquete));
    return marca.exists() || marca.isSymLink();
}
