#include "documento.h"

#include "common/comprobacioncombinacion.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "conditions/condicionesdocumento.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/gatedread.h"
#include "platform/savefile.h"
#include "platform/settings.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace Documento {

namespace {

// Records and played columns of a column file.
struct Cuenta
{
    qint32 registros = 0;
    qint32 jugadas = 0;
};

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

[[noreturn]] void noSeGuarda(const QString &que)
{
    throw Error(QStringLiteral("No se puede guardar la combinación: %1.").arg(que));
}

quint8 byte(qint64 valor, const char *campo)
{
    if (valor < 0 || valor > 255)
        noSeGuarda(QStringLiteral("el valor %1 de %2 no cabe en un byte")
                       .arg(valor)
                       .arg(QLatin1String(campo)));
    return quint8(valor);
}

qint32 entero(qint64 valor, const char *campo)
{
    if (valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        noSeGuarda(QStringLiteral("el valor %1 de %2 es demasiado grande").arg(valor).arg(campo));
    return qint32(valor);
}

bool hayReducidas(const std::array<std::optional<qint64>, NumNiveles> &reducidas)
{
    return std::any_of(reducidas.begin(), reducidas.end(),
                       [](const auto &n) { return n.has_value(); });
}

// The record already in the file, or zeros for a missing or empty file.
RegCombinacion registroExistente(const QString &ruta)
{
    return LeerCombinacion(ruta).value_or(RegCombinacion());
}

// A failure names `archivo`, the user's file: the one written may be a staging file of it.
[[noreturn]] void noSeEscribe(const QString &archivo, const QFileDevice &escrito)
{
    throw Error(
        withReason(QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(archivo)),
                   systemReason(escrito)));
}

void abrirParaEscribir(SaveFile &destino, const QString &archivo)
{
    if (!destino.open(QIODevice::WriteOnly))
        noSeEscribe(archivo, destino);
}

void ponerEnSuSitio(SaveFile &destino, const QString &archivo)
{
    if (!destino.commit())
        noSeEscribe(archivo, destino);
}

// A work file goes; a link standing at its place is refused, not removed.
void borrar(const QString &ruta)
{
    DataFile archivo(ruta);
    if ((archivo.exists() || isLinkInDataFolder(ruta)) && !archivo.remove())
        throw Error(
            withReason(QStringLiteral("No se pudo borrar el archivo %1.").arg(mostrada(ruta)),
                       systemReason(archivo)));
}

[[noreturn]] void danado(const QString &ruta, const QString &defecto)
{
    throw Error(QStringLiteral("El archivo %1 está dañado: %2.").arg(mostrada(ruta), defecto));
}

// Hands the first `maximo` whole records of `origen` (all when maximo < 0) to `bloque`, a block
// of records at a time, counting them. With `comprobar` the file is a document's column file,
// read in one pass: a trailing partial record or a record that is no column refuses it, naming
// it, before the block that holds it is handed on. A missing origin holds no record.
template <class Bloque>
Cuenta recorrerColumnas(const QString &origen, qint64 maximo, bool comprobar, Bloque &&bloque)
{
    Cuenta cuenta;
    DataFile entrada(origen);
    if (!entrada.exists())
        return cuenta;
    if (!entrada.open(QIODevice::ReadOnly))
        throw Error(withReason(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(origen)), entrada));
    if (comprobar && entrada.size() % RegColumna::Longitud != 0)
        danado(origen, recordSizeDefect(entrada.size(), RegColumna::Longitud));
    qint64 quedan = entrada.size() / RegColumna::Longitud;
    if (maximo >= 0)
        quedan = std::min(quedan, maximo);
    constexpr qint64 PorBloque = 4096;
    QByteArray datos(PorBloque * RegColumna::Longitud, Qt::Uninitialized);
    while (quedan > 0) {
        const qint64 n = std::min(quedan, PorBloque);
        const qint64 bytes = n * RegColumna::Longitud;
        if (entrada.read(datos.data(), bytes) != bytes)
            throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(origen)));
        if (comprobar) {
            const QString defecto = DefectoColumnas(datos.constData(), n, cuenta.registros + 1);
            if (!defecto.isEmpty())
                danado(origen, defecto);
        }
        for (qint64 i = 0; i < n; ++i) {
            if (datos[i * RegColumna::Longitud + RegColumna::Longitud - 1] == '0')
                ++cuenta.jugadas;
        }
        bloque(QByteArrayView(datos.constData(), bytes));
        cuenta.registros += qint32(n);
        quedan -= n;
    }
    return cuenta;
}

