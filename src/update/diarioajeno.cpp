/*
 * Tells apart journals that the running user or this copy of the program cannot settle, and stops
 * with a message saying who can. The owner of the journal file is asked first, because another
 * user's journal may not be readable. siEsDeOtroUsuario then asks CerrojoDeCarpeta whether an
 * installation still holds the folder, which separates a running one from a cut one.
 * pendienteEnSuSitio goes on to read the journal where it can, to find another copy's folder.
 * Nothing here writes to the journal or to the files it names.
 */
#include "diarioajeno.h"

#include "apartadodiario.h"
#include "textodiario.h"
#include "update/instalacionenespera.h"
#include "update/rutasactualizacion.h"

#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diario {
namespace {

// The user `uid` by name, as the player knows it.
QString nombreDeUsuario(uid_t uid)
{
    // An account that no longer exists has no entry, so its number is shown instead, such as
    // "1000".
    const struct passwd *pw = ::getpwuid(uid);
    return pw != nullptr ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// The owner of what stands at `ruta`, looked at without following it; none when nothing.
std::optional<uid_t> dueno(const QString &ruta)
{
    struct stat st = {};
    if (::lstat(nativa(ruta).constData(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

// The user whose set the journal at `ruta` is, where that is another user than the running
// one: the judgement of every set says so of a journal that is not the running user's.
std::optional<uid_t> deOtroUsuario(const QString &ruta)
{
    // A missing journal has no owner and so counts as not foreign. The owner is the one argument
    // that varies here; the rest are fixed, as its text is not read.
    const std::optional<uid_t> suyo = dueno(ruta);
    const saveset::Verdict v = saveset::classify(
        saveset::Phase::Switching, {}, saveset::Direction::Forward, suyo && *suyo != ::geteuid());
    return v.state == saveset::State::Foreign ? suyo : std::nullopt;
}

} // namespace

CerrojoDeCarpeta::CerrojoDeCarpeta(const QString &carpeta)
    : m_fd(::open(nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // The zeroed l_start and l_len cover the whole range, and l_pid must be 0 for this kind of
    // lock. A read lock is used because a folder can't be opened for writing, and several holders
    // can share it.
    struct flock l = {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    // The lock belongs to this open description, so closing m_fd or the end of the process
    // releases it, and O_CLOEXEC keeps a started program from carrying it on. A refusal is
    // ignored: the object then exists without a lock.
    if (m_fd >= 0)
        (void)::fcntl(m_fd, F_OFD_SETLK, &l);
}

CerrojoDeCarpeta::~CerrojoDeCarpeta()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CerrojoDeCarpeta::sostenido(const QString &carpeta)
{
    const int fd = ::open(nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // The query takes no lock. It asks about a write lock because a read lock would not conflict
    // with the holder's; the kernel sets l_type to F_UNLCK when nothing conflicts.
    const bool preguntado = ::fcntl(fd, F_OFD_GETLK, &l) == 0;
    ::close(fd);
    return preguntado && l.l_type != F_UNLCK;
}

void siEsDeOtroUsuario(const QString &carpeta, const QString &rutaDiario)
{
    const std::optional<uid_t> suyo = deOtroUsuario(rutaDiario);
    if (!suyo)
        return;
    const QString quien = nombreDeUsuario(*suyo);
    if (CerrojoDeCarpeta::sostenido(carpeta))
        throw InstalacionEnEspera(
            QStringLiteral("El usuario %1 está instalando ahora una actualización de Corvanta en "
                           "la carpeta %2. Corvanta se abre como estaba; cuando termine la "
                           "actualización, vuelva a abrirlo para usar la versión nueva.")
                .arg(quien, carpeta),
            false);
    throw InstalacionEnEspera(
        QStringLiteral("Una actualización de Corvanta que el usuario %1 empezó en la carpeta %2 "
                       "no ha terminado. Solo ese usuario puede terminarla o deshacerla: pídale "
                       "que abra Corvanta. No se ha tocado nada de ella.")
            .arg(quien, carpeta),
        false);
}

QString carpetaDeOtraCopia(const Diario &d)
{
    // Steps with relative names are passed over, since they don't say which folder they belong to;
    // the first absolute path ending in the main program's name decides.
    for (const Paso &p : d.pasos) {
        if (p.destino.startsWith(QLatin1Char('/')) &&
            QFileInfo(p.destino).fileName() == QLatin1String(ProgramaPrincipal))
            return QFileInfo(p.destino).path();
    }
    return {};
}

void pendienteEnSuSitio(bool enPrograma, const QString &rutaDiario, const QString &fin)
{
    // Each path through this function throws, as [[noreturn]] requires. Ownership comes before
    // enPrograma because telling the player to reopen the program would not help with another
    // user's set.
    if (const std::optional<uid_t> suyo = deOtroUsuario(rutaDiario))
        throw Error(QStringLiteral("Hay una actualización de Corvanta que el usuario %1 empezó y "
                                   "aún no ha terminado. Solo ese usuario puede terminarla: "
                                   "pídale que abra Corvanta, y vuelva a intentarlo.")
                        .arg(nombreDeUsuario(*suyo)) +
                    fin);
    if (enPrograma)
        throw Error(QStringLiteral("Hay una actualización interrumpida de Corvanta que aún no se "
                                   "ha terminado. Cierre Corvanta y vuelva a abrirlo para que la "
                                   "termine, y vuelva a intentarlo.") +
                    fin);
    QFile archivo(rutaDiario);
    // A journal that can't be opened or parsed leaves d empty, which leads to the general message
    // at the end. A non-empty copia therefore implies that d holds a value, and the branch below
    // relies on that.
    const std::optional<Diario> d =
        archivo.open(QIODevice::ReadOnly) ? analizar(archivo.readAll()) : std::nullopt;
    const QString copia = d ? carpetaDeOtraCopia(*d) : QString();
    if (!copia.isEmpty()) {
        // Gone, the copy can't settle it: the program keeps its record apart at the player's
        // word (DarPorPerdido), touching nothing of it.
        const bool perdida = !QFileInfo::exists(copia);
        throw InstalacionEnEspera(
            QStringLiteral("Hay una actualización sin terminar de la copia de Corvanta de la "
                           "carpeta %1, que usa la misma carpeta de datos. Si esa copia sigue en "
                           "el ordenador, ábrala para que la termine; si la movió a otra carpeta, "
                           "abra Corvanta desde allí, y vuelva a intentarlo.")
                    .arg(copia) +
                (perdida ? QStringLiteral(" Si esa copia ya no existe, Corvanta puede guardar "
                                          "aparte el registro de esa actualización, sin tocar "
                                          "nada de ella, y seguir.")
                         : QString()) +
                fin,
            d->temporada, perdida);
    }
    throw Error(queSeInterrumpio(d && d->temporada) +
                QStringLiteral(" aún no se ha terminado. Cierre Corvanta y vuelva a abrirlo para "
                               "que la termine, y vuelva a intentarlo.") +
                fin);
}

} // namespace diario
