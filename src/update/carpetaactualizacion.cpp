#include "carpetaactualizacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "platform/ziparchive.h"
#include "update/instalacionenespera.h"
#include "update/recuperacioninstalacion.h"
#include "update/respuesta.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Actualizacion {

namespace {

// A real folder of the user's own at the staging path, that the user can write, made when
// missing. Whatever else stands there, or another user's entry inside it, refuses the download
// before anything is locked, read, changed or removed. Its mode is left for after the recovery,
// which trusts a journal only in a folder that nobody else could write all along.
QString carpetaPropia(const QString &rutaTrabajo)
{
    const QString carpeta = Carpeta(rutaTrabajo);
    const auto comprobar = [&carpeta] {
        if (const QString motivo = CarpetaNoPropia(carpeta); !motivo.isEmpty())
            throw Error(QStringLiteral("No se puede usar la carpeta de descargas ") + carpeta +
                        QStringLiteral(": ") + motivo +
                        QStringLiteral(". No se ha cambiado nada."));
    };
    comprobar();
    if (!QDir().mkpath(rutaTrabajo) ||
        (::mkdir(QFile::encodeName(carpeta).constData(), S_IRWXU) != 0 && errno != EEXIST))
        throw Error(withReason(QStringLiteral("No se pudo crear la carpeta ") + carpeta,
                               systemReason(errno)));
    // Whatever took the path meanwhile is refused the same way.
    comprobar();
    if (!QFileInfo(carpeta).isDir())
        throw Error(QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    if (const int error = folderWriteError(carpeta); error != 0)
        throw Error(withReason(QStringLiteral("No se puede escribir en la carpeta ") + carpeta,
                               systemReason(error)));
    return carpeta;
}

QString noSePudoBorrar(const QString &ruta, const QString &motivo)
{
    return withReason(QStringLiteral("No se pudo borrar ") + ruta, motivo);
}

// The names in the open folder `fd`, read through a handle of their own.
QList<QByteArray> nombresDe(int fd)
{
    QList<QByteArray> nombres;
    const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = copia < 0 ? nullptr : ::fdopendir(copia);
    if (dir == nullptr) {
        if (copia >= 0)
            ::close(copia);
        return nombres;
    }
    ::rewinddir(dir);
    while (const dirent *e = ::readdir(dir)) {
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
            nombres << QByteArray(e->d_name);
    }
    ::closedir(dir);
    return nombres;
}

// Removes `nombre` of the open folder `dentro` (at `ruta`) with what it holds, never following a
// link and leaving whatever is not the running user's. The first thing left, and why; "" when
// all went.
QString borrarPropio(int dentro, const QByteArray &nombre, const QString &ruta)
{
    struct stat st = {};
    if (::fstatat(dentro, nombre.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : noSePudoBorrar(ruta, systemReason(errno));
    if (st.st_uid != ::geteuid())
        return noSePudoBorrar(ruta, QStringLiteral("es de otro usuario"));
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(dentro, nombre.constData(), 0) == 0 || errno == ENOENT
                   ? QString()
                   : noSePudoBorrar(ruta, systemReason(errno));
    const int fd =
        ::openat(dentro, nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return noSePudoBorrar(ruta, systemReason(errno));
    QString problema;
    for (const QByteArray &n : nombresDe(fd)) {
        const QString p = borrarPropio(fd, n, ruta + QLatin1Char('/') + QFile::decodeName(n));
        if (problema.isEmpty())
            problema = p;
    }
    ::close(fd);
    if (problema.isEmpty() && ::unlinkat(dentro, nombre.constData(), AT_REMOVEDIR) != 0 &&
        errno != ENOENT)
        problema = noSePudoBorrar(ruta, systemReason(errno));
    return problema;
}

// Removes everything inside `carpeta` but what is kept, as borrarPropio does. The first thing
// that could not be removed, with the reason; "" when all went.
QString vaciarCarpeta(const QString &carpeta)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return noSePudoBorrar(carpeta, systemReason(errno));
    QString problema;
    for (const QByteArray &entrada : nombresDe(fd)) {
        const QString nombre = QFile::decodeName(entrada);
        if (SeConserva(nombre))
            continue;
        const QString p = borrarPropio(fd, entrada, joinPath(carpeta, nombre));
        if (problema.isEmpty())
            problema = p;
    }
    ::close(fd);
    return problema;
}

} // namespace

Preparacion::Preparacion(const QString &rutaTrabajo, const QString &carpetaPrograma,
                         bool delPrograma)
    : m_carpeta(carpetaPropia(rutaTrabajo)),
      m_cerrojo(m_carpeta, QString::fromLatin1(CerrojoInstalacion))
{
    if (!m_cerrojo.isFirst())
        throw Error(m_cerrojo.problem().isEmpty()
                        ? QStringLiteral("Se está instalando una actualización del programa. "
                                         "Espere a que termine y vuelva a intentarlo.")
                        : m_cerrojo.problem());
    try {
        RecuperarInstalacion(rutaTrabajo, carpetaPrograma, &m_cerrojo);
    } catch (const InstalacionEnEspera &e) {
        // Season data waiting for its folder is no part of a release: its journal stays.
        if (!delPrograma || !e.temporada())
            throw;
    }
    QFile::setPermissions(m_carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (const QString problema = vaciarCarpeta(m_carpeta); !problema.isEmpty())
        throw Error(problema);
}

void Preparacion::vaciar() const
{
    // An installation that could not be undone left its journal: the next recovery needs the
    // staged files it names as they are.
    if (QFileInfo(joinPath(m_carpeta, QString::fromLatin1(DiarioInstalacion))).exists())
        return;
    vaciarCarpeta(m_carpeta);
}

void ValidarLista(const QList<RegVersion> &lista)
{
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const RegVersion &r = lista.at(i);
        if (!EsNombreValido(r.Archivo) || !EsNombreValido(r.Instalado) ||
            !EsDestinoValido(r.Destino))
            throw ListaNoValidaError();
    }
}

QHash<QString, QByteArray> LeerHashes(const QByteArray &texto)
{
    static const QRegularExpression linea(QStringLiteral("^([0-9A-Fa-f]{64}) [ *](.+)$"));
    QHash<QString, QByteArray> hashes;
    for (QByteArray fila : texto.split('\n')) {
        if (fila.endsWith('\r'))
            fila.chop(1);
        if (fila.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = linea.match(QString::fromLatin1(fila));
        if (!m.hasMatch() || !EsNombreValido(m.captured(2)))
            throw ListaNoValidaError();
        hashes.insert(m.captured(2), m.captured(1).toLower().toLatin1());
    }
    return hashes;
}

void VerificarHashes(const QString &carpeta, const QHash<QString, QByteArray> &hashes,
                     const QStringList &nombres)
{
    for (const QString &nombre : nombres) {
        const auto esperado = hashes.constFind(nombre);
        const QString ruta = joinPath(carpeta, nombre);
        QString motivo;
        const QByteArray huella = HuellaArchivo(ruta, &motivo);
        if (huella.isEmpty())
            throw Error(QStringLiteral("No se encuentra el archivo descargado ") + ruta +
                        QLatin1Char('.'));
        if (!EsHuella(huella))
            throw Error(withReason(QStringLiteral("No se puede leer el archivo descargado ") + ruta,
                                   motivo));
        if (esperado == hashes.constEnd() || huella != *esperado)
            throw Error(QStringLiteral("El archivo descargado ") + nombre +
                        QStringLiteral(" no coincide con su suma de comprobación."));
    }
}

} // namespace Actualizacion

QString DescomprimirZip(const QString &archivo, const QString &carpeta, const QString &instalado)
{
    // Unpacked apart and only the record's file brought over, so an entry can never replace the
    // update list or another file already downloaded and checked.
    const QString nombreArchivo = QFileInfo(archivo).fileName();
    QTemporaryDir aparte(joinPath(carpeta, QStringLiteral(".zip-XXXXXX")));
    if (!aparte.isValid())
        return withReason(QStringLiteral("No se pudo crear una carpeta temporal en ") + carpeta,
                          systemReason(errno));
    const Zip::Result resultado = Zip::extract(archivo, aparte.path());
    if (!resultado.ok)
        return resultado.error;
    if (!resultado.extracted.contains(instalado))
        return QStringLiteral("El archivo comprimido ") + nombreArchivo +
               QStringLiteral(" no contiene ") + instalado + QLatin1Char('.');
    const QString destino = joinPath(carpeta, instalado);
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
        return QStringLiteral("El archivo comprimido ") + nombreArchivo +
               QStringLiteral(" contiene ") + instalado +
               QStringLiteral(", que ya se había descargado. No se instalará la actualización.");
    QFile descomprimido(aparte.filePath(instalado));
    if (!descomprimido.rename(destino))
        return withReason(QStringLiteral("No se pudo descomprimir ") + instalado +
                              QStringLiteral(" en ") + carpeta,
                          descomprimido);
    return {};
}
