/*
 * Merges column files into one text file while dropping repeated sign strings. Records flow from
 * each reader through the set of strings already seen into a block buffer, which is written out
 * whenever it fills. The first record of the first file fixes the two Pleno characters that end
 * each line. The output is committed as the last step, so every earlier return or exception leaves
 * the commit undone.
 */
#include "refundir.h"

#include "common/lectorcolumnas.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QFileInfo>
#include <cstring>

namespace Refundir {

namespace {

// The base-3 digit of a sign, -1 for any other character.
constexpr std::array<qint8, 256> Valores = [] {
    // The fill with -1 is needed because a zeroed table would read every unknown character as the
    // digit of '1'.
    std::array<qint8, 256> t{};
    t.fill(-1);
    t['1'] = 0;
    t['X'] = 1;
    t['2'] = 2;
    return t;
}();

} // namespace

// Rounded up to whole words: 4782969 bits need 74734 words, about 600 KB.
Vistas::Vistas() : m_bits(std::size_t((Combinaciones + 63) / 64), 0) {}

bool Vistas::anadir(const char *signos)
{
    // Reads the signs as a base-3 number, first sign highest: twelve "1" followed by "X2" give 1 *
    // 3 + 2 = 5, and fourteen "2" give 4782968, the last valid index.
    qint64 indice = 0;
    for (int i = 0; i < 14; ++i) {
        const int v = Valores[quint8(signos[i])];
        // One sign outside the three sends the whole string to the hash set. Such strings are not
        // counted in m_completas, which must reach Combinaciones through the bit table alone.
        if (v < 0)
            return m_otras.emplace(signos, 14).second;
        indice = indice * 3 + v;
    }
    quint64 &palabra = m_bits[std::size_t(indice >> 6)];
    const quint64 bit = quint64(1) << (indice & 63);
    if (palabra & bit)
        return false;
    palabra |= bit;
    ++m_completas;
    return true;
}

Resultado Ejecutar(const QStringList &archivosColumnas, const QString &salida,
                   ArchivoTxt::Formato formato, const Avisos &avisos, QRandomGenerator &azar)
{
    Resultado r;
    SaveFile out(salida);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(withReason(
            QStringLiteral("No se pudo crear el archivo %1.").arg(QFileInfo(salida).fileName()),
            out));
    const QByteArray fin = ArchivoTxt::Terminador(formato);
    // 14 signs, 2 Pleno characters and the terminator; a two-byte terminator makes 18.
    const int largo = 16 + int(fin.size());
    constexpr qsizetype Bloque = 1 << 20;
    // The spare line beyond the block is what lets linea copy without a check: it flushes once
    // usado reaches Bloque, so each line starts below that mark and fits.
    std::vector<char> buffer(std::size_t(Bloque + largo));
    qsizetype usado = 0;
    auto volcar = [&] {
        if (out.write(buffer.data(), usado) != usado)
            throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                       .arg(QFileInfo(salida).fileName()),
                                   out));
        usado = 0;
    };
    auto linea = [&](const char *signos) {
        char *p = buffer.data() + usado;
        std::memcpy(p, signos, 14);
        p[14] = r.pleno[0];
        p[15] = r.pleno[1];
        std::memcpy(p + 16, fin.constData(), std::size_t(fin.size()));
        usado += largo;
        ++r.columnas;
        if (usado >= Bloque)
            volcar();
    };

    Vistas vistas;
    for (int f = 0; f < archivosColumnas.size(); ++f) {
        LectorColumnas lector(archivosColumnas[f], LectorColumnas::TodoElArchivo{});
        // Integer division: a file shorter than one record counts as empty, and a trailing
        // fragment is not counted.
        const qint64 total = DataFile(archivosColumnas[f]).size() / RegColumna::Longitud;
        if (total == 0)
            throw Error(QStringLiteral("El archivo %1 no tiene columnas.")
                            .arg(QFileInfo(archivosColumnas[f]).fileName()));
        while (const char *c = lector.siguiente()) {
            // Runs before any line is built, because linea copies r.pleno. With no confirmarPleno
            // set, the Pleno is accepted unasked.
            if (f == 0 && lector.numero() == 1) {
                r.pleno = {c[14], c[15]};
                if (avisos.confirmarPleno && !avisos.confirmarPleno(r.pleno)) {
                    r.fin = Resultado::Fin::Cancelado;
                    return r;
                }
            }
            // Records with another character here are passed over and counted neither as written
            // nor as repeated.
            if (c[16] == '0') {
                if (vistas.anadir(c))
                    linea(c);
                else
                    ++r.repetidas;
            }
            // Reports every 1024 records, so a short file is reported only by the call after the
            // loop. A stop at that call counts too, even after the last file.
            if ((lector.numero() & 1023) == 0 && avisos.avance &&
                avisos.avance(f, lector.numero(), total)) {
                r.fin = Resultado::Fin::Detenido;
                return r;
            }
        }
        if (avisos.avance && avisos.avance(f, total, total)) {
            r.fin = Resultado::Fin::Detenido;
            return r;
        }
    }
    if (r.columnas == 0)
        throw Error(QStringLiteral("No se ha reunido ninguna columna."));
    if (ArchivoTxt::UltimoBoletoDeUnaColumna(r.columnas)) {
        // Drawn again until it is no repeat, so the slip really gets a second bet; when every
        // column is already there, a repeat is all there is.
        RegColumna nueva = ArchivoTxt::ColumnaAleatoria(azar, r.pleno);
        while (!vistas.anadir(nueva.Signos.data()) && !vistas.completas())
            nueva = ArchivoTxt::ColumnaAleatoria(azar, r.pleno);
        // linea also raises r.columnas, so the total includes the added column.
        linea(nueva.Signos.data());
        r.agregadas = 1;
    }
    // The last partial block is still in memory and must be written before the commit.
    volcar();
    if (!out.commit())
        throw Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(QFileInfo(salida).fileName()),
            out));
    return r;
}

} // namespace Refundir
