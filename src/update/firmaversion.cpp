/*
 * Loads a release's hash list only once its detached signature has been checked against the
 * caller's public key.
 */
#include "firmaversion.h"

#include "platform/folders.h"
#include "platform/signature.h"
#include "update/carpetaactualizacion.h"
#include "update/respuesta.h"

#include <QFile>

namespace Actualizacion {

QHash<QString, QByteArray> LeerHashesFirmados(const QString &carpeta, const QString &nombreHashes,
                                              const QString &nombreFirma,
                                              const QByteArray &clavePublica)
{
    QFile hashes(joinPath(carpeta, nombreHashes));
    QFile firma(joinPath(carpeta, nombreFirma));
    if (!hashes.open(QIODevice::ReadOnly) || !firma.open(QIODevice::ReadOnly))
        throw ListaNoValidaError(QString::fromUtf8(SinFirma));
    const QByteArray texto = hashes.readAll();
    // The list is read once, and the bytes verified are the very ones parsed below; reopening the
    // file after the check could give a different text.
    if (!Signature::verify(clavePublica, texto, firma.readAll()))
        throw ListaNoValidaError(QString::fromUtf8(FirmaNoValida));
    return LeerHashes(texto);
}

} // namespace Actualizacion
