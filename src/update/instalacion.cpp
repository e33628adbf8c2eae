/*
 * Installs a downloaded release from the staging folder and then starts the main program, or the
 * release's patch when there is one. Control runs in a fixed order: take the staging lock, recover
 * any interrupted set, check the hashes, build a plan from the version list, verify the planned
 * files, wait for the main program to close if it is to be replaced, and hand the set to the
 * journalled installer. Planning and verification change nothing in the program folder, so a bad
 * download is refused before any target is touched. The version list is deleted only at the end,
 * which is what marks the release as dealt with.
 */
#include "instalacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "platform/systemreason.h"
#include "platform/ziparchive.h"
#include "update/carpetaactualizacion.h"
#include "update/diarioinstalacion.h"
#include "update/firmaversion.h"
#include "update/respuesta.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

bool esEjecutable(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cabecera = archivo.read(4);
    // The literal is split because E is a hexadecimal digit: written as one string, the escape
    // would take it in as part of the number. Scripts are recognised by their first two bytes.
    return cabecera == QByteArray("\x7f"
                                  "ELF") ||
           cabecera.startsWith("#!");
}

// A replaced file keeps its permissions; a new one is readable by all, executable when it is a
// program.
QFileDevice::Permissions permisosPara(const QString &destino, const QString &origen)
{
    const QFileInfo actual(destino);
    // A symbolic link is treated as a new file, because QFile::permissions would follow it and
    // give the mode of whatever it points to.
    if (actual.exists() && !actual.isSymLink())
        return QFile::permissions(destino);
    QFileDevice::Permissions permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                        QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (esEjecutable(origen))
        permisos |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    return permisos;
}

void instalarPlan(const QString &staging, const QString &programa,
                  const QList<PasoInstalacion> &pasos, bool intercambioAtomico,
                  const SingleInstance *cerrojo)
{
    // A release may carry only a patch; then no journal is written at all.
    if (pasos.isEmpty())
        return;
    QList<ArchivoInstalado> archivos;
    OpcionesInstalacion opciones;
    opciones.intercambioAtomico = intercambioAtomico;
    opciones.cerrojo = cerrojo;
    opciones.carpetaDiario = programa;
    for (const PasoInstalacion &paso : pasos) {
        const QString carpeta = QFileInfo(paso.destino).path();
        // Several files may go to the same missing folder: two steps into it give one entry here,
        // since the installer's mkdir would fail on a second.
        if (paso.crearCarpeta && !QFileInfo(carpeta).isDir() &&
            !opciones.carpetasNuevas.contains(carpeta))
            opciones.carpetasNuevas << carpeta;
        archivos << ArchivoInstalado{paso.origen, paso.destino,
                                     permisosPara(paso.destino, paso.origen)};
    }
    InstalarArchivos(staging, archivos, opciones);
}

QString canonica(const QString &carpeta)
{
    // canonicalFilePath resolves links and gives an empty string when the path does not exist, so
    // a missing folder is caught here.
    const QString ruta = QFileInfo(carpeta).canonicalFilePath();
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir())
        throw Error(QStringLiteral("No se encuentra la carpeta ") + carpeta);
    return ruta;
}

bool mismoContenido(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    // Equal sizes are required first, so the loop below can watch the end of one file only. It
    // compares 1 << 16 = 65536 bytes at a time, which keeps large files out of memory.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

void mensajeDeError(const EntornoInstalacion &entorno, const Error &e)
{
    // An invalid list brings a complete message of its own, shown without the "Error: " prefix.
    if (dynamic_cast<const ListaNoValidaError *>(&e))
        entorno.avisar(e.description());
    else
        entorno.avisar(QStringLiteral("Error: ") + e.description());
}

} // namespace

