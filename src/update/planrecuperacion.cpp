/*
 * Works out how to finish or undo an interrupted set by comparing file digests with those in its
 * journal, and changes no file itself. The caller reads each step with objetivo and
 * copiaDelConjunto, has saveset::classify judge the results, and passes that verdict to
 * planificar, which returns the lists of steps to carry out. The same sentido has to go to all of
 * them, because it settles ties and decides which leftovers count as the set's.
 */
#include "planrecuperacion.h"

#include "platform/folders.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace diario {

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
    // Only a permission error makes the target unreachable here; a missing file goes on and is
    // judged by its empty digest.
    if (::lstat(nativa(p.destino).constData(), &st) != 0 && (errno == EACCES || errno == EPERM)) {
        t.reachable = false;
        t.unreachableWhy = QStringLiteral("no tiene permiso para abrir la carpeta %1")
                               .arg(QFileInfo(t.shown).path());
        return t;
    }
    const QByteArray h = HuellaArchivo(p.destino);
    const bool nuevo = h == p.hashNuevo;
    const bool anterior = h == p.hashAnterior;
    // When old and new bytes are equal both flags hold, and the direction decides, so the target
    // counts as already there. For a target the set creates, hashAnterior is empty, so a missing
    // file reads as Old, not Nothing.
    if (nuevo && (sentido == saveset::Direction::Forward || !anterior))
        t.holds = saveset::Holds::New;
    else if (anterior)
        t.holds = saveset::Holds::Old;
    else if (h.isEmpty())
        t.holds = saveset::Holds::Nothing;
    else
        t.holds = saveset::Holds::Other;
    const QByteArray hNuevo = HuellaArchivo(p.nuevo);
    // Without foundFile, an empty hashAnterior would match a missing copy and claim that an old
    // file was kept.
    t.keptOld =
        t.foundFile && (hNuevo == p.hashAnterior || HuellaArchivo(p.aparte) == p.hashAnterior);
    t.stagedNew = hNuevo == p.hashNuevo;
    return t;
}

bool copiaDelConjunto(const Paso &p, const QString &copia, const QString &staging,
                      saveset::Direction sentido)
{
    const QByteArray h = HuellaArchivo(copia);
    if (h.isEmpty() || h == p.hashNuevo || h == p.hashAnterior)
        return true;
    if (copia == p.nuevo && sentido == saveset::Direction::Back && EsHuella(h))
        return true;
    const QString entero = copia == p.aparte    ? p.destino
                           : p.origen.isEmpty() ? QString()
                                                : joinPath(staging, p.origen);
    // The whole file must still hold its recorded digest, or sharing its first bytes would prove
    // nothing about the copy.
    const QByteArray hashEntero = copia == p.aparte ? p.hashAnterior : p.hashNuevo;
    return !entero.isEmpty() && HuellaArchivo(entero) == hashEntero && EsPrincipioDe(copia, entero);
}

Recuperacion planificar(const Diario &d, const QList<saveset::Target> &objetivos,
                        const saveset::Verdict &veredicto, saveset::Direction sentido,
                        const QString &staging, const Base &base)
{
    Recuperacion r;
    r.completar = sentido == saveset::Direction::Forward;
    r.base = base;
    if (veredicto.state == saveset::State::Waiting || veredicto.state == saveset::State::Foreign ||
        veredicto.state == saveset::State::Unfollowed)
        return r;
    const bool cambia = veredicto.state == saveset::State::Switching;
    for (qsizetype i = 0; i < d.pasos.size(); ++i) {
        const Paso &p = d.pasos.at(i);
        // Paired by index, so a caller that drops a step has to drop its target as well.
        const saveset::Target &t = objetivos.at(i);
        const QByteArray hDestino = HuellaArchivo(p.destino);
        QString usada;
        if (cambia && r.completar && t.holds != saveset::Holds::New) {
            usada = p.nuevo;
            r.renombres << Renombre{p.nuevo, p.destino, p.hashNuevo, hDestino, {}};
        } else if (cambia && !r.completar && t.holds != saveset::Holds::Old) {
            if (!t.foundFile) {
                r.destinos << Borrado{p.destino, p.hashNuevo, {}};
            } else {
                // An exchange left the old file at nuevo; a link or copy left it at aparte.
                usada = HuellaArchivo(p.nuevo) == p.hashAnterior ? p.nuevo : p.aparte;
                r.renombres << Renombre{usada, p.destino, p.hashAnterior, hDestino, p.hashNuevo};
            }
        }
        const QString origen = p.origen.isEmpty() ? QString() : joinPath(staging, p.origen);
        for (const QString &copia : {p.nuevo, p.aparte}) {
            const QByteArray h = HuellaArchivo(copia);
            // The copy about to be renamed onto its target must not be listed for removal too, as
            // it may be the last with those bytes.
            if (copia == usada || h.isEmpty())
                continue;
            const QString entero = copia == p.nuevo ? origen : p.destino;
            if (h == p.hashNuevo || h == p.hashAnterior)
                r.copias << Borrado{copia, h, {}};
            else if (!entero.isEmpty() && EsPrincipioDe(copia, entero))
                r.parciales << Borrado{copia, {}, entero};
            else if (!r.completar && copia == p.nuevo && EsHuella(h))
                r.parciales << Borrado{copia, h, {}};
        }
        const QString carpeta = QFileInfo(p.destino).path();
        if (!r.sincronizar.contains(carpeta))
            r.sincronizar << carpeta;
    }
    if (!r.completar) {
        // The last recorded goes first: a, a/b becomes a/b, a, so an inner folder comes before the
        // one around it.
        for (qsizetype i = d.carpetas.size() - 1; i >= 0; --i)
            r.carpetas << d.carpetas.at(i);
    }
    return r;
}

} // namespace diario
