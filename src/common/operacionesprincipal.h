#pragma once

#include "operacionesboletos.h"
#include "pasosprincipal.h"
#include "serviciosventanas.h"

// Every role of the main window, which implements them all; tests use the real main window or a
// small fake of the whole. A window of another area takes only the role it uses: the state
// (EstadoPrincipal), the document commands (ComandosDocumento), the slips panel's operations
// (OperacionesBoletos), the condition upkeep (OperacionesCondiciones), the quick windows' steps
// (PasosPrincipal) or the window services (ServiciosVentanas).
class OperacionesPrincipal : public OperacionesBoletos,
                             public PasosPrincipal,
                             public ServiciosVentanas
{
};