// Turns the version list into steps with full source and target paths, looking at the disk but
// changing nothing. Entries whose file is not in the staging folder are left out, so after a run
// that installed the files but failed to start the patch, a new plan holds just the patch.
PlanInstalacion PlanificarInstalacion(const QList<RegVersion> &lista, const QString &carpetaStaging,
                                      const QString &carpetaPrograma, const QString &rutaTrabajo)
{
    Actualizacion::ValidarLista(lista);
    const QString programa = canonica(carpetaPrograma);
    PlanInstalacion plan;
    // Starts at 1: the first entry of the list is not treated as a file to install.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const RegVersion &r = lista.at(i);
        if (r.Destino == QLatin1String(DestinoParche)) {
            const QString parche = joinPath(carpetaStaging, r.Archivo);
            // The first patch present in the staging folder wins; later ones are passed over, and
            // none of them becomes a copy step.
            if (plan.parche.isEmpty() && QFileInfo(parche).isFile()) {
                plan.parche = parche;
                plan.archivoParche = r.Archivo;
            }
            continue;
        }
        const QString nombre = NombreOrigen(r);
        const QString origen = joinPath(carpetaStaging, nombre);
        if (!QFileInfo(origen).isFile())
            continue;
        if (r.Destino.isEmpty() && r.Archivo == QLatin1String("versionCVPr.txt"))
            continue;

        PasoInstalacion paso{r.Archivo, origen, {}, false, false};
        if (r.Destino.isEmpty()) {
            paso.destino = joinPath(programa, r.Instalado);
            paso.esProgramaPrincipal = nombre == QLatin1String(ProgramaPrincipal) ||
                                       r.Instalado == QLatin1String(ProgramaPrincipal);
        } else if (r.Destino == QLatin1String(DestinoMisDoc)) {
            // The working folder is resolved only when an entry goes there, so its absence does
            // not stop a release that has no such entry.
            paso.destino = joinPath(canonica(rutaTrabajo), nombre);
        } else {
            const QString subcarpeta = joinPath(programa, r.Destino);
            const QFileInfo info(subcarpeta);
            // `programa` is already canonical, so a subfolder whose canonical path differs was
            // reached through a link or a relative part. For example, if the subfolder `datos` is
            // a link to /tmp, its canonical path is /tmp and the plan is refused. isSymLink is
            // asked as well because exists() is false for a dangling link. A subfolder that does
            // not exist yet passes and is created by the installation.
            if ((info.exists() || info.isSymLink()) &&
                (!info.isDir() || info.canonicalFilePath() != subcarpeta))
                throw Error(QStringLiteral("La carpeta ") + subcarpeta +
                            QStringLiteral(" no está dentro de la carpeta del programa."));
            paso.destino = joinPath(subcarpeta, r.Instalado);
            paso.crearCarpeta = true;
        }
        // The installer replaces files; a folder standing at the target is refused here, before
        // anything is copied.
        if (QFileInfo(paso.destino).isDir())
            throw Error(QStringLiteral("No se puede reemplazar la carpeta ") + paso.destino);
        plan.pasos << paso;
    }
    return plan;
}

// Checks each planned file against the hash list and throws at the first that fails. The hashes
// are those of the files as downloaded, so an archive is checked itself and then unpacked again to
// compare its content with the file about to be installed.
void VerificarPlan(const PlanInstalacion &plan, const QString &carpetaStaging,
                   const QHash<QString, QByteArray> &hashes)
{
    for (const PasoInstalacion &paso : plan.pasos) {
        Actualizacion::VerificarHashes(carpetaStaging, hashes, {paso.archivo});
        if (!EsArchivoZip(paso.archivo))
            continue;
        // The unpacked file has no hash of its own: it must be what the checked archive holds.
        const QString nombre = QFileInfo(paso.origen).fileName();
        // Made inside the loop, so each unpacked copy is deleted at the end of its own turn, also
        // when an exception leaves the function.
        QTemporaryDir comprobacion(
            joinPath(carpetaStaging, QStringLiteral(".comprobacion-XXXXXX")));
        if (!comprobacion.isValid())
            throw Error(withReason(QStringLiteral("No se pudo comprobar el archivo descargado ") +
                                       nombre + QStringLiteral(" en la carpeta ") + carpetaStaging,
                                   systemReason(errno)));
        // The archive passed its own check: what fails now is the disk unpacking it.
        const Zip::Result r =
            Zip::extract(joinPath(carpetaStaging, paso.archivo), comprobacion.path());
        if (!r.ok)
            throw Error(r.error);
        if (!mismoContenido(comprobacion.filePath(nombre), paso.origen))
            throw Error(QStringLiteral("El archivo descargado ") + nombre +
                        QStringLiteral(" no coincide con su suma de comprobación."));
    }
    if (!plan.parche.isEmpty())
        Actualizacion::VerificarHashes(carpetaStaging, hashes, {plan.archivoParche});
}

bool ProgramaPrincipalEnUso(const QString &rutaTrabajo)
{
    return SingleInstance::isHeld(rutaTrabajo);
}

