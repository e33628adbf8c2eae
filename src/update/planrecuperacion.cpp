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

QString planificar(const Diario &d, const QString &staging, bool completar, Recuperacion &r,
                   const Base &base)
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

} // namespace diario
