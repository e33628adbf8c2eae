#include "betfiles/importacion.h"
#include "common/recordfile.h"
#include "entradas.h"
#include "temporal.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString fallo = Entradas::txt(bytes);
    if (!fallo.isEmpty())
        Temporal::fallo(fallo);

    // The import of the same bytes, as it reads them from a file: the line length from the first
    // bytes, the missing terminator appended, then a work file record a line, or none when the
    // file is not a whole number of lines.
    const int longLinea = ArchivoTxt::DetectarLongitud(bytes.first(std::min<qsizetype>(18, size)));
    const QByteArray completo =
        bytes.toByteArray() + ArchivoTxt::TerminadorQueFalta(bytes.size(), longLinea);
    const qint64 lineas = ArchivoTxt::NumeroLineas(completo.size(), longLinea);
    const QByteArray registros = Importacion::RegistrosArimp(completo, longLinea);
    if (registros.size() != std::max<qint64>(lineas, 0) * RegColumna::Longitud)
        Temporal::fallo(QStringLiteral("the work file's count differs"));

    // The text writer writes those columns, in the layout of that line length, to a file that
    // imports to the same records.
    ArchivoTxt::Formato formato = ArchivoTxt::Formato::Continuo;
    for (auto f : {ArchivoTxt::Formato::ConSeparadores, ArchivoTxt::Formato::EnColumna}) {
        if (ArchivoTxt::LongitudLinea(f) == longLinea)
            formato = f;
    }
    if (ArchivoTxt::LongitudLinea(formato) != longLinea)
        Temporal::fallo(QStringLiteral("a line length of no layout"));
    QByteArray escrito;
    for (const QByteArray &r : RecordFile::records(registros, RegColumna::Longitud))
        escrito += ArchivoTxt::Linea(RegColumna::decode(r), formato);
    if (Importacion::RegistrosArimp(escrito, longLinea) != registros)
        Temporal::fallo(QStringLiteral("the written columns import differently"));
    return 0;
}
