#include "ejecucionrecuperacion.h"

#include "platform/error.h"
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

} // namespace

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

QStringList sinRestaurar(const Diario &d)
{
    QStringList r;
    for (const Paso &p : d.pasos) {
        if (HuellaArchivo(p.destino) != p.hashAnterior)
            r << p.destino;
    }
    return r;
}

} // namespace diario
