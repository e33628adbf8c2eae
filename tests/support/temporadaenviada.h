#pragma once

#include "season/registros.h"

#include <QString>
#include <array>

// The four files of the season shipped beside the program, which a first start copies into the
// data folder.
inline const std::array<QString, 4> archivosTemporada = {ArchivoEquipos, ArchivoLiga,
                                                         ArchivoQuiniela, ArchivoJornadas};

// Where the shipped season's file `archivo` lies in the source tree.
inline QString enviado(const QString &archivo)
{
    return QStringLiteral(CORVANTA_SOURCE_DIR "/resources/temporada/") + archivo;
}
