#include "importe.h"

#include "common/numberformat.h"
#include "common/precioapuesta.h"

#include <algorithm>
#include <cmath>

namespace {

// The grouping points before the comma are the box's own and move as digits are typed
// ("1.2345,00 €"): they are not the player's.
QString sinAgrupar(QString texto)
{
    const qsizetype coma = texto.indexOf(u',');
    if (coma > 0)
        texto.replace(0, coma, texto.left(coma).remove(u'.'));
    return texto;
}

ImporteLeido importeDe(const QString &texto)
{
    return LeerImporte(sinAgrupar(texto));
}

QString quitarSeparadorInicial(QString texto)
{
    if (texto.startsWith(u',') || texto.startsWith(u'.'))
        texto.remove(0, 1);
    return texto;
}

QString euros(qint64 centimos)
{
    return formatNumber(double(centimos) / 100, u"#,##0.00") + QString::fromUtf8(" €");
}

} // namespace

std::optional<qint64> ColumnasDelImporte(QString texto, double precio)
{
    const std::optional<qint64> importe = importeDe(quitarSeparadorInicial(texto)).centimos;
    const qint64 apuesta = std::llround(precio * 100);
    if (!importe || apuesta <= 0 || *importe < apuesta)
        return std::nullopt;
    return std::min(*importe / apuesta, ColumnasPosibles);
}

RevisionImporte RevisarImporte(QString texto, double precio)
{
    const ImporteLeido leido = importeDe(quitarSeparadorInicial(texto));
    const qint64 apuesta = std::llround(precio * 100);
    if (!leido.centimos || apuesta <= 0)
        return {std::nullopt, leido.aviso};
    const qint64 importe = *leido.centimos;
    if (importe < apuesta) {
        return {std::nullopt, QStringLiteral("%1 no llega al precio de una apuesta, %2.")
                                  .arg(euros(importe), euros(apuesta))};
    }
    const qint64 columnas = std::min(importe / apuesta, ColumnasPosibles);
    const QString cuestan = columnas == 1 ? QStringLiteral("1 columna, que cuesta")
                                          : formatNumber(double(columnas), u"#,##0") +
                                                QStringLiteral(" columnas, que cuestan");
    if (importe / apuesta > ColumnasPosibles) {
        return {columnas, QStringLiteral("Con %1 se pagan más columnas de las %2 que existen: se "
                                         "juegan las %2, que cuestan %3.")
                              .arg(euros(importe), formatNumber(double(columnas), u"#,##0"),
                                   euros(columnas * apuesta))};
    }
    if (importe % apuesta != 0) {
        return {columnas,
                QStringLiteral("%1 no es un número entero de apuestas de %2: se juegan "
                               "%3 %4.")
                    .arg(euros(importe), euros(apuesta), cuestan, euros(columnas * apuesta))};
    }
    return {columnas, {}};
}

ImporteEditado EditarImporte(QString texto, int cursor)
{
    const QString sinSeparador = quitarSeparadorInicial(texto);
    cursor = std::max(0, cursor - int(texto.size() - sinSeparador.size()));
    const ImporteEditado igual{sinSeparador, cursor};
    const qsizetype coma = sinSeparador.indexOf(u',');
    if (coma < 0 || cursor <= coma) {
        const std::optional<qint64> importe = importeDe(sinSeparador).centimos;
        if (!importe)
            return igual;
        const QString mostrado = euros(*importe);
        return {mostrado, int(mostrado.indexOf(u','))};
    }
    // The caret among the cents: the digits typed before it come first and take the place of
    // those after it, two at most, so that "1,5" reads 1,50 and a third digit changes nothing.
    QString antes;
    QString despues;
    qsizetype i = coma + 1;
    for (; i < sinSeparador.size() && sinSeparador.at(i).isDigit(); ++i)
        (i < cursor ? antes : despues) += sinSeparador.at(i);
    const QString resto = sinSeparador.mid(i).trimmed();
    const QString entero = sinSeparador.left(coma);
    const std::optional<qint64> enteros =
        entero.isEmpty() ? std::optional<qint64>(0) : importeDe(entero + u',').centimos;
    if (!enteros || !(resto.isEmpty() || resto == QString::fromUtf8("€")))
        return igual;
    antes.truncate(2);
    const QString centimos = (antes + despues).left(2).leftJustified(2, u'0');
    const QString mostrado =
        formatNumber(double(*enteros / 100), u"#,##0") + u',' + centimos + QString::fromUtf8(" €");
    return {mostrado, int(mostrado.indexOf(u',') + 1 + antes.size())};
}
