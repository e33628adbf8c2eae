#include "calendario.h"

namespace calendario {

int partidosPorJornada(int equipos)
{
    if (equipos <= 0)
        return 0;
    const int mitad = equipos / 2;
    if (equipos % 2 == 0)
        return mitad;
    return mitad % 2 == 0 ? mitad : mitad + 1;
}

int jornadasDeLiga(int equipos)
{
    return equipos > 1 ? 2 * (equipos - 1) : 0;
}

} // namespace calendario
