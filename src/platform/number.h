#pragma once

#include <QStringView>
#include <optional>

// The one reading of a number a player typed: only ASCII 0-9 are digits (a fullwidth or an
// Arabic-Indic digit is a character like any other), and a text that is not wholly a number is
// no number, never 0 nor its leading digits.
constexpr bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether every character of the text is a digit (an empty text is).
bool allDigits(QStringView text);

// The whole text as a number from 0 to `maximum`: digits only, with no sign or blank; nothing for
// any other text, an empty one or one above `maximum`.
std::optional<int> readNumber(QStringView text, int maximum = 2147483647);
