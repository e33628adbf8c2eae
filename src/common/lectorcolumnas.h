#pragma once

#include "common/regcolumna.h"
#include "platform/datafile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>

// Reads the records of a column file (".cnd", ".red" or a work file) in order, a block of
// records per read, so a set of millions of columns costs a few large reads through one open
// file. Failures throw Error.
class LectorColumnas
{
public:
    // registros: how many records the caller's count says the file holds (NumRegCnd,
    // NumRegRed); only those are read, and a file with fewer is refused when the reading
    // reaches its end. A count of 0 reads nothing and never opens the file.
    LectorColumnas(const QString &ruta, qint64 registros, int registrosPorBloque = 8192);

    // Every whole record of the file, for callers with no count of their own: a missing file
    // has none and a trailing partial record is ignored.
    struct TodoElArchivo
    {
    };
    LectorColumnas(const QString &ruta, TodoElArchivo, int registrosPorBloque = 8192);

    LectorColumnas(const LectorColumnas &) = delete;
    LectorColumnas &operator=(const LectorColumnas &) = delete;

    // The next record's 17 bytes (valid until the next call), or nullptr after the last one.
    // Inline: the hit check and the reductions call it once per record, and an out-of-line
    // call cost more than the read itself.
    const char *siguiente()
    {
        if (m_leidos >= m_registros)
            return nullptr;
        if (m_posicion + RegColumna::Longitud > m_bloque.size())
            leerBloque();
        const char *r = m_bloque.constData() + m_posicion;
        m_posicion += RegColumna::Longitud;
        ++m_leidos;
        return r;
    }
    // The records not yet handed out of the block in hand, reading the next block when it is
    // spent: `cuantos` records of 17 bytes in a row (valid until the next call), or nullptr after
    // the last one. For loops over millions of records; it mixes freely with siguiente().
    const char *bloque(qint64 &cuantos)
    {
        cuantos = 0;
        if (m_leidos >= m_registros)
            return nullptr;
        if (m_posicion + RegColumna::Longitud > m_bloque.size())
            leerBloque();
        cuantos = std::min<qint64>((m_bloque.size() - m_posicion) / RegColumna::Longitud,
                                   m_registros - m_leidos);
        const char *r = m_bloque.constData() + m_posicion;
        m_posicion += cuantos * RegColumna::Longitud;
        m_leidos += cuantos;
        return r;
    }
    // The next record, or false after the last one.
    bool siguiente(RegColumna &registro)
    {
        const char *r = siguiente();
        if (r)
            registro = RegColumna::decodeFrom(r);
        return r != nullptr;
    }
    // The number of the record last read, from 1.
    qint64 numero() const { return m_leidos; }

private:
    void abrir();
    void leerBloque();

    DataFile m_archivo;
    qint64 m_registros = 0;
    qint64 m_leidos = 0;
    int m_porBloque;
    bool m_cuentaPropia = false; // the count came from the file's own size
    QByteArray m_bloque;
    qsizetype m_posicion = 0;
};
