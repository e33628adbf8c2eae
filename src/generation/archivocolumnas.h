#pragma once

#include "common/lectorcolumnas.h"
#include "platform/datafile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstring>

// Buffered appending of 17-byte column records for the long jobs, so that a
// set of millions of columns costs a few large writes. Failures throw Error.

inline constexpr int LongitudColumna = RegColumna::Longitud;

// Appends records to a file created empty, through a buffer.
class EscritorColumnas
{
public:
    explicit EscritorColumnas(const QString &ruta, int registrosPorBloque = 8192);
    ~EscritorColumnas();
    EscritorColumnas(const EscritorColumnas &) = delete;
    EscritorColumnas &operator=(const EscritorColumnas &) = delete;

    void anadir(const char *registro)
    {
        if (m_usados == m_buffer.size())
            vaciarBuffer();
        std::memcpy(m_buffer.data() + m_usados, registro, LongitudColumna);
        m_usados += LongitudColumna;
    }
    // Writes what the buffer holds and closes the file.
    void cerrar();

private:
    void vaciarBuffer();

    DataFile m_archivo;
    QByteArray m_buffer;
    qsizetype m_usados = 0;
};

// Whole records of a column file; 0 when there is no such file.
qint64 RegistrosEnArchivo(const QString &ruta);

// The Pleno al 15 as two record characters, a missing goal as a blank.
std::array<char, 2> PlenoRegistro(const QString &goles);
