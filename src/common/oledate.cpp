/*
 * Converts between QDate, day counts from kEpoch and typed day/month/year text. Text or numbers
 * that cannot be read give an invalid QDate, which toOleDate turns into 0.0, the same number as
 * kEpoch itself.
 */
#include "oledate.h"

#include <QList>
#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);

bool readNumber(QStringView part, int minDigits, int maxDigits, int &value)
{
    if (part.size() < minDigits || part.size() > maxDigits)
        return false;
    value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

} // namespace

double toOleDate(const QDate &date)
{
    return date.isValid() ? double(kEpoch.daysTo(date)) : 0.0;
}

QDate fromOleDate(double days)
{
    // 1e7 days is well past the year 9999, the last the format knows
    if (!std::isfinite(days) || std::fabs(days) > 1e7)
        return {};
    // trunc drops the time of day: 2.75 is day 2, 1 January 1900.
    return kEpoch.addDays(static_cast<qint64>(std::trunc(days)));
}

QDate parseShortDate(QStringView text)
{
    const auto parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    int day = 0;
    int month = 0;
    int year = 0;
    if (!readNumber(parts[0], 1, 2, day) || !readNumber(parts[1], 1, 2, month))
        return {};
    if (parts[2].size() == 4) {
        if (!readNumber(parts[2], 4, 4, year))
            return {};
    } else {
        // Three-digit years come here too and are refused by the digit limit.
        if (!readNumber(parts[2], 1, 2, year))
            return {};
        year += year < 70 ? 2000 : 1900;
    }
    // QDate itself rejects impossible days: "31/2/24" gives an invalid date.
    return QDate(year, month, day);
}

QString formatShortDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yy"));
}
