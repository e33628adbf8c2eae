/*
 * Computes the MD5 digest of a text. Input is taken in pieces: each full 64-byte block is mixed
 * into four 32-bit state words, and what is left over waits in a buffer for the next piece or for
 * the closing padding. The calls must come in the order start, updates, finish, read. The one-call
 * digest keeps that order and restarts the state first, so one object can serve several texts in
 * turn.
 */
#include "md5.h"

#include "common/win1252.h"

#include <cstring>

namespace {

constexpr std::array<quint32, 64> Seno = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four rotations a round, used in turn: step 21 belongs to round 1 and takes entry 1 * 4 + 21 % 4
// = 5, a turn of 9 bits.
constexpr std::array<int, 16> Giros = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

} // namespace

quint32 MD5::LongLeftRotate(quint32 value, int bits)
{
    // A count of 0 returns early because shifting a 32-bit value by 32 is undefined. 0x80000001
    // turned by 1 gives 0x00000003.
    bits &= 31;
    return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

void MD5::MD5Init()
{
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_bytes = 0;
}

void MD5::transform(const quint8 *block)
{
    quint32 x[16];
    // Words are built low byte first whatever the machine's byte order: bytes 01 02 03 04 become
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[4 * i]) | quint32(block[4 * i + 1]) << 8 |
               quint32(block[4 * i + 2]) << 16 | quint32(block[4 * i + 3]) << 24;
    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            // Each round visits all 16 words in its own order; step 17 reads word (5 * 17 + 1) %
            // 16 = 6.
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        // f and g already hold what they need from the old b, c and d. The old a must still be
        // intact when the new b is computed, so a is overwritten last.
        const quint32 t = d;
        d = c;
        c = b;
        b = b + LongLeftRotate(a + f + Seno[std::size_t(i)] + x[g],
                               Giros[std::size_t(i / 16 * 4 + i % 4)]);
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::MD5Update(quint32 InputLen, const quint8 *InputBuffer)
{
    // The byte count modulo 64 is also the fill level of m_buffer, so it has to be read before the
    // count grows.
    quint32 used = m_bytes % 64;
    m_bytes += InputLen;
    quint32 i = 0;
    while (i < InputLen) {
        const quint32 n = std::min<quint32>(64 - used, InputLen - i);
        std::memcpy(m_buffer.data() + used, InputBuffer + i, n);
        used += n;
        i += n;
        if (used == 64) {
            transform(m_buffer.data());
            used = 0;
        }
    }
}

void MD5::MD5Final()
{
    // Taken before padding, since the MD5Update calls below advance m_bytes and the length must
    // cover the message alone.
    const quint64 bits = quint64(m_bytes) * 8;
    const quint32 used = m_bytes % 64;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. With 3 bytes used it adds
    // 53; with 56 used it adds 64, the most there can be, and a further block is filled.
    const quint32 pad = used < 56 ? 56 - used : 120 - used;
    quint8 padding[64] = {0x80};
    MD5Update(pad, padding);
    quint8 length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = quint8(bits >> (8 * i));
    MD5Update(8, length);
}

QString MD5::GetValues() const
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(32);
    for (quint32 word : m_state) {
        for (int i = 0; i < 4; ++i) {
            // Low byte first, as the words were loaded: 0x67452301 prints as "01234567".
            const quint8 byte = quint8(word >> (8 * i));
            out.append(QLatin1Char(hex[byte >> 4]));
            out.append(QLatin1Char(hex[byte & 15]));
        }
    }
    return out;
}

QString MD5::DigestStrToHexStr(const QString &SourceString)
{
    const QByteArray bytes = toWindows1252(SourceString);
    MD5Init();
    MD5Update(quint32(bytes.size()), reinterpret_cast<const quint8 *>(bytes.constData()));
    MD5Final();
    return GetValues();
}
