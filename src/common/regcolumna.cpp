/*
 * Moves 17-byte column records between raw bytes and RegColumna, and checks runs of raw records
 * without decoding them. encodeTo and decodeFrom do the copying with no length test; encode
 * supplies the buffer and decode the test. DefectoColumnas classifies each byte through a table
 * built at compile time and stops at the first bad record.
 */
#include "regcolumna.h"

#include "platform/error.h"

#include <array>
#include <cstring>

namespace {

// One table lookup a byte: a file of millions of columns is checked as fast as it is read.
enum : quint8
{
    Signo = 1,
    Gol = 2,
    Marca = 4,
    Blanco = 8
};

constexpr std::array<quint8, 256> clases()
{
    // A byte may carry several bits: '1' ends as Signo | Gol | Marca = 7, 'M' as 2, and a byte not
    // listed stays 0.
    std::array<quint8, 256> t{};
    for (char c : {'1', 'X', '2'})
        t[quint8(c)] |= Signo;
    for (char c : {'0', '1', '2', 'M'})
        t[quint8(c)] |= Gol;
    t[quint8(' ')] |= Blanco;
    for (char c : {'0', '1'})
        t[quint8(c)] |= Marca;
    return t;
}

constexpr std::array<quint8, 256> Clases = clases();

} // namespace

void RegColumna::encodeTo(char *out) const
{
    std::memcpy(out, Signos.data(), 14);
    std::memcpy(out + 14, Pleno.data(), 2);
    out[16] = Estado;
}

RegColumna RegColumna::decodeFrom(const char *in)
{
    RegColumna c;
    std::memcpy(c.Signos.data(), in, 14);
    std::memcpy(c.Pleno.data(), in + 14, 2);
    c.Estado = in[16];
    return c;
}

QByteArray RegColumna::encode() const
{
    // encodeTo fills all 17 bytes (14 + 2 + 1), so none stays uninitialized.
    QByteArray out(Longitud, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

RegColumna RegColumna::decode(QByteArrayView data)
{
    if (data.size() < Longitud)
        throw Error(QStringLiteral("Registro incompleto: faltan datos."));
    return decodeFrom(data.data());
}

QString DefectoColumnas(const char *registros, qint64 n, qint64 primero)
{
    for (qint64 i = 0; i < n; ++i) {
        const auto *r = reinterpret_cast<const quint8 *>(registros + i * RegColumna::Longitud);
        // The bit survives only if all 14 bytes have it.
        quint8 signos = Signo;
        for (int m = 0; m < 14; ++m)
            signos &= Clases[r[m]];
        // Both goals, or neither while the base has none: one goal alone is no result.
        const bool pleno = (Clases[r[14]] & Clases[r[15]] & (Gol | Blanco)) != 0;
        const bool marca = (Clases[r[16]] & Marca) != 0;
        if (signos && pleno && marca)
            continue;
        // With primero 1001 and i 4 the text names column 1005.
        const QString columna = QStringLiteral("la columna %1 ").arg(primero + i);
        if (!signos)
            return columna + QStringLiteral("tiene un signo que no es 1, X ni 2");
        if (!pleno)
            return columna + QStringLiteral("tiene un Pleno al 15 que no es válido");
        return columna + QStringLiteral("no está ni jugada ni excluida");
    }
    return {};
}
