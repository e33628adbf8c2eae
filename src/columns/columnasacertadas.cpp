/*
 * Turns a bet's ordinal, counted from 1, into slip and column and builds its list row from them:
 * ordinal 17 gives slip 3, column 1.
 */
#include "columnasacertadas.h"

#include "boletos.h"
#include "common/numberformat.h"

UbicacionApuesta ubicarApuesta(qint64 ordinal)
{
    return {BoletoDeColumna(ordinal), int((ordinal - 1) % ColumnasPorBoleto) + 1};
}

QString filaColumnaAcertada(qint64 ordinal, int clase)
{
    const UbicacionApuesta u = ubicarApuesta(ordinal);
    const QChar tab(u'\t');
    return formatNumber(double(u.boleto), u"#,##0") + tab + QString::number(u.boleto) + tab +
           formatNumber(u.columna, u"#,##0") + tab + QString::number(clase);
}
