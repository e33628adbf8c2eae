/*
 * Moves columns between text files, the 17-byte records of the work file and the official bet
 * file. An import measures the source, completes its last terminator and only then reads it whole
 * and encodes it; topping up appends to both files so that they keep the same columns. Conversions
 * run in two steps, PrepararConversion first and EscribirConversion with its result. File failures
 * in the helpers here leave as Error with the path in the message.
 */
#include "importacion.h"

#include "betfiles/archivotxt.h"
#include "betfiles/fuentecolumnas.h"
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "season/registros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Importacion {

namespace {

// The limit given to each whole read, 536,870,912 bytes, since source and result are held in
// memory together.
constexpr qint64 TamanoMaximo = 512LL * 1024 * 1024;

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// texto must carry a %1 for the path.
[[noreturn]] void fallo(const QString &texto, const QString &ruta)
{
    throw Error(texto.arg(mostrada(ruta)));
}

[[noreturn]] void noSeEscribe(const QString &ruta, const QFileDevice &f)
{
    throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)),
                           systemReason(f)));
}

void escribirEntero(const QString &ruta, const QByteArray &bytes)
{
    SaveFile f(ruta);
    // The tests run in order and stop at the first failure, so commit is reached only after every
    // byte was accepted.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        noSeEscribe(ruta, f);
}

void anadir(const QString &ruta, const QByteArray &bytes)
{
    DataFile f(ruta);
    // The last bytes reach the disk at the flush, which can fail too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size() ||
        !f.flush())
        noSeEscribe(ruta, f);
}

qint64 tamano(const QString &ruta)
{
    const DataFile info(ruta);
    // Tells a missing file apart from an empty one.
    if (!info.exists())
        fallo(QStringLiteral("No se pudo abrir el archivo %1."), ruta);
    return info.size();
}

} // namespace

QString RutaArimp()
{
    return joinPath(RutaTrabajo(), QStringLiteral("Arimp.tmp"));
}

Resultado ImportarTexto(const QString &origen, const QString &arimp)
{
    Resultado r;
    // 18 bytes hold the longest line form: 16 signs and a two-byte terminator.
    r.longLinea = ArchivoTxt::DetectarLongitud(ArchivoTxt::LeerInicio(origen, 18));
    r.longArchivo = tamano(origen);
    const QByteArray falta = ArchivoTxt::TerminadorQueFalta(r.longArchivo, r.longLinea);
    if (!falta.isEmpty()) {
        ArchivoTxt::Completar(origen, falta);
        // The size was taken before the append, so it is corrected by hand: 34 bytes in lines of
        // 18 lack two bytes and become 36, two lines.
        r.longArchivo += falta.size();
    }
    const qint64 lineas = ArchivoTxt::NumeroLineas(r.longArchivo, r.longLinea);
    if (lineas < 0) {
        r.exacto = false;
        // Written even though nothing is imported, so that records of an earlier import don't
        // remain.
        escribirEntero(arimp, QByteArray());
        return r;
    }
    const QByteArray contenido = ArchivoTxt::LeerArchivo(origen, TamanoMaximo);
    // A different size means a short read or a source that changed after it was measured.
    if (contenido.size() != r.longArchivo)
        fallo(QStringLiteral("No se pudo leer el archivo %1."), origen);
    escribirEntero(arimp, RegistrosArimp(contenido, r.longLinea));
    r.columnas = lineas;
    return r;
}

QByteArray RegistrosArimp(QByteArrayView contenido, int longLinea)
{
    const qint64 lineas = ArchivoTxt::NumeroLineas(contenido.size(), longLinea);
    QByteArray registros;
    // An inexact length gives a negative count: the reservation becomes 0, the loop doesn't run
    // and the result is empty.
    registros.reserve(std::max<qint64>(lineas, 0) * RegColumna::Longitud);
    for (qint64 i = 1; i <= lineas; ++i)
        registros.append(ArchivoTxt::Columna(contenido, longLinea, i).encode());
    return registros;
}

qint64 ColumnasArimp(const QString &arimp)
{
    // Whole division leaves out a partial last record: 35 bytes count as 2.
    return DataFile(arimp).size() / RegColumna::Longitud;
}

RegColumna LeerColumna(const QString &arimp, qint64 n)
{
    DataFile f(arimp);
    if (!f.open(QIODevice::ReadOnly))
        fallo(QStringLiteral("No se pudo abrir el archivo %1."), arimp);
    // Record 3 starts at byte 34. A seek beyond the end can succeed, so the size of the read is
    // checked as well.
    if (n < 1 || !f.seek((n - 1) * RegColumna::Longitud))
        fallo(QStringLiteral("No se pudo leer el archivo %1."), arimp);
    const QByteArray bytes = f.read(RegColumna::Longitud);
    if (bytes.size() != RegColumna::Longitud)
        fallo(QStringLiteral("No se pudo leer el archivo %1."), arimp);
    return RegColumna::decode(bytes);
}

void AnadirColumnas(const QString &arimp, const QList<RegColumna> &columnas)
{
    QByteArray bytes;
    for (const RegColumna &c : columnas)
        bytes.append(c.encode());
    anadir(arimp, bytes);
}

