/*
 * Turns betting columns into fixed-width text lines and back: 14 sign characters, two goal
 * characters and a terminator of zero, one or two bytes. Reading works by offset on bytes already
 * in memory: the line length is detected from the first bytes, and the functions that take all the
 * lines demand a total that is an exact multiple of it. Writing streams a source of columns
 * through a block buffer into a SaveFile that takes effect only on commit. Failures are thrown as
 * Error with a Spanish message.
 */
#include "archivotxt.h"

#include "platform/datafile.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>

namespace ArchivoTxt {

namespace {

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

bool esFinDeLinea(QByteArrayView bytes, qsizetype i)
{
    return i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n');
}

} // namespace

int LongitudLinea(Formato formato)
{
    switch (formato) {
    case Formato::ConSeparadores:
        return 17;
    case Formato::EnColumna:
        return 18;
    case Formato::Continuo:
        break;
    }
    // Reached by Continuo, and also by a value outside the enum, which therefore counts as having
    // no terminator, as in Terminador.
    return 16;
}

QByteArray Terminador(Formato formato)
{
    switch (formato) {
    case Formato::ConSeparadores:
        return QByteArrayLiteral("\r");
    case Formato::EnColumna:
        return QByteArrayLiteral("\r\n");
    case Formato::Continuo:
        break;
    }
    return QByteArray();
}

QByteArray Linea(const RegColumna &columna, Formato formato)
{
    // The lengths are explicit because the arrays hold raw characters, not zero-terminated
    // strings.
    QByteArray linea(columna.Signos.data(), 14);
    linea.append(columna.Pleno.data(), 2);
    return linea + Terminador(formato);
}

qint64 Escribir(const QString &ruta, const FuenteColumnas &fuente, Formato formato,
                bool soloJugadas, const AvanceDetenible &avance)
{
    SaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(
            withReason(QStringLiteral("No se pudo crear el archivo %1.").arg(mostrada(ruta)), f));
    const QByteArray fin = Terminador(formato);
    QByteArray bloque;
    constexpr qsizetype Bloque = 1 << 16;
    // The line that crosses the threshold adds at most 18 bytes, so the first block fits the
    // reserve without growing: 65535 + 18 is below 65536 + 32.
    bloque.reserve(Bloque + 32);
    auto volcar = [&] {
        if (f.write(bloque) != bloque.size())
            throw Error(withReason(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), f));
        bloque.clear();
    };
    qint64 lineas = 0;
    qint64 leidas = 0;
    RegColumna c;
    while (fuente(c)) {
        // Counted before the filter, so avance sees the progress through the source even when few
        // columns are written.
        ++leidas;
        if (soloJugadas && !c.jugada())
            continue;
        bloque.append(c.Signos.data(), 14);
        bloque.append(c.Pleno.data(), 2);
        bloque.append(fin);
        ++lineas;
        if (bloque.size() >= Bloque) {
            volcar();
            // The stop request is looked at only after a block goes out, every 3641 lines in the
            // 18-byte layout. A shorter set is written without calling avance.
            if (avance && avance(leidas)) {
                f.cancelWriting();
                return -1;
            }
        }
    }
    volcar();
    if (!f.commit())
        throw Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), f));
    return lineas;
}

int DetectarLongitud(QByteArrayView inicio, int ancho)
{
    if (!esFinDeLinea(inicio, ancho))
        return ancho;
    // With ancho 16, CR LF at offsets 16 and 17 gives 18, a lone CR gives 17, and a sign at offset
    // 16 gives 16.
    return esFinDeLinea(inicio, ancho + 1) ? ancho + 2 : ancho + 1;
}

QByteArray TerminadorQueFalta(qint64 longitudArchivo, int longitudLinea, int ancho)
{
    // Two 18-byte lines without the last CR LF take 34 bytes, and 34 + 2 divides by 18, so CR LF
    // is returned. With 35 bytes neither case fits and the result is empty.
    if (longitudArchivo % longitudLinea == 0)
        return QByteArray();
    const int falta = longitudLinea - ancho;
    if (falta == 2 && (longitudArchivo + 2) % longitudLinea == 0)
        return QByteArrayLiteral("\r\n");
    if (falta == 1 && (longitudArchivo + 1) % longitudLinea == 0)
        return QByteArrayLiteral("\r");
    return QByteArray();
}

