#include "betfiles/importacion.h"
#include "entradas.h"
#include "temporal.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Temporal::aislarAjustes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString fallo = Entradas::txt(bytes);
    if (!fallo.isEmpty())
        Temporal::fallo(fallo);

    // The import reads the same bytes from a file: the work file holds a record a line, or
    // nothing when the file is not a whole number of lines.
    const QString origen = Temporal::carpeta() + QStringLiteral("/columnas.txt");
    const QString arimp = Temporal::carpeta() + QStringLiteral("/Arimp.tmp");
    Temporal::escribir(origen, bytes);
    QFile::remove(arimp);
    try {
        const Importacion::Resultado r = Importacion::ImportarTexto(origen, arimp);
        if (Importacion::ColumnasArimp(arimp) != (r.exacto ? r.columnas : 0))
            Temporal::fallo(QStringLiteral("the work file's count differs"));
        for (qint64 n = 1; n <= std::min<qint64>(r.columnas, 3); ++n)
            Importacion::LeerColumna(arimp, n);
    } catch (const Error &) {
    }
    return 0;
}
