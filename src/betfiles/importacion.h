#pragma once

#include "common/avance.h"
#include "common/regcolumna.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <functional>

// The import of text files of columns into the work file "Arimp.tmp" (records of RegColumna),
// its completion to 200 columns, and the conversion of old text files; no windows here.
namespace Importacion {

constexpr int ColumnasCompletas = 200;

// "Arimp.tmp" in the data folder.
QString RutaArimp();

struct Resultado
{
    int longLinea = 0;      // 16, 17 or 18
    qint64 longArchivo = 0; // after the missing terminator was appended
    qint64 columnas = 0;    // lines copied into the work file
    bool exacto = true;     // false: not a whole number of lines, nothing copied
};

// Copies the lines of the text file `origen` into a new work file `arimp` (written whole,
// one record a line, Estado "0"). A last line lacking its terminator gets it appended to the
// source first (opened for appending only). A length that is not a whole number of lines
// leaves the work file empty and exacto false.
Resultado ImportarTexto(const QString &origen, const QString &arimp);
// The work file's bytes for the whole bytes of a text file with lines of longLinea bytes, its
// missing terminator already appended: a record a line, nothing when the length is not exact.
QByteArray RegistrosArimp(QByteArrayView contenido, int longLinea);

// The number of records of the work file and its record n (from 1).
qint64 ColumnasArimp(const QString &arimp);
RegColumna LeerColumna(const QString &arimp, qint64 n);
// Appends columns to the work file.
void AnadirColumnas(const QString &arimp, const QList<RegColumna> &columnas);

// Tops the work file up to `objetivo` columns with random columns carrying the Pleno of its last
// column, appending each also to the source file as a line of `longLinea` bytes. Returns the
// columns added.
qint64 CompletarHasta(const QString &arimp, qint64 actuales, const QString &origen, int longLinea,
                      QRandomGenerator &generador, qint64 objetivo = ColumnasCompletas);

// Conversion of old files: W = 15 (earlier Pleno sign) or 14 (signs only).
struct Conversion
{
    int longLinea = 0;
    qint64 lineas = -1; // -1: not a whole number of lines
};
// Detects the line form and appends a missing last terminator to the source.
Conversion PrepararConversion(const QString &origen, int ancho);
// Writes the converted lines (and the optional completion line) as the whole new file `destino`,
// replacing it only once complete. Returns the lines written.
qint64 EscribirConversion(const QString &origen, const Conversion &conversion,
                          const std::array<char, 2> &pleno, bool anadirColumna,
                          const QString &destino);
// Whether two paths name the same file.
bool MismoArchivo(const QString &a, const QString &b);
// A goal answer of the conversion: "0", "1", "2" or "M" ("m" taken as "M"); 0 when refused.
char Gol(const QString &respuesta);

} // namespace Importacion

namespace Importacion {

// Writes at `destino` the official file for the first `apuestas` records of the work file,
// every record a bet whatever its Estado. avance gets the slips written and may stop the
// writing: then nothing is written and false comes back.
bool EscribirFichero(const QString &destino, const QString &arimp, qint64 apuestas, int anio,
                     int jornada, qint32 receptor, float precio,
                     const AvanceDetenible &avance = {});

// The date of the first record of jornada `jornada` in the pools file, or an invalid date.
QDate FechaJornada(const QString &rutaJquin, int jornada);
// A date typed as "dd/mm/aa"; an invalid date when it is not one.
QDate LeerFecha(const QString &texto);

} // namespace Importacion
