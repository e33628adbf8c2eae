#include "diarioinstalacion.h"

#include "comprobaciondiario.h"
#include "diarioajeno.h"
#include "ejecucionrecuperacion.h"
#include "planrecuperacion.h"
#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/singleinstance.h"
#include "platform/systemreason.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace diario;

namespace {

const QString NingunArchivo = QStringLiteral(" No se ha instalado ningún archivo.");

// The user `uid` by name, as the player knows it.
QString nombreDeUsuario(uid_t uid)
{
    const struct passwd *pw = ::getpwuid(uid);
    return pw != nullptr ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// The refusal names whose the folder is, and so the way out: the update run as that user, or
// the folder opened to the player's group.
QString sinPermiso(const QString &carpeta)
{
    QString salida;
    struct stat st = {};
    if (::stat(nativa(carpeta).constData(), &st) == 0 && st.st_uid != ::geteuid())
        salida = QStringLiteral(" Esa carpeta es del usuario %1: para actualizar Corvanta, ábralo "
                                "como ese usuario, o pídale que dé a su grupo permiso para "
                                "escribir en ella.")
                     .arg(nombreDeUsuario(st.st_uid));
    return QStringLiteral("No tiene permiso para escribir en la carpeta ") + carpeta +
           QLatin1Char('.') + salida + NingunArchivo;
}

// Only a permission the user lacks is told as one; a read-only disk, or any other fault of the
// disk, is told in the system's words, as a save tells it.
bool faltaPermiso(const QString &carpeta)
{
    return isPermissionError(folderWriteError(carpeta));
}

QString errorDeCopia(const QString &origen, const QString &carpeta, const QString &motivo)
{
    if (faltaPermiso(carpeta))
        return sinPermiso(carpeta);
    return withReason(QStringLiteral("No se pudo copiar ") + QFileInfo(origen).fileName() +
                          QStringLiteral(" en la carpeta ") + carpeta + QLatin1Char('.'),
                      motivo) +
           NingunArchivo;
}

QString errorDeCarpeta(const QString &carpeta, const QString &motivo)
{
    // A program folder installed for the whole system is read-only for its users.
    const QString programa = QFileInfo(carpeta).path();
    if (faltaPermiso(programa))
        return sinPermiso(programa);
    return withReason(QStringLiteral("No se pudo crear la carpeta ") + carpeta + QLatin1Char('.'),
                      motivo) +
           NingunArchivo;
}

// A folder the set makes takes its mode and group from the folder it is made in, not from the
// umask: in a program folder its group may write, the next update by any of the group, its
// owner included, can write in it too.
bool crearComoSuPadre(const QString &carpeta)
{
    struct stat padre = {};
    if (::stat(nativa(QFileInfo(carpeta).path()).constData(), &padre) != 0)
        return false;
    if (::mkdir(nativa(carpeta).constData(), S_IRWXU) != 0)
        return false;
    if (padre.st_gid != ::getegid())
        (void)!::chown(nativa(carpeta).constData(), uid_t(-1), padre.st_gid);
    if (::chmod(nativa(carpeta).constData(),
                padre.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO | S_ISGID)) != 0)
        return false;
    noteSaveEvent(SaveEvent::ModeSet, carpeta);
    return true;
}

// Each target of the running set as saveset::classify reads it.
QList<saveset::Target> objetivosDe(const Diario &d)
{
    QList<saveset::Target> objetivos;
    for (const Paso &p : d.pasos)
        objetivos << objetivo(p, {}, sentido(d), {});
    return objetivos;
}

saveset::Verdict juzgar(const Diario &d)
{
    return saveset::classify(d.fase, objetivosDe(d), sentido(d));
}

[[noreturn]] void sinDiario(const QString &carpetaStaging, const QString &motivo)
{
    throw Error(withReason(QStringLiteral("No se pudo escribir en la carpeta ") + carpetaStaging +
                               QLatin1Char('.'),
                           motivo) +
                NingunArchivo);
}

} // namespace

QString CerrojoNoTomado(const SingleInstance &cerrojo)
{
    return (cerrojo.problem().isEmpty()
                ? QStringLiteral("Hay otra instalación de Corvanta en curso.")
                : cerrojo.problem()) +
           NingunArchivo;
}

