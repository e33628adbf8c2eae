/*
 * Unpacks a zip archive into a folder, all of it or, as far as files can be removed again, none.
 * extract() goes over the archive twice: first over the list of entries, refusing bad names, links
 * and excessive counts or sizes before anything is written, then over the entries themselves,
 * copying each through a SaveFile. The names of the files put in place are gathered on the way,
 * and a failure in the second pass hands them to removeAll() before returning its message. The
 * size limit is applied in both passes, to the announced sizes and then to the bytes really read.
 */
#include "ziparchive.h"

#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace Zip {
namespace {

constexpr quint32 kUnixHost = 3;
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kSymlink = 0120000;

bool isSymlink(const QuaZipFileInfo64 &info)
{
    // The high byte of versionCreated tells the system the entry was made on; only for Unix do the
    // upper 16 bits of externalAttr hold a file mode. A mode of 0120777 masked with 0170000 gives
    // 0120000, a link.
    return (info.versionCreated >> 8) == kUnixHost &&
           ((info.externalAttr >> 16) & kTypeMask) == kSymlink;
}

Result failure(const QString &text)
{
    Result result;
    result.error = text;
    return result;
}

void removeAll(const QString &folder, const QStringList &names)
{
    // Relative names under the folder, files only: directories made on the way stay.
    for (const QString &name : names)
        QFile::remove(folder + QLatin1Char('/') + name);
}

} // namespace

// Judges the name as text, without looking at the disk. "a/b" and "a/" pass; "/a", "C:a", "a\b",
// "a/../b" and "a//b" don't.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String(".."))
            return false;
        // A directory entry ends in a slash, so "a/" splits into "a" and an empty last part, the
        // one place where an empty part is allowed.
        if (part.isEmpty() && i != parts.size() - 1)
            return false;
    }
    return true;
}

Result extract(const QString &archive, const QString &folder, const Limits &limits)
{
    const QString invalid = QStringLiteral("El archivo comprimido ") +
                            QFileInfo(archive).fileName() + QStringLiteral(" no es válido");
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return failure(invalid + QStringLiteral(" o no se puede abrir."));

    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    if (zip.getZipError() != UNZ_OK)
        return failure(invalid + QLatin1Char('.'));
    if (entries.size() > limits.maxEntries)
        return failure(invalid + QStringLiteral(": tiene demasiadas entradas."));
    qint64 announced = 0;
    for (const QuaZipFileInfo64 &info : entries) {
        if (!isSafeEntryName(info.name))
            return failure(invalid + QStringLiteral(": la entrada ") + info.name +
                           QStringLiteral(" queda fuera de la carpeta de destino."));
        if (isSymlink(info))
            return failure(invalid + QStringLiteral(": la entrada ") + info.name +
                           QStringLiteral(" es un enlace."));
        // Each file is written through a sibling with this tag, so an entry carrying it would
        // be replaced by the next one's write, or tidied at the next start as a cut save.
        if (info.name.contains(QLatin1String(kSaveTemporaryTag)))
            return failure(invalid + QStringLiteral(": la entrada ") + info.name +
                           QStringLiteral(" lleva un nombre que el programa reserva para sus "
                                          "archivos a medio escribir."));
        // This sum is only what the archive claims, so the copy below counts again.
        announced += qint64(info.uncompressedSize);
        if (announced > limits.maxUnpackedBytes)
            return failure(invalid + QStringLiteral(": descomprimido es demasiado grande."));
    }

    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList written;
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        // The cleaned path must lie strictly below the root: an entry named "." passes the name
        // check, but cleans to the root itself and is refused here.
        if (!isSafeEntryName(name) || !target.startsWith(root + QLatin1Char('/'))) {
            removeAll(root, written);
            return failure(invalid + QLatin1Char('.'));
        }
        // What is written and reported is the cleaned name: "a/." writes the file "a", and a
        // removal of "a/." after a later failure would not reach it.
        const QString relative = target.mid(root.size() + 1);
        // Directory entries are created but not reported: the result lists files only.
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(target);
            continue;
        }
        // An archive may hold "a/b" with no entry for "a/", so the parent is made here too.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QuaZipFile entry(&zip);
        SaveFile out(target);
        if (!entry.open(QIODevice::ReadOnly)) {
            removeAll(root, written);
            return failure(invalid + QStringLiteral(": no se puede extraer ") + name +
                           QLatin1Char('.'));
        }
        // A full disk is the disk's fault, not the archive's: said in the system's words.
        if (!out.open(QIODevice::WriteOnly)) {
            const QString message =
                withReason(QStringLiteral("No se pudo escribir ") + target, out);
            removeAll(root, written);
            return failure(message);
        }
        char buffer[65536];
        for (;;) {
            const qint64 n = entry.read(buffer, sizeof buffer);
            if (n < 0) {
                removeAll(root, written);
                return failure(invalid + QStringLiteral(": ") + name +
                               QStringLiteral(" está dañado."));
            }
            if (n == 0)
                break;
            // Runs over all the files together and is checked before the block is written. With a
            // limit of 100000 and full reads of 65536, the second read brings it to 131072 and
            // stops there.
            total += n;
            if (total > limits.maxUnpackedBytes) {
                removeAll(root, written);
                return failure(invalid + QStringLiteral(": descomprimido es demasiado grande."));
            }
            if (out.write(buffer, n) != n) {
                const QString message =
                    withReason(QStringLiteral("No se pudo escribir ") + target, out);
                removeAll(root, written);
                return failure(message);
            }
        }
        entry.close();
        // The checksum of an entry read to its end is compared on closing, so this must come after
        // close() and before commit() puts the file in place.
        if (entry.getZipError() != UNZ_OK) {
            removeAll(root, written);
            return failure(invalid + QStringLiteral(": ") + name + QStringLiteral(" está dañado."));
        }
        if (!out.commit()) {
            const QString message =
                withReason(QStringLiteral("No se pudo escribir ") + target, out);
            removeAll(root, written);
            return failure(message);
        }
        // Added only after the commit, so removeAll() gets only names this call has put in place.
        written << relative;
    }
    Result result;
    result.ok = true;
    result.extracted = written;
    return result;
}

} // namespace Zip
