#pragma once

#include "platform/ui/busy.h"

#include <QString>

class QLineEdit;
class QWidget;

// The steps that every window writing an official bet file shares.
class QKeyEvent;

namespace PasosOficial {

// Whether the receptor box takes this key: digits and the editing and moving keys.
bool TeclaReceptor(const QKeyEvent &tecla);

// The name typed in `nombre`, the folder and an existing file: the target's path, or "" when
// the user stopped or a check refused (the focus then on `nombre`). Nothing is touched yet.
QString Destino(QWidget *ventana, QLineEdit *nombre);

// The slip limit and the count question: whether to go on.
bool ConfirmarBoletos(QWidget *ventana, qint64 apuestas);

// Forms the file from the column file with the hourglass, letting events through, and writes
// it whole over the target.
void Escribir(QWidget *ventana, BusyState &busy, const QString &destino,
              const QString &rutaColumnas, bool soloJugadas, int anio, int jornada, qint32 receptor,
              float precio);

// The error path: "Error: " + the description + ".".
void MostrarError(QWidget *ventana);

} // namespace PasosOficial
