// Signs the releases the program and its updater accept. Run by hand; the private key never
// enters the repository.
#include "platform/signature.h"
#include "platform/systemreason.h"
#include "update/regversion.h"
#include "update/rutasactualizacion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Command-line tool that creates a signing key pair or signs a folder by hashing its files into a
// list and signing that list. Two signing modes share one routine and differ only in the names of
// the two output files. A key must exist before anything can be signed, so the key command comes
// first. Exit codes are 0 for success, 1 for a failed operation and 2 for wrong arguments.
const char Uso[] =
    "Uso:\n"
    "  firmar clave <carpeta>                    crea clave-privada.txt (solo para el dueño) y\n"
    "                                            clave-publica.txt en la carpeta\n"
    "  firmar version <clave-privada> <carpeta>  firma una versión del programa: escribe\n"
    "                                            VersionCVPr.sha256 y VersionCVPr.sig\n"
    "  firmar datos <clave-privada> <carpeta>    firma los datos de temporada: escribe\n"
    "                                            Datos.sha256 y Datos.sig\n";

// QSaveFile writes to a temporary file and renames it on commit, so a failed or short write leaves
// an existing target as it was.
bool escribir(const QString &ruta, const QByteArray &datos, QFile::Permissions permisos)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() ||
        !archivo.commit())
        return false;
    // Permissions are set after the commit, once the final file exists; if this fails the result
    // is false although the data is already in place.
    return QFile::setPermissions(ruta, permisos);
}

int crearClave(const QString &carpeta, QTextStream &salida, QTextStream &errores)
{
    const QString privada = QDir(carpeta).filePath(QStringLiteral("clave-privada.txt"));
    // Replacing an existing private key would leave nothing able to sign for the public key
    // already handed out.
    if (QFile::exists(privada)) {
        errores << "Ya existe " << privada << "; no se sobrescribe.\n";
        return 1;
    }
    const Signature::KeyPair par = Signature::generate();
    const auto lectura = QFile::ReadOwner | QFile::ReadUser;
    // The chain stops at the first failure, so an empty key touches nothing on disk. On Unix the
    // private file ends up as 0600 and the public one as 0644.
    if (par.privateKey.isEmpty() || !QDir().mkpath(carpeta) ||
        !escribir(privada, par.privateKey + '\n', lectura | QFile::WriteOwner) ||
        !escribir(QDir(carpeta).filePath(QStringLiteral("clave-publica.txt")), par.publicKey + '\n',
                  lectura | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        errores << "No se pudo crear la clave en " << carpeta << ".\n";
        return 1;
    }
    salida << par.publicKey << '\n';
    return 0;
}

// The hash list names every file of the folder but the hash lists and signatures themselves.
int firmar(const QString &rutaClave, const QString &carpeta, const QString &nombreHashes,
           const QString &nombreFirma, QTextStream &errores)
{
    QFile clave(rutaClave);
    if (!clave.open(QIODevice::ReadOnly)) {
        errores << "No se puede leer la clave " << rutaClave << ".\n";
        return 1;
    }
    // Both pairs are skipped in either mode, so signing a folder again, or in the other mode, does
    // not list earlier output.
    const QStringList propios{QString::fromLatin1(ListaHashes), QString::fromLatin1(FirmaHashes),
                              QString::fromLatin1(HashesDatos), QString::fromLatin1(FirmaDatos)};
    QByteArray lista;
    // Only direct, non-hidden files are listed; subfolders are not entered. Sorting by name keeps
    // the list's order repeatable.
    const QStringList archivos = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    for (const QString &nombre : archivos) {
        if (propios.contains(nombre))
            continue;
        QString motivo;
        const QByteArray hash = HuellaArchivo(QDir(carpeta).filePath(nombre), &motivo);
        // One unreadable file ends the run before anything is written, so no partial list gets
        // signed.
        if (!EsHuella(hash)) {
            errores << withReason(QStringLiteral("No se puede leer ") + nombre, motivo) << "\n";
            return 1;
        }
        lista += hash + "  " + nombre.toUtf8() + '\n';
    }
    // The signature covers the exact bytes of the list, which are then written unchanged; altering
    // even a line ending would invalidate it.
    const QByteArray firma = Signature::sign(clave.readAll(), lista);
    const auto permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                          QFile::ReadGroup | QFile::ReadOther;
    if (firma.isEmpty()) {
        errores << "La clave " << rutaClave << " no es una clave privada válida.\n";
        return 1;
    }
    if (!escribir(QDir(carpeta).filePath(nombreHashes), lista, permisos) ||
        !escribir(QDir(carpeta).filePath(nombreFirma), firma, permisos)) {
        errores << "No se pudo escribir la firma en " << carpeta << ".\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Dropping the program name makes "firmar datos clave carpeta" three arguments, with the
    // command at index 0.
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    if (args.size() == 2 && args.at(0) == QLatin1String("clave"))
        return crearClave(args.at(1), salida, errores);
    if (args.size() == 3 && args.at(0) == QLatin1String("version"))
        return firmar(args.at(1), args.at(2), QString::fromLatin1(ListaHashes),
                      QString::fromLatin1(FirmaHashes), errores);
    if (args.size() == 3 && args.at(0) == QLatin1String("datos"))
        return firmar(args.at(1), args.at(2), QString::fromLatin1(HashesDatos),
                      QString::fromLatin1(FirmaDatos), errores);
    errores << Uso;
    return 2;
}
