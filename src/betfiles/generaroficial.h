#pragma once

#include "betfiles/ficherooficial.h"

#include <QByteArray>
#include <QString>

// The steps of writing an official bet file from a played column file that windows share.
namespace GenerarOficial {

// A file name typed without its extension: refused when it could reach outside the chosen
// folder ("/", "\", ":", a control character, "." or ".." alone).
bool NombreValido(const QString &nombre);
QString MensajeNombreNoValido();

// The played records of a column file.
qint64 ContarJugadas(const QString &rutaColumnas);
QString MensajeNoCoinciden();

// The refusal of a set whose bets need more slips than a file takes, naming how many they need;
// empty when they fit.
QString MensajeDemasiadosBoletos(qint64 apuestas);

// Writes the file for the `apuestas` columns of the column file at `destino`: the played ones,
// or with soloJugadas false every record. avance gets the slips written and may stop the
// writing: then nothing is written and false comes back.
bool Escribir(const QString &destino, const QString &rutaColumnas, bool soloJugadas,
              qint64 apuestas, int anio, int jornada, qint32 receptor, float precio,
              const AvanceDetenible &avance = {});

} // namespace GenerarOficial
