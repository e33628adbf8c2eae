#include "diarioinstalacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "update/carpetaactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char Cabecera[] = "corvanta-instalacion";
const QString NadaInstalado = QStringLiteral(" No se ha instalado ningún archivo.");

enum class Estado
{
    Preparando,  // copies being made beside the targets: undone on recovery
    Colocando,   // past the point of no return: finished on recovery
    Deshaciendo, // a failure is being undone: undone on recovery
};

struct Paso
{
    QString destino;
    QString nuevo;  // the new copy beside the target; after a swap, the old file
    QString aparte; // the old file linked or copied aside where no swap is possible
    QByteArray hashNuevo;
    QByteArray hashAnterior; // empty when the target did not exist
};

struct Diario
{
    Estado estado = Estado::Preparando;
    QStringList carpetas;
    QList<Paso> pasos;
};

const char *nombreEstado(Estado estado)
{
    switch (estado) {
    case Estado::Preparando:
        return "preparando";
    case Estado::Colocando:
        return "colocando";
    case Estado::Deshaciendo:
        return "deshaciendo";
    }
    return "";
}

QByteArray codificar(const QString &texto)
{
    return texto.toUtf8().toPercentEncoding();
}

QString decodificar(const QByteArray &texto)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(texto));
}

QByteArray serializar(const Diario &d)
{
    QByteArray t = QByteArray(Cabecera) + '\n';
    t += QByteArray("estado\t") + nombreEstado(d.estado) + '\n';
    for (const QString &c : d.carpetas)
        t += "carpeta\t" + codificar(c) + '\n';
    for (const Paso &p : d.pasos)
        t += "paso\t" + codificar(p.destino) + '\t' + codificar(p.nuevo) + '\t' +
             codificar(p.aparte) + '\t' + p.hashNuevo + '\t' +
             (p.hashAnterior.isEmpty() ? QByteArray("-") : p.hashAnterior) + '\n';
    return t + "fin\n";
}

bool esHash(const QByteArray &h)
{
    if (h.size() != 64)
        return false;
    return std::all_of(h.begin(), h.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A hidden name of our own beside the target: what recovery may rename or remove.
bool esAuxiliarDe(const QString &ruta, const QString &destino)
{
    const QFileInfo a(ruta);
    const QFileInfo d(destino);
    return a.path() == d.path() &&
           a.fileName().startsWith(QLatin1Char('.') + d.fileName() + QLatin1Char('.'));
}

[[noreturn]] void diarioNoValido(const QString &ruta)
{
    throw Error(QStringLiteral("El diario de una instalación interrumpida no es válido: ") + ruta);
}

Diario leerDiario(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se puede abrir ") + ruta);
    const QList<QByteArray> lineas = archivo.readAll().split('\n');
    if (lineas.size() < 4 || lineas.first() != Cabecera || lineas.at(lineas.size() - 2) != "fin" ||
        !lineas.last().isEmpty())
        diarioNoValido(ruta);
    Diario d;
    bool conEstado = false;
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QList<QByteArray> campos = lineas.at(i).split('\t');
        const QByteArray &clase = campos.first();
        if (clase == "estado" && campos.size() == 2 && !conEstado) {
            conEstado = true;
            if (campos[1] == "preparando")
                d.estado = Estado::Preparando;
            else if (campos[1] == "colocando")
                d.estado = Estado::Colocando;
            else if (campos[1] == "deshaciendo")
                d.estado = Estado::Deshaciendo;
            else
                diarioNoValido(ruta);
        } else if (clase == "carpeta" && campos.size() == 2) {
            d.carpetas << decodificar(campos[1]);
        } else if (clase == "paso" && campos.size() == 6) {
            Paso p{decodificar(campos[1]), decodificar(campos[2]), decodificar(campos[3]),
                   campos[4], campos[5] == "-" ? QByteArray() : campos[5]};
            if (!QFileInfo(p.destino).isAbsolute() || !esAuxiliarDe(p.nuevo, p.destino) ||
                !esAuxiliarDe(p.aparte, p.destino) || !esHash(p.hashNuevo) ||
                (!p.hashAnterior.isEmpty() && !esHash(p.hashAnterior)))
                diarioNoValido(ruta);
            d.pasos << p;
        } else {
            diarioNoValido(ruta);
        }
    }
    if (!conEstado)
        diarioNoValido(ruta);
    return d;
}

bool escribirDiario(const QString &ruta, const Diario &d)
{
    const QByteArray texto = serializar(d);
    SaveFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(texto) == texto.size() &&
           archivo.commit();
}

// Makes the renames of a folder durable.
void sincronizarCarpeta(const QString &carpeta)
{
    const int fd =
        ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray hash(const QString &ruta)
{
    const QFileInfo info(ruta);
    return info.exists() ? Actualizacion::HashArchivo(ruta) : QByteArray();
}

// A free hidden name beside `ruta`, unlikely to clash and not yet taken by this set.
QString nombreAuxiliar(const QString &ruta, const char *clase, QSet<QString> &usados)
{
    const QFileInfo info(ruta);
    for (;;) {
        const QString candidato = joinPath(
            info.path(), QLatin1Char('.') + info.fileName() + QLatin1Char('.') +
                             QLatin1String(clase) + QLatin1Char('-') +
                             QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                      QLatin1Char('0')));
        if (!usados.contains(candidato) && !QFileInfo::exists(candidato) &&
            !QFileInfo(candidato).isSymLink()) {
            usados.insert(candidato);
            return candidato;
        }
    }
}

// Copies a file whole and durably, never through an existing file or link at `destino`.
bool copiar(const QString &origen, const QString &destino, QFileDevice::Permissions permisos)
{
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly) ||
        !salida.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty())
            return false;
        const qint64 permitidos = allowedSaveBytes(bloque.size());
        if (permitidos > 0 && salida.write(bloque.constData(), permitidos) != permitidos)
            return false;
        if (permitidos < bloque.size())
            return false;
    }
    if (!salida.flush() || ::fsync(salida.handle()) != 0)
        return false;
    salida.close();
    return QFile::setPermissions(destino, permisos);
}

