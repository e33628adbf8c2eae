#pragma once

#include "fieldcodec.h"
#include "platform/gatedread.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cmath>
#include <concepts>
#include <functional>

// A file of fixed-length records numbered from 1. Every operation opens the file, does its work
// and closes it again. Failures throw Error with a Spanish description.
class RecordFile
{
public:
    RecordFile(QString path, int recordLength);

    const QString &path() const { return m_path; }
    int recordLength() const { return m_length; }

    // Whole records only: a trailing partial record is ignored. A missing file has none and is
    // not created.
    qint64 count() const;
    QByteArray read(qint64 n) const;
    QList<QByteArray> readAll() const;
    // The file's bytes, a trailing partial record included; empty for a missing file.
    QByteArray readBytes() const;
    // The whole records of bytes read from such a file, as readAll gives them.
    static QList<QByteArray> records(QByteArrayView bytes, int recordLength);

    // Every access first puts back the files of a save of several files that was cut short
    // (see RecordFileSet).

    // n runs from 1 to count() + 1; count() + 1 appends. Creates a missing file. A failure
    // leaves the records as they were.
    void write(qint64 n, QByteArrayView record);
    void append(QByteArrayView record);
    // Replaces the whole file with these records, written beside it first and then renamed into
    // place, so a failure leaves the previous file as it was.
    void writeAll(const QList<QByteArray> &records);
    // Copies the records for which keep(n) holds, in order, to temporaryPath, then puts that
    // file in this one's place. The temporary file is gone afterwards, success or not.
    void removeRecords(const std::function<bool(qint64 n)> &keep, const QString &temporaryPath);
    void removeRecord(qint64 n, const QString &temporaryPath);

private:
    QString m_path;
    int m_length;
};

// Record files replaced together: after a failure or a kill at any point each reads as before
// the commit, or each as after it.
class RecordFileSet
{
public:
    void add(const QString &path, int recordLength, QList<QByteArray> records);
    template <class R> void add(const QString &path, const QList<R> &records)
    {
        QList<QByteArray> raw;
        raw.reserve(records.size());
        for (const R &r : records)
            raw.append(r.encode());
        add(path, R::Longitud, std::move(raw));
    }
    void commit();

private:
    struct Parte
    {
        QString path;
        int length;
        QList<QByteArray> records;
    };
    QList<Parte> m_partes;
};

// The whole records of bytes read from such a file, decoded straight from the bytes; a trailing
// partial record is ignored.
template <class R> QList<R> decodeRecords(QByteArrayView bytes)
{
    const qsizetype n = bytes.size() / R::Longitud;
    QList<R> out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(R::decode(bytes.sliced(i * R::Longitud, R::Longitud)));
    return out;
}

// ---------------------------------------------------------------- checked files

// A record type that says what is wrong with a whole file of its records, in words that finish
// the sentence "El archivo ... está dañado: " (empty for a sound file). Such a file is checked
// whole every time it is read, before anything is shown or written from it.
template <class R>
concept CheckedRecords = requires(const QList<R> &records)
{
    {
        R::defecto(records)
        } -> std::convertible_to<QString>;
};

// The checks every record of such a file passes: texts free of control characters, numbers
// that are numbers, Booleans stored as the program stores them (-1 or 0).
class FieldCheck
{
public:
    QString defect;

    void operator()(quint8) {}
    void operator()(qint16) {}
    void operator()(qint32) {}
    void operator()(qint64) {}
    void operator()(bool) {}
    void operator()(float v) { number(std::isnan(v)); }
    void operator()(double v) { number(std::isnan(v)); }
    template <int N> void operator()(const FixedText<N> &t)
    {
        for (int i = 0; i < N && defect.isEmpty(); ++i) {
            const auto c = quint8(t[i]);
            if (c != 0 && c != '\t' && c < 0x20)
                defect = QStringLiteral("tiene un texto con caracteres de control");
        }
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N> &v)
    {
        for (const T &item : v)
            (*this)(item);
    }

private:
    void number(bool nan)
    {
        if (nan && defect.isEmpty())
            defect = QStringLiteral("tiene un número que no es un número");
    }
};

// A checked record type whose files never hold more than so many records, as the program writes
// them, says how many for the file at a path (the same records may make files of different
// lengths). A longer file is damaged, and is refused from its size before a byte of it is read:
// a file of megabytes would otherwise be read and decoded whole only to be refused.
template <class R>
concept BoundedRecords = requires(const QString &path)
{
    {
        R::maximoRegistros(path)
        } -> std::convertible_to<qint64>;
};

