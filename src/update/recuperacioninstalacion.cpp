#include "recuperacioninstalacion.h"

#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "update/archivostemporada.h"
#include "update/instalacionpaquete.h"
#include "update/recuperaciondiario.h"
#include "update/rutasactualizacion.h"
#include "update/textodiario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the files of a set may lie, as the running program sees it.
struct Lugares
{
    QString programa; // its folder, resolved; "" when unknown
    QString datos;    // the data folder, resolved
    QString staging;  // the staging folder inside it
    bool paquete = false;
};

QString resuelta(const QString &carpeta)
{
    const QString r = carpeta.isEmpty() ? QString() : QFileInfo(carpeta).canonicalFilePath();
    return QFileInfo(r).isDir() ? r : QString();
}

Lugares lugaresDe(const QString &rutaTrabajo, const QString &carpetaPrograma)
{
    Lugares l;
    l.programa = resuelta(carpetaPrograma);
    l.datos = resuelta(rutaTrabajo);
    if (!l.datos.isEmpty())
        l.staging = Actualizacion::Carpeta(l.datos);
    l.paquete = !l.programa.isEmpty() && EsInstalacionDePaquete(l.programa);
    return l;
}

// Whether each step from `base` down to `ruta` is what it claims without a link: folders real
// folders, `ruta` itself a regular file when `archivo`. What is missing is fine: the set makes
// it; so is what the user may not look into now: the set waits for it, touching nothing.
bool sinEnlaces(const QString &base, const QString &ruta, bool archivo)
{
    QString actual = base;
    const QStringList partes = ruta.mid(base.size() + 1).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        actual += QLatin1Char('/') + partes.at(i);
        struct stat st = {};
        if (::lstat(QFile::encodeName(actual).constData(), &st) != 0)
            return errno == ENOENT || errno == EACCES || errno == EPERM;
        const bool esArchivo = archivo && i == partes.size() - 1;
        if (esArchivo ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

bool esArchivoDeTemporada(const QString &nombre)
{
    return std::any_of(
        std::begin(ArchivosTemporada), std::end(ArchivosTemporada),
        [&](const ArchivoDescargado &a) { return nombre == QLatin1String(a.nombre); });
}

// Whether `carpeta` is what a link among the data folder's entries leads to: a season folder
// kept on another disk.
bool esTemporadaEnlazada(const QString &carpeta, const Lugares &l)
{
    const QFileInfoList entradas =
        QDir(l.datos).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(entradas.begin(), entradas.end(), [&](const QFileInfo &e) {
        return e.isSymLink() && e.absoluteFilePath() != l.staging &&
               e.canonicalFilePath() == carpeta;
    });
}

// `ruta` as it would be were each of its existing first steps resolved: the path a link to a
// folder now missing (a disk not plugged in) led to when it was there.
QString resueltaHastaDondeHay(const QString &ruta)
{
    QString existente = ruta;
    QString resto;
    while (!QFileInfo::exists(existente) && existente != QLatin1String("/")) {
        resto = QLatin1Char('/') + QFileInfo(existente).fileName() + resto;
        existente = QFileInfo(existente).path();
    }
    const QString canonica = QFileInfo(existente).canonicalFilePath();
    return QDir::cleanPath((canonica.isEmpty() ? existente : canonica) + resto);
}

// Where the season file `ruta` can't be reached now because its season folder is a link among
// the data folder's entries that leads nowhere at present (its disk unplugged); "" otherwise.
QString temporadaAusente(const QString &ruta, const Lugares &l)
{
    if (l.datos.isEmpty() || !esArchivoDeTemporada(QFileInfo(ruta).fileName()))
        return {};
    const QString carpeta = QFileInfo(ruta).path();
    const QFileInfoList entradas = QDir(l.datos).entryInfoList(QDir::AllEntries | QDir::System |
                                                               QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entradas) {
        if (!e.isSymLink() || e.exists() || e.absoluteFilePath() == l.staging)
            continue;
        const QString destino = resueltaHastaDondeHay(QDir::cleanPath(e.symLinkTarget()));
        if (carpeta == e.absoluteFilePath() || carpeta == destino)
            return QStringLiteral("no se encuentra la carpeta de la temporada %1, que está en %2")
                .arg(e.absoluteFilePath(), destino);
    }
    // A season folder of the data folder itself that is not there: renamed or moved by hand.
    struct stat st = {};
    if (QFileInfo(carpeta).path() == l.datos && carpeta != l.staging &&
        ::lstat(QFile::encodeName(carpeta).constData(), &st) != 0 && errno == ENOENT)
        return QStringLiteral("no se encuentra la carpeta de la temporada %1").arg(carpeta);
    // Its folder lay where a link of the data folder led; the link now leads to another
    // folder (a copy on another disk): the set is that folder's, not this one's.
    if (carpeta.startsWith(l.datos + QLatin1Char('/')) || esTemporadaEnlazada(carpeta, l))
        return {};
    for (const QFileInfo &e : entradas) {
        if (e.isSymLink() && e.isDir() && e.absoluteFilePath() != l.staging &&
            QFileInfo::exists(joinPath(e.canonicalFilePath(), QFileInfo(ruta).fileName())))
            return QStringLiteral("el enlace %1 lleva ahora a %2, no a %3, donde se estaban "
                                  "instalando")
                .arg(e.absoluteFilePath(), e.canonicalFilePath(), carpeta);
    }
    return {};
}

QString delSistema(const Lugares &l)
{
    return QStringLiteral("la carpeta del programa %1 es de una instalación del sistema")
        .arg(l.programa);
}

// Why a set may not touch the file `ruta`; "" when it may.
QString archivoFueraDeLugar(const QString &ruta, const Lugares &l)
{
    const QFileInfo info(ruta);
    if (!info.isAbsolute() || QDir::cleanPath(ruta) != ruta)
        return QStringLiteral("nombra %1, que no es una ruta completa").arg(ruta);
    if (info.fileName() == QLatin1String(MarcaPaquete))
        return QStringLiteral("nombra la marca de una instalación del sistema, %1").arg(ruta);
    if (!l.programa.isEmpty() && ruta.startsWith(l.programa + QLatin1Char('/'))) {
        if (l.paquete)
            return delSistema(l);
        return sinEnlaces(l.programa, ruta, true) ? QString() : NombraEnlace(ruta);
    }
    const QString carpeta = info.path();
    const bool enDatos = !l.datos.isEmpty() && carpeta == l.datos;
    const bool enTemporada = !l.datos.isEmpty() && QFileInfo(carpeta).path() == l.datos &&
                             carpeta != l.staging && esArchivoDeTemporada(info.fileName());
    if (enDatos || enTemporada)
        return sinEnlaces(l.datos, ruta, true) ? QString() : NombraEnlace(ruta);
    if (!l.datos.isEmpty() && esArchivoDeTemporada(info.fileName()) &&
        esTemporadaEnlazada(carpeta, l))
        return sinEnlaces(carpeta, ruta, true) ? QString() : NombraEnlace(ruta);
    return QStringLiteral("nombra %1, que está fuera de la carpeta del programa y de la de datos")
        .arg(ruta);
}

// Why a set may not have made the folder `c`; "" when it may.
QString carpetaFueraDeLugar(const QString &c, const Lugares &l)
{
    if (l.programa.isEmpty() || QDir::cleanPath(c) != c ||
        !c.startsWith(l.programa + QLatin1Char('/')))
        return QStringLiteral("nombra la carpeta %1, que está fuera de la carpeta del programa")
            .arg(c);
    if (l.paquete)
        return delSistema(l);
    if (!sinEnlaces(l.programa, c, false))
        return NombraEnlace(c);
    return {};
}

// What a killed download or updater left of the staging folder's lock goes once nobody holds
// it: taking the lock and letting it go removes its file, and a holder that came meanwhile
// keeps it.
void soltarCerrojoDejado(const QString &staging)
{
    const QString nombre = QString::fromLatin1(CerrojoInstalacion);
    struct stat st = {};
    if (::lstat(QFile::encodeName(joinPath(staging, nombre)).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || SingleInstance::isHeld(staging, nombre))
        return;
    const SingleInstance dejado(staging, nombre);
}

bool recuperar(const QString &rutaTrabajo, const QString &carpetaPrograma,
               const SingleInstance *cerrojo, QStringList *registros, QStringList *avisos)
{
    QString registro;
    QString *darPorPerdido = registros != nullptr ? &registro : nullptr;
    const auto anotar = [&] {
        if (!registro.isEmpty())
            *registros << registro;
        registro.clear();
    };
    const Lugares lugares = lugaresDe(rutaTrabajo, carpetaPrograma);
    const auto fueraDeLugar = [&lugares](const QString &ruta, bool carpeta) {
        return carpeta ? carpetaFueraDeLugar(ruta, lugares) : archivoFueraDeLugar(ruta, lugares);
    };
    const QString staging = Actualizacion::Carpeta(rutaTrabajo);
    // An update of this program keeps its journal in the program folder; another installation
    // sharing the data folder never sees it. Whatever that one says, the staging folder's set
    // is settled too.
    bool recuperado = false;
    std::exception_ptr delPrograma;
    QString dichoDelPrograma;
    try {
        if (!lugares.programa.isEmpty() && !lugares.paquete)
            recuperado = RecuperarDiario(staging, fueraDeLugar, cerrojo, lugares.programa, {}, {},
                                         {}, darPorPerdido);
        if (darPorPerdido)
            anotar();
    } catch (const Error &e) {
        delPrograma = std::current_exception();
        dichoDelPrograma = e.description();
    }
    // One an earlier release left in the staging folder for a program folder not this one's is
    // that installation's, to settle at its own start.
    const auto deOtra = [&lugares](const QString &ruta) {
        const bool enDatos =
            !lugares.datos.isEmpty() && ruta.startsWith(lugares.datos + QLatin1Char('/'));
        const bool enPrograma =
            !lugares.programa.isEmpty() && ruta.startsWith(lugares.programa + QLatin1Char('/'));
        return QFileInfo(ruta).isAbsolute() && !enDatos && !enPrograma &&
               QFileInfo(ruta).fileName() == QLatin1String(ProgramaPrincipal);
    };
    const auto ausente = [&lugares](const QString &ruta) {
        return temporadaAusente(ruta, lugares);
    };
    try {
        recuperado =
            RecuperarDiario(staging, fueraDeLugar, cerrojo, {}, deOtra, ausente,
                            lugares.paquete ? QString() : lugares.programa, darPorPerdido) ||
            recuperado;
        if (darPorPerdido)
            anotar();
    } catch (const Error &e) {
        if (!delPrograma)
            throw;
        throw Error(dichoDelPrograma + QLatin1Char('\n') + e.description());
    }
    if (delPrograma)
        std::rethrow_exception(delPrograma);
    // Sets once set aside are settled as soon as they can be followed, and told while they
    // can't and their files stand mixed.
    QStringList dichos;
    if (!lugares.programa.isEmpty() && !lugares.paquete)
        dichos << AsentarApartados(staging, fueraDeLugar, cerrojo, lugares.programa);
    dichos << AsentarApartados(staging, fueraDeLugar, cerrojo, {}, deOtra, ausente,
                               lugares.paquete ? QString() : lugares.programa);
    if (avisos != nullptr)
        *avisos << dichos;
    if (cerrojo == nullptr)
        soltarCerrojoDejado(staging);
    return recuperado;
}

} // namespace

bool RecuperarInstalacion(const QString &rutaTrabajo, const QString &carpetaPrograma,
                          const SingleInstance *cerrojo, QStringList *avisos)
{
    return recuperar(rutaTrabajo, carpetaPrograma, cerrojo, nullptr, avisos);
}

QString DarPorPerdido(const QString &rutaTrabajo, const QString &carpetaPrograma,
                      const SingleInstance *cerrojo)
{
    QStringList registros;
    recuperar(rutaTrabajo, carpetaPrograma, cerrojo, &registros, nullptr);
    QString dicho;
    for (const QString &r : std::as_const(registros)) {
        // Told by what it was: the record kept says whether it downloaded season data.
        QFile archivo(r);
        const std::optional<diario::Diario> d = archivo.open(QIODevice::ReadOnly)
                                                    ? diario::analizar(archivo.read(1 << 20))
                                                    : std::nullopt;
        const QString que = d && d->temporada
                                ? QStringLiteral("la descarga de datos de temporada interrumpida")
                                : QStringLiteral("la instalación interrumpida");
        dicho += (dicho.isEmpty() ? QString() : QStringLiteral(" ")) +
                 QStringLiteral("Lo que estaba a mano de %1 ha quedado como debía; lo demás se "
                                "queda como está, y su registro queda guardado en %2.")
                     .arg(que, r);
    }
    return dicho;
}
