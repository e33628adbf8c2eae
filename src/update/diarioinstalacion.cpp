#include "diarioinstalacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/singleinstance.h"
#include "platform/systemreason.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Cabecera[] = "corvanta-instalacion";
const QString NingunArchivo = QStringLiteral(" No se ha instalado ningún archivo.");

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
    QString origen;          // the staged file's name in the staging folder; "" when elsewhere
};

struct Diario
{
    Estado estado = Estado::Preparando;
    QStringList carpetas;
    QList<Paso> pasos;
};

// How a recovery reaches the folder its journal sits in, and its parent, once opened: names
// relative to them are acted on through the open folders, wherever they are now mounted or
// copied, and told to the player by where they are now.
struct Base
{
    QString accion;      // the open journal folder, as a path through its descriptor
    QString accionPadre; // its parent, the same way
    QString vista;       // the journal folder's real path
    QString vistaPadre;
};

// The player's view of a path a recovery acts on.
QString mostrar(const QString &ruta, const Base &b)
{
    for (const auto &[accion, vista] :
         {std::pair{b.accionPadre, b.vistaPadre}, std::pair{b.accion, b.vista}}) {
        if (!accion.isEmpty() && ruta.startsWith(accion + QLatin1Char('/')))
            return vista + ruta.mid(accion.size());
    }
    return ruta;
}

// `ruta` named from the journal's folder `carpeta` (any of the ways it is reached): inside it,
// or inside its parent as "../"; whole where it lies elsewhere.
QString relativa(const QString &ruta, const QStringList &carpetas)
{
    for (const QString &carpeta : carpetas) {
        if (carpeta.isEmpty())
            continue;
        if (ruta.startsWith(carpeta + QLatin1Char('/')))
            return ruta.mid(carpeta.size() + 1);
        const QString padre = QFileInfo(carpeta).path();
        if (padre != carpeta && padre != QLatin1String("/") &&
            ruta.startsWith(padre + QLatin1Char('/')))
            return QStringLiteral("../") + ruta.mid(padre.size() + 1);
    }
    return ruta;
}

// A name the journal may hold: a whole path (as earlier releases wrote them, checked by place
// later), or one relative to its folder that goes up at most once, at its start, and never
// through "." or an empty step.
bool nombreValido(const QString &nombre)
{
    if (nombre.startsWith(QLatin1Char('/')))
        return true;
    QStringList partes = nombre.split(QLatin1Char('/'));
    if (partes.first() == QLatin1String(".."))
        partes.removeFirst();
    return !partes.isEmpty() && std::none_of(partes.begin(), partes.end(), [](const QString &p) {
        return p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..");
    });
}

QString resuelta(const QString &nombre, const Base &b)
{
    if (nombre.startsWith(QLatin1Char('/')))
        return nombre;
    if (nombre.startsWith(QLatin1String("../")))
        return b.accionPadre.isEmpty() ? nombre : b.accionPadre + nombre.mid(2);
    return b.accion + QLatin1Char('/') + nombre;
}

// The journal's relative names turned into paths through the open folders.
void resolver(Diario &d, const Base &b)
{
    for (QString &c : d.carpetas)
        c = resuelta(c, b);
    for (Paso &p : d.pasos) {
        p.destino = resuelta(p.destino, b);
        p.nuevo = resuelta(p.nuevo, b);
        p.aparte = resuelta(p.aparte, b);
    }
}