bool intercambioNoAdmitido(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Keeps the old file under `aparte` while it stays in place: a hard link, or a copy where the
// file system has none.
bool guardarAparte(const QString &destino, const QString &aparte)
{
    if (!allowedSaveStep())
        return false;
    if (::link(QFile::encodeName(destino).constData(), QFile::encodeName(aparte).constData()) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EMLINK)
        return false;
    return copiar(destino, aparte, QFile::permissions(destino));
}

// Puts one new file in place, keeping the old one under a hidden name. Empty on success, else
// what went wrong.
QString colocar(const Paso &p, bool intercambioAtomico)
{
    const QString noReemplazado =
        QStringLiteral("No se pudo reemplazar ") + p.destino + QLatin1Char('.');
    const QString noInstalado =
        QStringLiteral("No se pudo instalar ") + p.destino + QLatin1Char('.');
    if (p.hashAnterior.isEmpty())
        return replaceFile(p.nuevo, p.destino) ? QString() : noInstalado;
    if (intercambioAtomico) {
        if (!allowedSaveStep())
            return noReemplazado;
        if (::renameat2(AT_FDCWD, QFile::encodeName(p.nuevo).constData(), AT_FDCWD,
                        QFile::encodeName(p.destino).constData(), RENAME_EXCHANGE) == 0)
            return {};
        if (!intercambioNoAdmitido(errno))
            return noReemplazado;
    }
    if (!guardarAparte(p.destino, p.aparte))
        return noReemplazado;
    return replaceFile(p.nuevo, p.destino) ? QString() : noInstalado;
}

// Where a file of the set finished or was put back, whichever the recovery chose.
bool terminado(const Paso &p)
{
    return hash(p.destino) == p.hashNuevo;
}

// Finishes the set when every new file is still at hand; false (nothing touched) otherwise.
bool completar(const Diario &d)
{
    for (const Paso &p : d.pasos) {
        if (!terminado(p) && hash(p.nuevo) != p.hashNuevo)
            return false;
    }
    for (const Paso &p : d.pasos) {
        if (!terminado(p) && !replaceFile(p.nuevo, p.destino))
            throw Error(QStringLiteral("No se pudo terminar de instalar ") + p.destino +
                        QLatin1Char('.'));
    }
    return true;
}

// Puts every old file back and removes every new one; returns the targets that could not be.
QStringList deshacer(const Diario &d)
{
    QStringList sinRestaurar;
    for (qsizetype i = d.pasos.size() - 1; i >= 0; --i) {
        const Paso &p = d.pasos.at(i);
        if (p.hashAnterior.isEmpty()) {
            if (terminado(p) && !removeFile(p.destino))
                sinRestaurar << p.destino;
            continue;
        }
        if (hash(p.destino) == p.hashAnterior)
            continue;
        QString copia;
        for (const QString &candidata : {p.nuevo, p.aparte}) {
            if (copia.isEmpty() && hash(candidata) == p.hashAnterior)
                copia = candidata;
        }
        if (copia.isEmpty() || !replaceFile(copia, p.destino))
            sinRestaurar << p.destino;
    }
    return sinRestaurar;
}

// Removes the hidden copies; after an undo, the folders the set made too.
bool limpiar(const Diario &d, bool deshecho)
{
    bool ok = true;
    for (const Paso &p : d.pasos)
        ok = removeFile(p.nuevo) && removeFile(p.aparte) && ok;
    if (deshecho) {
        for (qsizetype i = d.carpetas.size() - 1; i >= 0; --i)
            QDir().rmdir(d.carpetas.at(i));
    }
    return ok;
}

QString sinPermiso(const QString &carpeta)
{
    return QStringLiteral("No tiene permiso para escribir en la carpeta ") + carpeta +
           QLatin1Char('.') + NadaInstalado;
}

QString errorDeCopia(const QString &origen, const QString &carpeta)
{
    if (!QFileInfo(carpeta).isWritable())
        return sinPermiso(carpeta);
    return QStringLiteral("No se pudo copiar ") + QFileInfo(origen).fileName() +
           QStringLiteral(" en la carpeta ") + carpeta + QLatin1Char('.') + NadaInstalado;
}

QString errorDeCarpeta(const QString &carpeta)
{
    // A program folder installed for the whole system is read-only for its users.
    const QString programa = QFileInfo(carpeta).path();
    if (!QFileInfo(programa).isWritable())
        return sinPermiso(programa);
    return QStringLiteral("No se pudo crear la carpeta ") + carpeta + QLatin1Char('.') +
           NadaInstalado;
}

} // namespace

