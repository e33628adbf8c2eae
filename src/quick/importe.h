#pragma once

#include <QString>
#include <optional>

// Every column of 14 matches: 3^14. No amount pays for more.
inline constexpr qint64 ColumnasPosibles = 4782969;

// The columns an amount typed in the wizards' price box pays for at precio a bet, rounded down
// and never more than ColumnasPosibles, the whole text read as every price box reads it
// (LeerImporte). Nothing when the amount does not read, pays for no bet, or there is no price.
std::optional<qint64> ColumnasDelImporte(const QString &texto, double precio);

// What the wizards make of the amount in their price box once the player leaves it: the
// columns it pays for, what the box shows then, and what the player is told when it is not an
// amount, pays for no bet, is not a whole number of bets (rounded down) or pays for more columns
// than exist.
struct RevisionImporte
{
    std::optional<qint64> columnas; // nothing for an empty box and for the refused amounts
    QString aviso;                  // empty for an empty box and an exact amount
    QString mostrado; // the price of those columns in the currency format ("1.500,00 €"); empty
                      // when there are none
};
RevisionImporte RevisarImporte(const QString &texto, double precio);
