/*
 * Counts the slips a print range reaches and words the question asked before a long print.
 */
#include "avanceimpresion.h"

#include "common/numberformat.h"
#include "platform/ui/printprogress.h"

#include <algorithm>

qint64 BoletosEnRango(qint64 boletos, qint64 lim1, qint64 lim2)
{
    // With 10 slips, 3 to 20 gives 10 - 3 + 1 = 8, and 12 to 20 gives -1, raised to 0.
    return std::max<qint64>(0, std::min(lim2, boletos) - std::max<qint64>(lim1, 1) + 1);
}

bool ConfirmarPaginas(QWidget *ventana, qint64 boletos, qint64 paginas)
{
    return confirmLongPrint(
        ventana, paginas,
        QStringLiteral("Se van a imprimir ") + formatNumber(double(boletos), u"#,##0") +
            QStringLiteral(" boletos en ") + formatNumber(double(paginas), u"#,##0") +
            QStringLiteral(" páginas. ¿Desea continuar?"));
}