void InstalarArchivos(const QString &carpetaStaging, const QList<ArchivoInstalado> &archivos,
                      const OpcionesInstalacion &opciones)
{
    QLockFile cerrojo(joinPath(carpetaStaging, QString::fromLatin1(CerrojoInstalacion)));
    cerrojo.setStaleLockTime(0);
    if (!cerrojo.tryLock(0))
        throw Error(QStringLiteral("Hay otra instalación de Corvanta en curso.") + NadaInstalado);
    const QString rutaDiario = joinPath(carpetaStaging, QString::fromLatin1(DiarioInstalacion));

    // A target named twice gets the last file named for it, as copying one after the other did.
    QList<ArchivoInstalado> unicos;
    QHash<QString, qsizetype> posicion;
    for (const ArchivoInstalado &a : archivos) {
        if (posicion.contains(a.destino)) {
            unicos[posicion.value(a.destino)] = a;
        } else {
            posicion.insert(a.destino, unicos.size());
            unicos << a;
        }
    }

    Diario d;
    d.carpetas = opciones.carpetasNuevas;
    QSet<QString> usados;
    for (const ArchivoInstalado &a : std::as_const(unicos)) {
        Paso p;
        p.destino = a.destino;
        p.nuevo = nombreAuxiliar(a.destino, "nuevo", usados);
        p.aparte = nombreAuxiliar(a.destino, "anterior", usados);
        p.hashNuevo = Actualizacion::HashArchivo(a.origen);
        if (p.hashNuevo.isEmpty())
            throw Error(QStringLiteral("No se puede leer ") + a.origen + QLatin1Char('.') +
                        NadaInstalado);
        const QFileInfo actual(a.destino);
        if (actual.exists() || actual.isSymLink()) {
            p.hashAnterior = Actualizacion::HashArchivo(a.destino);
            if (p.hashAnterior.isEmpty()) {
                const QString carpeta = actual.path();
                throw Error(QFileInfo(carpeta).isWritable()
                                ? QStringLiteral("No se puede leer ") + a.destino +
                                      QLatin1Char('.') + NadaInstalado
                                : sinPermiso(carpeta));
            }
        }
        d.pasos << p;
    }
    if (!escribirDiario(rutaDiario, d))
        throw Error(QStringLiteral("No se pudo escribir en la carpeta ") + carpetaStaging +
                    QLatin1Char('.') + NadaInstalado);

    try {
        for (const QString &carpeta : std::as_const(d.carpetas)) {
            if (!QDir().mkdir(carpeta))
                throw Error(errorDeCarpeta(carpeta));
        }
        for (qsizetype i = 0; i < unicos.size(); ++i) {
            const ArchivoInstalado &a = unicos.at(i);
            if (!copiar(a.origen, d.pasos.at(i).nuevo, a.permisos))
                throw Error(errorDeCopia(a.origen, QFileInfo(a.destino).path()));
        }
        d.estado = Estado::Colocando;
        if (!escribirDiario(rutaDiario, d))
            throw Error(QStringLiteral("No se pudo escribir en la carpeta ") + carpetaStaging +
                        QLatin1Char('.') + NadaInstalado);
        sincronizarCarpeta(carpetaStaging);
        QSet<QString> carpetas;
        for (const Paso &p : std::as_const(d.pasos)) {
            const QString error = colocar(p, opciones.intercambioAtomico);
            if (!error.isEmpty())
                throw Error(error + NadaInstalado);
            carpetas.insert(QFileInfo(p.destino).path());
        }
        for (const QString &carpeta : std::as_const(carpetas))
            sincronizarCarpeta(carpeta);
    } catch (const Error &e) {
        d.estado = Estado::Deshaciendo;
        const bool anotado = escribirDiario(rutaDiario, d);
        const QStringList sinRestaurar = deshacer(d);
        if (!sinRestaurar.isEmpty())
            throw Error(e.description() + QStringLiteral(" No se pudieron restaurar: ") +
                        sinRestaurar.join(QStringLiteral(", ")) + QLatin1Char('.'));
        const bool limpio = limpiar(d, true) && removeFile(rutaDiario);
        // A journal still past the point of no return makes the next start finish the set.
        if (!anotado && !limpio && QFileInfo::exists(rutaDiario) &&
            leerDiario(rutaDiario).estado == Estado::Colocando)
            throw Error(QStringLiteral("No se pudo instalar la nueva versión ni deshacer lo "
                                       "empezado: se terminará de instalar la próxima vez que "
                                       "se abra Corvanta."));
        throw;
    }
    // What stays behind now is tidied by the next recovery; the release is in place.
    if (limpiar(d, false))
        removeFile(rutaDiario);
}

