/*
 * Writes column files through one memory block and answers two small questions about their
 * records. Records gather in the buffer until it is full or the writer is closed, and cerrar() is
 * the call that reports a failed last write. The destructor covers the path that never reached
 * cerrar(), and ignores the outcome of its own write.
 */
#include "generation/archivocolumnas.h"

#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

} // namespace

EscritorColumnas::EscritorColumnas(const QString &ruta, int registrosPorBloque)
    : m_archivo(ruta),
      m_buffer(qsizetype(std::max(registrosPorBloque, 1)) * LongitudColumna, Qt::Uninitialized)
{
    if (!m_archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(
            withReason(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)),
                       systemReason(m_archivo)));
}

EscritorColumnas::~EscritorColumnas()
{
    // A job that failed or threw keeps what reached the buffer, as far as the disk takes it.
    if (m_archivo.isOpen()) {
        m_archivo.write(m_buffer.constData(), m_usados);
        m_archivo.close();
    }
}

void EscritorColumnas::vaciarBuffer()
{
    if (m_usados > 0 && m_archivo.write(m_buffer.constData(), m_usados) != m_usados) {
        // Emptied before throwing, so that the destructor, run later on the still open file, does
        // not write the same block again after a partial write.
        m_usados = 0;
        throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                   .arg(mostrada(m_archivo.fileName())),
                               systemReason(m_archivo)));
    }
    m_usados = 0;
}

void EscritorColumnas::cerrar()
{
    vaciarBuffer();
    m_archivo.close();
}

qint64 RegistrosEnArchivo(const QString &ruta)
{
    if (!DataFile::exists(ruta))
        return 0;
    const QFileInfo info(ruta);
    // The integer division leaves out a partial record at the end: 40 bytes count as 2 records of
    // 17.
    return info.isFile() && !isLinkInDataFolder(ruta) ? info.size() / LongitudColumna : 0;
}

std::array<char, 2> PlenoRegistro(const QString &goles)
{
    std::array<char, 2> p{' ', ' '};
    for (int i = 0; i < 2 && i < goles.size(); ++i)
        p[i] = goles.at(i).toLatin1();
    return p;
}
