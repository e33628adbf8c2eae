/*
 * Clears away the hidden copies and the record of a set-aside installation once its targets agree
 * on one side. The checks run before the first removal: the record is read and resolved against
 * the open folders, its places are judged, the bytes of its targets are classed, and its copies
 * are matched by name and content. Removal then follows, so a refusal in the checks leaves the
 * disk as it was.
 */
#include "apartadoasentado.h"

#include "intercambioarchivos.h"
#include "planrecuperacion.h"
#include "platform/ownfiles.h"
#include "platform/savefile.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace diario {

bool RetirarApartadoAsentado(const QString &staging, const QString &carpeta, const QString &ruta,
                             const LugarDelDiario &fueraDeLugar,
                             const std::function<QString(const QString &ruta)> &ausente)
{
    const CarpetasAbiertas abiertas(carpeta);
    if (abiertas.carpeta < 0)
        return false;
    std::optional<Diario> d = leerApartado(abiertas.carpeta, ruta);
    if (!d || d->id.isEmpty() || d->pasos.isEmpty())
        return false;
    const Base &base = abiertas.base;
    resolver(*d, base);
    // One entry per step, in step order, empty where nothing is reported absent; without an
    // `ausente` callback they are all empty. A single non-empty entry refuses the whole set.
    QStringList lejos;
    for (const Paso &p : std::as_const(d->pasos))
        lejos << (ausente ? ausente(mostrar(p.destino, base)) : QString());
    if (std::any_of(lejos.begin(), lejos.end(), [](const QString &l) { return !l.isEmpty(); }) ||
        !comprobarLugares(*d, fueraDeLugar, base, lejos).isEmpty())
        return false;
    // The sides seen among steps whose digests differ. One step on New and another on Old give two
    // entries and refuse; two on New plus a step with equal digests give one and pass.
    QSet<saveset::Holds> lados;
    for (const Paso &p : std::as_const(d->pasos)) {
        const saveset::Target t = objetivo(p, base, saveset::Direction::Forward, {});
        if (!t.reachable || (t.holds != saveset::Holds::New && t.holds != saveset::Holds::Old))
            return false;
        // A target whose new bytes are its old ones stands on both sides.
        if (p.hashNuevo != p.hashAnterior)
            lados.insert(t.holds);
    }
    if (lados.size() > 1)
        return false;
    // Only the set's own hidden names beside its targets, holding what the set wrote or found,
    // whatever else the record says.
    for (const Paso &p : std::as_const(d->pasos)) {
        for (const auto &[copia, clase] : {std::pair{p.nuevo, "nuevo"}, {p.aparte, "anterior"}}) {
            if (copia.isEmpty() || copia != NombreAuxiliar(p.destino, clase, d->id) ||
                !copiaDelConjunto(p, copia, staging, saveset::Direction::Forward))
                return false;
        }
    }
    QStringList carpetas;
    for (const Paso &p : std::as_const(d->pasos)) {
        for (const QString &copia : {p.nuevo, p.aparte}) {
            if (!removeEntry(copia, {QString(), true, true}))
                return false;
            const QString en = QFileInfo(copia).path();
            if (!carpetas.contains(en))
                carpetas << en;
        }
    }
    for (const QString &c : std::as_const(carpetas))
        syncFolder(c);
    // The record names the copies, so it goes after them: removed first, it would leave them
    // unnamed if the run stopped in between.
    return removeFile(ruta) && syncFolder(carpeta);
}

} // namespace diario
