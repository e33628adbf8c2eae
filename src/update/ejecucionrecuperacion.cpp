/*
 * Carries out a recovery plan on the disk and, as its last removal, deletes the journal that
 * recorded the set. Files are renamed or removed only while they still match what the plan noted
 * for them. The first mismatch or failed step throws Error before the journal is touched, so a
 * later run can read it and plan again. The installer goes through the same path, both to undo a
 * failed set and to tidy a committed one.
 */
#include "ejecucionrecuperacion.h"

#include "platform/error.h"
#include "platform/putback.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace diario {
namespace {

// False when the file is not what was noted or could not be removed; then `motivo` holds the
// system's reason, if it gave one.
bool borrar(const Borrado &b, QString &motivo)
{
    const QByteArray h = HuellaArchivo(b.ruta);
    // An empty digest means no file stands there, so a removal that an interrupted run already
    // made counts as done.
    if (h.isEmpty())
        return true;
    // With `entero` set the file may be a copy cut short, so holding the beginning of that whole
    // file is enough; otherwise the digest must be exactly the one noted.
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

[[noreturn]] void sinRestaurarUno(const QString &destino, const QString &motivo)
{
    throw Error(withReason(QStringLiteral("Una instalación interrumpida no se pudo deshacer. No "
                                          "se pudieron restaurar: ") +
                               destino + QLatin1Char('.'),
                           motivo));
}

// The old file of `n` back in place through the one put-back: only over what the installation
// wrote there, or where nothing stands. Anything else found there stays, the old file beside it.
void volverAtras(const Renombre &n, const Base &base)
{
    const QString destino = mostrar(n.hacia, base);
    // The old bytes are checked before the target is touched: a changed copy must not replace what
    // stands there now.
    if (HuellaArchivo(n.desde) != n.hashDesde)
        sinRestaurarUno(destino, {});
    savelayer::PutBack hecho = savelayer::PutBack::Kept;
    if (!savelayer::putBackOldBeside(n.hacia, n.desde, n.hashEscrito, hecho))
        sinRestaurarUno(destino, systemReason(errno));
    if (hecho == savelayer::PutBack::Kept)
        throw Error(QStringLiteral("Una instalación interrumpida no se pudo deshacer: %1 no se ha "
                                   "tocado, porque no tiene lo que dejó esa instalación; lo que "
                                   "tenía antes sigue a su lado, en %2.")
                        .arg(destino, mostrar(n.desde, base)));
}

} // namespace

void ejecutar(const Recuperacion &r, const QString &rutaDiario)
{
    QString motivo;
    for (const Borrado &b : r.parciales) {
        if (!borrar(b, motivo))
            sinTemporales(motivo);
    }
    for (const Renombre &n : r.renombres) {
        if (!r.completar) {
            volverAtras(n, r.base);
            continue;
        }
        // Both ends must still be as planned. If either differs, nothing is renamed and `motivo`
        // stays empty, since no system call failed and errno would tell an unrelated reason.
        const bool comoSeAnoto =
            HuellaArchivo(n.desde) == n.hashDesde && HuellaArchivo(n.hacia) == n.hashHacia;
        if (!comoSeAnoto || !replaceFile(n.desde, n.hacia)) {
            if (comoSeAnoto)
                motivo = systemReason(errno);
            throw Error(withReason(QStringLiteral("No se pudo terminar de instalar ") +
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
        // rmdir removes only an empty folder, so one that has gained other files stays, without an
        // error. After a removal it is the parent that changed, so the parent joins the folders to
        // sync, once.
        if (QDir().rmdir(carpeta) && !sincronizar.contains(QFileInfo(carpeta).path()))
            sincronizar << QFileInfo(carpeta).path();
    }
    for (const QString &carpeta : std::as_const(sincronizar)) {
        // A folder listed for syncing may be one just removed above; it is skipped, as its
        // parent's sync covers it.
        if (QFileInfo(carpeta).isDir() && !syncFolder(carpeta))
            sinTemporales(systemReason(errno));
    }
    if (rutaDiario.isEmpty())
        return;
    // Comes after every sync: if the journal went first, a power cut could lose some of the steps
    // above with no record left to repeat them.
    if (!removeFile(rutaDiario))
        sinTemporales(systemReason(errno));
    syncFolder(QFileInfo(rutaDiario).path());
}

QStringList sinRestaurar(const Diario &d)
{
    QStringList r;
    for (const Paso &p : d.pasos) {
        // A target that did not exist before has an empty `hashAnterior`, so it is listed here if
        // a file stands there now.
        if (HuellaArchivo(p.destino) != p.hashAnterior)
            r << p.destino;
    }
    return r;
}

} // namespace diario
