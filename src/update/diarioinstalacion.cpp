#include "diarioinstalacion.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/setstate.h"
#include "platform/singleinstance.h"
#include "platform/systemreason.h"
#include "update/datostemporada.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Cabecera[] = "corvanta-instalacion";
const QString NingunArchivo = QStringLiteral(" No se ha instalado ningún archivo.");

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
    QByteArray id; // "" in an earlier release's journal
    bool temporada = false;
    saveset::Phase fase = saveset::Phase::Staging;
    bool atras = false; // a failure is being undone: settled back, whatever the phase
    QStringList carpetas;
    QList<Paso> pasos;
};

// Before the point of no return, and while a failure is undone, a set goes back; past it, on.
saveset::Direction sentido(const Diario &d)
{
    return d.atras || d.fase == saveset::Phase::Staging ? saveset::Direction::Back
                                                        : saveset::Direction::Forward;
}

bool esArchivoDeTemporada(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    return nombre == QLatin1String(ArchivoHistoria.nombre) ||
           std::any_of(
               std::begin(ArchivosTemporada), std::end(ArchivosTemporada),
               [&](const ArchivoDescargado &a) { return nombre == QLatin1String(a.nombre); });
}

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
    if (!d.id.isEmpty())
        t += "id\t" + d.id + '\n';
    t += QByteArray("clase\t") + (d.temporada ? "temporada" : "programa") + '\n';
    t += "estado\t" + saveset::phaseWord(d.fase) + '\n';
    if (d.atras)
        t += "sentido\tatras\n";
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
    std::optional<bool> temporada;
    for (qsizetype i = 1; i < lineas.size() - 2; ++i) {
        const QList<QByteArray> campos = lineas.at(i).split('\t');
        const QByteArray &clase = campos.first();
        if (clase == "estado" && campos.size() == 2 && !conEstado) {
            conEstado = true;
            // An earlier release wrote "colocando" past the point of no return, and
            // "deshaciendo" while a failure was undone.
            if (campos[1] == "colocando") {
                d.fase = saveset::Phase::Switching;
            } else if (campos[1] == "deshaciendo") {
                d.fase = saveset::Phase::Switching;
                d.atras = true;
            } else if (!saveset::phaseFromWord(campos[1], d.fase)) {
                return std::nullopt;
            }
        } else if (clase == "id" && campos.size() == 2 && d.id.isEmpty() && i == 1) {
            d.id = campos[1];
            if (d.id.size() != 16 || !EsHuella(d.id + QByteArray(48, '0')))
                return std::nullopt;
        } else if (clase == "clase" && campos.size() == 2 && !temporada) {
            if (campos[1] != "temporada" && campos[1] != "programa")
                return std::nullopt;
            temporada = campos[1] == "temporada";
        } else if (clase == "sentido" && campos.size() == 2 && campos[1] == "atras") {
            d.atras = true;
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
    // A journal that carries an id names only hidden copies carrying it.
    const QString sufijo = QLatin1Char('-') + QString::fromLatin1(d.id);
    if (!d.id.isEmpty() && !std::all_of(d.pasos.begin(), d.pasos.end(), [&](const Paso &p) {
            return p.nuevo.endsWith(sufijo) && p.aparte.endsWith(sufijo);
        }))
        return std::nullopt;
    // An earlier release wrote no kind: a set of season files only is the season data's.
    d.temporada = temporada ? *temporada
                            : !d.pasos.isEmpty() &&
                                  std::all_of(d.pasos.begin(), d.pasos.end(), [](const Paso &p) {
                                      return esArchivoDeTemporada(p.destino);
                                  });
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
// copies beside the targets must be plain files where they exist. A target `lejos` says is
// out of reach now is neither looked at nor touched, and is checked once it is back.
QString comprobarLugares(const Diario &d, const LugarDelDiario &fueraDeLugar, const Base &b,
                         const QStringList &lejos)
{
    for (qsizetype i = 0; i < d.pasos.size(); ++i) {
        if (!lejos.at(i).isEmpty())
            continue;
        const Paso &p = d.pasos.at(i);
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

// What target `p` holds now against what the journal recorded, for the judgement of the set
// (saveset::classify): read by digest; out of reach when `lejos` says why, or when its folder
// can't be opened by the running user.
saveset::Target objetivo(const Paso &p, const Base &b, saveset::Direction sentido,
                         const QString &lejos)
{
    saveset::Target t;
    t.shown = mostrar(p.destino, b);
    t.foundFile = !p.hashAnterior.isEmpty();
    if (!lejos.isEmpty()) {
        t.reachable = false;
        t.unreachableWhy = lejos;
        return t;
    }
    struct stat st = {};
    if (::lstat(nativa(p.destino).constData(), &st) != 0 && (errno == EACCES || errno == EPERM)) {
        t.reachable = false;
        t.unreachableWhy = QStringLiteral("no tiene permiso para abrir la carpeta %1")
                               .arg(QFileInfo(t.shown).path());
        return t;
    }
    const QByteArray h = HuellaArchivo(p.destino);
    const bool nuevo = h == p.hashNuevo;
    const bool anterior = h == p.hashAnterior;
    if (nuevo && (sentido == saveset::Direction::Forward || !anterior))
        t.holds = saveset::Holds::New;
    else if (anterior)
        t.holds = saveset::Holds::Old;
    else if (h.isEmpty())
        t.holds = saveset::Holds::Nothing;
    else
        t.holds = saveset::Holds::Other;
    const QByteArray hNuevo = HuellaArchivo(p.nuevo);
    t.keptOld =
        t.foundFile && (hNuevo == p.hashAnterior || HuellaArchivo(p.aparte) == p.hashAnterior);
    t.stagedNew = hNuevo == p.hashNuevo;
    return t;
}

// Plans finishing (`completar`) or undoing the set against the files as they are; why not,
// when a file is not what the journal says. A committed set is only tidied: its targets are
// left as they are.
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
    const bool ordenar = d.fase == saveset::Phase::Committed;
    for (const Paso &p : d.pasos) {
        const QByteArray hDestino = HuellaArchivo(p.destino);
        const QByteArray hNuevo = HuellaArchivo(p.nuevo);
        const QByteArray hAparte = HuellaArchivo(p.aparte);
        const bool nuevoColocado = hDestino == p.hashNuevo;
        const bool anteriorColocado = hDestino == p.hashAnterior;
        QString usada;
        if (!ordenar && completar && !nuevoColocado) {
            if (!anteriorColocado)
                return otroContenido(p.destino);
            if (hNuevo != p.hashNuevo)
                return otroContenido(p.nuevo);
            r.renombres << Renombre{p.nuevo, p.destino, p.hashNuevo, p.hashAnterior};
            usada = p.nuevo;
        } else if (!ordenar && !completar && !anteriorColocado &&
                   d.fase != saveset::Phase::Staging) {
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

QString queSeInterrumpio(bool temporada)
{
    return temporada ? QStringLiteral("Una descarga de datos de temporada que se interrumpió")
                     : QStringLiteral("Una actualización de Corvanta que se interrumpió");
}

// Sets a journal that failed its checks aside, in a folder of the user's own or in the program
// folder, and says why nothing was done.
[[noreturn]] void apartar(const QString &carpeta, const QString &rutaDiario, const QString &motivo,
                          bool programa = false, bool temporada = false)
{
    QString texto = queSeInterrumpio(temporada) +
                    QStringLiteral(" no se ha terminado ni deshecho, porque su registro no se "
                                   "puede seguir sin riesgo (%1). No se ha cambiado ningún "
                                   "archivo. ")
                        .arg(motivo) +
                    (temporada ? QStringLiteral("Si los datos de temporada no se abren bien, "
                                                "descárguelos de nuevo.")
                               : QStringLiteral("Si Corvanta no se abre o no funciona bien, "
                                                "descargue e instale de nuevo su última versión."));
    const QString apartado = rutaDiario + QStringLiteral(".apartado");
    struct stat st = {};
    const bool propia = ::lstat(nativa(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
                        (programa || st.st_uid == ::geteuid());
    if (propia && replaceFile(rutaDiario, apartado))
        texto += QStringLiteral(" El registro queda guardado en %1.").arg(apartado);
    throw Error(texto);
}

// A set that waits, `por` saying for what, told with the way out the player can take.
[[noreturn]] void esperar(const Diario &d, const QString &por, const QString &rutaDiario)
{
    throw InstalacionEnEspera(
        queSeInterrumpio(d.temporada) +
            QStringLiteral(" no se puede terminar ni deshacer todavía: %1. No se ha cambiado "
                           "ningún archivo. Cuando vuelva a estar como lo dejó (el disco "
                           "conectado, la carpeta en su sitio y con permiso para abrirla), vuelva "
                           "a abrir Corvanta: entonces se acabará de instalar o se deshará. ")
                .arg(por) +
            (d.temporada
                 ? QStringLiteral("Hasta entonces no se pueden descargar otros datos de "
                                  "temporada. Si eso ya no va a ser posible (un disco perdido), "
                                  "borre el archivo %1 y descargue de nuevo los datos de "
                                  "temporada.")
                 : QStringLiteral("Hasta entonces no se puede instalar otra actualización del "
                                  "programa. Si eso ya no va a ser posible, borre el archivo %1 "
                                  "y descargue e instale de nuevo la última versión de "
                                  "Corvanta."))
                .arg(rutaDiario),
        d.temporada);
}

// The user `uid` by name, as the player knows it.
QString nombreDeUsuario(uid_t uid)
{
    const struct passwd *pw = ::getpwuid(uid);
    return pw != nullptr ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// While an installation acts on a program folder it holds a shared lock on the folder itself,
// so that another user starting the program from it can tell a running installation from a
// cut one without being able to read its journal. It goes with its holder, however that ends.
class CerrojoDeCarpeta
{
public:
    explicit CerrojoDeCarpeta(const QString &carpeta)
        : m_fd(::open(nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        struct flock l = {};
        l.l_type = F_RDLCK;
        l.l_whence = SEEK_SET;
        if (m_fd >= 0)
            (void)::fcntl(m_fd, F_OFD_SETLK, &l);
    }
    ~CerrojoDeCarpeta()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CerrojoDeCarpeta(const CerrojoDeCarpeta &) = delete;
    CerrojoDeCarpeta &operator=(const CerrojoDeCarpeta &) = delete;

    static bool sostenido(const QString &carpeta)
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

private:
    int m_fd;
};

// The owner of what stands at `ruta`, looked at without following it; none when nothing.
std::optional<uid_t> dueno(const QString &ruta)
{
    struct stat st = {};
    if (::lstat(nativa(ruta).constData(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

// Another user's journal in the program folder `carpeta` is that user's set, running or cut:
// nothing of it is touched, and the player is told whose it is.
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

// A journal of another installation's program folder that no longer exists, whose hidden
// copies (named by the set's own id, holding bytes the set knows) lie at the same places in
// `programa`: that folder moved after the cut. Before the first target is switched, or once
// every one is, there may be no hidden copy: then every target must hold bytes the set knows.
// Its names are re-rooted there.
void reubicar(Diario &d, const std::function<bool(const QString &ruta)> &deOtra,
              const QString &programa)
{
    QString antigua;
    for (const Paso &p : std::as_const(d.pasos)) {
        if (p.destino.startsWith(QLatin1Char('/')) && deOtra(p.destino))
            antigua = QFileInfo(p.destino).path();
    }
    if (antigua.isEmpty() || hayEntrada(antigua))
        return;
    const auto aqui = [&](const QString &ruta) {
        return ruta.startsWith(antigua + QLatin1Char('/')) ? programa + ruta.mid(antigua.size())
                                                           : ruta;
    };
    bool copias = false;
    bool conocidos = d.fase != saveset::Phase::Switching;
    for (const Paso &p : std::as_const(d.pasos)) {
        for (const QString &copia : {p.nuevo, p.aparte}) {
            const QByteArray h = HuellaArchivo(aqui(copia));
            copias = copias || (aqui(copia) != copia && EsHuella(h) &&
                                (h == p.hashNuevo || h == p.hashAnterior));
        }
        const QByteArray h = HuellaArchivo(aqui(p.destino));
        const bool sabidos = h == p.hashNuevo || h == p.hashAnterior;
        conocidos = conocidos && aqui(p.destino) != p.destino && sabidos &&
                    (EsHuella(h) || !deOtra(p.destino));
    }
    const bool suyas = copias || conocidos;
    if (!suyas)
        return;
    for (QString &c : d.carpetas)
        c = aqui(c);
    for (Paso &p : d.pasos) {
        p.destino = aqui(p.destino);
        p.nuevo = aqui(p.nuevo);
        p.aparte = aqui(p.aparte);
    }
}

// Why an installation can't write its journal at `rutaDiario`, where one is still pending:
// whose it is, and what the player can do about it.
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
        throw Error(pendienteEnSuSitio(carpetaDiario != carpetaStaging, rutaDiario) +
                    NingunArchivo);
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
        d.fase = saveset::Phase::Switching;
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
        d.atras = true;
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
        if (!anotado && quedado && sentido(*quedado) == saveset::Direction::Forward)
            throw Error(QStringLiteral("No se pudo instalar la nueva versión ni deshacer lo "
                                       "empezado: se terminará de instalar la próxima vez que "
                                       "se abra Corvanta."));
        throw;
    }
    // Every target holds its new bytes: committed. What stays behind now is tidied by the next
    // recovery, the journal last.
    d.fase = saveset::Phase::Committed;
    escribirDiario(rutaDiario, d);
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
                     const std::function<QString(const QString &ruta)> &ausente,
                     const QString &programaMovido)
{
    const QString carpeta = carpetaDiario.isEmpty() ? staging : carpetaDiario;
    const bool enPrograma = carpeta != staging;
    const QString rutaDiario = rutaDelDiario(carpeta, staging);
    if (!hayEntrada(rutaDiario) && !hayTemporal(rutaDiario))
        return false;
    // In a program folder its group may write, another user's journal, or the temporary of one
    // being written, is that user's set: never set aside, tidied or read here.
    if (enPrograma) {
        siEsDeOtroUsuario(carpeta, rutaDiario);
        if (!hayEntrada(rutaDiario) && CerrojoDeCarpeta::sostenido(carpeta))
            return false;
    }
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
    std::optional<CerrojoDeCarpeta> enUso;
    if (enPrograma)
        enUso.emplace(carpeta);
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
    if (!motivo.isEmpty())
        apartar(carpeta, rutaDiario, motivo, enPrograma);
    const Base &base = abiertas.base;
    resolver(*d, base);
    if (!programaMovido.isEmpty() && deOtraInstalacion)
        reubicar(*d, deOtraInstalacion, programaMovido);
    if (deOtraInstalacion && std::any_of(d->pasos.begin(), d->pasos.end(), [&](const Paso &p) {
            return deOtraInstalacion(mostrar(p.destino, base));
        }))
        return false;
    // A target out of reach now is not looked at: the set waits for it, neither settled nor
    // set aside, since either would leave the copies beside it with no journal.
    QStringList lejos;
    for (const Paso &p : std::as_const(d->pasos))
        lejos << (ausente ? ausente(mostrar(p.destino, base)) : QString());
    motivo = comprobarLugares(*d, fueraDeLugar, base, lejos);
    if (!motivo.isEmpty())
        apartar(carpeta, rutaDiario, motivo, enPrograma, d->temporada);

    const saveset::Direction hacia = sentido(*d);
    QList<saveset::Target> objetivos;
    for (qsizetype i = 0; i < d->pasos.size(); ++i)
        objetivos << objetivo(d->pasos.at(i), base, hacia, lejos.at(i));
    saveset::Verdict veredicto = saveset::classify(d->fase, objetivos, hacia);
    if (veredicto.state == saveset::State::Committed) {
        // What can't be reached now keeps its copies: the journal waits for them.
        for (const saveset::Target &t : std::as_const(objetivos)) {
            if (!t.reachable)
                veredicto = saveset::classify(saveset::Phase::Staging, {t}, hacia);
        }
    }
    if (veredicto.state == saveset::State::Waiting)
        esperar(*d, veredicto.why, rutaDiario);
    Recuperacion r;
    motivo = planificar(*d, staging,
                        veredicto.state != saveset::State::Staging &&
                            hacia == saveset::Direction::Forward,
                        r, base);
    if (!motivo.isEmpty())
        apartar(carpeta, rutaDiario, motivo, enPrograma, d->temporada);
    ejecutar(r, rutaDiario);
    return true;
}

bool InstalacionEnCurso(const QString &carpetaStaging)
{
    return SingleInstance::isHeld(carpetaStaging, QString::fromLatin1(CerrojoInstalacion));
}
