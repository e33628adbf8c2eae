#include "recordfile.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void failOpen(const QString &path)
{
    throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(shown(path)));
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

[[noreturn]] void failWrite(const QString &path)
{
    throw Error(QStringLiteral("No se pudo escribir el archivo %1.").arg(shown(path)));
}

} // namespace

RecordFile::RecordFile(QString path, int recordLength)
    : m_path(std::move(path)), m_length(recordLength)
{
    Q_ASSERT(recordLength > 0);
}

qint64 RecordFile::count() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return 0;
    return info.size() / m_length;
}

QByteArray RecordFile::read(qint64 n) const
{
    QFile file(m_path);
    if (!file.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(shown(m_path)));
    if (!file.open(QIODevice::ReadOnly))
        failOpen(m_path);
    if (n < 1 || n > file.size() / m_length) {
        throw Error(
            QStringLiteral("El registro %1 no existe en el archivo %2.").arg(n).arg(shown(m_path)));
    }
    if (!file.seek((n - 1) * m_length))
        failRead(m_path);
    QByteArray data = file.read(m_length);
    if (data.size() != m_length)
        failRead(m_path);
    return data;
}

QList<QByteArray> RecordFile::readAll() const
{
    QList<QByteArray> out;
    QFile file(m_path);
    if (!file.exists())
        return out;
    if (!file.open(QIODevice::ReadOnly))
        failOpen(m_path);
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failRead(m_path);
    const qint64 n = all.size() / m_length;
    out.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        out.append(all.mid(i * m_length, m_length));
    return out;
}

void RecordFile::write(qint64 n, QByteArrayView record)
{
    checkLength(record.size(), m_length, m_path);
    if (n < 1 || n > count() + 1) {
        throw Error(
            QStringLiteral("El registro %1 no existe en el archivo %2.").arg(n).arg(shown(m_path)));
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        failOpen(m_path);
    if (!file.seek((n - 1) * m_length) || file.write(record.data(), m_length) != m_length ||
        !file.flush()) {
        failWrite(m_path);
    }
}

void RecordFile::append(QByteArrayView record)
{
    write(count() + 1, record);
}

void RecordFile::writeAll(const QList<QByteArray> &records)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        failOpen(m_path);
    for (const QByteArray &r : records) {
        checkLength(r.size(), m_length, m_path);
        if (file.write(r) != m_length)
            failWrite(m_path);
    }
    if (!file.commit())
        failWrite(m_path);
}

void RecordFile::removeRecords(const std::function<bool(qint64)> &keep,
                               const QString &temporaryPath)
{
    const QList<QByteArray> records = readAll();
    {
        QFile temp(temporaryPath);
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            failOpen(temporaryPath);
        bool ok = true;
        for (qint64 i = 0; i < records.size() && ok; ++i) {
            if (keep(i + 1))
                ok = temp.write(records[i]) == m_length;
        }
        ok = ok && temp.flush();
        temp.close();
        if (!ok) {
            QFile::remove(temporaryPath);
            failWrite(temporaryPath);
        }
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporaryPath.toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), ec);
    if (ec) {
        QFile::remove(temporaryPath);
        throw Error(QStringLiteral("No se pudo sustituir el archivo %1.").arg(shown(m_path)));
    }
}

void RecordFile::removeRecord(qint64 n, const QString &temporaryPath)
{
    removeRecords([n](qint64 i) { return i != n; }, temporaryPath);
}
