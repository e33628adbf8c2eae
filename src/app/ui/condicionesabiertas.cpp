/*
 * Refreshes the pages of the conditions tab after the condition state has been replaced. The pages
 * are told to show themselves without being handed any values, so the callers fill the state
 * first. Opening a document runs the copied-conditions loop as one of its steps, so both paths
 * show the kinds in TiposSinBase the same way.
 */
#include "condicionesabiertas.h"

#include "common/pronosticobase.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/estadocondiciones.h"
#include "conditions/ui/paginaaciertos.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginacondicion.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"

void MostrarCondicionesAbiertas(PestanasCondiciones &p, const EstadoCondiciones &e,
                                const PronosticoBase &)
{
    p.paginaGenerales->mostrar();
    p.paginaSeguidos->mostrar();
    MostrarCondicionesCopiadas(p, e);
    p.paginaGrupos->mostrarTolerancia();
    p.paginaAciertos->mostrarTolerancia();
    p.MostrarGrupo(0);
    p.MostrarAGrupo(0);
    p.paginaSumas->mostrar();
    p.paginaSumas->mostrarLimites();
    p.paginaComparaciones->mostrar();
    p.paginaComparaciones->revisarFilas();
}

void MostrarCondicionesCopiadas(PestanasCondiciones &p, const EstadoCondiciones &)
{
    for (TipoCondicion tipo : TiposSinBase)
        p.paginas[tipo]->mostrar();
}
