#include "datostemporada.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "update/diarioinstalacion.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Where `archivo` goes in `carpeta`, resolved. The replaced file keeps its permissions and
// stays writable for the player.
ArchivoInstalado instalado(const QString &origen, const QString &carpeta,
                           const ArchivoDescargado &archivo)
{
    const QString nombre = QString::fromLatin1(archivo.nombre);
    const QString ruta = joinPath(origen, nombre);
    if (!EsArchivoSano(ruta, archivo.tamanoRegistro))
        throw Error(QStringLiteral("El archivo descargado ") + nombre +
                    QStringLiteral(" no es válido."));
    if (const QString defecto = DefectoDescargado(ruta, archivo); !defecto.isEmpty())
        throw Error(
            QStringLiteral("El archivo descargado %1 no es válido: %2.").arg(nombre, defecto));
    const QString resuelta = QFileInfo(carpeta).canonicalFilePath();
    if (resuelta.isEmpty() || !QFileInfo(resuelta).isDir())
        throw Error(QStringLiteral("No se encuentra la carpeta ") + carpeta);
    const QString destino = joinPath(resuelta, nombre);
    QFileDevice::Permissions permisos =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    if (QFileInfo(destino).isFile() && !QFileInfo(destino).isSymLink())
        permisos = QFile::permissions(destino);
    return {ruta, destino, permisos | QFile::WriteOwner | QFile::WriteUser};
}

} // namespace

void InstalarArchivosTemporada(const QString &origen, const QString &carpetaTemporada,
                               const QString &carpetaHistoria, const SingleInstance *cerrojo)
{
    // The history holds this season's results too: one set, so that nothing ever leaves a new
    // season beside an old history.
    QList<ArchivoInstalado> archivos;
    for (const ArchivoDescargado &a : ArchivosTemporada)
        archivos << instalado(origen, carpetaTemporada, a);
    if (!carpetaHistoria.isEmpty())
        archivos << instalado(origen, carpetaHistoria, ArchivoHistoria);
    OpcionesInstalacion opciones;
    opciones.cerrojo = cerrojo;
    opciones.datosTemporada = true;
    InstalarArchivos(origen, archivos, opciones);
}
