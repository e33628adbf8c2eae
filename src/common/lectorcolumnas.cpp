/*
 * Opens a column file and refills the block that the inline readers in the class hand out record
 * by record. Both constructors settle the record count first, and leerBloque runs only while
 * records remain.
 */
#include "common/lectorcolumnas.h"

#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <algorithm>

namespace {

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

} // namespace

LectorColumnas::LectorColumnas(const QString &ruta, qint64 registros, int registrosPorBloque)
    : m_archivo(ruta), m_registros(std::max<qint64>(registros, 0)),
      m_porBloque(std::max(registrosPorBloque, 1))
{
    // With no records the inline readers return nullptr before asking for a block, so the file can
    // stay closed.
    if (m_registros == 0)
        return;
    if (!m_archivo.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(mostrada(ruta)));
    abrir();
}

LectorColumnas::LectorColumnas(const QString &ruta, TodoElArchivo, int registrosPorBloque)
    : m_archivo(ruta), m_porBloque(std::max(registrosPorBloque, 1)), m_cuentaPropia(true)
{
    if (!m_archivo.exists())
        return;
    abrir();
    // Whole division drops a partial record: 40 bytes at 17 each give 2.
    m_registros = m_archivo.size() / RegColumna::Longitud;
}

void LectorColumnas::abrir()
{
    if (!m_archivo.open(QIODevice::ReadOnly)) {
        throw Error(withReason(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(m_archivo.fileName())),
            m_archivo));
    }
}

void LectorColumnas::leerBloque()
{
    // The last block is cut to what remains: 10000 records in blocks of 8192 are read as 8192 and
    // 1808.
    const qint64 cuantos = std::min<qint64>(m_registros - m_leidos, m_porBloque);
    // One buffer for the whole read: a new one per block costs more than the read itself.
    m_bloque.resize(cuantos * RegColumna::Longitud);
    const qint64 leidos = m_archivo.read(m_bloque.data(), m_bloque.size());
    // A failed read returns -1; taken as 0 bytes, it falls through to the errors below.
    m_bloque.resize(std::max<qint64>(leidos, 0));
    m_posicion = 0;
    if (m_bloque.size() >= RegColumna::Longitud)
        return;
    const QString ruta = mostrada(m_archivo.fileName());
    // A file that shrank after its size was taken is a failed read, not a short combination.
    if (m_cuentaPropia)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(ruta));
    throw Error(
        QStringLiteral("El archivo %1 tiene menos columnas de las que indica la combinación.")
            .arg(ruta));
}
