#include "carpetaactualizacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"
#include "platform/ziparchive.h"
#include "update/diarioinstalacion.h"
#include "update/recuperacioninstalacion.h"
#include "update/respuesta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Actualizacion {

namespace {

// A real folder at the staging path that the user can write, made when missing; a link or a
// file in its place goes first. Its mode is left for after the recovery, which trusts a
// journal only in a folder that nobody else could write all along.
QString carpetaPropia(const QString &rutaTrabajo)
{
    const QString carpeta = Carpeta(rutaTrabajo);
    const QFileInfo info(carpeta);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(carpeta);
    if (!QDir().mkpath(carpeta))
        throw Error(withReason(QStringLiteral("No se pudo crear la carpeta ") + carpeta,
                               systemReason(errno)));
    if (!QFileInfo(carpeta).isDir() || QFileInfo(carpeta).isSymLink())
        throw Error(QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    if (const int error = folderWriteError(carpeta); error != 0)
        throw Error(withReason(QStringLiteral("No se puede escribir en la carpeta ") + carpeta,
                               systemReason(error)));
    return carpeta;
}

// What emptying keeps: the lock, a journal the next recovery needs, and what was set aside so
// that it is not lost.
bool seConserva(const QString &nombre)
{
    const QString cerrojo = QString::fromLatin1(CerrojoInstalacion);
    return nombre == cerrojo || nombre.startsWith(cerrojo + QStringLiteral(".apartado")) ||
           nombre == QLatin1String(DiarioInstalacion) || nombre == QLatin1String(DiarioApartado);
}

// Removes everything inside `carpeta` but what is kept, never following a link. The first
// thing that could not be removed, with the system's reason; "" when all went.
QString vaciarCarpeta(const QString &carpeta)
{
    QString problema;
    const QFileInfoList entradas = QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entrada : entradas) {
        if (seConserva(entrada.fileName()))
            continue;
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(entrada.filePath().toStdU16String()),
                                    error);
        if (error && problema.isEmpty())
            problema = withReason(QStringLiteral("No se pudo borrar ") + entrada.filePath(),
                                  systemReason(error.value()));
    }
    return problema;
}

} // namespace

Preparacion::Preparacion(const QString &rutaTrabajo, const QString &carpetaPrograma)
    : m_carpeta(carpetaPropia(rutaTrabajo)),
      m_cerrojo(m_carpeta, QString::fromLatin1(CerrojoInstalacion))
{
    if (!m_cerrojo.isFirst())
        throw Error(m_cerrojo.problem().isEmpty()
                        ? QStringLiteral("Se está instalando una actualización del programa. "
                                         "Espere a que termine y vuelva a intentarlo.")
                        : m_cerrojo.problem());
    RecuperarInstalacion(rutaTrabajo, carpetaPrograma, &m_cerrojo);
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
