#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The MD5 digest (RFC 1321) of a text, one Windows-1252 byte a character, as 32 upper-case
// hexadecimal digits: the "hash" of an official bet file's header.
class MD5
{
public:
    QString DigestStrToHexStr(const QString &SourceString);

    QString GetValues() const;
    void MD5Init();
    void MD5Final();
    void MD5Update(quint32 InputLen, const quint8 *InputBuffer);
    static quint32 LongLeftRotate(quint32 value, int bits);

private:
    void transform(const quint8 *block);

    std::array<quint32, 4> m_state{};
    quint32 m_bytes = 0;
    std::array<quint8, 64> m_buffer{};
};
