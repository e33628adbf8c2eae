#include "datostemporada.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "update/diarioinstalacion.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The files of `nombres` in `origen` put in place in `carpeta` through the installation
// journal, all or none, so that a kill at any step leaves the old set or the new one after the
// next start. The replaced files keep their permissions and stay writable for the player.
void instalarJuntos(const QString &origen, const QString &carpeta, const QStringList &nombres,
                    QString *motivo = nullptr)
{
    const QString destino = QFileInfo(carpeta).canonicalFilePath();
    if (destino.isEmpty() || !QFileInfo(destino).isDir())
        throw Error(QStringLiteral("No se encuentra la carpeta ") + carpeta);
    QList<ArchivoInstalado> archivos;
    for (const QString &nombre : nombres) {
        const QString ruta = joinPath(destino, nombre);
        QFileDevice::Permissions permisos =
            QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        if (QFileInfo(ruta).isFile() && !QFileInfo(ruta).isSymLink())
            permisos = QFile::permissions(ruta);
        archivos << ArchivoInstalado{joinPath(origen, nombre), ruta,
                                     permisos | QFile::WriteOwner | QFile::WriteUser};
    }
    OpcionesInstalacion opciones;
    opciones.motivo = motivo;
    InstalarArchivos(origen, archivos, opciones);
}

} // namespace

bool EsArchivoSano(const QString &ruta, int tamanoRegistro)
{
    const QFileInfo info(ruta);
    return info.isFile() && info.size() > 0 && info.size() % tamanoRegistro == 0;
}

QString DefectoDescargado(const QString &ruta, const ArchivoDescargado &archivo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no se puede leer");
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("no se puede leer");
    return archivo.defecto(bytes, ruta);
}

void InstalarArchivosTemporada(const QString &origen, const QString &carpetaTemporada)
{
    QStringList nombres;
    for (const ArchivoDescargado &a : ArchivosTemporada) {
        const QString nombre = QString::fromLatin1(a.nombre);
        const QString ruta = joinPath(origen, nombre);
        if (!EsArchivoSano(ruta, a.tamanoRegistro))
            throw Error(QStringLiteral("El archivo descargado ") + nombre +
                        QStringLiteral(" no es válido."));
        if (const QString defecto = DefectoDescargado(ruta, a); !defecto.isEmpty())
            throw Error(
                QStringLiteral("El archivo descargado %1 no es válido: %2.").arg(nombre, defecto));
        nombres << nombre;
    }
    instalarJuntos(origen, carpetaTemporada, nombres);
}

bool InstalarHistoria(const QString &origen, const QString &rutaTrabajo, QString *motivo)
{
    const QString nombre = QString::fromLatin1(ArchivoHistoria.nombre);
    const QString ruta = joinPath(origen, nombre);
    if (!EsArchivoSano(ruta, ArchivoHistoria.tamanoRegistro) ||
        !DefectoDescargado(ruta, ArchivoHistoria).isEmpty())
        return false;
    try {
        instalarJuntos(origen, rutaTrabajo, {nombre}, motivo);
    } catch (const Error &) {
        return false;
    }
    return true;
}
