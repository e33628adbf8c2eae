#include "rutasactualizacion.h"

#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Actualizacion {

QString Carpeta(const QString &rutaTrabajo)
{
    return joinPath(rutaTrabajo, QString::fromLatin1(NombreCarpeta));
}

} // namespace Actualizacion

namespace {

QByteArray ilegible(QString *motivo, const QString &porque)
{
    if (motivo != nullptr)
        *motivo = porque;
    return QByteArray("!");
}

} // namespace

QByteArray HuellaArchivo(const QString &ruta, QString *motivo)
{
    // Opened first and looked at through the handle, so what is read is what was looked at.
    const int fd =
        ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        return ilegible(motivo, error == ELOOP ? QStringLiteral("es un enlace simbólico")
                                               : systemReason(error));
    }
    QFile archivo;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ilegible(motivo, QStringLiteral("no es un archivo"));
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&archivo) || archivo.error() != QFileDevice::NoError)
        return ilegible(motivo, systemReason(archivo));
    return hash.result().toHex();
}

bool EsHuella(const QByteArray &huella)
{
    return huella.size() == 64 && std::all_of(huella.begin(), huella.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
