/*
 * Locates the staging folder, checks that it belongs to the running user, and fingerprints files.
 * CarpetaNoPropia looks at the folder itself, then hands an open descriptor to entradaAjena, which
 * walks the tree below it; SeConserva exempts the installation's own entries at the top level.
 * HuellaArchivo separately opens a file and hashes it through that same handle. Reasons come back
 * as Spanish text, and an empty one means no objection.
 */
#include "rutasactualizacion.h"

#include "platform/folders.h"
#include "platform/pathlooks.h"
#include "platform/systemreason.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString queEs(const struct stat &st)
{
    return QStringLiteral("es ") + describeEntry(st);
}

// The first entry below the open folder `fd` (at `ruta`) that is not the running user's, as a
// reason; "" when there is none. Entries are looked at, never followed; those kept are left to
// their own rules at the top.
QString entradaAjena(int fd, const QString &ruta, bool arriba)
{
    // On success the stream owns `fd` and closedir releases it; on failure it is still ours and
    // has to be closed here. Either way the caller must not use `fd` again.
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return {};
    }
    QString ajena;
    while (ajena.isEmpty()) {
        const dirent *e = ::readdir(dir);
        if (e == nullptr)
            break;
        if (qstrcmp(e->d_name, ".") == 0 || qstrcmp(e->d_name, "..") == 0)
            continue;
        const QString nombre = QFile::decodeName(e->d_name);
        if (arriba && Actualizacion::SeConserva(nombre))
            continue;
        const QString dentro = ruta + QLatin1Char('/') + nombre;
        struct stat st = {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Ownership is compared with the effective user, and the first foreign entry ends the walk
        // at every level, since each loop runs only while `ajena` is empty.
        if (st.st_uid != ::geteuid())
            ajena = QStringLiteral("contiene %1, que es de otro usuario").arg(dentro);
        else if (S_ISDIR(st.st_mode)) {
            const int sub =
                ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The descent goes through the parent's descriptor and refuses links, so a folder
            // replaced by a link after the look above is not entered. Passing false means a kept
            // name deeper down gets no exemption.
            if (sub >= 0)
                ajena = entradaAjena(sub, dentro, false);
        }
    }
    ::closedir(dir);
    return ajena;
}

} // namespace

namespace Actualizacion {

QString Carpeta(const QString &rutaTrabajo)
{
    return joinPath(rutaTrabajo, QString::fromLatin1(NombreCarpeta));
}

bool SeConserva(const QString &nombre)
{
    const QString cerrojo = QString::fromLatin1(CerrojoInstalacion);
    // The lock and the journal match by exact name, what was set aside by the start of its name,
    // because a varying ending follows it.
    return nombre == cerrojo || nombre.startsWith(cerrojo + QStringLiteral(".apartado")) ||
           nombre == QLatin1String(DiarioInstalacion) ||
           nombre.startsWith(QLatin1String(DiarioApartado));
}

QString CarpetaNoPropia(const QString &carpeta)
{
    const QByteArray nativa = QFile::encodeName(carpeta);
    struct stat st = {};
    if (::lstat(nativa.constData(), &st) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT)
            return {};
        const QString motivo = systemReason(error);
        return motivo.isEmpty() ? QStringLiteral("no se puede comprobar") : motivo;
    }
    if (!S_ISDIR(st.st_mode))
        return queEs(st) + QStringLiteral(", no una carpeta");
    if (st.st_uid != ::geteuid())
        return queEs(st);
    const int fd = ::open(nativa.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat abierta = {};
    if (fd < 0)
        return {};
    // What was opened must be what was looked at, not a folder swapped in meanwhile.
    if (::fstat(fd, &abierta) != 0 || abierta.st_dev != st.st_dev || abierta.st_ino != st.st_ino) {
        ::close(fd);
        return QStringLiteral("ha cambiado mientras se comprobaba");
    }
    // entradaAjena takes over `fd` and closes it, so there is no close here.
    return entradaAjena(fd, carpeta, true);
}

} // namespace Actualizacion

namespace {

QByteArray ilegible(QString *motivo, const QString &porque)
{
    if (motivo != nullptr)
        *motivo = porque;
    // One character long, so EsHuella refuses it, and it differs from the empty result that means
    // the file is absent.
    return QByteArray("!");
}

} // namespace

QByteArray HuellaArchivo(const QString &ruta, QString *motivo)
{
    // Opened first and looked at through the handle, so what is read is what was looked at.
    const int fd =
        ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW makes a link at the end of the path fail with ELOOP, and O_NONBLOCK keeps the
    // open from waiting on a named pipe with no writer; the S_ISREG test below then turns the pipe
    // away.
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
    // Both tests are needed for a read that breaks off midway not to pass as the hash of a shorter
    // file.
    if (!hash.addData(&archivo) || archivo.error() != QFileDevice::NoError)
        return ilegible(motivo, systemReason(archivo));
    return hash.result().toHex();
}

bool EsHuella(const QByteArray &huella)
{
    // SHA-256 has 32 bytes, so 64 hex digits; capitals are refused because toHex writes lower case
    // and fingerprints are compared as bytes.
    return huella.size() == 64 && std::all_of(huella.begin(), huella.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
