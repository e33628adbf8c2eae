#pragma once

#include <QString>
#include <optional>

// The columns an amount typed in the wizards' price box pays for at precio a bet, rounded down:
// one leading "," or "." and the " €" are dropped. Nothing when the amount does not read, is 0,
// or there is no price.
std::optional<qint64> ColumnasDelImporte(QString texto, double precio);
