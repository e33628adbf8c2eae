#pragma once

#include "common/recordfile.h"
#include "season/registros.h"

#include <QByteArrayView>
#include <QString>

// The season data files the data update brings, in download order, with their record sizes and
// the checks the program makes of their content when it opens them.
struct ArchivoDescargado
{
    const char *nombre;
    int tamanoRegistro;
    QString (*defecto)(QByteArrayView bytes, const QString &ruta);
};

inline constexpr ArchivoDescargado ArchivosTemporada[] = {
    {"Jlig2.rar", RegPartidoLiga::Longitud, &recordsDefect<RegPartidoLiga>},
    {"Jquin.rar", RegPartidoQuiniela::Longitud, &recordsDefect<RegPartidoQuiniela>},
    {"Jornadas.rar", RegJornada::Longitud, &recordsDefect<RegJornada>},
    {"Nomeq.rar", RegEquipo::Longitud, &recordsDefect<RegEquipo>}};
// The history of past seasons, kept in the data folder itself.
inline constexpr ArchivoDescargado ArchivoHistoria = {"Hist.rar", RegPartidoLiga::Longitud,
                                                      &recordsDefect<RegPartidoLiga>};

// A data-update reply or signed hash list refused whole.
inline constexpr char DatosNoValidos[] =
    "Los datos de temporada recibidos del servidor no son válidos. No se ha cambiado nada.";

// A non-empty file holding a whole number of records.
bool EsArchivoSano(const QString &ruta, int tamanoRegistro);

// What the program would find wrong with such a file, sane as above, when it opened it, in
// words that finish "El archivo ... está dañado: "; empty when it opens. A download is checked
// with this before anything is installed, so that it is never refused at the next start.
QString DefectoDescargado(const QString &ruta, const ArchivoDescargado &archivo);
