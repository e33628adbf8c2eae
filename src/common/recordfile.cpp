/*
 * Reads and writes files made of fixed-length records numbered from 1, and saves several such
 * files as one set. Reading takes whole records and ignores a partial one at the end. Replacing
 * content goes through a SaveFile that takes effect at its commit, whereas a new last record is
 * written straight onto the end. RecordFileSet collects parts in memory until commit. The free
 * functions at the end let callers check a file and report its defects in the same wording.
 * Failures are thrown as Error with a message in Spanish.
 */
#include "recordfile.h"

#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void failOpen(const QString &path, const QFileDevice &file)
{
    throw Error(withReason(QStringLiteral("No se pudo abrir el archivo %1.").arg(shown(path)),
                           systemReason(file)));
}

[[noreturn]] void failRead(const QString &path)
{
    throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(shown(path)));
}

void checkLength(qsizetype size, int length, const QString &path)
{
    if (size != length) {
        throw Error(
            QStringLiteral("Longitud de registro incorrecta para el archivo %1.").arg(shown(path)));
    }
}

[[noreturn]] void failWrite(const QString &path, const QString &reason)
{
    throw Error(
        withReason(QStringLiteral("No se pudo escribir el archivo %1.").arg(shown(path)), reason));
}

[[noreturn]] void failWrite(const QString &path, const QFileDevice &file)
{
    failWrite(path, systemReason(file));
}

// A file opened to be written, which the system may refuse for want of room or permission.
[[noreturn]] void failCreate(const QString &path, const QFileDevice &file)
{
    throw Error(withReason(QStringLiteral("No se pudo abrir el archivo %1.").arg(shown(path)),
                           systemReason(file)));
}

} // namespace

RecordFile::RecordFile(QString path, int recordLength)
    : m_path(std::move(path)), m_length(recordLength)
{
    // The length is a divisor in count, read and records, so zero would crash them; Q_ASSERT
    // checks it only in builds with assertions on.
    Q_ASSERT(recordLength > 0);
}

qint64 RecordFile::count() const
{
    const DataFile file(m_path);
    if (!file.exists())
        return 0;
    // Integer division leaves out a partial last record: 250 bytes with length 100 count as 2.
    return file.size() / m_length;
}

// Unlike readAll, which gives an empty list for a missing file, this throws, since a record asked
// for by number must exist.
QByteArray RecordFile::read(qint64 n) const
{
    DataFile file(m_path);
    if (!file.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(shown(m_path)));
    if (!file.open(QIODevice::ReadOnly))
        failOpen(m_path, file);
    if (n < 1 || n > file.size() / m_length) {
        // The number is filled in before the path, so a "%2" inside the path is not taken for a
        // placeholder.
        throw Error(
            QStringLiteral("El registro %1 no existe en el archivo %2.").arg(n).arg(shown(m_path)));
    }
    // Records are numbered from 1 but offsets start at 0: record 3 of length 100 begins at byte
    // 200.
    if (!file.seek((n - 1) * m_length))
        failRead(m_path);
    QByteArray data = file.read(m_length);
    if (data.size() != m_length)
        failRead(m_path);
    return data;
}

QList<QByteArray> RecordFile::readAll() const
{
    return records(readBytes(), m_length);
}

QByteArray RecordFile::readBytes() const
{
    DataFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        failOpen(m_path, file);
    QByteArray all = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a cut read
    // from a complete one.
    if (file.error() != QFileDevice::NoError)
        failRead(m_path);
    return all;
}

QList<QByteArray> RecordFile::records(QByteArrayView bytes, int recordLength)
{
    Q_ASSERT(recordLength > 0);
    QList<QByteArray> out;
    const qint64 n = bytes.size() / recordLength;
    out.reserve(n);
    // toByteArray copies the bytes, so the records outlive the buffer that the view points into.
    for (qint64 i = 0; i < n; ++i)
        out.append(bytes.sliced(i * recordLength, recordLength).toByteArray());
    return out;
}

