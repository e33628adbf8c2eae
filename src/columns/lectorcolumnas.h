#pragma once

#include "common/regcolumna.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads the first records of a column file in order, a block of records per read, so a set of
// millions of columns is read in one pass with one open file. Failures throw Error.
class LectorColumnas
{
public:
    // registros: how many records the caller's count says the file holds (NumRegCnd,
    // NumRegRed); a file with fewer is refused when the reading reaches its end.
    LectorColumnas(const QString &ruta, qint64 registros, int registrosPorBloque = 4096);

    // The next record, or false after the last one.
    bool siguiente(RegColumna &registro);
    // The number of the record last read, from 1.
    qint64 numero() const { return m_leidos; }

private:
    void leerBloque();

    QFile m_archivo;
    qint64 m_registros;
    qint64 m_leidos = 0;
    int m_porBloque;
    QByteArray m_bloque;
    qsizetype m_posicion = 0;
};
