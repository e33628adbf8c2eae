#include "jornadasquiniela.h"

namespace jornadasquiniela {

bool jornadaValida(int jornada)
{
    return jornada >= 1 && jornada <= MaxJornadaListada;
}

int jornadaLigaQueFalta(const QStringList &marcas, bool liga1Vacia, bool liga2Vacia)
{
    for (const QString &marca : marcas) {
        const int division = marca.trimmed().toInt();
        if (division == 1 && liga1Vacia)
            return 0;
        if (division == 2 && liga2Vacia)
            return 1;
    }
    return -1;
}

} // namespace jornadasquiniela