// Replaces record n, or adds it when n is one past the last; a larger n would leave a gap and is
// refused. The two cases are saved differently: a replacement rewrites the whole file, an addition
// touches only the end.
void RecordFile::write(qint64 n, QByteArrayView record)
{
    checkLength(record.size(), m_length, m_path);
    // Comes before count, so that the number of records is taken from the file as settle leaves
    // it.
    FileSetSave::settle(m_path);
    const qint64 registros = count();
    if (n < 1 || n > registros + 1) {
        throw Error(
            QStringLiteral("El registro %1 no existe en el archivo %2.").arg(n).arg(shown(m_path)));
    }
    if (n <= registros) {
        // Overwriting in place could leave a record half old, half new: the file is written
        // again whole and renamed into place.
        DataFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            failOpen(m_path, file);
        QByteArray all = file.readAll();
        // The file may have become shorter since count; without the size test, replace could work
        // past the end of the data.
        if (file.error() != QFileDevice::NoError || all.size() < n * m_length)
            failRead(m_path);
        file.close();
        all.replace((n - 1) * m_length, m_length, record.toByteArray());
        SaveFile out(m_path);
        if (!out.open(QIODevice::WriteOnly))
            failCreate(m_path, out);
        if (out.write(all) != all.size() || !out.commit())
            failWrite(m_path, out);
        return;
    }
    // A new last record goes on the end; a failure cuts the file back, and a partial record
    // left by a kill is not counted, so the records before it read as they were.
    DataFile file(m_path);
    // ReadWrite keeps the existing content; in Qt, WriteOnly alone would empty the file.
    if (!file.open(QIODevice::ReadWrite))
        failCreate(m_path, file);
    // The start is derived from whole records, so a partial tail is overwritten: with 250 bytes
    // and length 100, record 3 goes to byte 200.
    const qint64 inicio = (n - 1) * m_length;
    const qint64 permitidos = allowedSaveBytes(m_length);
    // If fewer bytes than a record are allowed, the shortened write still counts as a failure, and
    // the reason given is lack of space.
    const bool ok = file.seek(inicio) && file.write(record.data(), permitidos) == permitidos &&
                    permitidos == m_length && file.flush();
    if (!ok) {
        // The reason is taken before resize, which could change the file's error state.
        const QString reason = permitidos < m_length ? systemReason(ENOSPC) : systemReason(file);
        file.resize(inicio);
        failWrite(m_path, reason);
    }
}

void RecordFile::append(QByteArrayView record)
{
    write(count() + 1, record);
}

void RecordFile::writeAll(const QList<QByteArray> &records)
{
    FileSetSave::settle(m_path);
    SaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        failCreate(m_path, file);
    for (const QByteArray &r : records) {
        // A record of the wrong length throws before commit, so the records already written do not
        // replace the saved file.
        checkLength(r.size(), m_length, m_path);
        if (file.write(r) != m_length)
            failWrite(m_path, file);
    }
    if (!file.commit())
        failWrite(m_path, file);
}

// Copies the records to be kept into temporaryPath and then puts that file in place of the old
// one. keep receives the old numbers, from 1; the records behind a removed one move up, so
// removing 2 of 3 makes the old 3 the new 2.
void RecordFile::removeRecords(const std::function<bool(qint64)> &keep,
                               const QString &temporaryPath)
{
    const QList<QByteArray> records = readAll();
    {
        SaveFile temp(temporaryPath);
        if (!temp.open(QIODevice::WriteOnly))
            failCreate(temporaryPath, temp);
        bool ok = true;
        for (qint64 i = 0; i < records.size() && ok; ++i) {
            if (keep(i + 1))
                ok = temp.write(records[i]) == m_length;
        }
        if (!ok || !temp.commit()) {
            const QString reason = systemReason(temp);
            QFile::remove(temporaryPath);
            failWrite(temporaryPath, reason);
        }
    }
    if (!replaceFile(temporaryPath, m_path)) {
        // errno must be read before QFile::remove, which may overwrite it.
        const QString reason = systemReason(errno);
        QFile::remove(temporaryPath);
        throw Error(withReason(
            QStringLiteral("No se pudo sustituir el archivo %1.").arg(shown(m_path)), reason));
    }
}

