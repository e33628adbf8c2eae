/*
 * Builds up to n distinct columns whose signs follow the given percentages, keeping them in a file
 * throughout. Each round fills the free records match by match, marks repeated columns, and packs
 * the survivors into a second file that then replaces the first. The next round redraws only the
 * records left free at the end. The result is the number of distinct columns, and the file is cut
 * to that length.
 */
#include "referencias/porcentajesenarchivo.h"

#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>

namespace {

// Same order as the percentages p[i][0..2] and the counts handed to ElegirSigno.
constexpr char SignoDe[3] = {'1', 'X', '2'};

// A work file opened once and read and written record by record.
class ArchivoRegistros
{
public:
    explicit ArchivoRegistros(const QString &ruta) : m_f(ruta)
    {
        if (!m_f.open(QIODevice::ReadWrite))
            throw Error(QStringLiteral("No se pudo abrir el archivo %1.")
                            .arg(QDir::toNativeSeparators(ruta)));
    }
    qint64 cuenta() const { return m_f.size() / RegColumna::Longitud; }
    // Records are numbered from 1, so record 1 is at offset 0. A short read throws rather than
    // decoding a partial buffer.
    RegColumna leer(qint64 n)
    {
        char buf[RegColumna::Longitud];
        if (!m_f.seek((n - 1) * RegColumna::Longitud) ||
            m_f.read(buf, RegColumna::Longitud) != RegColumna::Longitud)
            throw Error(QStringLiteral("No se pudo leer el archivo %1.")
                            .arg(QDir::toNativeSeparators(m_f.fileName())));
        return RegColumna::decodeFrom(buf);
    }
    // The last write still sits in the buffer: a disk that refuses it must say so.
    void cerrar()
    {
        if (!m_f.flush())
            throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                       .arg(QDir::toNativeSeparators(m_f.fileName())),
                                   m_f));
        m_f.close();
    }
    // Writing the record just past the last one makes the file longer; both files are built this
    // way.
    void escribir(qint64 n, const RegColumna &c)
    {
        char buf[RegColumna::Longitud];
        c.encodeTo(buf);
        if (!m_f.seek((n - 1) * RegColumna::Longitud) ||
            m_f.write(buf, RegColumna::Longitud) != RegColumna::Longitud)
            throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                       .arg(QDir::toNativeSeparators(m_f.fileName())),
                                   m_f));
    }

private:
    QFile m_f;
};

} // namespace

int GenerarPorcentajesEnArchivo(const QString &cmb, const QString &cmb2,
                                const PronosticoBase::Marcas &marcas, const PorcentajesQuiniela &p,
                                int n, const std::array<char, 2> &pleno, const Sorteo &sorteo)
{
    // Opening for reading and writing does not empty a file, so records from an earlier, longer
    // one would survive past n and be counted.
    QFile::remove(cmb);
    {
        ArchivoRegistros f(cmb);
        for (int j = 1; j <= n; ++j)
            f.escribir(j, ColumnaVacia(pleno));
        f.cerrar();
    }
    int numRegCnd = 0;
    for (int ronda = 0; ronda < MaxRondasPorcentajes && n > 0; ++ronda) {
        // The kept columns sit at the front: with n 10 and 7 kept, this round rewrites records 8
        // to 10.
        const int iniCol = numRegCnd + 1;
        numRegCnd = 0;
        for (int i = 0; i < PronosticoBase::Partidos; ++i) {
            const QString codigoTexto = Signos(marcas, i);
            const char codigo = codigoTexto.isEmpty() ? 0 : codigoTexto.at(0).toLatin1();
            const Cuotas q = CalcularCuotas(n, p[i][0], p[i][1], p[i][2]);
            ArchivoRegistros f(cmb);
            std::array<int, 3> cuenta{};
            // Counts the signs already in the file for this match before any is drawn, so the
            // columns kept from earlier rounds weigh in the choice.
            for (qint64 k = 1; k <= f.cuenta(); ++k) {
                const RegColumna c = f.leer(k);
                for (int s = 0; s < 3; ++s)
                    if (c.Signos[i] == SignoDe[s])
                        ++cuenta[s];
            }
            for (int j = iniCol; j <= n; ++j) {
                RegColumna c = f.leer(j);
                // A match with a single fixed sign takes it without a draw. Otherwise ElegirSigno
                // chooses from the quotas and counts, and a result of 0 leaves the sign as it was.
                if (codigo == '1' || codigo == 'X' || codigo == '2')
                    c.Signos[i] = codigo;
                else if (const char s = ElegirSigno(codigo, q, cuenta, n, sorteo))
                    c.Signos[i] = s;
                f.escribir(j, c);
            }
            f.cerrar();
        }
        {
            ArchivoRegistros f(cmb);
            const qint64 total = f.cuenta();
            for (qint64 k = 1; k <= total; ++k) {
                const RegColumna a = f.leer(k);
                if (a.Estado != '0')
                    continue;
                // Compares each live record with the later ones, so the first of several equals
                // survives. If records 1, 4 and 6 are equal, record 1 marks both others, which are
                // then skipped as starting points.
                for (qint64 l = k + 1; l <= total; ++l) {
                    RegColumna b = f.leer(l);
                    if (b.Estado == '0' && b == a) {
                        b.Estado = '1';
                        f.escribir(l, b);
                    }
                }
            }
            f.cerrar();
        }
        // A leftover second file must go for the same reason as the first: its old records would
        // stay behind the new ones.
        QFile::remove(cmb2);
        int kept = 0;
        {
            ArchivoRegistros f(cmb);
            ArchivoRegistros g(cmb2);
            for (qint64 k = 1; k <= f.cuenta(); ++k) {
                const RegColumna c = f.leer(k);
                if (c.Estado == '0')
                    g.escribir(++kept, c);
            }
            // Refills up to n with empty columns, because the next round reads records up to n
            // before writing them.
            for (int k = kept + 1; k <= n; ++k)
                g.escribir(k, ColumnaVacia(pleno));
            g.cerrar();
        }
        // QFile::rename fails if the target exists, so the old file goes first. Both files were
        // closed at the end of the block above.
        QFile::remove(cmb);
        QFile nuevo(cmb2);
        if (!nuevo.rename(cmb))
            throw Error(withReason(QStringLiteral("No se pudo renombrar el archivo %1.")
                                       .arg(QDir::toNativeSeparators(cmb2)),
                                   nuevo));
        numRegCnd = kept;
        if (numRegCnd >= n)
            break;
    }
    // Reached when the rounds run out with repeats still left over: with 8 kept of 10, the two
    // empty records at the end are cut off. With n at 0 or less no round runs, the file stays
    // empty and the result is 0.
    if (numRegCnd < n) {
        QFile f(cmb);
        if (!f.resize(qint64(numRegCnd) * RegColumna::Longitud))
            throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                       .arg(QDir::toNativeSeparators(cmb)),
                                   f));
    }
    return numRegCnd;
}
