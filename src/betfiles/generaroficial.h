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

// The file's bytes for the columns of the column file: the played ones, or with soloJugadas
// false every record.
QByteArray Generar(const QString &rutaColumnas, bool soloJugadas, int anio, int jornada,
                   qint32 receptor, float precio, const Progreso &progreso = {});

} // namespace GenerarOficial