QByteArray nativa(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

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

QByteArray serializar(const Diario &d, const QStringList &carpetas)
{
    const auto nombre = [&carpetas](const QString &ruta) {
        return codificar(relativa(ruta, carpetas));
    };
    QByteArray t = QByteArray(Cabecera) + '\n';
    t += QByteArray("estado\t") + nombreEstado(d.estado) + '\n';
    for (const QString &c : d.carpetas)
        t += "carpeta\t" + nombre(c) + '\n';
    for (const Paso &p : d.pasos)
        t += "paso\t" + nombre(p.destino) + '\t' + nombre(p.nuevo) + '\t' + nombre(p.aparte) +
             '\t' + p.hashNuevo + '\t' +
             (p.hashAnterior.isEmpty() ? QByteArray("-") : p.hashAnterior) + '\t' +
             (p.origen.isEmpty() ? QByteArray("-") : codificar(p.origen)) + '\n';
    return t + "fin\n";
}

// The journal in `texto`; nothing when it is not one.
std::optional<Diario> analizar(const QByteArray &texto)
{
    const QList<QByteArray> lineas = texto.split('\n');
    if (lineas.size() < 4 || lineas.first() != Cabecera || lineas.at(lineas.size() - 2) != "fin" ||
        !lineas.last().isEmpty())
        return std::nullopt;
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
                return std::nullopt;
        } else if (clase == "carpeta" && campos.size() == 2) {
            d.carpetas << decodificar(campos[1]);
            if (!nombreValido(d.carpetas.last()))
                return std::nullopt;
        } else if (clase == "paso" && (campos.size() == 6 || campos.size() == 7)) {
            Paso p{decodificar(campos[1]),
                   decodificar(campos[2]),
                   decodificar(campos[3]),
                   campos[4],
                   campos[5] == "-" ? QByteArray() : campos[5],
                   campos.size() == 7 && campos[6] != "-" ? decodificar(campos[6]) : QString()};
            if (!nombreValido(p.destino) || !EsAuxiliarDe(p.nuevo, p.destino, "nuevo") ||
                !EsAuxiliarDe(p.aparte, p.destino, "anterior") || !EsHuella(p.hashNuevo) ||
                (!p.hashAnterior.isEmpty() && !EsHuella(p.hashAnterior)) ||
                p.origen.contains(QLatin1Char('/')) || p.origen.startsWith(QLatin1Char('.')))
                return std::nullopt;
            d.pasos << p;
        } else {
            return std::nullopt;
        }
    }
    if (!conEstado)
        return std::nullopt;
    return d;
}

// False with the system's reason in `motivo` when it could not be written.
bool escribirDiario(const QString &ruta, const Diario &d, QString *motivo = nullptr)
{
    const QString carpeta = QFileInfo(ruta).path();
    const QByteArray texto = serializar(d, {carpeta, QFileInfo(carpeta).canonicalFilePath()});
    SaveFile archivo(ruta);
    // The next start trusts it only while nobody else can write it, whatever the umask.
    if (archivo.open(QIODevice::WriteOnly) &&
        archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
        archivo.write(texto) == texto.size() && archivo.commit())
        return true;
    if (motivo != nullptr)
        *motivo = systemReason(archivo);
    return false;
}

// Why the journal `d` names something it may not; "" when all of it is in place. Its own
// copies beside the targets must be plain files where they exist.
QString comprobarLugares(const Diario &d, const LugarDelDiario &fueraDeLugar, const Base &b)
{
    for (const Paso &p : d.pasos) {
        QString motivo = fueraDeLugar(mostrar(p.destino, b), false);
        for (const QString &copia : {p.nuevo, p.aparte}) {
            struct stat st = {};
            if (motivo.isEmpty() && ::lstat(nativa(copia).constData(), &st) == 0 &&
                !S_ISREG(st.st_mode))
                motivo = NombraEnlace(mostrar(copia, b));
        }
        if (!motivo.isEmpty())
            return motivo;
    }
    for (const QString &c : d.carpetas) {
        const QString motivo = fueraDeLugar(mostrar(c, b), true);
        if (!motivo.isEmpty())
            return motivo;
    }
    return {};
}

// ---------------------------------------------------------------- finishing or undoing a set

// A file removed only while it holds `hash`, or, when `entero` is set, while it holds the
// first bytes of that file (a copy cut short).
struct Borrado
{
    QString ruta;
    QByteArray hash;
    QString entero;
};

// `desde` renamed over `hacia` only while each holds its hash (empty: missing).
struct Renombre
{
    QString desde;
    QString hacia;
    QByteArray hashDesde;
    QByteArray hashHacia;
};