// The rule between a document's stored counts and its column files, the same for the check
// before an open and for the open: a column file beside the document holds played columns
// exactly when the stored count of its set (Condicionadas; the reduced level stored) is above 0.
// The steps after "Generar" are enabled from the stored count and the counts shown come from
// the files, so a document where they disagree would show a set it cannot go on with. A
// missing column file is no disagreement: its set is simply not there.
void comprobarCuentas(const QString &ruta, const RegCombinacion &r,
                      const std::array<std::optional<Cuenta>, 2> &cuentas)
{
    const qint32 reducidas = std::max({r.Al13, r.Al12, r.Al11, r.Al10});
    const std::array<qint32, 2> guardadas = {r.Condicionadas, reducidas};
    const std::array<const char *, 2> conjuntos = {"condicionadas", "reducidas"};
    const std::array<const char *, 2> extensiones = {".cnd", ".red"};
    for (std::size_t k = 0; k < 2; ++k) {
        if (cuentas[k] && (guardadas[k] > 0) != (cuentas[k]->jugadas > 0))
            danado(ruta,
                   QStringLiteral("guarda %1 columnas %2, pero su archivo %3 tiene %4 jugadas")
                       .arg(guardadas[k])
                       .arg(QLatin1String(conjuntos[k]), QLatin1String(extensiones[k]))
                       .arg(cuentas[k]->jugadas));
    }
}

// Writes the first `maximo` whole records of `origen` (all when maximo < 0) into `destino`, the
// content of the file `archivo`, counting them; see recorrerColumnas for `comprobar`.
Cuenta copiarColumnas(const QString &origen, SaveFile &destino, const QString &archivo,
                      qint64 maximo, bool comprobar = false)
{
    abrirParaEscribir(destino, archivo);
    return recorrerColumnas(origen, maximo, comprobar, [&](QByteArrayView bloque) {
        if (destino.write(bloque.data(), bloque.size()) != bloque.size())
            noSeEscribe(archivo, destino);
    });
}

} // namespace

double PrecioApuesta()
{
    return ::PrecioApuesta();
}

double PrecioCombinacion(double precioApuesta, std::optional<qint64> condicionadas,
                         const std::array<std::optional<qint64>, NumNiveles> &reducidas)
{
    qint64 n = condicionadas.value_or(0);
    for (const auto &reducida : reducidas) {
        if (reducida.value_or(0) >= 1) {
            n = *reducida;
            break;
        }
    }
    return precioApuesta * double(n);
}

QString NombreDocumento(const QString &ruta)
{
    const qsizetype p =
        std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(p + 1).chopped(std::min<qsizetype>(4, ruta.size() - p - 1));
}

QString ConExtension(const QString &ruta)
{
    if (ruta.isEmpty() || ruta.endsWith(QLatin1String(Extension), Qt::CaseInsensitive))
        return ruta;
    return ruta + QLatin1String(Extension);
}

// ---------------------------------------------------------------- saving