qint64 CompletarHasta(const QString &arimp, qint64 actuales, const QString &origen, int longLinea,
                      QRandomGenerator &generador, qint64 objetivo)
{
    // Read before anything is appended. An empty work file asks for record 0 and throws, even when
    // no columns are needed.
    const RegColumna ultima = LeerColumna(arimp, ColumnasArimp(arimp));
    // With 180 columns and a target of 200 this gives 20; with 205 it gives 0.
    const qint64 n = std::max<qint64>(0, objetivo - actuales);
    QList<RegColumna> nuevas;
    QByteArray lineas;
    // Lines of 16 bytes have no terminator.
    const QByteArray fin = longLinea == 18   ? QByteArrayLiteral("\r\n")
                           : longLinea == 17 ? QByteArrayLiteral("\r")
                                             : QByteArray();
    for (qint64 i = 0; i < n; ++i) {
        const RegColumna c = ArchivoTxt::ColumnaAleatoria(generador, ultima.Pleno);
        nuevas.append(c);
        lineas.append(c.Signos.data(), 14);
        lineas.append(c.Pleno.data(), 2);
        lineas.append(fin);
    }
    // The work file goes first: if this append throws, the source has not been touched.
    AnadirColumnas(arimp, nuevas);
    anadir(origen, lineas);
    return n;
}

Conversion PrepararConversion(const QString &origen, int ancho)
{
    Conversion c;
    // Two bytes beyond the signs leave room for the longest terminator: 17 bytes for an ancho of
    // 15.
    c.longLinea = ArchivoTxt::DetectarLongitud(ArchivoTxt::LeerInicio(origen, ancho + 2), ancho);
    qint64 longitud = tamano(origen);
    const QByteArray falta = ArchivoTxt::TerminadorQueFalta(longitud, c.longLinea, ancho);
    if (!falta.isEmpty()) {
        ArchivoTxt::Completar(origen, falta);
        longitud += falta.size();
    }
    c.lineas = ArchivoTxt::NumeroLineas(longitud, c.longLinea);
    return c;
}

qint64 EscribirConversion(const QString &origen, const Conversion &conversion,
                          const std::array<char, 2> &pleno, bool anadirColumna,
                          const QString &destino)
{
    const QByteArray contenido = ArchivoTxt::LeerArchivo(origen, TamanoMaximo);
    QByteArray salida = ArchivoTxt::ConvertirAntiguo(contenido, conversion.longLinea, pleno);
    // The count comes from PrepararConversion, not from the text just read, so conversion must
    // belong to this same source and hold a count other than -1.
    qint64 lineas = conversion.lineas;
    if (anadirColumna) {
        salida.append(
            ArchivoTxt::Linea(ArchivoTxt::ColumnaDeRelleno(pleno), ArchivoTxt::Formato::EnColumna));
        ++lineas;
    }
    escribirEntero(destino, salida);
    return lineas;
}

bool MismoArchivo(const QString &a, const QString &b)
{
    const QFileInfo ia(a), ib(b);
    // The canonical path resolves links but exists only for existing files; a destination not yet
    // created is compared by its absolute path.
    const QString ca = ia.exists() ? ia.canonicalFilePath() : ia.absoluteFilePath();
    const QString cb = ib.exists() ? ib.canonicalFilePath() : ib.absoluteFilePath();
    return QDir::cleanPath(ca) == QDir::cleanPath(cb);
}

char Gol(const QString &respuesta)
{
    if (respuesta == QLatin1String("m") || respuesta == QLatin1String("M"))
        return 'M';
    if (respuesta == QLatin1String("0") || respuesta == QLatin1String("1") ||
        respuesta == QLatin1String("2"))
        return respuesta.at(0).toLatin1();
    // The zero character, not the digit '0', which is a valid answer.
    return 0;
}

} // namespace Importacion

namespace Importacion {

bool EscribirFichero(const QString &destino, const QString &arimp, qint64 apuestas, int anio,
                     int jornada, qint32 receptor, float precio, const AvanceDetenible &avance)
{
    // Extra records are allowed; the source below stops after the first apuestas.
    if (ColumnasArimp(arimp) < apuestas)
        fallo(QStringLiteral("El archivo %1 no tiene todas las columnas importadas."), arimp);
    FuenteColumnas archivo = FuenteArchivoColumnas(arimp);
    qint64 dadas = 0;
    // Captures locals by reference, so it must not outlive this call. The count is tested first,
    // so no record beyond the limit is read.
    FuenteColumnas fuente = [&](RegColumna &c) {
        if (dadas >= apuestas || !archivo(c))
            return false;
        ++dadas;
        return true;
    };
    const qint64 centimos = FicheroOficial::CentimosApuesta(precio);
    RegCabecera cabecera =
        FicheroOficial::CabeceraPara(anio, jornada, receptor, apuestas, centimos);
    // false takes records whatever their Estado.
    return FicheroOficial::EscribirBoletos(destino, cabecera, fuente, false, centimos, avance);
}

QDate FechaJornada(const QString &rutaJquin, int jornada)
{
    for (const RegPartidoQuiniela &r : readRecords<RegPartidoQuiniela>(rutaJquin))
        if (r.Jornada == jornada)
            return fromOleDate(r.Fecha);
    return {};
}

QDate LeerFecha(const QString &texto)
{
    if (texto.size() != 8)
        return {};
    QDate fecha = QDate::fromString(texto, QStringLiteral("dd/MM/yy"));
    // Qt reads a two-digit year as 19yy, so 29 becomes 1929 and then 2029, while 30 stays 1930.
    if (fecha.isValid() && fecha.year() < 1930)
        fecha = fecha.addYears(100);
    return fecha;
}

} // namespace Importacion
