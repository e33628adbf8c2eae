/*
 * Works out the scroll range of a paged listing and reads the records of one page. The scroll
 * value goes through inicioPagina to become a first record number, which paginaListado turns into
 * a byte offset in the file of fixed-length records. A page is returned whole or an Error is
 * thrown.
 */
#include "listadocolumnas.h"

#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>

int maximoListado(qint64 registros, int filasVisibles)
{
    // With 200 records and 20 visible rows the maximum is 180, where inicioPagina gives 181 and
    // the rows in view are 181 to 200.
    return int(std::clamp<qint64>(registros - std::clamp(filasVisibles, 1, FilasListado), 0,
                                  std::numeric_limits<int>::max()));
}

qint64 inicioPagina(int valor, qint64 registros)
{
    return std::clamp<qint64>(qint64(valor) + 1, 1, std::max<qint64>(registros, 1));
}

QList<FilaListado> paginaListado(const QString &ruta, qint64 registros, qint64 inicio)
{
    QList<FilaListado> filas;
    if (registros <= 0 || inicio > registros)
        return filas;
    const QString mostrada = QDir::toNativeSeparators(ruta);
    DataFile archivo(ruta);
    if (!archivo.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(mostrada));
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(
            withReason(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada), archivo));
    // Checked against the whole set, not just this page, so a cut file is reported from the first
    // page on. A longer file is accepted.
    if (archivo.size() < registros * RegColumna::Longitud) {
        throw Error(QStringLiteral("El archivo %1 tiene menos columnas de las que indica la "
                                   "combinación.")
                        .arg(mostrada));
    }
    // With 120 records and inicio 101, 20 remain and the page has 20 rows.
    const qint64 cuantos = std::min<qint64>(FilasListado, registros - inicio + 1);
    if (!archivo.seek((inicio - 1) * RegColumna::Longitud))
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada));
    const QByteArray bloque = archivo.read(cuantos * RegColumna::Longitud);
    if (bloque.size() < cuantos * RegColumna::Longitud)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada));
    for (qint64 k = 0; k < cuantos; ++k) {
        filas.append(
            {inicio + k, RegColumna::decodeFrom(bloque.constData() + k * RegColumna::Longitud)});
    }
    return filas;
}
