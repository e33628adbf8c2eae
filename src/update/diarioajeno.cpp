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

} // namespace

CerrojoDeCarpeta::CerrojoDeCarpeta(const QString &carpeta)
    : m_fd(::open(nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    struct flock l = {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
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
    const bool preguntado = ::fcntl(fd, F_OFD_GETLK, &l) == 0;
    ::close(fd);
    return preguntado && l.l_type != F_UNLCK;
}

void siEsDeOtroUsuario(const QString &carpeta, const QString &rutaDiario)
{
    const std::optional<uid_t> suyo = dueno(rutaDiario);
    const saveset::Verdict v = saveset::classify(
        saveset::Phase::Switching, {}, saveset::Direction::Forward, suyo && *suyo != ::geteuid());
    if (v.state != saveset::State::Foreign)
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

QString pendienteEnSuSitio(bool enPrograma, const QString &rutaDiario)
{
    const std::optional<uid_t> suyo = dueno(rutaDiario);
    if (suyo && *suyo != ::geteuid())
        return QStringLiteral("Hay una actualización de Corvanta que el usuario %1 empezó y aún "
                              "no ha terminado. Solo ese usuario puede terminarla: pídale que "
                              "abra Corvanta, y vuelva a intentarlo.")
            .arg(nombreDeUsuario(*suyo));
    if (enPrograma)
        return QStringLiteral("Hay una actualización interrumpida de Corvanta que aún no se ha "
                              "terminado. Cierre Corvanta y vuelva a abrirlo para que la termine, "
                              "y vuelva a intentarlo.");
    QFile archivo(rutaDiario);
    const std::optional<Diario> d =
        archivo.open(QIODevice::ReadOnly) ? analizar(archivo.readAll()) : std::nullopt;
    QString copia;
    for (qsizetype i = 0; d && copia.isEmpty() && i < d->pasos.size(); ++i) {
        const QString &destino = d->pasos.at(i).destino;
        if (destino.startsWith(QLatin1Char('/')) &&
            QFileInfo(destino).fileName() == QLatin1String(ProgramaPrincipal))
            copia = QFileInfo(destino).path();
    }
    if (!copia.isEmpty())
        return QStringLiteral("Hay una actualización sin terminar de la copia de Corvanta de la "
                              "carpeta %1, que usa la misma carpeta de datos. Si esa copia sigue "
                              "en el ordenador, ábrala para que la termine; si la movió a otra "
                              "carpeta, abra Corvanta desde allí. Si esa copia ya no existe, borre "
                              "el archivo %2. Después vuelva a intentarlo.")
            .arg(copia, rutaDiario);
    return queSeInterrumpio(d && d->temporada) +
           QStringLiteral(" aún no se ha terminado. Cierre Corvanta y vuelva a abrirlo para que "
                          "la termine; si no se termina, borre el archivo %1. Después vuelva a "
                          "intentarlo.")
               .arg(rutaDiario);
}

} // namespace diario
