/*
 * Checks season data files, by size alone or by handing their whole content to the check function
 * in their table entry.
 */
#include "archivostemporada.h"

#include "platform/datafile.h"

#include <QFile>
#include <QFileInfo>

bool EsArchivoSano(const QString &ruta, int tamanoRegistro)
{
    const QFileInfo info(ruta);
    // Zero needs its own test, being a multiple of every record size. With 40-byte records, 120
    // bytes pass and 100 don't.
    return info.isFile() && info.size() > 0 && info.size() % tamanoRegistro == 0;
}

QString DefectoDescargado(const QString &ruta, const ArchivoDescargado &archivo)
{
    DataFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no se puede leer");
    const QByteArray bytes = f.readAll();
    // readAll can return part of the file when reading fails, so the error state is what tells.
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("no se puede leer");
    return archivo.defecto(bytes, ruta);
}
