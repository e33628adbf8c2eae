#pragma once

#include <QString>
#include <optional>

// Every column of 14 matches: 3^14. No amount pays for more.
inline constexpr qint64 ColumnasPosibles = 4782969;

// The columns an amount typed in the wizards' price box pays for at precio a bet, rounded down
// and never more than ColumnasPosibles: one leading "," or "." is dropped, and the amount is
// read as every price box reads it (LeerImporte), the box's own grouping points aside. Nothing
// when the amount does not read, pays for no bet, or there is no price.
std::optional<qint64> ColumnasDelImporte(QString texto, double precio);

// What the wizards make of the amount in their price box once the player leaves it: the
// columns it pays for, and what the player is told when it is not an amount, pays for no bet,
// is not a whole number of bets (rounded down) or pays for more columns than exist.
struct RevisionImporte
{
    std::optional<qint64> columnas; // nothing for an empty box and for the refused amounts
    QString aviso;                  // empty for an empty box and an exact amount
};
RevisionImporte RevisarImporte(QString texto, double precio);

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
