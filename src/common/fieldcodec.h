#pragma once

#include "platform/error.h"
#include "win1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

// Fixed-length text field of N Windows-1252 bytes. A field never assigned holds NUL bytes; an
// assigned one is cut to N characters and filled with blanks.
template <int N> class FixedText
{
public:
    static constexpr int Size = N;

    FixedText() = default;
    explicit FixedText(QStringView text) { assign(text); }

    void assign(QStringView text)
    {
        const QByteArray bytes = toWindows1252(text);
        const auto n = std::min<qsizetype>(bytes.size(), N);
        std::memcpy(m_bytes.data(), bytes.constData(), std::size_t(n));
        std::memset(m_bytes.data() + n, ' ', std::size_t(N - n));
    }
    FixedText &operator=(QStringView text)
    {
        assign(text);
        return *this;
    }

    // Every byte decoded, blanks and NULs included.
    QString text() const { return fromWindows1252(QByteArrayView(m_bytes.data(), N)); }
    // Leading and trailing blanks removed (only blanks: a NUL byte is kept).
    QString trimmed() const
    {
        const auto [b, e] = unblanked();
        return fromWindows1252(QByteArrayView(m_bytes.data() + b, e - b));
    }
    // Whether text() or trimmed() would equal `other`, without building either: the readers
    // compare every record's fields against a name or a season, often thousands of times.
    bool textIs(QStringView other) const { return sameText(0, N, other); }
    bool trimmedIs(QStringView other) const
    {
        const auto [b, e] = unblanked();
        return sameText(b, e, other);
    }
    bool isNull() const
    {
        return std::all_of(m_bytes.begin(), m_bytes.end(), [](char c) { return c == 0; });
    }

    char operator[](int i) const { return m_bytes[i]; }
    char &operator[](int i) { return m_bytes[i]; }
    const char *data() const { return m_bytes.data(); }
    char *data() { return m_bytes.data(); }

    bool operator==(const FixedText &) const = default;

private:
    // The bytes between the leading and the trailing blanks, as [begin, end).
    std::pair<int, int> unblanked() const
    {
        int b = 0;
        int e = N;
        while (b < e && m_bytes[b] == ' ')
            ++b;
        while (e > b && m_bytes[e - 1] == ' ')
            --e;
        return {b, e};
    }
    bool sameText(int b, int e, QStringView other) const
    {
        if (other.size() != e - b)
            return false;
        for (int i = b; i < e; ++i) {
            if (fromWindows1252(m_bytes[i]) != other[i - b])
                return false;
        }
        return true;
    }

    std::array<char, N> m_bytes{};
};

// Two-dimensional array field stored with the first index varying fastest.
template <class T, int N1, int N2> struct Array2D
{
    std::array<T, std::size_t(N1 *N2)> items{};

    T &operator()(int i, int j) { return items[std::size_t(i + N1 * j)]; }
    const T &operator()(int i, int j) const { return items[std::size_t(i + N1 * j)]; }
    bool operator==(const Array2D &) const = default;
};

// Writes record fields one after the other with no gaps: bytes unsigned, 16/32/64-bit integers
// little-endian, float32, dates as a double, Booleans as a 16-bit -1/0.
class RecordWriter
{
public:
    explicit RecordWriter(int length) : m_data(length, '\0'), m_out(m_data.data()) {}
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    void operator()(quint8 v) { m_out[m_pos++] = char(v); }
    void operator()(qint16 v) { putLe(v); }
    void operator()(qint32 v) { putLe(v); }
    void operator()(qint64 v) { putLe(v); }
    void operator()(float v) { putRaw(v); }
    void operator()(double v) { putRaw(v); }
    void operator()(bool v) { putLe(qint16(v ? -1 : 0)); }
    template <int N> void operator()(const FixedText<N> &v)
    {
        std::memcpy(m_out + m_pos, v.data(), N);
        m_pos += N;
    }
    template <std::size_t N> void operator()(const std::array<quint8, N> &v)
    {
        std::memcpy(m_out + m_pos, v.data(), N);
        m_pos += int(N);
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N> &v)
    {
        for (const T &item : v)
            (*this)(item);
    }
    template <class T, int N1, int N2> void operator()(const Array2D<T, N1, N2> &v)
    {
        (*this)(v.items);
    }

    int pos() const { return m_pos; }
    const QByteArray &data() const { return m_data; }

private:
    template <class T> void putLe(T v)
    {
        qToLittleEndian(v, m_out + m_pos);
        m_pos += int(sizeof(T));
    }
    template <class T> void putRaw(T v)
    {
        static_assert(QSysInfo::ByteOrder == QSysInfo::LittleEndian);
        std::memcpy(m_out + m_pos, &v, sizeof(T));
        m_pos += int(sizeof(T));
    }

    QByteArray m_data;
    // Written through once the buffer is made: every write through QByteArray asks whether
    // the buffer is shared, and a record of many small fields spent more on that than on the
    // bytes.
    char *m_out;
    int m_pos = 0;
};

// The mirror of RecordWriter. The caller passes a buffer of at least the record's length.
class RecordReader
{
public:
    explicit RecordReader(QByteArrayView data) : m_in(data.data()) {}

    void operator()(quint8 &v) { v = quint8(m_in[m_pos++]); }
    void operator()(qint16 &v) { getLe(v); }
    void operator()(qint32 &v) { getLe(v); }
    void operator()(qint64 &v) { getLe(v); }
    void operator()(float &v) { getRaw(v); }
    void operator()(double &v) { getRaw(v); }
    void operator()(bool &v)
    {
        qint16 raw = 0;
        getLe(raw);
        v = raw != 0;
    }
    template <int N> void operator()(FixedText<N> &v)
    {
        std::memcpy(v.data(), m_in + m_pos, N);
        m_pos += N;
    }
    template <std::size_t N> void operator()(std::array<quint8, N> &v)
    {
        std::memcpy(v.data(), m_in + m_pos, N);
        m_pos += int(N);
    }
    template <class T, std::size_t N> void operator()(std::array<T, N> &v)
    {
        for (T &item : v)
            (*this)(item);
    }
    template <class T, int N1, int N2> void operator()(Array2D<T, N1, N2> &v) { (*this)(v.items); }

    int pos() const { return m_pos; }

private:
    template <class T> void getLe(T &v)
    {
        v = qFromLittleEndian<T>(m_in + m_pos);
        m_pos += int(sizeof(T));
    }
    template <class T> void getRaw(T &v)
    {
        std::memcpy(&v, m_in + m_pos, sizeof(T));
        m_pos += int(sizeof(T));
    }

    const char *m_in;
    int m_pos = 0;
};

// A record type R lists its fields once, in file order, in a static template
// `fields(Io &io, Rec &r)`; these two run that list in either direction.
template <class R> QByteArray encodeRecord(const R &r)
{
    RecordWriter w(R::Longitud);
    R::fields(w, r);
    Q_ASSERT(w.pos() == R::Longitud);
    return w.data();
}

template <class R> R decodeRecord(QByteArrayView data)
{
    if (data.size() < R::Longitud)
        throw Error(QStringLiteral("Registro incompleto: faltan datos."));
    R r;
    RecordReader rd(data);
    R::fields(rd, r);
    Q_ASSERT(rd.pos() == R::Longitud);
    return r;
}
