#pragma once

#include "columns/boletos.h"
#include "common/regcolumna.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// The folder of a benchmark's files, gone when the program ends.
inline QTemporaryDir &carpetaBanco()
{
    static QTemporaryDir dir;
    return dir;
}

// A played set of `boletos` full slips of eight columns, every column different, written once
// per size.
inline ConjuntoJugado conjuntoBoletos(int boletos)
{
    static QMap<int, QString> rutas;
    const qint64 columnas = qint64(boletos) * ColumnasPorBoleto;
    if (!rutas.contains(boletos)) {
        const QString ruta = carpetaBanco().filePath(QStringLiteral("q%1.cnd").arg(boletos));
        QByteArray datos(qsizetype(columnas) * RegColumna::Longitud, Qt::Uninitialized);
        for (qint64 n = 0; n < columnas; ++n) {
            RegColumna c;
            qint64 resto = n;
            for (char &s : c.Signos) {
                s = "1X2"[resto % 3];
                resto /= 3;
            }
            c.Pleno = {"012M"[n % 4], "012M"[n / 4 % 4]};
            c.Estado = '0';
            c.encodeTo(datos.data() + qsizetype(n) * RegColumna::Longitud);
        }
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            qFatal("cannot write the column file");
        rutas.insert(boletos, ruta);
    }
    return ConjuntoJugado{rutas.value(boletos), columnas, columnas};
}
