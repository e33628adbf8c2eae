/*
 * Turns typed euro amounts into whole cents and supplies the price of a bet. LeerImporte does the
 * reading; LeerImporteSimple adds a check that a float can hold the result, and PrecioApuesta
 * applies LeerImporte to the stored setting. Amounts stay integers until ImporteSimple or
 * PrecioApuesta makes a float of them.
 */
#include "common/precioapuesta.h"

#include "common/numberformat.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PrecioInicial = 0.75f;
// Thirteen digits of euros are far beyond any price and keep the cents well inside 64 bits.
constexpr qsizetype MaxCifras = 13;

bool soloCifras(QStringView t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The digits of the euros, their grouping points checked and dropped; nothing when they are
// grouped wrongly.
std::optional<QString> cifrasDeEuros(QStringView enteros)
{
    if (!enteros.contains(u'.'))
        return enteros.toString();
    QString cifras;
    const auto grupos = enteros.split(u'.');
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView g = grupos[i];
        // A first group starting with 0 is refused, so "0.500" is no amount, neither 500 euros nor
        // half a euro.
        const bool bien =
            i == 0 ? !g.isEmpty() && g.size() <= 3 && g.front() != u'0' : g.size() == 3;
        if (!bien)
            return std::nullopt;
        cifras += g;
    }
    return cifras;
}

} // namespace

ImporteLeido LeerImporte(QStringView texto)
{
    QStringView t = texto.trimmed();
    if (t.endsWith(u'€'))
        t = t.chopped(1).trimmed();
    if (t.isEmpty())
        return {};
    const QString mostrado = texto.trimmed().toString();
    const ImporteLeido noEs{
        std::nullopt, QStringLiteral("\"%1\" no es un importe: escriba sólo cifras, con una coma "
                                     "o un punto antes de los céntimos.")
                          .arg(mostrado)};
    if (!std::all_of(t.begin(), t.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u'.'; }))
        return noEs;

    QStringView enteros = t;
    QStringView decimales;
    const qsizetype coma = t.indexOf(u',');
    const qsizetype punto = t.lastIndexOf(u'.');
    // A comma, if present, marks the decimals, and a point after it then fails soloCifras. Without
    // one, "1.5" has decimals while "1.234" is grouped thousands.
    if (coma >= 0) {
        enteros = t.left(coma);
        decimales = t.mid(coma + 1);
    } else if (punto >= 0 && t.indexOf(u'.') == punto && t.size() - punto - 1 < 3) {
        // Without a comma, a single point before one or two digits is the decimal one.
        enteros = t.left(punto);
        decimales = t.mid(punto + 1);
    }
    const std::optional<QString> cifras = cifrasDeEuros(enteros);
    // One side may be empty: ",5" is 50 cents and "5," is 500, but "," alone is refused.
    if (!cifras || !soloCifras(decimales) || (cifras->isEmpty() && decimales.isEmpty()))
        return noEs;
    if (decimales.size() > 2)
        return {std::nullopt,
                QStringLiteral("El importe \"%1\" tiene más de dos decimales.").arg(mostrado)};
    QStringView euros(*cifras);
    // Leading zeros do not count toward MaxCifras; one digit is kept so that "0" stays 0.
    while (euros.size() > 1 && euros.front() == u'0')
        euros = euros.mid(1);
    if (euros.size() > MaxCifras)
        return {std::nullopt,
                QStringLiteral("El importe \"%1\" es demasiado grande.").arg(mostrado)};
    const qint64 e = euros.isEmpty() ? 0 : euros.toLongLong();
    // Padding on the right makes "5" 50 cents, while "05" stays 5.
    const qint64 c =
        decimales.isEmpty() ? 0 : decimales.toString().leftJustified(2, u'0').toLongLong();
    return {e * 100 + c, {}};
}

float ImporteSimple(qint64 centimos)
{
    return float(double(centimos) / 100);
}

ImporteLeido LeerImporteSimple(QStringView texto)
{
    ImporteLeido leido = LeerImporte(texto);
    if (!leido.centimos)
        return leido;
    const double guardado = double(ImporteSimple(*leido.centimos));
    // A float cannot hold 131072.01: it keeps 131072.015625, which rounds to 13107202 cents
    // against the 13107201 read, so the amount is refused and the message shows "131.072,02".
    if (std::llround(guardado * 100) == *leido.centimos)
        return leido;
    return {std::nullopt,
            QStringLiteral("El importe \"%1\" es demasiado grande para guardarlo con sus "
                           "céntimos: quedaría en %2.")
                .arg(texto.trimmed().toString(), formatNumber(guardado, u"#,##0.00"))};
}

double PrecioApuesta()
{
    const ImporteLeido precio = LeerImporte(
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                      QStringLiteral("PrecioApu15"), QStringLiteral("0.75")));
    if (!precio.centimos || *precio.centimos <= 0)
        return double(PrecioInicial);
    // The division is done in single precision, so 80 cents give the float nearest to 0.8 widened
    // to double, not the double 0.8.
    return double(float(*precio.centimos) / 100.0f);
}
