#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Asks the print system, on a thread of its own, whether jobs this program handed off still wait
// on a printer that does not print (stopped, paused, out of paper...). For each such printer
// `tell` runs on the window thread with what to say ("La impresora X está detenida: no tiene
// papel. Un trabajo que se le envió espera en su cola."). The program calls it as it starts.
void tellHaltedPrinters(std::function<void(const QString &)> tell);

// The same look, waited for a few seconds at most with events let through but no input: what
// to say of each printer that stopped with jobs of this program waiting. A print asks it as it
// begins, so a printer that stopped since the start is told the next time the player prints.
QStringList haltedPrintersNow();

// The look a print window takes as it opens, on a thread of its own so the window answers
// meanwhile: a printer that stopped with jobs of this program waiting, and the chosen printer if
// it does not print, is told in a message over `window`, once until it prints again.
void tellHaltedPrintersOnOpen(QWidget *window);