bool RecuperarInstalacion(const QString &carpetaStaging)
{
    const QString rutaDiario = joinPath(carpetaStaging, QString::fromLatin1(DiarioInstalacion));
    if (!QFileInfo::exists(rutaDiario))
        return false;
    QLockFile cerrojo(joinPath(carpetaStaging, QString::fromLatin1(CerrojoInstalacion)));
    cerrojo.setStaleLockTime(0);
    if (!cerrojo.tryLock(0))
        return false;
    const Diario d = leerDiario(rutaDiario);
    const bool deshecho = d.estado != Estado::Colocando || !completar(d);
    if (deshecho) {
        const QStringList sinRestaurar = deshacer(d);
        if (!sinRestaurar.isEmpty())
            throw Error(QStringLiteral("Una instalación interrumpida no se pudo deshacer. No se "
                                       "pudieron restaurar: ") +
                        sinRestaurar.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    if (!limpiar(d, deshecho) || !removeFile(rutaDiario))
        throw Error(QStringLiteral("No se pudieron borrar los archivos temporales de una "
                                   "instalación interrumpida."));
    return true;
}

bool InstalacionEnCurso(const QString &carpetaStaging)
{
    const QString ruta = joinPath(carpetaStaging, QString::fromLatin1(CerrojoInstalacion));
    if (!QFileInfo::exists(ruta))
        return false;
    QLockFile cerrojo(ruta);
    cerrojo.setStaleLockTime(0);
    if (cerrojo.tryLock(0)) {
        cerrojo.unlock();
        return false;
    }
    return cerrojo.error() == QLockFile::LockFailedError;
}
