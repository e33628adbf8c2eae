#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Numbers as the program shows and reads them, always in the Spanish style ("." between
// thousands, "," before the decimals) whatever the machine's locale is.

// pattern is made of "#", "0", "," (grouping) and one optional ".": "#,##0" gives "1.296",
// "#,##0.#0" gives "925,50". The value is rounded half away from zero to the pattern's places.
QString formatNumber(double value, QStringView pattern);

// Reads "1.296", "-925,5" or "1296"; blanks around are ignored. Thousands groups, when present,
// must be whole groups of three so that "1.5" is refused rather than read as 15.
std::optional<double> parseNumber(QStringView text);

double roundHalfEven(double value, int decimals = 0);
double roundHalfAwayFromZero(double value, int decimals = 0);
