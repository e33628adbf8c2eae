/*
 * Collects the pools matches of one jornada from the season's record file, and turns the jornada
 * list's text into the number that selects them.
 */
#include "jornadabase.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "season/registros.h"

JornadaBase leerJornadaBase(const QString &rutaTemporada, int jornada)
{
    JornadaBase j;
    const auto registros =
        readRecords<RegPartidoQuiniela>(joinPath(rutaTemporada, ArchivoQuiniela));
    for (const RegPartidoQuiniela &r : registros) {
        if (r.Jornada != jornada || !r.Marca.textIs(MarcaQuiniela))
            continue;
        j.partidos[j.registros] = PronosticoBase::Partido{r.EquipoLocal.trimmed(),
                                                          r.EquipoVisitante.trimmed(), r.Division};
        // Stopping at Filas keeps a further matching record from being written past the end of the
        // array.
        if (++j.registros == PronosticoBase::Filas) {
            j.fecha = fromOleDate(r.Fecha);
            break;
        }
    }
    return j;
}

int numeroDeJornada(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
