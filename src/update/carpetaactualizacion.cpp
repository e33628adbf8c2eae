#include "carpetaactualizacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "platform/ziparchive.h"
#include "update/diarioinstalacion.h"
#include "update/recuperacioninstalacion.h"
#include "update/respuesta.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>

namespace Actualizacion {

QString Carpeta(const QString &rutaTrabajo)
{
    return joinPath(rutaTrabajo, QString::fromLatin1(NombreCarpeta));
}

QString Preparar(const QString &rutaTrabajo, const QString &carpetaPrograma)
{
    const QString carpeta = Carpeta(rutaTrabajo);
    if (InstalacionEnCurso(carpeta))
        throw Error(QStringLiteral("Se está instalando una actualización del programa. Espere a "
                                   "que termine y vuelva a intentarlo."));
    RecuperarInstalacion(rutaTrabajo, carpetaPrograma);
    const QFileInfo info(carpeta);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(carpeta);
    if (!QDir().mkpath(carpeta))
        throw Error(withReason(QStringLiteral("No se pudo crear la carpeta ") + carpeta,
                               systemReason(errno)));
    if (!QFileInfo(carpeta).isDir())
        throw Error(QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Vaciar(rutaTrabajo);
    return carpeta;
}

void Vaciar(const QString &rutaTrabajo)
{
    QDir carpeta(Carpeta(rutaTrabajo));
    if (!carpeta.exists() || QFileInfo(carpeta.path()).isSymLink() ||
        InstalacionEnCurso(carpeta.path()))
        return;
    const QFileInfoList entradas = carpeta.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entrada : entradas) {
        if (entrada.isDir() && !entrada.isSymLink())
            QDir(entrada.filePath()).removeRecursively();
        else
            QFile::remove(entrada.filePath());
    }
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

QByteArray HashArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&archivo))
        return {};
    return hash.result().toHex();
}

void VerificarHashes(const QString &carpeta, const QHash<QString, QByteArray> &hashes,
                     const QStringList &nombres)
{
    for (const QString &nombre : nombres) {
        const auto esperado = hashes.constFind(nombre);
        if (esperado == hashes.constEnd() || HashArchivo(joinPath(carpeta, nombre)) != *esperado)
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
