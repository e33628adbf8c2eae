/*
 * Draws columns from the base one at a time and brings each into play in the work file until
 * enough have been added or the callback stops it. Every draw opens the file afresh, searches it
 * from the first record, then appends the column, puts an existing one back in play, or changes
 * nothing. The counts in `conjunto` are updated beside each write.
 */
#include "referencias/crecerconjuntoleyendo.h"

#include "common/lectorcolumnas.h"
#include "generation/archivocolumnas.h"
#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace {

// Zero-based offset of the state: it follows 14 signs and 2 characters of pleno.
constexpr int PosEstado = 16;

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// The work file opened for reading and writing in place for the length of a run.
class ArchivoAjuste
{
public:
    explicit ArchivoAjuste(const QString &ruta) : m_archivo(ruta)
    {
        if (!m_archivo.open(QIODevice::ReadWrite))
            throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
        // Whole division ignores an incomplete record at the end, and the next append writes over
        // it.
        m_registros = m_archivo.size() / LongitudColumna;
    }

    qint64 registros() const { return m_registros; }

    void escribir(qint64 posicion, const char *datos, qint64 largo)
    {
        if ((m_archivo.pos() != posicion && !m_archivo.seek(posicion)) ||
            m_archivo.write(datos, largo) != largo)
            noSeEscribe();
    }

    // Records are numbered from 1, so record 3 starts after two full lengths. Only the state byte
    // changes.
    void jugar(qint64 registro, char estado)
    {
        escribir((registro - 1) * LongitudColumna + PosEstado, &estado, 1);
    }

    void anadir(const std::array<char, 14> &signos, const std::array<char, 2> &pleno)
    {
        char r[LongitudColumna];
        std::memcpy(r, signos.data(), 14);
        std::memcpy(r + 14, pleno.data(), 2);
        r[PosEstado] = '0';
        escribir(m_registros * LongitudColumna, r, LongitudColumna);
        ++m_registros;
    }

    // Flushing here turns a late write failure into an Error; leaving it to the destructor would
    // lose it.
    void cerrar()
    {
        if (!m_archivo.flush())
            noSeEscribe();
        m_archivo.close();
    }

private:
    [[noreturn]] void noSeEscribe() const
    {
        throw Error(withReason(QStringLiteral("No se pudo escribir en el archivo %1.")
                                   .arg(mostrada(m_archivo.fileName())),
                               systemReason(m_archivo)));
    }

    QFile m_archivo;
    qint64 m_registros = 0;
};

} // namespace

// Returns true when avance asks to stop, false when all are added. With anadir at 0 or less the
// file is never opened.
bool CrecerConjuntoLeyendo(ConjuntoAjuste &conjunto, qint32 anadir,
                           const PronosticoBase::Marcas &marcas, const std::array<char, 2> &pleno,
                           QRandomGenerator &azar, const AvanceAjuste &avance)
{
    for (qint32 contadas = 0; contadas < anadir;) {
        const std::array<char, 14> col = ColumnaDeLaBase(marcas, azar);
        ArchivoAjuste archivo(conjunto.ruta);
        qint64 encontrado = 0;
        char estado = 0;
        {
            LectorColumnas lector(conjunto.ruta, archivo.registros());
            while (const char *r = lector.siguiente()) {
                // Only the signs are compared, so a column that differs just in its pleno counts
                // as already present.
                if (std::memcmp(r, col.data(), 14) == 0) {
                    encontrado = lector.numero();
                    estado = r[PosEstado];
                    break;
                }
            }
        }
        // A new column raises both counts. One found with state '1' raises only jugadas, since its
        // record already exists. One found in any other state counts for nothing, and the loop
        // draws again.
        if (encontrado == 0) {
            archivo.anadir(col, pleno);
            ++conjunto.registros;
            ++conjunto.jugadas;
            ++contadas;
        } else if (estado == '1') {
            archivo.jugar(encontrado, '0');
            ++conjunto.jugadas;
            ++contadas;
        }
        // Closed before the callback, so a stop keeps the change just made, and the next pass
        // reads it from the file.
        archivo.cerrar();
        if (avance && avance(conjunto.jugadas))
            return true;
    }
    return false;
}
