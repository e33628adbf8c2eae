/*
 * Decides whether an installation journal found on disk may be followed, and re-roots the names in
 * one whose program folder has moved. Ownership, mode and file type are judged on the entry
 * itself, so a link is not mistaken for what it points to. CarpetasAbiertas holds the folder and
 * its parent open and fills the Base through which comprobarLugares turns journal names into paths
 * to show. The checks that refuse return a Spanish reason, empty when they find nothing against
 * it. reubicar changes the journal in memory only.
 */
#include "comprobaciondiario.h"

#include "platform/folders.h"
#include "platform/savefile.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diario {
namespace {

// The path leads to whatever folder the descriptor holds, even after that folder is renamed or
// another takes its old name. It is good only while fd stays open.
QString porDescriptor(int fd)
{
    return QStringLiteral("/proc/self/fd/") + QString::number(fd);
}

} // namespace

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

QString comprobarCarpeta(const QString &staging)
{
    struct stat st = {};
    // Mode 0755 passes; 0775 is refused for its group-write bit, since whoever can write in the
    // folder could replace the journal.
    if (::lstat(nativa(staging).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return noEsSoloSuya(QStringLiteral("la carpeta"), staging);
    return {};
}

QString leerDiarioPropio(int carpeta, const QString &ruta, QByteArray &texto)
{
    // O_NOFOLLOW refuses a link under the journal's name, and O_NONBLOCK keeps a FIFO there from
    // blocking the open until a writer appears.
    const int fd = ::openat(carpeta, nativa(QFileInfo(ruta).fileName()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return noEsSoloSuya(QStringLiteral("el diario"), ruta);
    struct stat st = {};
    QFile archivo;
    // Checking the open descriptor rather than the name ties the answer to the very file read
    // below. The QFile takes over closing fd once its open succeeds, so that open comes last and
    // the branch closes fd by hand.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
        !archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return noEsSoloSuya(QStringLiteral("el diario"), ruta);
    }
    texto = archivo.readAll();
    return {};
}

std::optional<Diario> leerApartado(int carpeta, const QString &ruta)
{
    const int fd = ::openat(carpeta, nativa(QFileInfo(ruta).fileName()).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile archivo;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > (1 << 20) ||
        !archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return analizar(archivo.readAll());
}

CarpetasAbiertas::CarpetasAbiertas(const QString &ruta)
{
    // On failure both descriptors stay -1 and base is left unfilled, so carpeta must be tested
    // before base is used.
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

CarpetasAbiertas::~CarpetasAbiertas()
{
    if (padre >= 0)
        ::close(padre);
    if (carpeta >= 0)
        ::close(carpeta);
}

QString comprobarLugares(const Diario &d, const LugarDelDiario &fueraDeLugar, const Base &b,
                         const QStringList &lejos)
{
    // lejos runs parallel to d.pasos, index by index, and must be at least as long; a non-empty
    // entry skips that step together with its copies.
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
        // With antigua "/a/P" and programa "/b/P", "/a/P/x" becomes "/b/P/x", while "/a/P2/x"
        // stays as it is because the slash is part of the prefix.
        return ruta.startsWith(antigua + QLatin1Char('/')) ? programa + ruta.mid(antigua.size())
                                                           : ruta;
    };
    bool copias = false;
    // In the Switching phase this starts false, so there only a matching hidden copy can prove the
    // move.
    bool conocidos = d.fase != saveset::Phase::Switching;
    for (const Paso &p : std::as_const(d.pasos)) {
        for (const QString &copia : {p.nuevo, p.aparte}) {
            const QByteArray h = HuellaArchivo(aqui(copia));
            // One copy is enough, but it must lie under the old folder and have a real digest that
            // its own step records.
            copias = copias || (aqui(copia) != copia && EsHuella(h) &&
                                (h == p.hashNuevo || h == p.hashAnterior));
        }
        const QByteArray h = HuellaArchivo(aqui(p.destino));
        const bool sabidos = h == p.hashNuevo || h == p.hashAnterior;
        // Here every target has to match, so a single unknown one spoils the proof. A value that
        // is no digest is accepted only for a target that deOtra does not claim.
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

} // namespace diario

QString NombraEnlace(const QString &ruta)
{
    return QStringLiteral("nombra %1, que no es un archivo o pasa por un enlace").arg(ruta);
}
