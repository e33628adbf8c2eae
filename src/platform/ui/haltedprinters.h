#pragma once

#include <QString>
#include <functional>

// Asks the print system, on a thread of its own, whether jobs this program handed off still wait
// on a printer that does not print (stopped, paused, out of paper...). For each such printer
// `tell` runs on the window thread with what to say ("La impresora X está detenida: no tiene
// papel. Un trabajo que se le envió espera en su cola."). The program calls it as it starts.
void tellHaltedPrinters(std::function<void(const QString &)> tell);