RegCombinacion RegistroDeCombinacion(RegCombinacion r, const ContenidoCombinacion &c,
                                     const EstadoCondiciones &e)
{
    r.NombreComb.assign(c.nombre.trimmed());
    bool ok = false;
    const int jornada = c.jornada.trimmed().toInt(&ok);
    if (!ok)
        noSeGuarda(QStringLiteral("no hay ninguna jornada elegida"));
    r.Jornada = byte(jornada, "la jornada");

    if (!c.alDirecto || !c.dobles || !c.triples)
        noSeGuarda(QStringLiteral("la Quiniela Base no está completa"));
    r.AlDirecto = entero(qint64(*c.alDirecto), "las apuestas al directo");
    r.Dobles = byte(*c.dobles, "los dobles");
    r.Triples = byte(*c.triples, "los triples");
    r.Condicionadas = entero(c.condicionadas.value_or(0), "las condicionadas");
    qint32 *reducidas[] = {&r.Al13, &r.Al12, &r.Al11, &r.Al10};
    for (int i = 0; i < NumNiveles; ++i)
        *reducidas[i] = entero(c.reducidas[i].value_or(0), "las reducidas");

    // Row 14, the Pleno al 15, never holds a chosen sign.
    for (int m = 0; m <= NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            r.Marcas(m, s) = m < NumPartidos && c.marcas[m][s] ? 1 : 0;
    }
    r.Pleno.assign(c.pleno15Base);

    guardarCondiciones(e, r);

    r.CombPorcentajes = c.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            r.PorcentajesQP(m, s) = c.PorcentajesQP(m, s);
    }
    r.NumColPorcentajes = c.NumColPorcentajes;
    return r;
}

void Guardar(const QString &ruta, const ContenidoCombinacion &c,
             const EstadoCondiciones &condiciones, const QString &rutaTrabajo, bool desdeCero)
{
    if (ruta.isEmpty())
        noSeGuarda(QStringLiteral("no tiene nombre de archivo"));
    const QByteArray registro =
        RegistroDeCombinacion(desdeCero ? RegCombinacion() : registroExistente(ruta), c,
                              condiciones)
            .encode();

    const bool conCnd = c.condicionadas.has_value();
    const bool conRed = hayReducidas(c.reducidas);
    // The document and its column files make one saved set: written whole beside their places,
    // then switched together.
    FileSetSave conjunto({ruta, RutaCnd(ruta), RutaRed(ruta)});
    auto columnas = [&](bool con, int i, const char *archivo, qint32 maximo) {
        if (!con) {
            conjunto.setRemoved(i);
            return;
        }
        SaveFile destino(conjunto.staging(i));
        copiarColumnas(joinPath(rutaTrabajo, QLatin1String(archivo)), destino, ruta, maximo);
        ponerEnSuSitio(destino, ruta);
    };
    columnas(conCnd, 1, ArchivoCnd, c.NumRegCnd);
    columnas(conRed, 2, ArchivoRed, c.NumRegRed);
    SaveFile documento(conjunto.staging(0));
    abrirParaEscribir(documento, ruta);
    if (documento.write(registro) != registro.size())
        noSeEscribe(ruta, documento);
    ponerEnSuSitio(documento, ruta);
    conjunto.commit();
}

// ---------------------------------------------------------------- opening

