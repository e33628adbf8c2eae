/*
 * Turns an installation's journal into text and back, and maps its file names between relative and
 * usable paths. escribirDiario serializes a Diario with names relative to the journal's folder;
 * analizar parses the text strictly and refuses it whole at the first line it does not accept. The
 * names it returns are still relative, so resolver must run before they are acted on, and mostrar
 * turns the resulting paths into ones fit for messages. sentido then tells whether the set is to
 * be finished or undone.
 */
#include "textodiario.h"

#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "update/archivostemporada.h"
#include "update/intercambioarchivos.h"
#include "update/rutasactualizacion.h"

#include <QFileInfo>
#include <algorithm>

namespace diario {
namespace {

constexpr char Cabecera[] = "corvanta-instalacion";

bool esArchivoDeTemporada(const QString &ruta)
{
    // Only the file name is compared; the folder it lies in plays no part.
    const QString nombre = QFileInfo(ruta).fileName();
    return nombre == QLatin1String(ArchivoHistoria.nombre) ||
           std::any_of(
               std::begin(ArchivosTemporada), std::end(ArchivosTemporada),
               [&](const ArchivoDescargado &a) { return nombre == QLatin1String(a.nombre); });
}

// `ruta` named from the journal's folder `carpeta` (any of the ways it is reached): inside it,
// or inside its parent as "../"; whole where it lies elsewhere.
QString relativa(const QString &ruta, const QStringList &carpetas)
{
    for (const QString &carpeta : carpetas) {
        if (carpeta.isEmpty())
            continue;
        // The added slash keeps "/d/Act" from claiming "/d/Actual/x". With the folder "/d/Act",
        // "/d/Act/x" becomes "x" and "/d/h" becomes "../h". The first folder in the list that fits
        // decides.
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
    // Just one leading ".." is dropped, so "../a" passes while "../../a" still holds one and
    // fails. A bare ".." leaves no steps and fails too, as does an empty name, which splits into
    // one empty step.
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
    // mid(2) drops the dots but keeps the slash: "../h" under the parent "/p" becomes "/p/h".
    // Without a known parent the name stays relative.
    if (nombre.startsWith(QLatin1String("../")))
        return b.accionPadre.isEmpty() ? nombre : b.accionPadre + nombre.mid(2);
    return b.accion + QLatin1Char('/') + nombre;
}

QByteArray codificar(const QString &texto)
{
    // Percent-encoding also covers tabs, line feeds and "%", so no file name can break the
    // journal's lines and fields; decodificar reverses it.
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
    // The order matters to analizar in two places: the id has to be the line right after the
    // header, and "fin" has to be last, which exposes a text cut short.
    QByteArray t = QByteArray(Cabecera) + '\n';
    if (!d.id.isEmpty())
        t += "id\t" + d.id + '\n';
    t += QByteArray("clase\t") + (d.temporada ? "temporada" : "programa") + '\n';
    t += "estado\t" + saveset::phaseWord(d.fase) + '\n';
    if (d.atras)
        t += "sentido\tatras\n";
    for (const QString &c : d.carpetas)
        t += "carpeta\t" + nombre(c) + '\n';
    // Seven tab-separated fields with the word "paso". A "-" stands for an empty hash or origin,
    // so that the columns keep their places.
    for (const Paso &p : d.pasos)
        t += "paso\t" + nombre(p.destino) + '\t' + nombre(p.nuevo) + '\t' + nombre(p.aparte) +
             '\t' + p.hashNuevo + '\t' +
             (p.hashAnterior.isEmpty() ? QByteArray("-") : p.hashAnterior) + '\t' +
             (p.origen.isEmpty() ? QByteArray("-") : codificar(p.origen)) + '\n';
    return t + "fin\n";
}

} // namespace

saveset::Direction sentido(const Diario &d)
{
    // The undo flag wins over the phase: a set in Switching goes forward, but the same set with
    // `atras` goes back.
    return d.atras || d.fase == saveset::Phase::Staging ? saveset::Direction::Back
                                                        : saveset::Direction::Forward;
}

QString mostrar(const QString &ruta, const Base &b)
{
    // The parent's prefix is tried before the folder's own. The slash added for the comparison
    // keeps a prefix ending in "/5" from matching a path through "/53".
    for (const auto &[accion, vista] :
         {std::pair{b.accionPadre, b.vistaPadre}, std::pair{b.accion, b.vista}}) {
        if (!accion.isEmpty() && ruta.startsWith(accion + QLatin1Char('/')))
            return vista + ruta.mid(accion.size());
    }
    return ruta;
}

void resolver(Diario &d, const Base &b)
{
    for (QString &c : d.carpetas)
        c = resuelta(c, b);
    // `origen` is left alone, as it is a bare name in the staging folder and not a path.
    for (Paso &p : d.pasos) {
        p.destino = resuelta(p.destino, b);
        p.nuevo = resuelta(p.nuevo, b);
        p.aparte = resuelta(p.aparte, b);
    }
}

std::optional<Diario> analizar(const QByteArray &texto)
{
    const QList<QByteArray> lineas = texto.split('\n');
    // The final line feed leaves an empty last element, so the least possible journal splits into
    // four: header, one line, "fin" and "".
    if (lineas.size() < 4 || lineas.first() != Cabecera || lineas.at(lineas.size() - 2) != "fin" ||
        !lineas.last().isEmpty())
        return std::nullopt;
    Diario d;
    bool conEstado = false;
    // Unset until a "clase" line is met. That sends a second such line to the refusal at the end
    // of the chain, and lets the kind be inferred from the steps when there is none; a journal
    // without steps then counts as the program's.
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
                // The old word carries phase and direction at once, so it is split into the two
                // fields from which sentido gives Back.
                d.fase = saveset::Phase::Switching;
                d.atras = true;
            } else if (!saveset::phaseFromWord(campos[1], d.fase)) {
                return std::nullopt;
            }
        } else if (clase == "id" && campos.size() == 2 && d.id.isEmpty() && i == 1) {
            d.id = campos[1];
            // Adding 48 zeros to the 16 characters makes up the 64 that EsHuella expects, so its
            // test for lower-case hex digits serves the id as well.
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
            // Every field is checked before the step is kept, since a recovery acts on these
            // paths. An empty hashAnterior is allowed and means there was no earlier file;
            // `origen` may be empty but may not hold a slash or start with a dot, which rules out
            // "..".
            if (!nombreValido(p.destino) || !EsAuxiliarDe(p.nuevo, p.destino, "nuevo") ||
                !EsAuxiliarDe(p.aparte, p.destino, "anterior") || !EsHuella(p.hashNuevo) ||
                (!p.hashAnterior.isEmpty() && !EsHuella(p.hashAnterior)) ||
                p.origen.contains(QLatin1Char('/')) || p.origen.startsWith(QLatin1Char('.')))
                return std::nullopt;
            d.pasos << p;
        } else {
            // Unknown words, wrong field counts and repeated "estado", "clase" or "id" lines all
            // end here.
            return std::nullopt;
        }
    }
    // The phase has a default of Staging, so a missing line has to be caught here or it would pass
    // as a set to be undone.
    if (!conEstado)
        return std::nullopt;
    // A journal that carries an id names only hidden copies carrying it.
    const QString sufijo = QLatin1Char('-') + QString::fromLatin1(d.id);
    // With the id "0123456789abcdef", both hidden names of each step must end in
    // "-0123456789abcdef". Journals without an id skip this test.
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

bool escribirDiario(const QString &ruta, const Diario &d, QString *motivo)
{
    const QString carpeta = QFileInfo(ruta).path();
    // The folder is given as written and with its links resolved, so a file named by either route
    // still comes out relative.
    const QByteArray texto = serializar(d, {carpeta, QFileInfo(carpeta).canonicalFilePath()});
    SaveFile archivo(ruta);
    // The next start trusts it only while nobody else can write it, whatever the umask.
    if (archivo.open(QIODevice::WriteOnly) &&
        archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
        archivo.write(texto) == texto.size() && archivo.commit())
        return true;
    // The conditions above stop at the first failure, so commit is reached only once the
    // permissions are set and every byte is written.
    if (motivo != nullptr)
        *motivo = systemReason(archivo);
    return false;
}

} // namespace diario
