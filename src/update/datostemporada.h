#pragma once

#include "update/archivostemporada.h"

#include <QString>

class SingleInstance;

// Replaces the four season files of `carpetaTemporada`, and the history of `carpetaHistoria`
// when one is given, by the sound copies in `origen` (sane and with no DefectoDescargado), the
// staging folder, as one set through the installation journal kept there (InstalarArchivos): a
// failure puts the old files back, and a kill or power cut at any step leaves every old file or
// every new one once the next start recovered the journal. `cerrojo` is the staging folder's
// lock when the caller holds it for its download (see OpcionesInstalacion). Throws Error; on a
// throw the folders are as they were.
void InstalarArchivosTemporada(const QString &origen, const QString &carpetaTemporada,
                               const QString &carpetaHistoria = {},
                               const SingleInstance *cerrojo = nullptr);
