#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Dates in the record files are days since 30 December 1899 stored as a double; the whole part
// is the day, any fraction a time of day that the program never uses.
double toOleDate(const QDate &date);
// Invalid QDate for a value that is not a finite number or lies outside the calendar.
QDate fromOleDate(double days);

// "dd/MM/yy" as typed in the date boxes; also one-digit day and month and four-digit years.
// Two-digit years 00 to 69 are 2000 to 2069, 70 to 99 are 1970 to 1999. Invalid QDate when the
// text is not a date.
QDate parseShortDate(QStringView text);
QString formatShortDate(const QDate &date);
