/*
 * Rounds doubles, writes them with "." between thousands and "," before the decimals, and reads
 * such text back. formatNumber rounds first and only then edits the digit string, so the text
 * shows the rounded value. parseNumber goes the other way: it checks the grouping, then hands a
 * plain number to Qt. Unreadable text comes back as nullopt, not as 0.
 */
#include "numberformat.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace {

double scale(int decimals)
{
    return std::pow(10.0, decimals);
}

} // namespace

// Ties are judged on the scaled value and go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and
// -2.5, whose lower is -3, gives -2.
double roundHalfEven(double value, int decimals)
{
    const double f = scale(decimals);
    const double x = value * f;
    const double lower = std::floor(x);
    const double diff = x - lower;
    double r;
    if (diff > 0.5)
        r = lower + 1;
    else if (diff < 0.5)
        r = lower;
    else
        r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return r / f;
}

double roundHalfAwayFromZero(double value, int decimals)
{
    const double f = scale(decimals);
    return std::round(value * f) / f;
}

QString formatNumber(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView intPattern = point < 0 ? pattern : pattern.left(point);
    const QStringView decPattern = point < 0 ? QStringView() : pattern.mid(point + 1);
    const bool grouping = intPattern.contains(u',');
    const int minInt = int(intPattern.count(u'0'));
    const int maxDec = int(decPattern.size());
    // The last "0" sets how many decimals must stay: "#0" gives 2, "0#" gives 1 and "##" gives 0,
    // since lastIndexOf returns -1.
    const int minDec = int(decPattern.lastIndexOf(u'0') + 1);

    const double rounded = roundHalfAwayFromZero(value, maxDec);
    QString digits = QString::number(std::fabs(rounded), 'f', maxDec);
    QString intDigits = digits;
    QString decDigits;
    if (maxDec > 0) {
        intDigits = digits.left(digits.size() - maxDec - 1);
        decDigits = digits.right(maxDec);
        while (decDigits.size() > minDec && decDigits.endsWith(u'0'))
            decDigits.chop(1);
    }
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    if (grouping) {
        // Works from right to left so that an inserted point does not shift the places still to
        // come: 1234567 takes points at 4 and then at 1.
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, u'.');
    }

    QString out = intDigits;
    if (!decDigits.isEmpty())
        out += u',' + decDigits;
    const bool allZero = std::all_of(out.cbegin(), out.cend(),
                                     [](QChar c) { return c == u'0' || c == u'.' || c == u','; });
    if (rounded < 0 && !allZero)
        out.prepend(u'-');
    return out;
}

std::optional<double> parseNumber(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const qsizetype comma = t.indexOf(u',');
    const QStringView intPart = comma < 0 ? t : t.left(comma);
    const QStringView decPart = comma < 0 ? QStringView() : t.mid(comma + 1);
    if (intPart.isEmpty() && decPart.isEmpty())
        return std::nullopt;

    QString plain;
    const auto groups = intPart.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups[i];
        // Once there are points, the first group has 1 to 3 digits and the others exactly 3;
        // "1296" is a single group and skips this test.
        if (groups.size() > 1 && (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3))
            return std::nullopt;
        for (QChar c : g) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        plain += g;
    }
    for (QChar c : decPart) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    if (!decPart.isEmpty()) {
        plain += u'.';
        plain += decPart;
    }
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}
