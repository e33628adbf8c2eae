/*
 * Rebuilds what is known of a set from its hidden copies when its journal can't be read, and
 * settles it. Copies are gathered from the program tree and the season folders by the id in their
 * names, ids claimed by a readable journal are blanked, and the targets are classed as new, old or
 * other by digests and bytes. The resulting ConjuntoDanado then drives the rest: its staged
 * digests can be noted for a later search, a mixed state can be put into words, and the copies can
 * be deleted when nothing is mixed or unjudged.
 */
#include "apartadodanado.h"

#include "apartadodiario.h"
#include "comprobaciondiario.h"
#include "intercambioarchivos.h"
#include "platform/savefile.h"
#include "update/archivostemporada.h"
#include "update/rutasactualizacion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace diario {
namespace {

// Splits a copy's name into target name, kind and id: ".Nomeq.rar.nuevo-0123456789abcdef" gives
// "Nomeq.rar", "nuevo" and the sixteen digits. Upper-case digits don't match.
const QRegularExpression &nombreDeCopia()
{
    static const QRegularExpression r(
        QStringLiteral("^\\.(.+)\\.(nuevo|anterior)-([0-9a-f]{16})$"));
    return r;
}

bool esDeTemporada(const QString &nombre)
{
    // Hist.rar is tested apart because the ArchivosTemporada table doesn't hold it.
    return nombre == QLatin1String("Hist.rar") ||
           std::any_of(
               std::begin(ArchivosTemporada), std::end(ArchivosTemporada),
               [&](const ArchivoDescargado &a) { return nombre == QLatin1String(a.nombre); });
}

// The running user's plain file at `ruta`, no link.
bool esArchivoPropio(const QString &ruta)
{
    struct stat st = {};
    return ::lstat(nativa(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

// Gives nothing for a missing file, a link, another user's file or one that won't open, while an
// empty file gives an empty array. Two missing results compare equal, so callers make sure one
// side holds a value before comparing.
std::optional<QByteArray> bytesDe(const QString &ruta)
{
    if (!esArchivoPropio(ruta))
        return std::nullopt;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Copies found, by target, with the id each carries.
struct Hallazgo
{
    QMap<QString, QStringList> copias; // target → its copies
    QMap<QString, QByteArray> ids;     // copy → id
};

// The target is the copy's own folder plus the name captured from it, and it is noted whether or
// not a file stands there. With `temporada`, copies of files that aren't season data are passed
// over.
void anotar(Hallazgo &h, const QString &carpeta, const QString &nombre, bool temporada)
{
    const QRegularExpressionMatch m = nombreDeCopia().match(nombre);
    if (!m.hasMatch() || (temporada && !esDeTemporada(m.captured(1))))
        return;
    const QString copia = carpeta + QLatin1Char('/') + nombre;
    if (!esArchivoPropio(copia))
        return;
    h.copias[carpeta + QLatin1Char('/') + m.captured(1)] << copia;
    h.ids.insert(copia, m.captured(3).toLatin1());
}

Hallazgo enPrograma(const QString &programa)
{
    Hallazgo h;
    if (programa.isEmpty())
        return h;
    // Hidden is needed because the copies' names start with a dot. Linked folders are not entered,
    // as the iterator isn't told to follow links.
    QDirIterator it(programa, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        anotar(h, it.fileInfo().path(), it.fileName(), false);
    }
    return h;
}

Hallazgo enTemporada(const QString &datos, const QString &staging)
{
    Hallazgo h;
    if (datos.isEmpty())
        return h;
    // The staging folder is left out by comparing paths as text, so `staging` must be spelled as
    // `datos` plus a slash and the folder's name to be recognised.
    QStringList carpetas{datos};
    for (const QString &d : QDir(datos).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (datos + QLatin1Char('/') + d != staging)
            carpetas << datos + QLatin1Char('/') + d;
    for (const QString &c : std::as_const(carpetas))
        for (const QString &n : QDir(c).entryList(QDir::Files | QDir::Hidden | QDir::System))
            anotar(h, c, n, true);
    return h;
}

QByteArray huella(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString rutaAnotados(const QString &staging, const QByteArray &id)
{
    return staging + QLatin1Char('/') + QLatin1String(DiarioApartado) + QStringLiteral(".nuevos-") +
           QString::fromLatin1(id);
}

// Blank ids are those buscarConjuntoDanado has cleared as belonging to a readable journal, so they
// don't count as sets.
QSet<QByteArray> idsDe(const Hallazgo &h)
{
    QSet<QByteArray> r;
    for (const QByteArray &id : h.ids)
        if (!id.isEmpty())
            r.insert(id);
    return r;
}

} // namespace

// An id line is 19 bytes: "id", a tab and 16 digits. The digits are tested by building a sample
// copy name and matching it, so an id accepted here is one that a copy's name can carry. The first
// fitting line wins; an empty result makes buscarConjuntoDanado look for a sole set instead.
QByteArray idDeLoQueQueda(const QByteArray &texto)
{
    for (const QByteArray &linea : texto.split('\n')) {
        if (linea.startsWith("id\t") && linea.size() == 19 &&
            nombreDeCopia()
                .match(QStringLiteral(".a.nuevo-") + QString::fromLatin1(linea.mid(3)))
                .hasMatch())
            return linea.mid(3);
    }
    return {};
}

std::optional<ConjuntoDanado> buscarConjuntoDanado(const QByteArray &id, const QString &staging,
                                                   const QString &programa, const QString &datos)
{
    Hallazgo delPrograma = enPrograma(programa);
    Hallazgo deTemporada = enTemporada(datos, staging);
    // Copies of a set a journal or record that can be read names are that one's to settle.
    for (const QString &carpeta : {staging, programa}) {
        if (carpeta.isEmpty())
            continue;
        const QString diario = QFileInfo(rutaDelDiario(carpeta, staging)).fileName();
        for (const QString &n :
             QDir(carpeta).entryList({diario + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
            const std::optional<QByteArray> t = bytesDe(carpeta + QLatin1Char('/') + n);
            if (!t || !analizar(*t))
                continue;
            // Clearing the id, rather than dropping the copy, keeps the copy listed under its
            // target but stops it from matching, since `c.id` is not empty when the copies are
            // compared with it.
            for (Hallazgo *h : {&delPrograma, &deTemporada})
                for (auto it = h->ids.begin(); it != h->ids.end(); ++it)
                    if (t->contains(it.value()))
                        it.value().clear();
        }
    }
    ConjuntoDanado c;
    c.id = id;
    // An id found in both places counts once, so it still qualifies as the sole set; two different
    // ids give nothing.
    if (c.id.isEmpty()) {
        const QSet<QByteArray> todos = idsDe(delPrograma) + idsDe(deTemporada);
        if (todos.size() != 1)
            return std::nullopt;
        c.id = *todos.begin();
    }
    // The program folder takes precedence: with the id present in both places, only the program's
    // copies are judged.
    const bool enElPrograma = idsDe(delPrograma).contains(c.id);
    if (!enElPrograma && !idsDe(deTemporada).contains(c.id))
        return std::nullopt;
    c.temporada = !enElPrograma;
    c.anotados = rutaAnotados(staging, c.id);
    // What the set staged, as the staging folder holds it, or as noted when it was set aside.
    QMap<QString, QByteArray> anotados;
    if (const std::optional<QByteArray> t = bytesDe(c.anotados)) {
        for (const QByteArray &linea : t->split('\n')) {
            const QList<QByteArray> campos = linea.split('\t');
            if (campos.size() == 2)
                anotados.insert(QString::fromUtf8(campos[0]), campos[1]);
        }
    }
    const Hallazgo &h = enElPrograma ? delPrograma : deTemporada;
    for (auto it = h.copias.begin(); it != h.copias.end(); ++it) {
        QStringList suyas;
        for (const QString &copia : it.value())
            if (h.ids.value(copia) == c.id)
                suyas << copia;
        if (suyas.isEmpty())
            continue;
        c.copias << suyas;
        const QString &destino = it.key();
        const QString nombre = QFileInfo(destino).fileName();
        const QString enStaging = staging + QLatin1Char('/') + nombre;
        const std::optional<QByteArray> preparado = bytesDe(enStaging);
        // The staged file's own digest wins over the noted one. With neither, `nuevo` stays empty
        // and the target ends up in `otros`.
        const QByteArray nuevo = preparado ? huella(*preparado) : anotados.value(nombre);
        if (!nuevo.isEmpty())
            c.huellas.insert(nombre, nuevo);
        // Empty both for a missing target and for one that isn't the user's plain file. The next
        // test tells them apart, with isSymLink catching a dangling link, which exists() reports
        // as absent.
        const std::optional<QByteArray> tiene = bytesDe(destino);
        // Not yet switched: the staged copy beside it holds the new bytes, or the first of them
        // (cut while being written), or the old file's bytes are kept beside it while it holds
        // them still.
        bool sinCambiar = !QFileInfo::exists(destino) && !QFileInfo(destino).isSymLink();
        // Say the staged bytes are B. A target holding A counts as unswitched beside a copy
        // holding B or A. A target holding C, with just a copy holding A beside it, does not, and
        // goes to `otros`.
        for (const QString &copia : std::as_const(suyas)) {
            const std::optional<QByteArray> guarda = bytesDe(copia);
            sinCambiar = sinCambiar || (guarda && (huella(*guarda) == nuevo || guarda == tiene ||
                                                   (preparado && EsPrincipioDe(copia, enStaging))));
        }
        if (!nuevo.isEmpty() && tiene && huella(*tiene) == nuevo) {
            // A file whose new bytes are its old ones stands on both sides.
            if (!(std::any_of(suyas.begin(), suyas.end(),
                              [&](const QString &copia) { return bytesDe(copia) == tiene; })))
                c.nuevos << destino;
        } else if (!nuevo.isEmpty() && sinCambiar)
            c.viejos << destino;
        else
            c.otros << destino;
    }
    // A file the set made where none stood leaves no copy once in place: one holding what the
    // set staged under that name, beside none of its copies, is new.
    if (enElPrograma && !c.viejos.isEmpty()) {
        // Searched only when old files remain: without them, one more new name would change
        // neither the mixed verdict nor the removal. Files are matched to staged ones by name
        // alone, at whatever depth, and the staged file itself must be readable, since noted
        // digests aren't used here.
        QDirIterator it(programa, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            if (h.copias.contains(ruta))
                continue;
            const std::optional<QByteArray> preparado =
                bytesDe(staging + QLatin1Char('/') + it.fileName());
            if (preparado && bytesDe(ruta) == preparado)
                c.nuevos << ruta;
        }
    }
    return c;
}

// Writes one line per digest, the file name and the digest parted by a tab, which is the form
// buscarConjuntoDanado splits back. With no digests it writes an empty file and can still succeed.
bool anotarNuevos(const ConjuntoDanado &c)
{
    QByteArray t;
    for (auto it = c.huellas.begin(); it != c.huellas.end(); ++it)
        t += it.key().toUtf8() + '\t' + it.value() + '\n';
    SaveFile f(c.anotados);
    return f.open(QIODevice::WriteOnly) && f.write(t) == t.size() && f.commit() &&
           syncFolder(QFileInfo(c.anotados).path());
}

// Targets in `otros` play no part here: the set is told as mixed whenever both other lists have
// entries.
QString mezclaDanada(const ConjuntoDanado &c)
{
    if (c.nuevos.isEmpty() || c.viejos.isEmpty())
        return {};
    return queSeInterrumpio(c.temporada) +
           QStringLiteral(" quedó a medias, y su registro no se puede leer, porque se dañó o se "
                          "vació. ") +
           archivosMezclados(c.temporada, c.nuevos, c.viejos);
}

bool asentarDanado(const ConjuntoDanado &c)
{
    // What can't be judged keeps its copies: they may be the last of its old bytes.
    if (!c.otros.isEmpty() || (!c.nuevos.isEmpty() && !c.viejos.isEmpty()))
        return false;
    QStringList carpetas;
    for (const QString &copia : c.copias) {
        // A failed removal stops here with the earlier copies already gone. Those left keep the id
        // in their names, so a later search can still find them.
        if (!removeFile(copia))
            return false;
        if (!carpetas.contains(QFileInfo(copia).path()))
            carpetas << QFileInfo(copia).path();
    }
    for (const QString &carpeta : std::as_const(carpetas))
        syncFolder(carpeta);
    // The notes go last, because while copies remain they may be the one source left for the
    // staged digests. Notes that were never written count as gone.
    return !hayEntrada(c.anotados) || removeFile(c.anotados);
}

} // namespace diario
