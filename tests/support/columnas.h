#pragma once

// Column files for tests: header only, for test programs that link the common area.

#include "common/recordfile.h"
#include "common/regcolumna.h"

#include <QFile>
#include <QList>
#include <QtTest>

// A column whose signs spell n in base 3 ("1", "X", "2" for 0, 1, 2, match 1 the lowest) and
// whose Pleno al 15 is "0", "1", "2", "M" by n % 4 and n / 4 % 4, so every column of a fixture
// is told apart by its signs.
inline RegColumna columnaNumerada(int n, bool jugada = true)
{
    static constexpr char signos[] = {'1', 'X', '2'};
    static constexpr char goles[] = {'0', '1', '2', 'M'};
    RegColumna c;
    int resto = n;
    for (char &s : c.Signos) {
        s = signos[resto % 3];
        resto /= 3;
    }
    c.Pleno = {goles[n % 4], goles[n / 4 % 4]};
    c.Estado = jugada ? '0' : '1';
    return c;
}

// Writes columns 1 to count of columnaNumerada, the record numbers in excluidas not played.
inline QList<RegColumna> escribirColumnas(const QString &ruta, int count,
                                          const QList<int> &excluidas = {})
{
    QList<RegColumna> columnas;
    for (int n = 1; n <= count; ++n)
        columnas.append(columnaNumerada(n, !excluidas.contains(n)));
    writeRecords(ruta, columnas);
    return columnas;
}

// Writes columnaNumerada(0) to columnaNumerada(count - 1), all played, at once: record n holds
// the column n - 1, and the first 3^14 are every column. For fixtures of millions of records.
inline void escribirPrimerasColumnas(const QString &ruta, int count)
{
    QByteArray datos(qsizetype(count) * RegColumna::Longitud, Qt::Uninitialized);
    for (int n = 0; n < count; ++n)
        columnaNumerada(n).encodeTo(datos.data() + qsizetype(n) * RegColumna::Longitud);
    QFile archivo(ruta);
    QVERIFY2(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                 archivo.write(datos) == datos.size(),
             qPrintable(ruta));
}