// ---------------------------------------------------------------- sets

void RecordFileSet::add(const QString &path, int recordLength, QList<QByteArray> records)
{
    // Lengths are checked here, so a bad record is reported before commit writes to disk.
    for (const QByteArray &r : records)
        checkLength(r.size(), recordLength, path);
    m_partes.append({path, recordLength, std::move(records)});
}

void RecordFileSet::commit()
{
    if (m_partes.isEmpty())
        return;
    if (m_partes.size() == 1) {
        // A single file needs no set: writeAll already replaces it in one step.
        RecordFile(m_partes[0].path, m_partes[0].length).writeAll(m_partes[0].records);
        return;
    }
    QStringList rutas;
    for (const Parte &p : m_partes)
        rutas.append(p.path);
    FileSetSave conjunto(rutas);
    for (qsizetype i = 0; i < m_partes.size(); ++i) {
        // Staging index i matches m_partes[i] because rutas was filled in the same order. Errors
        // name the final path, the one the user knows, not the staging one.
        SaveFile f(conjunto.staging(int(i)));
        if (!f.open(QIODevice::WriteOnly))
            failCreate(m_partes[i].path, f);
        for (const QByteArray &r : m_partes[i].records) {
            if (f.write(r) != r.size())
                failWrite(m_partes[i].path, f);
        }
        if (!f.commit())
            failWrite(m_partes[i].path, f);
    }
    // Reached only when each part has been staged whole; an earlier failure throws past it. The
    // parts are not cleared, so a second commit would write them again.
    conjunto.commit();
}

void RecordFile::removeRecord(qint64 n, const QString &temporaryPath)
{
    // A number that matches no record removes nothing, but the file is still rewritten.
    removeRecords([n](qint64 i) { return i != n; }, temporaryPath);
}

// ---------------------------------------------------------------- checked files

QString recordSizeDefect(qsizetype size, int recordLength)
{
    return QStringLiteral("sus %1 bytes no son registros enteros de %2 bytes")
        .arg(size)
        .arg(recordLength);
}

QString recordCountDefect(qint64 count, qint64 maximum)
{
    return QStringLiteral("tiene %1 registros y no puede tener más de %2").arg(count).arg(maximum);
}

// -1 stands for missing, a link in the data folder or something other than a file, which keeps it
// apart from 0, an empty file.
qint64 plainFileSize(const QString &path)
{
    if (!DataFile::exists(path))
        return -1;
    const QFileInfo info(path);
    return info.isFile() && !isLinkInDataFolder(path) ? info.size() : -1;
}

void throwNotPlainFile(const QString &path)
{
    // The link test comes first because isDir follows links and would report a link to a folder as
    // a folder.
    const QString what = isLinkInDataFolder(path)  ? linkReason()
                         : QFileInfo(path).isDir() ? systemReason(EISDIR)
                                                   : notDataFileReason(path);
    throw Error(
        withReason(QStringLiteral("No se pudo leer el archivo %1.").arg(shown(path)), what));
}

// defect is the tail of the sentence, as recordSizeDefect and recordCountDefect build it, without
// a full stop.
void throwDamaged(const QString &path, const QString &defect)
{
    throw Error(QStringLiteral("El archivo %1 está dañado: %2.").arg(shown(path), defect));
}

// A link in the data folder counts as existing although plainFileSize gives -1 for it, so a caller
// can tell it from a missing file.
bool recordFileExists(const QString &path)
{
    // A file that only a cut save made, or removed, is not taken for the saved one: the look
    // passes the gate.
    return DataFile::exists(path) || isLinkInDataFolder(path);
}

void throwNoRecord(const QString &path, qint64 n)
{
    throw Error(
        QStringLiteral("El registro %1 no existe en el archivo %2.").arg(n).arg(shown(path)));
}