// Every step of a recovery, checked against the files before the first of them is taken.
struct Recuperacion
{
    bool completar = false;
    QList<Borrado> parciales;
    QList<Renombre> renombres;
    QList<Borrado> destinos;
    QList<Borrado> copias;
    QStringList carpetas;
    QStringList sincronizar;
    Base base;
};

// Whether every file of the set is in place or has its new copy at hand.
bool completable(const Diario &d)
{
    return d.estado == Estado::Colocando &&
           std::all_of(d.pasos.begin(), d.pasos.end(), [](const Paso &p) {
               return HuellaArchivo(p.destino) == p.hashNuevo ||
                      HuellaArchivo(p.nuevo) == p.hashNuevo;
           });
}

// Plans finishing (`completar`) or undoing the set against the files as they are; why not,
// when a file is not what the journal says.
QString planificar(const Diario &d, const QString &staging, bool completar, Recuperacion &r,
                   const Base &base = {})
{
    r = Recuperacion();
    r.completar = completar;
    r.base = base;
    const auto otroContenido = [&base](const QString &ruta) {
        return QStringLiteral("%1 no tiene el contenido que anotó la instalación")
            .arg(mostrar(ruta, base));
    };
    for (const Paso &p : d.pasos) {
        const QByteArray hDestino = HuellaArchivo(p.destino);
        const QByteArray hNuevo = HuellaArchivo(p.nuevo);
        const QByteArray hAparte = HuellaArchivo(p.aparte);
        const bool nuevoColocado = hDestino == p.hashNuevo;
        const bool anteriorColocado = hDestino == p.hashAnterior;
        QString usada;
        if (completar && !nuevoColocado) {
            if (!anteriorColocado)
                return otroContenido(p.destino);
            if (hNuevo != p.hashNuevo)
                return otroContenido(p.nuevo);
            r.renombres << Renombre{p.nuevo, p.destino, p.hashNuevo, p.hashAnterior};
            usada = p.nuevo;
        } else if (!completar && !anteriorColocado && d.estado != Estado::Preparando) {
            // Before the point of no return no target has been touched: whatever it holds now
            // is someone else's doing, and undoing leaves it as it is.
            if (!nuevoColocado)
                return otroContenido(p.destino);
            if (p.hashAnterior.isEmpty()) {
                r.destinos << Borrado{p.destino, p.hashNuevo, {}};
            } else {
                usada = hNuevo == p.hashAnterior    ? p.nuevo
                        : hAparte == p.hashAnterior ? p.aparte
                                                    : QString();
                if (usada.isEmpty())
                    return QStringLiteral("no queda copia de lo que había en %1")
                        .arg(mostrar(p.destino, base));
                r.renombres << Renombre{usada, p.destino, p.hashAnterior, p.hashNuevo};
            }
        }
        const QString origen = p.origen.isEmpty() ? QString() : joinPath(staging, p.origen);
        const QList<std::pair<QString, QByteArray>> copias{{p.nuevo, hNuevo}, {p.aparte, hAparte}};
        for (const auto &[copia, h] : copias) {
            if (copia == usada || h.isEmpty())
                continue;
            const QString entero = copia == p.nuevo ? origen : p.destino;
            const QByteArray hashEntero = copia == p.nuevo ? p.hashNuevo : p.hashAnterior;
            if (h == p.hashNuevo || h == p.hashAnterior)
                r.copias << Borrado{copia, h, {}};
            else if (!entero.isEmpty() && HuellaArchivo(entero) == hashEntero &&
                     EsPrincipioDe(copia, entero))
                r.parciales << Borrado{copia, {}, entero};
            // The new copy only ever holds the old bytes whole, after a swap: one that holds
            // neither is the new copy cut short, whose source another installation sharing the
            // staging folder may have emptied since. Undoing removes it while it stays so.
            else if (!completar && copia == p.nuevo && EsHuella(h))
                r.parciales << Borrado{copia, h, {}};
            else
                return otroContenido(copia);
        }
        const QString carpeta = QFileInfo(p.destino).path();
        if (!r.sincronizar.contains(carpeta))
            r.sincronizar << carpeta;
    }
    if (!completar) {
        for (qsizetype i = d.carpetas.size() - 1; i >= 0; --i)
            r.carpetas << d.carpetas.at(i);
    }
    return {};
}

