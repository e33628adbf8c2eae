#include "importe.h"

#include "common/numberformat.h"

#include <algorithm>
#include <cmath>

namespace {

// The amount of a price box: grouping points and the currency sign are the box's own.
std::optional<double> importeDe(QString texto)
{
    texto.remove(QString::fromUtf8("€"));
    texto.remove(u'.');
    return parseNumber(texto);
}

QString quitarSeparadorInicial(QString texto)
{
    if (texto.startsWith(u',') || texto.startsWith(u'.'))
        texto.remove(0, 1);
    return texto;
}

} // namespace

std::optional<qint64> ColumnasDelImporte(QString texto, double precio)
{
    const std::optional<double> importe = importeDe(quitarSeparadorInicial(texto));
    if (!importe || *importe == 0 || precio <= 0)
        return std::nullopt;
    return qint64(std::floor(*importe / precio));
}

ImporteEditado EditarImporte(QString texto, int cursor)
{
    const QString sinSeparador = quitarSeparadorInicial(texto);
    const std::optional<double> importe = importeDe(sinSeparador);
    if (!importe)
        return {sinSeparador, std::max(0, cursor - int(texto.size() - sinSeparador.size()))};
    const QString mostrado = formatNumber(*importe, u"#,##0.00") + QString::fromUtf8(" €");
    return {mostrado, int(mostrado.indexOf(u','))};
}
