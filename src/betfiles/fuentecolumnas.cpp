/*
 * Hands out records through a callable whose copies share one reader and its position.
 */
#include "fuentecolumnas.h"

#include "common/lectorcolumnas.h"

#include <memory>

FuenteColumnas FuenteArchivoColumnas(const QString &ruta)
{
    auto lector = std::make_shared<LectorColumnas>(ruta, LectorColumnas::TodoElArchivo{});
    return [lector](RegColumna &c) { return lector->siguiente(c); };
}
