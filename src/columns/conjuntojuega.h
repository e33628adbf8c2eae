#pragma once

#include "boletos.h"

// The played set as the open document names it: its record's Juega "cnd" is the conditioned
// set, anything else the reduced one. Read anew at every call; a document that cannot be read
// throws Error.
bool documentoJuegaCondicionada(const QString &archivoCombinacion);
ConjuntoJugado conjuntoSegunJuega(const EstadoCombinacion &estado);