// False when the file is not what was noted or could not be removed; then `motivo` holds the
// system's reason, if it gave one.
bool borrar(const Borrado &b, QString &motivo)
{
    const QByteArray h = HuellaArchivo(b.ruta);
    if (h.isEmpty())
        return true;
    const bool esLoAnotado = b.entero.isEmpty() ? h == b.hash : EsPrincipioDe(b.ruta, b.entero);
    if (!esLoAnotado)
        return false;
    if (removeFile(b.ruta))
        return true;
    motivo = systemReason(errno);
    return false;
}

[[noreturn]] void sinTemporales(const QString &motivo = {})
{
    throw Error(withReason(QStringLiteral("No se pudieron borrar los archivos temporales de una "
                                          "instalación interrumpida."),
                           motivo));
}

// Takes the planned steps, each checked again right before, then syncs every folder touched
// before the journal goes: it is the journal's going that makes the set done.
void ejecutar(const Recuperacion &r, const QString &rutaDiario)
{
    QString motivo;
    for (const Borrado &b : r.parciales) {
        if (!borrar(b, motivo))
            sinTemporales(motivo);
    }
    for (const Renombre &n : r.renombres) {
        const bool comoSeAnoto =
            HuellaArchivo(n.desde) == n.hashDesde && HuellaArchivo(n.hacia) == n.hashHacia;
        if (!comoSeAnoto || !replaceFile(n.desde, n.hacia)) {
            if (comoSeAnoto)
                motivo = systemReason(errno);
            if (r.completar)
                throw Error(withReason(QStringLiteral("No se pudo terminar de instalar ") +
                                           mostrar(n.hacia, r.base) + QLatin1Char('.'),
                                       motivo));
            throw Error(withReason(QStringLiteral("Una instalación interrumpida no se pudo "
                                                  "deshacer. No se pudieron restaurar: ") +
                                       mostrar(n.hacia, r.base) + QLatin1Char('.'),
                                   motivo));
        }
    }
    for (const Borrado &b : r.destinos) {
        if (!borrar(b, motivo))
            throw Error(withReason(QStringLiteral("Una instalación interrumpida no se pudo "
                                                  "deshacer. No se pudieron restaurar: ") +
                                       mostrar(b.ruta, r.base) + QLatin1Char('.'),
                                   motivo));
    }
    for (const Borrado &b : r.copias) {
        if (!borrar(b, motivo))
            sinTemporales(motivo);
    }
    QStringList sincronizar = r.sincronizar;
    for (const QString &carpeta : r.carpetas) {
        if (QDir().rmdir(carpeta) && !sincronizar.contains(QFileInfo(carpeta).path()))
            sincronizar << QFileInfo(carpeta).path();
    }
    for (const QString &carpeta : std::as_const(sincronizar)) {
        if (QFileInfo(carpeta).isDir() && !syncFolder(carpeta))
            sinTemporales(systemReason(errno));
    }
    if (rutaDiario.isEmpty())
        return;
    if (!removeFile(rutaDiario))
        sinTemporales(systemReason(errno));
    syncFolder(QFileInfo(rutaDiario).path());
}

// The targets not back as they were before the set.
QStringList sinRestaurar(const Diario &d)
{
    QStringList r;
    for (const Paso &p : d.pasos) {
        if (HuellaArchivo(p.destino) != p.hashAnterior)
            r << p.destino;
    }
    return r;
}

// ---------------------------------------------------------------- the staging folder

// The journal's name in `carpeta`: hidden in a program folder, as it was in the staging folder.
QString rutaDelDiario(const QString &carpeta, const QString &staging)
{
    return joinPath(carpeta,
                    QString::fromLatin1(carpeta == staging ? DiarioInstalacion : DiarioPrograma));
}

