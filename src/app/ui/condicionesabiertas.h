#pragma once

struct EstadoCondiciones;
class PestanasCondiciones;
class PronosticoBase;

// The conditions tab shown from the condition state after a document was opened or conditions
// were copied from another one. Only the controls are set, except that the comparison rows of
// an opened document are checked again as if just chosen.

// Every kind; `base` gives the signs of the compared matches.
void MostrarCondicionesAbiertas(PestanasCondiciones &pestanas, const EstadoCondiciones &estado,
                                const PronosticoBase &base);

// Interruptions, pairs, trios, repetitions and consecutive interruptions.
void MostrarCondicionesCopiadas(PestanasCondiciones &pestanas, const EstadoCondiciones &estado);
