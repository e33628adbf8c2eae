#pragma once

#include "betfiles/ficherooficial.h"

#include <QString>

// The columns of a column file (".cnd", ".red" or a work file of 17-byte records) in file
// order, read a block of records at a time. A missing file has no columns; a trailing partial
// record is ignored.
FuenteColumnas FuenteArchivoColumnas(const QString &ruta);
