#include "datostemporada.h"

#include "platform/error.h"
#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString SufijoNuevo = QStringLiteral(".nuevo");
const QString SufijoAnterior = QStringLiteral(".anterior");

// Copies `desde` to `hacia` + ".nuevo"; false on failure.
bool prepararCopia(const QString &desde, const QString &hacia)
{
    QFile::remove(hacia + SufijoNuevo);
    return QFile::copy(desde, hacia + SufijoNuevo);
}

struct Reemplazo
{
    QString destino;
    bool habiaAnterior = false;
    bool hecho = false;
};

void deshacer(QList<Reemplazo> &reemplazos)
{
    for (Reemplazo &r : reemplazos) {
        if (r.hecho) {
            QFile::remove(r.destino);
            if (r.habiaAnterior)
                QFile::rename(r.destino + SufijoAnterior, r.destino);
        }
        QFile::remove(r.destino + SufijoNuevo);
    }
}

// Swaps in every prepared ".nuevo" copy; on a failure puts everything back and throws.
void sustituir(QList<Reemplazo> &reemplazos)
{
    for (Reemplazo &r : reemplazos) {
        QFile::remove(r.destino + SufijoAnterior);
        r.habiaAnterior = QFileInfo::exists(r.destino);
        if (r.habiaAnterior && !QFile::rename(r.destino, r.destino + SufijoAnterior)) {
            r.habiaAnterior = false;
            deshacer(reemplazos);
            throw Error(QStringLiteral("No se pudo reemplazar ") + r.destino);
        }
        r.hecho = true;
        if (!QFile::rename(r.destino + SufijoNuevo, r.destino)) {
            deshacer(reemplazos);
            throw Error(QStringLiteral("No se pudo reemplazar ") + r.destino);
        }
    }
    for (const Reemplazo &r : reemplazos)
        QFile::remove(r.destino + SufijoAnterior);
}

} // namespace

bool EsArchivoSano(const QString &ruta, int tamanoRegistro)
{
    const QFileInfo info(ruta);
    return info.isFile() && info.size() > 0 && info.size() % tamanoRegistro == 0;
}

void InstalarArchivosTemporada(const QString &origen, const QString &carpetaTemporada)
{
    QList<Reemplazo> reemplazos;
    for (const ArchivoDescargado &a : ArchivosTemporada) {
        const QString nombre = QString::fromLatin1(a.nombre);
        const QString desde = joinPath(origen, nombre);
        if (!EsArchivoSano(desde, a.tamanoRegistro)) {
            deshacer(reemplazos);
            throw Error(QStringLiteral("El archivo descargado ") + nombre +
                        QStringLiteral(" no es válido."));
        }
        reemplazos.append({joinPath(carpetaTemporada, nombre)});
        if (!prepararCopia(desde, reemplazos.last().destino)) {
            deshacer(reemplazos);
            throw Error(QStringLiteral("No se pudo copiar ") + nombre + QStringLiteral(" en ") +
                        carpetaTemporada);
        }
    }
    sustituir(reemplazos);
}

bool InstalarHistoria(const QString &origen, const QString &rutaTrabajo)
{
    const QString nombre = QString::fromLatin1(ArchivoHistoria.nombre);
    const QString desde = joinPath(origen, nombre);
    if (!EsArchivoSano(desde, ArchivoHistoria.tamanoRegistro))
        return false;
    QList<Reemplazo> reemplazo{{joinPath(rutaTrabajo, nombre)}};
    if (!prepararCopia(desde, reemplazo.first().destino)) {
        deshacer(reemplazo);
        return false;
    }
    try {
        sustituir(reemplazo);
    } catch (const Error &) {
        return false;
    }
    return true;
}
