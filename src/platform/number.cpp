/*
 * Turns text into a bounded whole number, checking every character before any arithmetic.
 */
#include "platform/number.h"

#include <algorithm>

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

std::optional<int> readNumber(QStringView text, int maximum)
{
    if (text.isEmpty() || !allDigits(text))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        value = value * 10 + (c.unicode() - u'0');
        // Checked at each digit, so value peaks at 21474836479, which qint64 holds.
        if (value > maximum)
            return std::nullopt;
    }
    return int(value);
}
