/*
 * Turns the failure of a file operation into a Spanish phrase and joins it to the program's
 * message. One table of errno values serves two roads: a direct lookup by code, and a match of a
 * device's error text against the system's wording for each code. A failure that neither road
 * recognises becomes an empty phrase, and withReason() then leaves the message as it was.
 */
#include "platform/systemreason.h"

#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <unistd.h>

namespace {

struct Reason
{
    int code;
    const char *text;
};

// The phrases have no capital and no full stop because withReason() sets them after a colon and
// adds the stop.
const Reason kReasons[] = {
    {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se ha llenado el espacio del disco reservado a este usuario"},
    {EROFS, "el disco es de solo lectura"},
    {EACCES, "no tiene permiso para hacerlo"},
    {EPERM, "no tiene permiso para hacerlo"},
    {EIO, "el disco ha dado un error de lectura o escritura"},
    {EFBIG, "el archivo es demasiado grande para el disco"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {ENOENT, "no existe la carpeta o el archivo"},
    {ENOTDIR, "una parte de la ruta no es una carpeta"},
    {EISDIR, "hay una carpeta con ese nombre"},
    {EMFILE, "hay demasiados archivos abiertos"},
    {ENFILE, "hay demasiados archivos abiertos"},
    {EBUSY, "el archivo está en uso"},
    {ETXTBSY, "el archivo está en uso"},
};

} // namespace

QString systemReason(int code)
{
    for (const Reason &r : kReasons) {
        if (r.code == code)
            return QString::fromUtf8(r.text);
    }
    return {};
}

int folderWriteError(const QString &folder)
{
    // Creating an entry in a folder takes both write and search permission. errno is read only
    // once access() has failed, since it means nothing after a success.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

QString linkReason()
{
    return QStringLiteral("es un enlace simbólico, y el programa no lee ni escribe a través de "
                          "enlaces en su carpeta de datos: quite el enlace");
}

QString notDataFileReason()
{
    return QStringLiteral("no es un archivo de datos");
}

bool isPermissionError(int code)
{
    return code == EACCES || code == EPERM;
}

QString systemReason(const QFileDevice &file)
{
    // Qt words a device's error as qt_error_string(errno), alone or after its own text.
    const QString said = file.errorString();
    // These texts are already worded for the player, so they pass through whole before the table
    // is tried.
    if (said == linkReason() || said == notDataFileReason() ||
        said.endsWith(QStringLiteral(", no un archivo de datos")))
        return said;
    for (const Reason &r : kReasons) {
        const QString system = qt_error_string(r.code);
        // The colon keeps out a longer text that merely finishes with the same words.
        if (said == system || said.endsWith(QStringLiteral(": ") + system))
            return QString::fromUtf8(r.text);
    }
    // A write the disk took only part of fails with no error on the device.
    return file.error() == QFileDevice::NoError ? systemReason(errno) : QString();
}

QString withReason(const QString &message, const QString &reason)
{
    if (reason.isEmpty())
        return message;
    QString base = message.trimmed();
    if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + QStringLiteral(": ") + reason + QLatin1Char('.');
}

QString withReason(const QString &message, const QFileDevice &file)
{
    return withReason(message, systemReason(file));
}
