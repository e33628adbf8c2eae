#pragma once

#include "fieldcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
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

template <class R> QList<R> readRecords(const QString &path)
{
    return decodeRecords<R>(RecordFile(path, R::Longitud).readBytes());
}

template <class R> R readRecord(const QString &path, qint64 n)
{
    return R::decode(RecordFile(path, R::Longitud).read(n));
}

template <class R> void writeRecord(const QString &path, qint64 n, const R &r)
{
    RecordFile(path, R::Longitud).write(n, r.encode());
}

template <class R> void appendRecord(const QString &path, const R &r)
{
    RecordFile(path, R::Longitud).append(r.encode());
}

template <class R> void writeRecords(const QString &path, const QList<R> &records)
{
    QList<QByteArray> raw;
    raw.reserve(records.size());
    for (const R &r : records)
        raw.append(r.encode());
    RecordFile(path, R::Longitud).writeAll(raw);
}
