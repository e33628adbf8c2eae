#pragma once

#include "common/avance.h"
#include "platform/ui/busy.h"

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The steps that every window writing an official bet file shares.

namespace PasosOficial {

// The name typed in `nombre`, the folder and an existing file: the target's path, or "" when
// the user stopped or a check refused (the focus then on `nombre`). Nothing is touched yet.
QString Destino(QWidget *ventana, QLineEdit *nombre);

// The slip limit, checked before anything is asked: false (with the message naming the slips
// the bets need) when a file cannot take them.
bool CabenBoletos(QWidget *ventana, qint64 apuestas);

// The slip limit and the count question: whether to go on.
bool ConfirmarBoletos(QWidget *ventana, qint64 apuestas);

// Runs `escribir` (which writes the file and returns false when stopped) with the hourglass and
// the progress window over the slips of the bets. A stop leaves no file and says so. True when
// the file was written.
bool Escribir(QWidget *ventana, BusyState &busy, qint64 apuestas,
              const std::function<bool(const AvanceDetenible &)> &escribir);

// The error path: "Error: " + the description + ".".
void MostrarError(QWidget *ventana);

} // namespace PasosOficial
