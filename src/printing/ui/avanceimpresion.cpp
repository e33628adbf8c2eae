#include "avanceimpresion.h"

#include "common/numberformat.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"

#include <algorithm>

namespace {

struct Detenida
{
};

} // namespace

qint64 BoletosEnRango(qint64 boletos, qint64 lim1, qint64 lim2)
{
    return std::max<qint64>(0, std::min(lim2, boletos) - std::max<qint64>(lim1, 1) + 1);
}

bool ConfirmarPaginas(QWidget *ventana, qint64 boletos, qint64 paginas)
{
    if (paginas <= PaginasSinPregunta)
        return true;
    return Messages::question(
               ventana,
               QStringLiteral("Se van a imprimir ") + formatNumber(double(boletos), u"#,##0") +
                   QStringLiteral(" boletos en ") + formatNumber(double(paginas), u"#,##0") +
                   QStringLiteral(" páginas. ¿Desea continuar?"),
               Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

bool ImprimirConAvance(QWidget *ventana, qint64 paginas,
                       const std::function<void(const std::function<void()> &pagina)> &cuerpo)
{
    bool detenida = false;
    {
        JobProgress avance(ventana, QStringLiteral("Imprimiendo..."), paginas);
        qint64 hechas = 0;
        try {
            cuerpo([&] {
                if (avance(++hechas))
                    throw Detenida{};
            });
        } catch (const Detenida &) {
            detenida = true;
        }
    }
    if (detenida)
        Messages::information(ventana, QStringLiteral("Impresión detenida."));
    return !detenida;
}
