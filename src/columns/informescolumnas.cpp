/*
 * Turns the filter's rejection counts into report rows, and a pair of column counts into two
 * percentages. Each count goes through one helper that appends the row and adds to a running total
 * in the same step, so the closing total row is the sum of the rows listed above it. The
 * percentages are worked in whole hundredths and written as text only at the end.
 */
#include "informescolumnas.h"

#include "common/numberformat.h"
#include "conditions/estadocondiciones.h"

#include <cmath>

namespace {

// Adds to both filas and total, or to neither: a count of zero or less leaves them as they were.
void fila(QStringList &filas, double &total, const QString &etiqueta, double cuenta)
{
    if (cuenta <= 0)
        return;
    filas.append(etiqueta + QLatin1Char('\t') + formatNumber(cuenta, u"#,##0"));
    total += cuenta;
}

} // namespace

QStringList filasRechazadas(const EstadoCondiciones &estado)
{
    const RechazosCondiciones &r = estado.Rechazos;
    QStringList filas;
    double total = 0;
    fila(filas, total, QStringLiteral("Condiciones Generales"), r.NGral);
    fila(filas, total, QStringLiteral("Seguidos"), r.NSeg);
    fila(filas, total, QStringLiteral("Interrupciones"), r.NInt);
    fila(filas, total, QStringLiteral("Interrupciones consecutivas"), r.NIntC);
    fila(filas, total, QStringLiteral("Parejas"), r.NPar);
    fila(filas, total, QStringLiteral("Tríos"), r.NTri);
    // The list counts from 0 and the label from 1, so RechazosGrupo[0] is shown as "Grupo nº 1". A
    // group without rejections gives no row, and the numbers of the others do not close up.
    for (int g = 0; g < int(r.RechazosGrupo.size()); ++g)
        fila(filas, total, QStringLiteral("Grupo nº %1").arg(g + 1), r.RechazosGrupo[g]);
    fila(filas, total, QStringLiteral("Más de %1 Grupos fallados").arg(estado.TolGrupos),
         r.RechazosTolGrupos);
    for (int g = 0; g < int(r.RechazosAcierto.size()); ++g)
        fila(filas, total, QStringLiteral("Aciertos nº %1").arg(g + 1), r.RechazosAcierto[g]);
    fila(filas, total, QStringLiteral("Más de %1 Grupos de Ac. fallados").arg(estado.TolAciertos),
         r.RechazosTolAciertos);
    fila(filas, total, QStringLiteral("Sumas"), r.NSum);
    fila(filas, total, QStringLiteral("Comparaciones"), r.NComp);
    fila(filas, total, QStringLiteral("Repeticiones"), r.NRep);
    filas.append(QStringLiteral("Total rechazadas\t") + formatNumber(total, u"#,##0"));
    return filas;
}

std::pair<QString, QString> figurasReduccion(qint64 c, qint64 r)
{
    if (c <= 0)
        return {QStringLiteral("-"), QStringLiteral("-")};
    // Hundredths of a per cent, as the probability shows them; the reduction is taken from
    // that shown value, so the two always add up to 100.
    const qint64 centesimas =
        std::llround(roundHalfAwayFromZero(100.0 * double(r) / double(c), 2) * 100.0);
    // For c = 3 and r = 1 the probability is 33.33, so centesimas is 3333 and resto 6667, shown as
    // "66,67%".
    const qint64 resto = 10000 - centesimas;
    QString reduccion = QString::number(resto / 100);
    // The decimals are padded to two digits before a final zero is dropped: a remainder of 5 gives
    // ",05" and one of 50 gives ",5". A whole number gets no comma.
    if (resto % 100 != 0) {
        QString decimales = QStringLiteral("%1").arg(resto % 100, 2, 10, QLatin1Char('0'));
        if (decimales.endsWith(QLatin1Char('0')))
            decimales.chop(1);
        reduccion += QLatin1Char(',') + decimales;
    }
    return {reduccion + QLatin1Char('%'),
            formatNumber(double(centesimas) / 100.0, u"0.#0") + QLatin1Char('%')};
}
