#pragma once

#include <QString>
#include <optional>

// The columns an amount typed in the wizards' price box pays for at precio a bet, rounded down:
// one leading "," or "." and the " €" are dropped. Nothing when the amount does not read, is 0,
// or there is no price.
std::optional<qint64> ColumnasDelImporte(QString texto, double precio);

// The price box once a key has changed it: one leading "," or "." dropped and the amount shown
// in the currency format ("3,00 €"), with the caret just after the whole euros so that the next
// digit typed extends them; with the caret among the cents, the cents typed before it stay and
// the caret after them ("1,5" shows "1,50 €" with the caret before the 0). A box without an
// amount is left as it is, caret included.
struct ImporteEditado
{
    QString texto;
    int cursor = 0;
};
ImporteEditado EditarImporte(QString texto, int cursor);
