/*
 * Digests bytes into a printable record: the byte count, a colon and 32 hex digits, with a marker
 * before the digits in the newer form. A null m_fast selects the earlier four-lane arithmetic
 * written out here; otherwise XXH3 does the hashing. Bytes go in through add(), directly or from a
 * descriptor by addAll(), and result() formats what has gathered. To check against an existing
 * record, start from like(), since the two forms give different text for the same bytes.
 */
#include "platform/bytedigest.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>
#include <xxhash.h>

namespace {

constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kPrime3 = 0x165667B19E3779F9ULL;
constexpr quint64 kPrime4 = 0x85EBCA77C2B2AE63ULL;

quint64 rotl(quint64 x, int r)
{
    // r must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
    return (x << r) | (x >> (64 - r));
}

quint64 word(const char *p)
{
    quint64 w;
    // Copying allows p to be unaligned, and the fixed byte order gives the same digest on every
    // machine.
    std::memcpy(&w, p, sizeof w);
    return qFromLittleEndian(w);
}

quint64 round(quint64 acc, quint64 input)
{
    return rotl(acc + input * kPrime2, 31) * kPrime1;
}

quint64 avalanche(quint64 h)
{
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

} // namespace

struct ByteDigest::Fast
{
    Fast() : state(XXH3_createState())
    {
        if (!state)
            throw std::bad_alloc();
        XXH3_128bits_reset(state);
    }
    ~Fast() { XXH3_freeState(state); }
    Fast(const Fast &) = delete;
    Fast &operator=(const Fast &) = delete;
    XXH3_state_t *state;
};

namespace {

constexpr char kFastForm[] = "x3:";

} // namespace

ByteDigest::ByteDigest() : ByteDigest(false) {}

ByteDigest::ByteDigest(bool earlier) : m_lanes{kPrime1 + kPrime2, kPrime2, 0, 0ULL - kPrime1}
{
    if (!earlier)
        m_fast = std::make_unique<Fast>();
}

// Defaulted here, where Fast is complete, because unique_ptr needs the full type to delete it.
ByteDigest::~ByteDigest() = default;
ByteDigest::ByteDigest(ByteDigest &&) noexcept = default;
ByteDigest &ByteDigest::operator=(ByteDigest &&) noexcept = default;

bool ByteDigest::earlierForm(const QByteArray &recorded)
{
    const qsizetype colon = recorded.indexOf(':');
    // The marker makes the newer form three longer: for 5 bytes, "5:" plus 32 digits is 34
    // characters, against 37 with "x3:".
    return colon > 0 && recorded.size() == colon + 1 + 32;
}

ByteDigest ByteDigest::like(const QByteArray &recorded)
{
    return ByteDigest(earlierForm(recorded));
}

qint64 ByteDigest::sizeIn(const QByteArray &recorded)
{
    const qsizetype colon = recorded.indexOf(':');
    bool ok = false;
    // A missing or leading colon, a non-number, an overflow or a negative count all end as -1,
    // while 0 is a valid size.
    const qint64 size = colon > 0 ? recorded.left(colon).toLongLong(&ok) : -1;
    return ok && size >= 0 ? size : -1;
}

void ByteDigest::block(const char *p)
{
    for (int i = 0; i < 4; ++i)
        m_lanes[std::size_t(i)] = round(m_lanes[std::size_t(i)], word(p + 8 * i));
}

void ByteDigest::add(const char *data, qint64 size)
{
    m_size += size;
    if (m_fast) {
        XXH3_128bits_update(m_fast->state, data, std::size_t(size));
        return;
    }
    // Fills the kept tail to 32 before hashing it, so the split into calls doesn't matter. With 10
    // kept and 60 added, 22 complete a block, 32 make another and 6 are kept.
    if (m_tailSize > 0) {
        const qint64 take = std::min<qint64>(size, 32 - m_tailSize);
        std::memcpy(m_tail.data() + m_tailSize, data, std::size_t(take));
        m_tailSize += int(take);
        data += take;
        size -= take;
        if (m_tailSize < 32)
            return;
        block(m_tail.data());
        m_tailSize = 0;
    }
    for (; size >= 32; data += 32, size -= 32)
        block(data);
    std::memcpy(m_tail.data(), data, std::size_t(size));
    m_tailSize = int(size);
}

QByteArray ByteDigest::result() const
{
    if (m_fast) {
        const XXH128_hash_t h = XXH3_128bits_digest(m_fast->state);
        return QByteArray::number(m_size) + ':' + kFastForm +
               QByteArray::number(h.high64, 16).rightJustified(16, '0') +
               QByteArray::number(h.low64, 16).rightJustified(16, '0');
    }
    // Two halves folded differently from the same lanes and the tail, so that the 128 bits are
    // not one 64-bit value written twice.
    std::array<quint64, 4> lanes = m_lanes;
    std::array<char, 32> tail{};
    std::memcpy(tail.data(), m_tail.data(), std::size_t(m_tailSize));
    // add() leaves at most 31 bytes in the tail, so the last slot is free for their count, which
    // tells real trailing zeros from padding.
    tail[31] = char(m_tailSize);
    for (int i = 0; i < 4; ++i)
        lanes[std::size_t(i)] = round(lanes[std::size_t(i)], word(tail.data() + 8 * i));
    quint64 a = rotl(lanes[0], 1) + rotl(lanes[1], 7) + rotl(lanes[2], 12) + rotl(lanes[3], 18);
    quint64 b = rotl(lanes[0], 23) ^ rotl(lanes[1], 29) ^ rotl(lanes[2], 37) ^ lanes[3];
    a = avalanche((a ^ round(0, lanes[2])) * kPrime1 + kPrime4 + quint64(m_size));
    b = avalanche((b + round(0, lanes[0])) * kPrime3 + kPrime2 + quint64(m_size));
    // Padding keeps the digits at 32, the length earlierForm() relies on.
    return QByteArray::number(m_size) + ':' + QByteArray::number(a, 16).rightJustified(16, '0') +
           QByteArray::number(b, 16).rightJustified(16, '0');
}

QByteArray ByteDigest::of(const QByteArray &bytes)
{
    ByteDigest d;
    d.add(bytes);
    return d.result();
}

bool ByteDigest::addAll(int fd)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), std::size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes read before the failure stay in the digest, so its result then covers only part of
        // the input.
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        add(buffer.constData(), n);
    }
}