QString recordSizeDefect(qsizetype size, int recordLength);
QString recordCountDefect(qint64 count, qint64 maximum);
[[noreturn]] void throwDamaged(const QString &path, const QString &defect);
// Whether the file exists once a save of several files cut short is recovered; a link in the
// data folder is something there, which reading refuses, even when it leads nowhere.
bool recordFileExists(const QString &path);
// The size of the file at `path` when it is a plain file; -1 for anything else at that path (a
// folder, a fifo a read would wait on, a device, a link in the data folder), which no record
// file of ours is.
qint64 plainFileSize(const QString &path);
[[noreturn]] void throwNotPlainFile(const QString &path);

// What the size alone of a file of records of type R at `path` says is wrong with it; empty when
// the size is one such a file can have.
template <class R> QString recordsSizeDefect(qint64 size, const QString &path)
{
    if (size % R::Longitud != 0)
        return recordSizeDefect(size, R::Longitud);
    if constexpr (BoundedRecords<R>) {
        const qint64 maximum = R::maximoRegistros(path);
        if (size / R::Longitud > maximum)
            return recordCountDefect(size / R::Longitud, maximum);
    }
    return {};
}

// What is wrong with the bytes of a whole file of records of type R at `path`; empty when they
// are sound.
template <class R> QString recordsDefect(QByteArrayView bytes, const QString &path)
{
    if (QString defect = recordsSizeDefect<R>(bytes.size(), path); !defect.isEmpty())
        return defect;
    const QList<R> records = decodeRecords<R>(bytes);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArrayView raw = bytes.sliced(i * R::Longitud, R::Longitud);
        FieldCheck check;
        R::fields(check, records[i]);
        if (check.defect.isEmpty() && records[i].encode() != raw)
            check.defect = QStringLiteral("tiene una marca que no es ni Sí ni No");
        if (!check.defect.isEmpty())
            return QStringLiteral("el registro %1 %2").arg(i + 1).arg(check.defect);
    }
    return R::defecto(records);
}

// The records of the file at `path` (none for a missing file); a file of a checked type that
// is not sound throws Error naming it and saying what is wrong.
template <class R> QList<R> readRecords(const QString &path)
{
    // Its looks (whether it is there, its size, its bytes) list its folder for the gate once.
    const GatedReading once;
    if constexpr (CheckedRecords<R>) {
        if (!recordFileExists(path))
            return {};
        const qint64 size = plainFileSize(path);
        if (size < 0)
            throwNotPlainFile(path);
        if (const QString defect = recordsSizeDefect<R>(size, path); !defect.isEmpty())
            throwDamaged(path, defect);
    }
    const QByteArray bytes = RecordFile(path, R::Longitud).readBytes();
    if constexpr (CheckedRecords<R>) {
        if (const QString defect = recordsDefect<R>(bytes, path); !defect.isEmpty())
            throwDamaged(path, defect);
    }
    return decodeRecords<R>(bytes);
}

// The records of a checked file as bytes, for the writers that change some and keep the rest.
template <CheckedRecords R> QList<QByteArray> readCheckedRecords(const QString &path)
{
    QList<QByteArray> out;
    for (const R &r : readRecords<R>(path))
        out.append(r.encode());
    return out;
}

[[noreturn]] void throwNoRecord(const QString &path, qint64 n);

template <class R> R readRecord(const QString &path, qint64 n)
{
    if constexpr (CheckedRecords<R>) {
        if (!recordFileExists(path))
            return R::decode(RecordFile(path, R::Longitud).read(n));
        const QList<R> records = readRecords<R>(path);
        if (n < 1 || n > records.size())
            throwNoRecord(path, n);
        return records[n - 1];
    } else {
        return R::decode(RecordFile(path, R::Longitud).read(n));
    }
}

// A checked file is checked first and written whole, an appended record too, so that a kill
// never leaves a partial record that would make the file read as damaged.
template <class R> void writeRecord(const QString &path, qint64 n, const R &r)
{
    if constexpr (CheckedRecords<R>) {
        QList<QByteArray> records = readCheckedRecords<R>(path);
        if (n < 1 || n > records.size() + 1)
            throwNoRecord(path, n);
        if (n == records.size() + 1)
            records.append(r.encode());
        else
            records[n - 1] = r.encode();
        RecordFile(path, R::Longitud).writeAll(records);
    } else {
        RecordFile(path, R::Longitud).write(n, r.encode());
    }
}

template <class R> void appendRecord(const QString &path, const R &r)
{
    if constexpr (CheckedRecords<R>) {
        QList<QByteArray> records = readCheckedRecords<R>(path);
        records.append(r.encode());
        RecordFile(path, R::Longitud).writeAll(records);
    } else {
        RecordFile(path, R::Longitud).append(r.encode());
    }
}

template <class R> void writeRecords(const QString &path, const QList<R> &records)
{
    QList<QByteArray> raw;
    raw.reserve(records.size());
    for (const R &r : records)
        raw.append(r.encode());
    RecordFile(path, R::Longitud).writeAll(raw);
}
