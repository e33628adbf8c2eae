/*
 * Reads and updates the first record of a combination document and derives the paths of its column
 * files. LeerCombinacion and EscribirCombinacion both start from readDocument, so a short document
 * is refused before anything is decoded or written. An update works on the whole file in memory:
 * decode, change, encode, put the record back, save.
 */
#include "regcombinacion.h"

#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray RegCombinacion::encode() const
{
    return encodeRecord(*this);
}

RegCombinacion RegCombinacion::decode(QByteArrayView data)
{
    return decodeRecord<RegCombinacion>(data);
}

namespace {

// The whole file, or an empty array when it does not exist.
QByteArray readDocument(const QString &path)
{
    DataFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(path)));
    }
    QByteArray data = file.readAll();
    // readAll returns just the bytes it got, so the error state is asked before the length is
    // judged.
    if (file.error() != QFileDevice::NoError) {
        throw Error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(path)));
    }
    if (!data.isEmpty() && data.size() < RegCombinacion::Longitud) {
        throw Error(QStringLiteral("El archivo %1 no es una combinación válida: está incompleto.")
                        .arg(QDir::toNativeSeparators(path)));
    }
    return data;
}

QString companion(const QString &documentPath, const QString &extension)
{
    const QFileInfo info(documentPath);
    if (info.completeBaseName().isEmpty() ||
        info.suffix().compare(QLatin1String("tqr"), Qt::CaseInsensitive) != 0) {
        throw Error(QStringLiteral("El archivo %1 no es una combinación (.tqr).")
                        .arg(QDir::toNativeSeparators(documentPath)));
    }
    // Only the last extension goes: "a.b.tqr" gives "a.b.cnd". A bare ".tqr" has an empty base
    // name and was refused above.
    return info.path() + u'/' + info.completeBaseName() + extension;
}

} // namespace

std::optional<RegCombinacion> LeerCombinacion(const QString &path)
{
    const QByteArray data = readDocument(path);
    if (data.isEmpty())
        return std::nullopt;
    return RegCombinacion::decode(data);
}

void EscribirCombinacion(const QString &path, const std::function<void(RegCombinacion &)> &change)
{
    QByteArray data = readDocument(path);
    RegCombinacion reg;
    if (!data.isEmpty())
        reg = RegCombinacion::decode(data);
    // Runs before the file is opened for writing, so an exception thrown by change leaves the
    // document untouched.
    change(reg);
    const QByteArray record = reg.encode();
    // Only a missing or empty document is this short here; in a longer one the bytes after the
    // first record are kept.
    if (data.size() < RegCombinacion::Longitud)
        data = record;
    else
        data.replace(0, RegCombinacion::Longitud, record);

    SaveFile file(path);
    // The tests short-circuit: a failed open or a short write never reaches commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                   .arg(QDir::toNativeSeparators(path)),
                               systemReason(file)));
    }
}

QString RutaCnd(const QString &documentPath)
{
    return companion(documentPath, QStringLiteral(".cnd"));
}

QString RutaRed(const QString &documentPath)
{
    return companion(documentPath, QStringLiteral(".red"));
}