RegCombinacion LeerDocumento(const QString &ruta)
{
    // Settled before it is read, whatever path opened it (the first look passes the gate): a set
    // that can't be followed is set aside and the document read as it stands, with a word to the
    // player. The sets of other names beside it are told from the same listing of its folder.
    const GatedReading deUnaVez;
    DataFile file(ruta);
    const bool existe = file.exists();
    FileSetSave::tellSetsBeside(ruta);
    if (!existe)
        throw Error(QStringLiteral("No existe el archivo %1.").arg(mostrada(ruta)));
    const QFileInfo info(ruta);
    if (!info.isFile() || info.size() != RegCombinacion::Longitud)
        throw Error(
            QStringLiteral("El archivo %1 no es una combinación de Corvanta.").arg(mostrada(ruta)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    const QByteArray data = file.readAll();
    if (data.size() != RegCombinacion::Longitud)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
    const RegCombinacion r = RegCombinacion::decode(data);
    const QString defecto = DefectoCombinacion(r);
    if (!defecto.isEmpty())
        danado(ruta, defecto);
    return r;
}

RegCombinacion ComprobarDocumento(const QString &ruta)
{
    const GatedReading deUnaVez;
    const RegCombinacion r = LeerDocumento(ruta);
    std::array<std::optional<Cuenta>, 2> cuentas;
    const std::array<QString, 2> columnas = {RutaCnd(ruta), RutaRed(ruta)};
    for (std::size_t k = 0; k < 2; ++k) {
        if (DataFile::exists(columnas[k]))
            cuentas[k] = recorrerColumnas(columnas[k], -1, true, [](QByteArrayView) {});
    }
    comprobarCuentas(ruta, r, cuentas);
    return r;
}

void CondicionesDesdeRegistro(const RegCombinacion &r, EstadoCondiciones &e)
{
    cargarCondiciones(r, e);
    e.NCond = NumeroDeCondiciones(e);
}

DocumentoAbierto Abrir(const QString &ruta, EstadoCondiciones &condiciones,
                       const QString &rutaTrabajo)
{
    const GatedReading deUnaVez;
    const RegCombinacion r = LeerDocumento(ruta);
    const QString cnd = RutaCnd(ruta);
    const QString red = RutaRed(ruta);

    DocumentoAbierto d;
    ContenidoCombinacion &c = d.contenido;
    c.nombre = r.NombreComb.trimmed();
    c.jornada = QString::number(r.Jornada);
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            c.marcas[m][s] = r.Marcas(m, s) == 1;
    }
    c.pleno15Base = r.Pleno.text();
    c.CombPorcentajes = r.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            c.PorcentajesQP(m, s) = r.PorcentajesQP(m, s);
    }
    c.NumColPorcentajes = r.NumColPorcentajes;

    if (r.AlDirecto > 0)
        c.alDirecto = r.AlDirecto;
    c.dobles = r.Dobles;
    c.triples = r.Triples;

    // A set shows only with its column file behind it, counted from that file; without one the
    // previous document's work file goes, so that no stale set is taken for this one's. Both
    // column files are checked and copied beside the work files before either work file or the
    // condition state changes.
    std::array<std::unique_ptr<SaveFile>, 2> trabajos;
    std::array<std::optional<Cuenta>, 2> cuentas;
    const std::array<const char *, 2> archivos = {ArchivoCnd, ArchivoRed};
    const std::array<QString, 2> origenes = {cnd, red};
    for (std::size_t k = 0; k < 2; ++k) {
        if (!DataFile::exists(origenes[k]))
            continue;
        const QString destino = joinPath(rutaTrabajo, QLatin1String(archivos[k]));
        trabajos[k] = std::make_unique<SaveFile>(destino);
        cuentas[k] = copiarColumnas(origenes[k], *trabajos[k], destino, -1, true);
    }
    comprobarCuentas(ruta, r, cuentas);
    CondicionesDesdeRegistro(r, condiciones);
    for (std::size_t k = 0; k < 2; ++k) {
        const QString destino = joinPath(rutaTrabajo, QLatin1String(archivos[k]));
        if (trabajos[k])
            ponerEnSuSitio(*trabajos[k], destino);
        else
            borrar(destino);
    }
    if (const auto &cuenta = cuentas[0]) {
        c.NumRegCnd = cuenta->registros;
        d.NumColCnd = cuenta->jugadas;
        c.condicionadas = cuenta->jugadas;
        d.hayCondicionadas = r.Condicionadas > 0;
    }
    if (const auto &cuenta = cuentas[1]) {
        c.NumRegRed = cuenta->registros;
        d.NumColRed = cuenta->jugadas;
        d.hayReducidas = true;
        const qint32 almacenadas[] = {r.Al13, r.Al12, r.Al11, r.Al10};
        for (int i = 0; i < NumNiveles; ++i) {
            if (almacenadas[i] >= 1) {
                c.reducidas[i] = cuenta->jugadas;
                d.reduce = i;
                break;
            }
        }
    }
    d.precio = PrecioCombinacion(PrecioApuesta(), c.condicionadas, c.reducidas);
    return d;
}

// ---------------------------------------------------------------- other commands

void BorrarTrabajo(const QString &rutaTrabajo)
{
    borrar(joinPath(rutaTrabajo, QLatin1String(ArchivoCnd)));
}

void CopiarCondiciones(const RegCombinacion &r, EstadoCondiciones &e)
{
    EstadoCondiciones copia = e;
    for (TipoCondicion tipo : TiposSinBase)
        cargarTipo(tipo, r, copia);
    validarEstado(copia);
    copia.NCond = NumeroDeCondiciones(copia);
    e = copia;
}

} // namespace Documento
