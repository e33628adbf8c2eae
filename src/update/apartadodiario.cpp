/*
 * Deals with a journal that a recovery does not follow now, and words what the user is told in
 * Spanish. The journal is either renamed beside itself, with an Error thrown or the new name
 * returned, or left in place while an InstalacionEnEspera tells the caller that the set is
 * waiting. Both renames take their name from the same function, and the phrases for the kind of
 * set and for mixed files are shared with the handling of damaged sets.
 */
#include "apartadodiario.h"

#include "platform/error.h"
#include "platform/filelist.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "update/instalacionenespera.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diario {
namespace {

// Uses lstat so that a dangling link also counts as a taken name.
bool hayAlgoEn(const QString &ruta)
{
    struct stat st = {};
    return ::lstat(nativa(ruta).constData(), &st) == 0;
}

} // namespace

QString queSeInterrumpio(bool temporada)
{
    return temporada ? QStringLiteral("Una descarga de datos de temporada que se interrumpió")
                     : QStringLiteral("Una actualización de Corvanta que se interrumpió");
}

QString archivosMezclados(bool temporada, const QStringList &nuevos, const QStringList &viejos)
{
    // Both lists go in through one arg call: with chained calls, a "%2" inside a file name would
    // be taken for a placeholder.
    return QStringLiteral("Sus archivos siguen mezclados: tienen ya lo que instaló %1; y siguen "
                          "como estaban antes %2. No se ha cambiado ningún archivo. ")
               .arg(namedByFolder(nuevos), namedByFolder(viejos)) +
           (temporada
                ? QStringLiteral("Para dejarlos completos, descargue de nuevo los datos de "
                                 "temporada con «Actualización por Internet», en el menú "
                                 "Resultados.")
                : QStringLiteral("Para dejarlos completos, instale de nuevo la última versión "
                                 "con «Actualización del programa», en el menú Herramientas.")) +
           QStringLiteral(" Mientras sigan así, Corvanta se lo dirá cada vez que se abra.");
}

// The time is local and goes down to the second, so the same id set aside twice within one second
// would give the same name. The loop then tries "-2", "-3" and so on until one is free.
QString nombreApartado(const QString &rutaDiario, const QByteArray &id)
{
    const QString base = rutaDiario + QStringLiteral(".apartado-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QLatin1Char('-') +
                         QString::fromLatin1(id.isEmpty() ? saveset::newSetId() : id);
    QString nombre = base;
    for (int n = 2; hayAlgoEn(nombre); ++n)
        nombre = base + QLatin1Char('-') + QString::number(n);
    return nombre;
}

// Ends in a thrown Error whether or not the journal could be renamed; the rename decides only
// whether the text closes by saying where the journal is kept.
[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa, std::optional<bool> temporada, const QByteArray &id,
                          const QString &mezcla)
{
    // Read only to tell its kind and id: a journal set aside is not followed.
    std::optional<Diario> leido;
    // O_NOFOLLOW refuses a link at the journal's path, and O_NONBLOCK keeps the open from hanging
    // on a pipe. What was opened is then checked through the handle itself, so it can't be swapped
    // between check and read.
    if (const int fd =
            ::open(nativa(rutaDiario).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        fd >= 0) {
        QFile archivo;
        struct stat st = {};
        // Only a regular file under 1 MiB (1 << 20 bytes) is read. On success QFile takes over the
        // handle and closes it; when a condition fails, the else branch has to.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < (1 << 20) &&
            archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            leido = analizar(archivo.readAll());
        else
            ::close(fd);
    }
    if (!temporada && leido)
        temporada = leido->temporada;
    // Sitting in the program folder settles the kind only when nothing else has. Elsewhere it
    // stays unset, and the neutral wording below applies.
    if (!temporada && programa)
        temporada = false;
    // The reason is filled into the middle literal alone, before the pieces are joined, so a
    // percent sign in `mezcla` is left untouched.
    QString texto =
        (temporada ? queSeInterrumpio(*temporada)
                   : QStringLiteral("Una instalación de Corvanta que se interrumpió")) +
        QStringLiteral(" no se ha terminado ni deshecho, porque su registro no se puede seguir "
                       "sin riesgo (%1). ")
            .arg(motivo) +
        (!mezcla.isEmpty() ? mezcla
         : !temporada
             ? QStringLiteral("No se ha cambiado ningún archivo. Si Corvanta o sus datos de "
                              "temporada no funcionan bien, descargue de nuevo lo que no "
                              "funcione.")
         : *temporada
             ? QStringLiteral("No se ha cambiado ningún archivo. Si los datos de temporada no se "
                              "abren bien, descárguelos de nuevo.")
             : QStringLiteral("No se ha cambiado ningún archivo. Si Corvanta no se abre o no "
                              "funciona bien, descargue e instale de nuevo su última versión."));
    struct stat st = {};
    // The folder must be a real one, not a link, and the user's own unless the caller says it is
    // the program folder, which may belong to another user.
    const bool propia = ::lstat(nativa(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
                        (programa || st.st_uid == ::geteuid());
    // Each record set aside keeps a name of its own: a later one never writes over it.
    const QString apartado = nombreApartado(rutaDiario, leido ? leido->id : id);
    if (propia && replaceFile(rutaDiario, apartado))
        texto += QStringLiteral(" El registro queda guardado en %1.").arg(apartado);
    throw Error(texto);
}

// Unlike apartar, a rename that fails is itself the error here, and success returns to the caller.
QString registrarAparte(const QString &rutaDiario, const QByteArray &id)
{
    const QString apartado = nombreApartado(rutaDiario, id);
    if (!replaceFile(rutaDiario, apartado))
        throw Error(
            withReason(QStringLiteral("No se pudo guardar aparte el registro %1.").arg(rutaDiario),
                       systemReason(errno)));
    // A rename changes the folder's entries, so the folder is what gets synced, not the file.
    syncFolder(QFileInfo(rutaDiario).path());
    return apartado;
}

// Touches no file. The kind and `salida` travel in the exception beside the text, so a caller can
// act on them: Preparacion lets a program update go on when the waiting set is season data.
[[noreturn]] void esperar(const Diario &d, const QString &por, bool salida)
{
    throw InstalacionEnEspera(
        queSeInterrumpio(d.temporada) +
            QStringLiteral(" no se puede terminar ni deshacer todavía: %1. No se ha cambiado "
                           "ningún archivo. Cuando vuelva a estar como lo dejó (el disco "
                           "conectado, la carpeta en su sitio y con permiso para abrirla), vuelva "
                           "a abrir Corvanta: entonces se acabará de instalar o se deshará. ")
                .arg(por) +
            (d.temporada ? QStringLiteral("Hasta entonces no se pueden descargar otros datos de "
                                          "temporada.")
                         : QStringLiteral("Hasta entonces no se puede instalar otra "
                                          "actualización del programa.")) +
            (salida ? QStringLiteral(" Si eso ya no va a ser posible (un disco perdido), Corvanta "
                                     "puede dejar ya como deben quedar los archivos que sí están "
                                     "a mano y guardar aparte el registro del resto, cuyos "
                                     "archivos se quedarán como están.")
                    : QString()),
        d.temporada, salida);
}

} // namespace diario