void InstalarArchivos(const QString &carpetaStaging, const QList<ArchivoInstalado> &archivos,
                      const OpcionesInstalacion &opciones)
{
    // The journal written there is trusted at the next start only while the folder is the
    // user's alone.
    struct stat st = {};
    if (::lstat(nativa(carpetaStaging).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::geteuid())
        ::chmod(nativa(carpetaStaging).constData(), S_IRWXU);
    if (!comprobarCarpeta(carpetaStaging).isEmpty())
        throw Error(QStringLiteral("No se puede instalar desde la carpeta ") + carpetaStaging +
                    QStringLiteral(": no es solo del usuario que ejecuta el programa.") +
                    NingunArchivo);
    std::optional<SingleInstance> propio;
    if (opciones.cerrojo == nullptr) {
        propio.emplace(carpetaStaging, QString::fromLatin1(CerrojoInstalacion));
        if (!propio->isFirst())
            throw Error(CerrojoNoTomado(*propio));
    }
    // The journal of a program folder stays there whatever the folder's mode: the staging
    // folder is shared with every installation that uses the same data folder. Recovery trusts
    // it there only as its own file naming the set's own files.
    const QString carpetaDiario =
        opciones.carpetaDiario.isEmpty() ? carpetaStaging : opciones.carpetaDiario;
    const QString rutaDiario = rutaDelDiario(carpetaDiario, carpetaStaging);
    // A journal still there is a set not settled yet, another installation's when the start
    // left it: writing over it would lose that set's only record.
    if (hayEntrada(rutaDiario))
        pendienteEnSuSitio(carpetaDiario != carpetaStaging, rutaDiario, NingunArchivo);
    std::optional<CerrojoDeCarpeta> enUso;
    if (carpetaDiario != carpetaStaging)
        enUso.emplace(carpetaDiario);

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
    d.id = saveset::newSetId();
    d.temporada = opciones.datosTemporada;
    d.carpetas = opciones.carpetasNuevas;
    for (const ArchivoInstalado &a : std::as_const(unicos)) {
        Paso p;
        p.destino = a.destino;
        p.nuevo = NombreAuxiliar(a.destino, "nuevo", d.id);
        p.aparte = NombreAuxiliar(a.destino, "anterior", d.id);
        QString motivo;
        p.hashNuevo = HuellaArchivo(a.origen, &motivo);
        const QFileInfo origen(a.origen);
        if (origen.path() == carpetaStaging)
            p.origen = origen.fileName();
        if (!EsHuella(p.hashNuevo))
            throw Error(withReason(QStringLiteral("No se puede leer ") + a.origen, motivo) +
                        NingunArchivo);
        p.hashAnterior = HuellaArchivo(a.destino, &motivo);
        if (!p.hashAnterior.isEmpty() && !EsHuella(p.hashAnterior)) {
            const QString carpeta = QFileInfo(a.destino).path();
            throw Error(faltaPermiso(carpeta)
                            ? sinPermiso(carpeta)
                            : withReason(QStringLiteral("No se puede leer ") + a.destino, motivo) +
                                  NingunArchivo);
        }
        d.pasos << p;
    }
    QString motivo;
    if (!escribirDiario(rutaDiario, d, &motivo)) {
        // Something not the program's stands where the journal's temporary file goes: that is
        // what is in the way, and what is told.
        if (const QString enMedio = rutaDiario + QLatin1String(kSaveTemporaryTag);
            hayEntrada(enMedio))
            throw Error(QStringLiteral("No se pudo escribir el registro de la instalación, "
                                       "porque donde va su archivo temporal hay algo que no es "
                                       "de Corvanta: %1. Quítelo y vuelva a intentarlo.")
                            .arg(enMedio) +
                        NingunArchivo);
        // In the program folder, the journal is the first thing written there: its failure is
        // told as that of the first thing the installation would have made.
        if (carpetaDiario != carpetaStaging && !d.carpetas.isEmpty())
            throw Error(errorDeCarpeta(d.carpetas.first(), motivo));
        if (carpetaDiario != carpetaStaging && !unicos.isEmpty())
            throw Error(errorDeCopia(unicos.first().origen, carpetaDiario, motivo));
        sinDiario(carpetaDiario, motivo);
    }

    // Each phase is on the disk before the first step it allows, and each step before the phase
    // that relies on it: a power cut then leaves the journal at the phase reached, whatever the
    // disk kept of the writes after it.
    const auto asegurar = [&](const QString &carpeta) {
        if (!syncFolder(carpeta))
            throw Error(withReason(QStringLiteral("No se pudo asegurar en el disco la carpeta ") +
                                       carpeta + QLatin1Char('.'),
                                   systemReason(errno)) +
                        NingunArchivo);
    };
    // The folders the switch renames in: where the copies and the folders made lie.
    QStringList carpetas;
    for (const QString &carpeta : std::as_const(d.carpetas)) {
        for (const QString &c : {QFileInfo(carpeta).path(), carpeta}) {
            if (!carpetas.contains(c))
                carpetas << c;
        }
    }
    for (const Paso &p : std::as_const(d.pasos)) {
        if (!carpetas.contains(QFileInfo(p.destino).path()))
            carpetas << QFileInfo(p.destino).path();
    }
    try {
        asegurar(carpetaDiario);
        // The staging folder may be new: its name, and the journal with it, on the disk before
        // any copy it names, or a power cut keeps copies nobody can follow.
        if (carpetaDiario == carpetaStaging)
            asegurar(QFileInfo(carpetaStaging).path());
        for (const QString &carpeta : std::as_const(d.carpetas)) {
            if (!crearComoSuPadre(carpeta)) {
                motivo = systemReason(errno);
                throw Error(errorDeCarpeta(carpeta, motivo));
            }
        }
        for (qsizetype i = 0; i < unicos.size(); ++i) {
            const ArchivoInstalado &a = unicos.at(i);
            if (!CopiarArchivo(a.origen, d.pasos.at(i).nuevo, a.permisos, motivo))
                throw Error(errorDeCopia(a.origen, QFileInfo(a.destino).path(), motivo));
        }
        // The copies and the folders made, named in their folders, before the point of no
        // return relies on them.
        for (const QString &carpeta : std::as_const(carpetas))
            asegurar(carpeta);
        d.fase = saveset::Phase::Switching;
        if (!escribirDiario(rutaDiario, d, &motivo))
            sinDiario(carpetaDiario, motivo);
        asegurar(carpetaDiario);
        for (const Paso &p : std::as_const(d.pasos)) {
            const QString error =
                ColocarArchivo(p.nuevo, p.destino, p.aparte, !p.hashAnterior.isEmpty(),
                               opciones.intercambioAtomico, motivo);
            if (!error.isEmpty())
                throw Error(error + NingunArchivo);
        }
        // Every switch on the disk before "committed" says so.
        for (const QString &carpeta : std::as_const(carpetas))
            asegurar(carpeta);
    } catch (const Error &e) {
        d.atras = true;
        const bool anotado = escribirDiario(rutaDiario, d);
        const saveset::Verdict veredicto = juzgar(d);
        bool limpio = veredicto.state != saveset::State::Waiting;
        if (limpio) {
            try {
                ejecutar(planificar(d, objetivosDe(d), veredicto, sentido(d), carpetaStaging),
                         rutaDiario);
            } catch (const Error &) {
                limpio = false;
            }
        }
        if (limpio)
            throw;
        const QStringList pendientes = sinRestaurar(d);
        if (!pendientes.isEmpty())
            throw Error(e.description() + QStringLiteral(" No se pudieron restaurar: ") +
                        pendientes.join(QStringLiteral(", ")) + QLatin1Char('.'));
        // A journal still past the point of no return makes the next start finish the set.
        QFile enDisco(rutaDiario);
        const std::optional<Diario> quedado =
            enDisco.open(QIODevice::ReadOnly) ? analizar(enDisco.readAll()) : std::nullopt;
        if (!anotado && quedado && sentido(*quedado) == saveset::Direction::Forward)
            throw Error(QStringLiteral("No se pudo instalar la nueva versión ni deshacer lo "
                                       "empezado: se terminará de instalar la próxima vez que "
                                       "se abra Corvanta."));
        throw;
    }
    // Every target holds its new bytes: committed. What stays behind now is tidied by the next
    // recovery, the journal last.
    d.fase = saveset::Phase::Committed;
    if (escribirDiario(rutaDiario, d))
        syncFolder(carpetaDiario);
    try {
        ejecutar(planificar(d, objetivosDe(d), juzgar(d), sentido(d), carpetaStaging), rutaDiario);
    } catch (const Error &) {
    }
}

bool InstalacionEnCurso(const QString &carpetaStaging)
{
    return SingleInstance::isHeld(carpetaStaging, QString::fromLatin1(CerrojoInstalacion));
}
