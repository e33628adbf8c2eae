/*
 * Turns folder, season label and header path into the paths of a syndicate's files, and makes the
 * folders that hold them. A label gives the season folder, a chosen header file gives the stem,
 * and the stem plus a four-character extension gives each file. Recovery of saves and creation of
 * folders are separate calls, which the path functions do not make.
 */
#include "rutaspena.h"

#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>

namespace pena {

QString CarpetaPenas(const QString &rutaTrabajo)
{
    return joinPath(rutaTrabajo, QStringLiteral("Peñas"));
}

// Positions count from 0: in "Temporada 14/15" the digits start at 10 and 13, and the slash at 12
// gives way to a hyphen, which a folder name can hold.
QString TemporadaDeEtiqueta(const QString &etiquetaTemporada)
{
    return etiquetaTemporada.mid(10, 2) + u'-' + etiquetaTemporada.mid(13, 2);
}

QString CarpetaTemporadaPena(const QString &rutaTrabajo, const QString &etiquetaTemporada)
{
    return joinPath(CarpetaPenas(rutaTrabajo),
                    QStringLiteral("Temporada ") + TemporadaDeEtiqueta(etiquetaTemporada));
}

void RecuperarGuardados(const QString &rutaTrabajo)
{
    FileSetSave::recoverFolder(CarpetaPenas(rutaTrabajo), true);
}

void CrearCarpetaPrivada(const QString &ruta)
{
    // Every level made here is private, so "Peñas" is too when a season folder brings it.
    QStringList faltan;
    // Climbs to the nearest existing folder. Prepending puts the outermost missing level first,
    // because mkdir makes one level and needs its parent.
    for (QString r = QDir::cleanPath(ruta); !QFileInfo(r).exists(); r = QFileInfo(r).path())
        faltan.prepend(r);
    for (const QString &carpeta : faltan) {
        if (!QDir().mkdir(carpeta) ||
            !QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner)) {
            throw Error(withReason(QStringLiteral("No se pudo crear la carpeta %1.")
                                       .arg(QDir::toNativeSeparators(carpeta)),
                                   systemReason(errno)));
        }
    }
}

QString RaizDeCabecera(const QString &rutaCabecera)
{
    // "a/b.nmp" gives "a/b"; the minimum keeps a path shorter than four characters within what
    // chopped accepts.
    return rutaCabecera.chopped(std::min<qsizetype>(4, rutaCabecera.size()));
}

QString ArchivoCabecera(const QString &raiz)
{
    return raiz + QStringLiteral(".nmp");
}

QString ArchivoParticipes(const QString &raiz)
{
    return raiz + QStringLiteral(".ptc");
}

QString ArchivoJornadas(const QString &raiz)
{
    return raiz + QStringLiteral(".jrn");
}

QString ArchivoParticipesTemporal(const QString &raiz)
{
    return raiz + QStringLiteral(".ptb");
}

QString ArchivoImportes(const QString &raiz)
{
    return raiz + QStringLiteral(".cnt");
}

} // namespace pena
