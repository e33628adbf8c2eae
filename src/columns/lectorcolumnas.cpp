/*
 * Hands out the records of a column file one at a time while reading the file in blocks. The
 * constructor fixes how many records are to come and opens the file; siguiente decodes from the
 * buffer and calls leerBloque when no whole record is left in it. The stated count ends the
 * reading, not the file's size.
 */
#include "lectorcolumnas.h"

#include "platform/error.h"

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
    // An empty set never opens its file, so the file need not exist.
    if (m_registros == 0)
        return;
    if (!m_archivo.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(mostrada(ruta)));
    if (!m_archivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
}

void LectorColumnas::leerBloque()
{
    const qint64 quedan = m_registros - m_leidos;
    const qint64 cuantos = std::min<qint64>(quedan, m_porBloque);
    m_bloque = m_archivo.read(cuantos * RegColumna::Longitud);
    m_posicion = 0;
    // A short block passes while it holds one whole record; the Error comes when a record still
    // due cannot be read.
    if (m_bloque.size() < RegColumna::Longitud) {
        throw Error(QStringLiteral("El archivo %1 tiene menos columnas de las que indica la "
                                   "combinación.")
                        .arg(mostrada(m_archivo.fileName())));
    }
}

bool LectorColumnas::siguiente(RegColumna &registro)
{
    if (m_leidos >= m_registros)
        return false;
    if (m_posicion + RegColumna::Longitud > m_bloque.size())
        leerBloque();
    registro = RegColumna::decodeFrom(m_bloque.constData() + m_posicion);
    m_posicion += RegColumna::Longitud;
    ++m_leidos;
    return true;
}
