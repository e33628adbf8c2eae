/*
 * Converts an amount of money typed as text into a number of bets, working in whole cents so that
 * the division and its remainder are exact. Both public functions read the text with LeerImporte,
 * round the price to cents and cap the result at ColumnasPosibles. ColumnasDelImporte gives just
 * the count, while RevisarImporte also words the notice and the corrected amount.
 */
#include "importe.h"

#include "common/numberformat.h"
#include "common/precioapuesta.h"

#include <algorithm>
#include <cmath>

namespace {

QString euros(qint64 centimos)
{
    return formatNumber(double(centimos) / 100, u"#,##0.00") + QString::fromUtf8(" €");
}

} // namespace

std::optional<qint64> ColumnasDelImporte(const QString &texto, double precio)
{
    const std::optional<qint64> importe = LeerImporte(texto).centimos;
    // Rounded, not truncated, because a price held as a double may fall just under its cents. A
    // price that rounds to 0 is refused below, before it can divide.
    const qint64 apuesta = std::llround(precio * 100);
    if (!importe || apuesta <= 0 || *importe < apuesta)
        return std::nullopt;
    return std::min(*importe / apuesta, ColumnasPosibles);
}

RevisionImporte RevisarImporte(const QString &texto, double precio)
{
    const ImporteLeido leido = LeerImporte(texto);
    const qint64 apuesta = std::llround(precio * 100);
    if (!leido.centimos || apuesta <= 0)
        return {std::nullopt, leido.aviso, {}};
    const qint64 importe = *leido.centimos;
    if (importe < apuesta) {
        return {std::nullopt,
                QStringLiteral("%1 no llega al precio de una apuesta, %2.")
                    .arg(euros(importe), euros(apuesta)),
                {}};
    }
    const qint64 columnas = std::min(importe / apuesta, ColumnasPosibles);
    const QString mostrado = euros(columnas * apuesta);
    const QString cuestan = columnas == 1 ? QStringLiteral("1 columna, que cuesta")
                                          : formatNumber(double(columnas), u"#,##0") +
                                                QStringLiteral(" columnas, que cuestan");
    // Tested before the remainder, since an amount above the cap may also leave one and must get
    // this notice.
    if (importe / apuesta > ColumnasPosibles) {
        return {columnas,
                QStringLiteral("Con %1 se pagan más columnas de las %2 que existen: se "
                               "juegan las %2, que cuestan %3.")
                    .arg(euros(importe), formatNumber(double(columnas), u"#,##0"), mostrado),
                mostrado};
    }
    // At 0.75 a bet, 10.00 is 1000 cents: 1000 / 75 gives 13 columns, 25 cents are left over, and
    // the box shows 9,75 €.
    if (importe % apuesta != 0) {
        return {columnas,
                QStringLiteral("%1 no es un número entero de apuestas de %2: se juegan "
                               "%3 %4.")
                    .arg(euros(importe), euros(apuesta), cuestan, mostrado),
                mostrado};
    }
    return {columnas, {}, mostrado};
}
