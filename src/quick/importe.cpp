#include "importe.h"

#include "common/numberformat.h"

#include <cmath>

std::optional<qint64> ColumnasDelImporte(QString texto, double precio)
{
    if (texto.startsWith(u',') || texto.startsWith(u'.'))
        texto.remove(0, 1);
    texto.remove(QString::fromUtf8(" €"));
    const std::optional<double> importe = parseNumber(texto);
    if (!importe || *importe == 0 || precio <= 0)
        return std::nullopt;
    return qint64(std::floor(*importe / precio));
}
