/*
 * Replaces files while their old bytes stay recoverable, and recognises what a cut leaves behind.
 * CopiarArchivo writes the durable copy under a hidden name, and ColocarArchivo then renames or
 * swaps it onto the target, so the copy has to be complete first. A failed copy leaves its partial
 * file on disk; EsAuxiliarDe and EsPrincipioDe tell such leftovers by name and by content.
 */
#include "intercambioarchivos.h"

#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

// Only these errors are taken to mean that the kernel or file system lacks the exchange;
// ColocarArchivo then falls back, and reports any other as a failure.
bool intercambioNoAdmitido(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Keeps the old file under `aparte` while it stays in place: a hard link, or a copy where the
// file system has none.
bool guardarAparte(const QString &destino, const QString &aparte, QString &motivo)
{
    if (!allowedSaveStep())
        return false;
    // The link gives the same file a second name, so the later rename over destino removes one
    // name and the old bytes live on.
    if (::link(nativa(destino).constData(), nativa(aparte).constData()) == 0) {
        noteSaveEvent(SaveEvent::Linked, aparte);
        return true;
    }
    // An aparte that already exists (EEXIST) is a failure here, not a reason to copy; only missing
    // link support or a full link count leads on to the copy.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EMLINK) {
        motivo = systemReason(errno);
        return false;
    }
    return CopiarArchivo(destino, aparte, QFile::permissions(destino), motivo);
}

} // namespace

bool EsPrincipioDe(const QString &parte, const QString &entero)
{
    QFile a(parte);
    QFile b(entero);
    // An empty parte counts as the beginning of a non-empty file, while equal sizes fail: 0 of 10
    // bytes passes, 10 of 10 does not.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() >= b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray bloque = a.read(1 << 16);
        if (bloque.isEmpty() || b.read(bloque.size()) != bloque)
            return false;
    }
    return true;
}

QString NombreAuxiliar(const QString &ruta, const char *clase, const QByteArray &id)
{
    const QFileInfo info(ruta);
    return joinPath(info.path(), QLatin1Char('.') + info.fileName() + QLatin1Char('.') +
                                     QLatin1String(clase) + QLatin1Char('-') +
                                     QString::fromLatin1(id));
}

bool EsAuxiliarDe(const QString &ruta, const QString &destino, const char *clase)
{
    const QFileInfo a(ruta);
    const QFileInfo d(destino);
    static const QRegularExpression sufijo(QStringLiteral("^-([0-9a-f]{8}|[0-9a-f]{16})$"));
    // The file name is compared literally and only the id by pattern, so dots in the name need no
    // escaping.
    const QString prefijo =
        QLatin1Char('.') + d.fileName() + QLatin1Char('.') + QLatin1String(clase);
    return a.path() == d.path() && a.fileName().startsWith(prefijo) &&
           sufijo.match(a.fileName().mid(prefijo.size())).hasMatch();
}

bool CopiarArchivo(const QString &origen, const QString &destino, QFileDevice::Permissions permisos,
                   QString &motivo)
{
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly)) {
        motivo = systemReason(entrada);
        return false;
    }
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        motivo = systemReason(salida);
        return false;
    }
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        // An empty block before the end is a read error; going on would loop without progress.
        if (bloque.isEmpty()) {
            motivo = systemReason(entrada);
            return false;
        }
        const qint64 permitidos = allowedSaveBytes(bloque.size());
        if (permitidos > 0 && salida.write(bloque.constData(), permitidos) != permitidos) {
            motivo = systemReason(salida);
            return false;
        }
        // A write the seam cut short stands for a disk that took no more.
        if (permitidos < bloque.size()) {
            motivo = systemReason(ENOSPC);
            return false;
        }
    }
    // flush hands Qt's buffer to the kernel first, since fsync can only make durable what the
    // kernel already has.
    if (!salida.flush() || !salida.setPermissions(permisos)) {
        motivo = systemReason(salida);
        return false;
    }
    noteSaveEvent(SaveEvent::ModeSet, destino);
    if (::fsync(salida.handle()) != 0) {
        motivo = systemReason(errno);
        return false;
    }
    noteSaveEvent(SaveEvent::Synced, destino);
    return true;
}

QString ColocarArchivo(const QString &nuevo, const QString &destino, const QString &aparte,
                       bool reemplaza, bool intercambioAtomico, QString &motivo)
{
    const auto noReemplazado = [&] {
        return withReason(QStringLiteral("No se pudo reemplazar ") + destino + QLatin1Char('.'),
                          motivo);
    };
    const auto instalado = [&] {
        if (replaceFile(nuevo, destino))
            return QString();
        motivo = systemReason(errno);
        return withReason(QStringLiteral("No se pudo instalar ") + destino + QLatin1Char('.'),
                          motivo);
    };
    if (!reemplaza)
        return instalado();
    if (intercambioAtomico) {
        if (!allowedSaveStep())
            return noReemplazado();
        if (::renameat2(AT_FDCWD, nativa(nuevo).constData(), AT_FDCWD, nativa(destino).constData(),
                        RENAME_EXCHANGE) == 0) {
            noteSaveEvent(SaveEvent::Exchanged, destino);
            return {};
        }
        if (!intercambioNoAdmitido(errno)) {
            motivo = systemReason(errno);
            return noReemplazado();
        }
    }
    // The old file needs its second name before the rename, which would otherwise drop it from the
    // folder. After this path it lies at aparte, after an exchange at nuevo, so recovery looks
    // under both.
    if (!guardarAparte(destino, aparte, motivo))
        return noReemplazado();
    return instalado();
}
