#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252 text, the one-byte encoding of every text field in the record files. The five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of
// the same value so that every byte survives a round trip.
QString fromWindows1252(QByteArrayView bytes);
// A character with no Windows-1252 byte becomes "?".
QByteArray toWindows1252(QStringView text);
char toWindows1252(char32_t codePoint);
QChar fromWindows1252(char byte);
