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
    cursor = std::max(0, cursor - int(texto.size() - sinSeparador.size()));
    const std::optional<double> importe = importeDe(sinSeparador);
    if (!importe)
        return {sinSeparador, cursor};
    const qsizetype coma = sinSeparador.indexOf(u',');
    if (coma < 0 || cursor <= coma) {
        const QString mostrado = formatNumber(*importe, u"#,##0.00") + QString::fromUtf8(" €");
        return {mostrado, int(mostrado.indexOf(u','))};
    }
    // The caret among the cents: the digits typed before it come first and take the place of
    // those after it, two at most, so that "1,5" reads 1,50 and a third digit changes nothing.
    QString antes;
    QString despues;
    for (qsizetype i = coma + 1; i < sinSeparador.size() && sinSeparador.at(i).isDigit(); ++i)
        (i < cursor ? antes : despues) += sinSeparador.at(i);
    antes.truncate(2);
    const QString centimos = (antes + despues).left(2).leftJustified(2, u'0');
    QString euros = sinSeparador.left(coma);
    euros.remove(u'.');
    const std::optional<double> enteros =
        parseNumber(euros.isEmpty() ? QStringLiteral("0") : euros);
    if (!enteros)
        return {sinSeparador, cursor};
    const QString mostrado =
        formatNumber(*enteros, u"#,##0") + u',' + centimos + QString::fromUtf8(" €");
    return {mostrado, int(mostrado.indexOf(u',') + 1 + antes.size())};
}