qint64 NumeroLineas(qint64 longitudArchivo, int longitudLinea)
{
    // longitudLinea must not be zero, since it divides. An empty file is an exact multiple and has
    // 0 lines, not -1.
    return longitudArchivo % longitudLinea == 0 ? longitudArchivo / longitudLinea : -1;
}

QString MensajeNoExacto()
{
    return QStringLiteral("El número de columnas no es exacto o el archivo no es correcto.");
}

RegColumna Columna(QByteArrayView contenido, int longitudLinea, qint64 n)
{
    const qint64 desde = (n - 1) * longitudLinea;
    if (n < 1 || longitudLinea < 16 || desde + 16 > contenido.size())
        throw Error(MensajeNoExacto());
    RegColumna c;
    std::memcpy(c.Signos.data(), contenido.data() + desde, 14);
    std::memcpy(c.Pleno.data(), contenido.data() + desde + 14, 2);
    c.Estado = '0';
    return c;
}

QList<RegColumna> Columnas(QByteArrayView contenido, int longitudLinea)
{
    const qint64 n = NumeroLineas(contenido.size(), longitudLinea);
    if (n < 0 || longitudLinea < 16)
        throw Error(MensajeNoExacto());
    QList<RegColumna> out;
    out.reserve(n);
    for (qint64 i = 1; i <= n; ++i)
        out.append(Columna(contenido, longitudLinea, i));
    return out;
}

QByteArray LeerArchivo(const QString &ruta, qint64 maximo)
{
    DataFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    if (f.size() > maximo)
        throw Error(QStringLiteral("El archivo %1 es demasiado grande.").arg(mostrada(ruta)));
    QByteArray bytes = f.readAll();
    // readAll has no failure value of its own: an empty array may also come from an empty file, so
    // the error state decides.
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
    return bytes;
}

QByteArray LeerInicio(const QString &ruta, int n)
{
    DataFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    return f.read(n);
}

void Completar(const QString &ruta, const QByteArray &terminador)
{
    if (terminador.isEmpty())
        return;
    DataFile f(ruta);
    // flush belongs to the test because write may only fill a buffer; without it a full disk could
    // show up at closing, after this function had reported success.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
        f.write(terminador) != terminador.size() || !f.flush())
        throw Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), f));
}

bool UltimoBoletoDeUnaColumna(qint64 columnas)
{
    // 17 columns fill two slips and leave one over, which gives true; 16 or 0 give false.
    return columnas % FicheroOficial::ApuestasPorBoleto == 1;
}

RegColumna ColumnaDeRelleno(const std::array<char, 2> &pleno)
{
    RegColumna c;
    c.Signos.fill('1');
    c.Pleno = pleno;
    c.Estado = '0';
    return c;
}

RegColumna ColumnaAleatoria(QRandomGenerator &generador, const std::array<char, 2> &pleno)
{
    static constexpr char signos[] = {'1', 'X', '2'};
    RegColumna c;
    // generateDouble lies in [0, 1), so the product truncates to 0, 1 or 2; the min keeps the
    // index inside the array whatever the rounding.
    for (char &s : c.Signos)
        s = signos[std::min(int(generador.generateDouble() * 3), 2)];
    c.Pleno = pleno;
    c.Estado = '0';
    return c;
}

QByteArray ConvertirAntiguo(QByteArrayView contenido, int longitudLinea,
                            const std::array<char, 2> &pleno)
{
    const qint64 n = NumeroLineas(contenido.size(), longitudLinea);
    if (n < 0 || longitudLinea < 14)
        throw Error(MensajeNoExacto());
    QByteArray out;
    out.reserve(n * 18);
    for (qint64 i = 0; i < n; ++i) {
        // Whatever follows the 14th character of a source line is dropped, so an old fifteenth
        // sign and the old terminator both give way to the new ending.
        out.append(contenido.data() + i * longitudLinea, 14);
        out.append(pleno.data(), 2);
        out.append("\r\n", 2);
    }
    return out;
}

} // namespace ArchivoTxt