bool hayEntrada(const QString &ruta)
{
    struct stat st = {};
    return ::lstat(nativa(ruta).constData(), &st) == 0;
}

bool esCarpeta(const QString &ruta)
{
    struct stat st = {};
    return ::lstat(nativa(ruta).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether a journal's temporary file is beside it (SaveFile's names).
bool hayTemporal(const QString &rutaDiario)
{
    const QFileInfo info(rutaDiario);
    const QString tag = info.fileName() + QLatin1String(kSaveTemporaryTag);
    return !QDir(info.path())
                .entryList({tag, tag + QStringLiteral(".??????")},
                           QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

QString noEsSoloSuya(const QString &que, const QString &ruta)
{
    return QStringLiteral("%1 %2 no es solo del usuario que ejecuta el programa").arg(que, ruta);
}

// Why the staging folder can't hold a journal to trust: it must be a real folder of the running
// user that nobody else can write. "" when it can.
QString comprobarCarpeta(const QString &staging)
{
    struct stat st = {};
    if (::lstat(nativa(staging).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return noEsSoloSuya(QStringLiteral("la carpeta"), staging);
    return {};
}

// The journal's bytes, read only when it is a file of the running user that nobody else can
// write; otherwise why not.
QString leerDiarioPropio(int carpeta, const QString &ruta, QByteArray &texto)
{
    const int fd = ::openat(carpeta, nativa(QFileInfo(ruta).fileName()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return noEsSoloSuya(QStringLiteral("el diario"), ruta);
    struct stat st = {};
    QFile archivo;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
        !archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return noEsSoloSuya(QStringLiteral("el diario"), ruta);
    }
    texto = archivo.readAll();
    return {};
}

QString porDescriptor(int fd)
{
    return QStringLiteral("/proc/self/fd/") + QString::number(fd);
}

// The journal's folder and its parent, held open for the whole recovery.
struct CarpetasAbiertas
{
    int carpeta = -1;
    int padre = -1;
    Base base;

    explicit CarpetasAbiertas(const QString &ruta)
    {
        carpeta = ::open(nativa(ruta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (carpeta < 0)
            return;
        padre = ::openat(carpeta, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        base.accion = porDescriptor(carpeta);
        base.vista = QFileInfo(base.accion).canonicalFilePath();
        if (base.vista.isEmpty())
            base.vista = ruta;
        if (padre >= 0) {
            base.accionPadre = porDescriptor(padre);
            base.vistaPadre = QFileInfo(base.vista).path();
        }
    }
    ~CarpetasAbiertas()
    {
        if (padre >= 0)
            ::close(padre);
        if (carpeta >= 0)
            ::close(carpeta);
    }
    CarpetasAbiertas(const CarpetasAbiertas &) = delete;
    CarpetasAbiertas &operator=(const CarpetasAbiertas &) = delete;
};

const QString NoSeSigue = QStringLiteral(
    "Una actualización de Corvanta que se interrumpió no se ha terminado ni deshecho, porque su "
    "registro no se puede seguir sin riesgo (%1). No se ha cambiado ningún archivo. Si Corvanta "
    "no se abre o no funciona bien, descargue e instale de nuevo su última versión.");

const QString Pendiente = QStringLiteral(
    "Una actualización de Corvanta que se interrumpió no se puede terminar ni deshacer todavía, "
    "porque no se encuentra %1. Si está en un disco que no está conectado, conéctelo y vuelva a "
    "abrir Corvanta: entonces se acabará de instalar o se deshará. Hasta entonces queda como "
    "está y no se puede instalar ninguna otra actualización.");

// Sets a journal that failed its checks aside, in a folder of the user's own or in the program
// folder, and says why nothing was done.
[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa = false)
{
    const QString apartado = rutaDiario + QStringLiteral(".apartado");
    struct stat st = {};
    const bool propia = ::lstat(nativa(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
                        (programa || st.st_uid == ::geteuid());
    if (propia && replaceFile(rutaDiario, apartado))
        throw Error(NoSeSigue.arg(motivo) +
                    QStringLiteral(" El registro queda guardado en %1.").arg(apartado));
    throw Error(NoSeSigue.arg(motivo));
}

QString sinPermiso(const QString &carpeta)
{
    return QStringLiteral("No tiene permiso para escribir en la carpeta ") + carpeta +
           QLatin1Char('.') + NingunArchivo;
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
        throw Error((carpetaDiario == carpetaStaging
                         ? QStringLiteral("Hay una actualización interrumpida de otra copia de "
                                          "Corvanta que usa la misma carpeta de datos y aún no se "
                                          "ha terminado. Abra esa copia de Corvanta para que la "
                                          "termine y vuelva a intentarlo.")
                         : QStringLiteral("Hay una actualización interrumpida de Corvanta que aún "
                                          "no se ha terminado. Cierre Corvanta y vuelva a abrirlo "
                                          "para que la termine, y vuelva a intentarlo.")) +
                    NingunArchivo);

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
        p.nuevo = NombreAuxiliar(a.destino, "nuevo", usados);
        p.aparte = NombreAuxiliar(a.destino, "anterior", usados);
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
        // In the program folder, the journal is the first thing written there: its failure is
        // told as that of the first thing the installation would have made.
        if (carpetaDiario != carpetaStaging && !d.carpetas.isEmpty())
            throw Error(errorDeCarpeta(d.carpetas.first(), motivo));
        if (carpetaDiario != carpetaStaging && !unicos.isEmpty())
            throw Error(errorDeCopia(unicos.first().origen, carpetaDiario, motivo));
        sinDiario(carpetaDiario, motivo);
    }

    try {
        for (const QString &carpeta : std::as_const(d.carpetas)) {
            if (::mkdir(nativa(carpeta).constData(), 0777) != 0) {
                motivo = systemReason(errno);
                throw Error(errorDeCarpeta(carpeta, motivo));
            }
        }
        for (qsizetype i = 0; i < unicos.size(); ++i) {
            const ArchivoInstalado &a = unicos.at(i);
            if (!CopiarArchivo(a.origen, d.pasos.at(i).nuevo, a.permisos, motivo))
                throw Error(errorDeCopia(a.origen, QFileInfo(a.destino).path(), motivo));
        }
        d.estado = Estado::Colocando;
        if (!escribirDiario(rutaDiario, d, &motivo))
            sinDiario(carpetaDiario, motivo);
        syncFolder(carpetaDiario);
        QStringList carpetas;
        for (const Paso &p : std::as_const(d.pasos)) {
            const QString error =
                ColocarArchivo(p.nuevo, p.destino, p.aparte, !p.hashAnterior.isEmpty(),
                               opciones.intercambioAtomico, motivo);
            if (!error.isEmpty())
                throw Error(error + NingunArchivo);
            if (!carpetas.contains(QFileInfo(p.destino).path()))
                carpetas << QFileInfo(p.destino).path();
        }
        for (const QString &carpeta : std::as_const(carpetas))
            syncFolder(carpeta);
    } catch (const Error &e) {
        d.estado = Estado::Deshaciendo;
        const bool anotado = escribirDiario(rutaDiario, d);
        Recuperacion r;
        bool limpio = planificar(d, carpetaStaging, false, r).isEmpty();
        if (limpio) {
            try {
                ejecutar(r, rutaDiario);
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
        if (!anotado && quedado && quedado->estado == Estado::Colocando)
            throw Error(QStringLiteral("No se pudo instalar la nueva versión ni deshacer lo "
                                       "empezado: se terminará de instalar la próxima vez que "
                                       "se abra Corvanta."));
        throw;
    }
    // What stays behind now is tidied by the next recovery; the release is in place.
    Recuperacion r;
    if (planificar(d, carpetaStaging, true, r).isEmpty()) {
        try {
            ejecutar(r, rutaDiario);
        } catch (const Error &) {
        }
    }
}

QString NombraEnlace(const QString &ruta)
{
    return QStringLiteral("nombra %1, que no es un archivo o pasa por un enlace").arg(ruta);
}

bool RecuperarDiario(const QString &staging, const LugarDelDiario &fueraDeLugar,
                     const SingleInstance *cerrojo, const QString &carpetaDiario,
                     const std::function<bool(const QString &ruta)> &deOtraInstalacion,
                     const std::function<QString(const QString &ruta)> &ausente)
{
    const QString carpeta = carpetaDiario.isEmpty() ? staging : carpetaDiario;
    const bool enPrograma = carpeta != staging;
    const QString rutaDiario = rutaDelDiario(carpeta, staging);
    if (!hayEntrada(rutaDiario) && !hayTemporal(rutaDiario))
        return false;
    // The staging folder must be the user's alone; a program folder may be writable by its
    // group (installed under a umask of 002): there only the journal itself must be the user's.
    QString motivo =
        enPrograma
            ? (esCarpeta(carpeta) ? QString() : noEsSoloSuya(QStringLiteral("la carpeta"), carpeta))
            : comprobarCarpeta(carpeta);
    if (!motivo.isEmpty() && hayEntrada(rutaDiario))
        apartar(carpeta, rutaDiario, motivo, enPrograma);
    if (!motivo.isEmpty())
        return false;
    std::optional<SingleInstance> propio;
    if (cerrojo == nullptr) {
        propio.emplace(staging, QString::fromLatin1(CerrojoInstalacion));
        if (!propio->isFirst()) {
            // Another process holds it and recovers the set itself; otherwise the set stays
            // half done until the lock can be taken, and the player must know.
            if (propio->problem().isEmpty())
                return false;
            throw Error(QStringLiteral("No se pudo terminar ni deshacer una instalación "
                                       "interrumpida de Corvanta. ") +
                        propio->problem());
        }
    }
    // A kill while the journal's next state was being put in place left its temporary file:
    // the journal in place (or none, before the first) is what the installation had reached.
    removeTemporariesOf(rutaDiario);
    if (!hayEntrada(rutaDiario))
        return false;
    // Opened once: what the journal names relative to its folder is acted on inside the folder
    // opened here, however it is reached.
    const CarpetasAbiertas abiertas(carpeta);
    if (abiertas.carpeta < 0)
        apartar(carpeta, rutaDiario, noEsSoloSuya(QStringLiteral("la carpeta"), carpeta),
                enPrograma);
    QByteArray texto;
    motivo = leerDiarioPropio(abiertas.carpeta, rutaDiario, texto);
    std::optional<Diario> d;
    if (motivo.isEmpty()) {
        d = analizar(texto);
        if (!d)
            motivo = QStringLiteral("el diario no es válido");
    }
    const Base &base = abiertas.base;
    if (motivo.isEmpty())
        resolver(*d, base);
    if (motivo.isEmpty() && deOtraInstalacion &&
        std::any_of(d->pasos.begin(), d->pasos.end(),
                    [&](const Paso &p) { return deOtraInstalacion(mostrar(p.destino, base)); }))
        return false;
    // A set with a target out of reach now is not settled, nor set aside: either would leave
    // the copies beside that target with no journal, to be read later as a set that finished.
    for (qsizetype i = 0; motivo.isEmpty() && ausente && i < d->pasos.size(); ++i) {
        if (const QString donde = ausente(mostrar(d->pasos.at(i).destino, base)); !donde.isEmpty())
            throw Error(Pendiente.arg(donde));
    }
    if (motivo.isEmpty())
        motivo = comprobarLugares(*d, fueraDeLugar, base);
    Recuperacion r;
    if (motivo.isEmpty())
        motivo = planificar(*d, staging, completable(*d), r, base);
    if (!motivo.isEmpty())
        apartar(carpeta, rutaDiario, motivo, enPrograma);
    ejecutar(r, rutaDiario);
    return true;
}

bool InstalacionEnCurso(const QString &carpetaStaging)
{
    return SingleInstance::isHeld(carpetaStaging, QString::fromLatin1(CerrojoInstalacion));
}