// Returns true when the program is still in use after the last try, and false as soon as it is
// free or when `ruta` does not exist. The question asked is whether the program is running, not
// whether that file is open.
bool EsperarArchivoLibre(const QString &ruta, const EntornoInstalacion &entorno)
{
    if (!QFileInfo::exists(ruta))
        return false;
    const auto enUso = entorno.programaEnUso ? entorno.programaEnUso : [&entorno] {
        return ProgramaPrincipalEnUso(entorno.rutaTrabajo);
    };
    for (int espera = 0;; ++espera) {
        if (!enUso())
            return false;
        // Ten waits of 2000 come between eleven checks, 20000 in all, and the last check is not
        // followed by a wait.
        if (espera == 10)
            return true;
        entorno.esperar(2000);
    }
}

ResultadoInstalacion Instalar(const EntornoInstalacion &entorno)
{
    const QString staging = Actualizacion::Carpeta(entorno.rutaTrabajo);
    const QString rutaLista = joinPath(staging, QString::fromLatin1(ListaVersion));
    const QString principal =
        joinPath(entorno.carpetaPrograma, QString::fromLatin1(ProgramaPrincipal));

    // Shared by most of the exits below, so a failed update still gives the user the program back.
    // It reports its own failure and returns false.
    auto iniciarPrincipal = [&] {
        if (!QFileInfo(principal).isFile()) {
            entorno.avisar(QStringLiteral("Error: No se encuentra el programa ") + principal);
            return false;
        }
        if (!entorno.iniciar(principal, entorno.carpetaPrograma)) {
            entorno.avisar(QStringLiteral("Error: No se pudo iniciar ") + principal);
            return false;
        }
        return true;
    };

    // One installer at a time: a download fills the folder under its lock and lets it go only as
    // it hands over, so nothing in the folder is read, tidied or installed before the lock is
    // ours. Without the folder there is nothing to install nor to recover.
    // Anything but a folder of the user's own, holding only the user's entries, is refused
    // unfollowed and untouched: the lock, the journal and the files are made or read only there.
    if (const QString motivo = Actualizacion::CarpetaNoPropia(staging); !motivo.isEmpty()) {
        entorno.avisar(QStringLiteral("Error: No se puede instalar desde la carpeta ") + staging +
                       QStringLiteral(": ") + motivo +
                       QStringLiteral(". No se ha instalado ningún archivo."));
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }
    // lstat does not follow a link, so the lock is made only in a real directory.
    struct stat carpeta = {};
    const bool hayCarpeta = ::lstat(QFile::encodeName(staging).constData(), &carpeta) == 0;
    std::optional<SingleInstance> cerrojo;
    if (hayCarpeta && S_ISDIR(carpeta.st_mode)) {
        cerrojo.emplace(staging, QString::fromLatin1(CerrojoInstalacion));
        if (!cerrojo->isFirst()) {
            mensajeDeError(entorno, Error(CerrojoNoTomado(*cerrojo)));
            // Whoever holds it is the running program, or an updater that starts it itself.
            if (!cerrojo->problem().isEmpty())
                iniciarPrincipal();
            return ResultadoInstalacion::Fallida;
        }
    }

    // Whatever an interrupted run left is finished or undone before anything else.
    try {
        RecuperarInstalacion(entorno.rutaTrabajo, entorno.carpetaPrograma,
                             cerrojo ? &*cerrojo : nullptr);
    } catch (const InstalacionEnEspera &e) {
        // Season data waiting for its folder is no part of the release.
        if (!e.temporada()) {
            mensajeDeError(entorno, e);
            iniciarPrincipal();
            return ResultadoInstalacion::Fallida;
        }
    } catch (const Error &e) {
        mensajeDeError(entorno, e);
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }

    if (EsInstalacionDePaquete(entorno.carpetaPrograma)) {
        entorno.avisar(QString::fromUtf8(InstalacionDePaquete));
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }

    // No lock here means no staging folder. Returning now is also what lets the code below
    // dereference `cerrojo`. The result then depends only on whether the main program started.
    if (!cerrojo || !QFileInfo(rutaLista).isFile()) {
        entorno.avisar(QString::fromUtf8(NadaInstalado));
        const bool iniciado = iniciarPrincipal();
        entorno.esperar(6000);
        return iniciado ? ResultadoInstalacion::Instalada : ResultadoInstalacion::Fallida;
    }

    PlanInstalacion plan;
    QHash<QString, QByteArray> hashes;
    const QString rutaHashes = joinPath(staging, QString::fromLatin1(ListaHashes));
    // With a public key the signed hash list is compulsory: a missing or wrong signature ends the
    // run. Without a key, hashes are used if the file is there.
    const bool firmada = !entorno.clavePublica.isEmpty();
    const bool conHashes = firmada || QFileInfo(rutaHashes).isFile();
    try {
        if (firmada) {
            hashes = Actualizacion::LeerHashesFirmados(staging, QString::fromLatin1(ListaHashes),
                                                       QString::fromLatin1(FirmaHashes),
                                                       entorno.clavePublica);
            // The version list decides what goes where, so it is checked before it is parsed.
            Actualizacion::VerificarHashes(staging, hashes, {QString::fromLatin1(ListaVersion)});
        } else if (conHashes) {
            QFile archivo(rutaHashes);
            if (!archivo.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("No se puede abrir ") + rutaHashes);
            hashes = Actualizacion::LeerHashes(archivo.readAll());
            // An unsigned hash list may leave the version list out, so it is checked only if
            // named.
            if (hashes.contains(QString::fromLatin1(ListaVersion)))
                Actualizacion::VerificarHashes(staging, hashes,
                                               {QString::fromLatin1(ListaVersion)});
        }
        plan = PlanificarInstalacion(LeerListaVersion(rutaLista), staging, entorno.carpetaPrograma,
                                     entorno.rutaTrabajo);
        if (conHashes)
            VerificarPlan(plan, staging, hashes);
    } catch (const Error &e) {
        mensajeDeError(entorno, e);
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }

    if (plan.pasos.isEmpty() && plan.parche.isEmpty())
        entorno.avisar(QString::fromUtf8(NadaInstalado));

    const bool reemplazaPrincipal =
        std::any_of(plan.pasos.cbegin(), plan.pasos.cend(),
                    [](const PasoInstalacion &p) { return p.esProgramaPrincipal; });
    // The wait is needed only when the main program itself is replaced. On giving up, the staging
    // folder is left as it was, so the next run can install it, and the program is not started
    // because it is still running.
    if (reemplazaPrincipal && EsperarArchivoLibre(principal, entorno)) {
        entorno.avisar(QString::fromUtf8(ErrorProgramaEnUso));
        return ResultadoInstalacion::ProgramaEnUso;
    }

    try {
        // The canonical path matches the one the plan built its targets from. The lock is passed
        // on because this process already holds it, and the installer would otherwise try to take
        // it again.
        instalarPlan(staging, QFileInfo(entorno.carpetaPrograma).canonicalFilePath(), plan.pasos,
                     entorno.intercambioAtomico, &*cerrojo);
    } catch (const Error &e) {
        mensajeDeError(entorno, e);
        iniciarPrincipal();
        return ResultadoInstalacion::Fallida;
    }
    // The staged files go only once the whole set is in place; a failure above keeps them for
    // another try.
    for (const PasoInstalacion &paso : std::as_const(plan.pasos))
        QFile::remove(paso.origen);

    bool iniciado = false;
    if (!plan.parche.isEmpty()) {
        try {
            // Checked again right before it is run, since the whole installation lies between the
            // first check and this point.
            if (conHashes)
                Actualizacion::VerificarHashes(staging, hashes, {plan.archivoParche});
            // The staged patch may lack execute permission; the bit is added to those it already
            // has.
            QFile::setPermissions(plan.parche, QFile::permissions(plan.parche) | QFile::ExeOwner);
            if (!entorno.iniciar(plan.parche, staging))
                throw Error(QStringLiteral("No se pudo iniciar ") + plan.parche);
            iniciado = true;
        } catch (const Error &e) {
            mensajeDeError(entorno, e);
            iniciarPrincipal();
            return ResultadoInstalacion::Fallida;
        }
    }
    // A started patch takes the place of the main program, so only one of the two is launched
    // here.
    if (!iniciado && !iniciarPrincipal())
        return ResultadoInstalacion::Fallida;
    entorno.esperar(6000);
    // Last, because the failure exits above leave the list for a later run; once it is gone, the
    // next run finds nothing to install and just starts the program.
    QFile::remove(rutaLista);
    return ResultadoInstalacion::Instalada;
}
