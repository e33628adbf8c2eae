#pragma once

#include <QString>

// The season data files the data update brings, in download order, with their record sizes.
struct ArchivoDescargado
{
    const char *nombre;
    int tamanoRegistro;
};

inline constexpr ArchivoDescargado ArchivosTemporada[] = {
    {"Jlig2.rar", 51}, {"Jquin.rar", 51}, {"Jornadas.rar", 22}, {"Nomeq.rar", 85}};
// The history of past seasons, kept in the data folder itself.
inline constexpr ArchivoDescargado ArchivoHistoria = {"Hist.rar", 51};

// A data-update reply or signed hash list refused whole.
inline constexpr char DatosNoValidos[] =
    "Los datos de temporada recibidos del servidor no son válidos. No se ha cambiado nada.";

// A non-empty file holding a whole number of records.
bool EsArchivoSano(const QString &ruta, int tamanoRegistro);

// Replaces the four season files of `carpetaTemporada` by the sound copies in `origen`, the
// staging folder, all or none, through the installation journal kept there (InstalarArchivos):
// a failure puts the old files back, and a kill or power cut at any step leaves the old four or
// the new four once the next start recovered the journal. Throws Error; on a throw the season
// folder is as it was.
void InstalarArchivosTemporada(const QString &origen, const QString &carpetaTemporada);

// Replaces the history of `rutaTrabajo` by the copy in `origen` when that copy is sound, the
// same way; returns false (and keeps the old history) otherwise, with the system's reason in
// `motivo` when it refused to write it.
bool InstalarHistoria(const QString &origen, const QString &rutaTrabajo, QString *motivo = nullptr);
