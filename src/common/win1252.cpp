/*
 * Converts between Windows-1252 bytes and Unicode through one table for 0x80 to 0x9F; elsewhere
 * byte and code point are equal. Decoding indexes the table directly, encoding searches it.
 */
#include "win1252.h"

#include <QList>
#include <array>

namespace {

// Unicode of bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> CaracteresAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar fromWindows1252(char byte)
{
    // Where char is signed, byte 0x80 would be negative and miss the range test.
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b <= 0x9F)
        return QChar(CaracteresAltos[b - 0x80]);
    return QChar(b);
}

char toWindows1252(char32_t codePoint)
{
    // Code points 0x80 to 0x9F must go through the table: U+0081 is found there, while U+0080 is
    // not and becomes "?".
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < CaracteresAltos.size(); ++i) {
        if (CaracteresAltos[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes)
        *out++ = fromWindows1252(b);
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 joins a surrogate pair into one code point, so such a character gives one "?" and not
    // two.
    for (char32_t cp : text.toUcs4())
        bytes.append(toWindows1252(cp));
    return bytes;
}
