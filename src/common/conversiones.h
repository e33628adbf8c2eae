#pragma once

#include <QStringView>
#include <QtGlobal>

// Numbers turned into whole numbers the way the program always has: rounded to the nearest,
// halves to the even one; a value outside the target's range (or not a number) throws
// Error("Desbordamiento").
qint16 aEntero16(double valor);
qint32 aEntero32(double valor);

// The leading number of a text: blanks are skipped, then an optional sign, digits and an
// optional "." with decimals; "08335" gives 8335, "12.5x" 12.5, "x" or "" 0.
double valorNumerico(QStringView texto);
