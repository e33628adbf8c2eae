#pragma once

// The condition values that a combination document stores, to and from its record.

#include "common/regcombinacion.h"
#include "conditions/estadocondiciones.h"

// The kinds whose limits are fixed lists that do not depend on the base forecast, and whose
// record fields are exactly those limits: they can be taken from any other document.
inline constexpr TipoCondicion TiposSinBase[] = {CondInterrupciones, CondParejas, CondTrios,
                                                 CondRepeticiones, CondIntConsecutivas};

// Writes every saved condition value into `registro`, which the caller has read from the
// document: what is not a condition value, the boxes of kinds 5 and 6 and the comparison list
// elements above each list's count keep the bytes they had. The sums grid percentages
// (PorcSignosRejilla) are the ones stored. Throws Error, leaving `registro` unchanged, when a
// value does not fit its byte, with the message of a failed save.
void guardarCondiciones(const EstadoCondiciones &estado, RegCombinacion &registro);

// Loads the saved condition values of `registro` into `estado`: FalloMax takes the stored
// AciertoMax, AciertoMin and FalloMin become 0, both percentage tables take the stored ones,
// the comparison lists hold only their elements 1 to the count, and the shown groups (NGrup,
// NAGrup) are 0 with boxes 5 and 6 following them. Boxes 0 to 4, 9 and 10 come from Activas;
// box 7 only when SumaMin is above 0 (else it keeps its value) and box 8 is ticked exactly
// when a comparison row is active. Counters, NCond, Cumple and Tabi are left as they are.
// Throws Error, leaving `estado` unchanged, when the record holds a value out of range.
void cargarCondiciones(const RegCombinacion &registro, EstadoCondiciones &estado);

// Loads the limits of `tipo`, one of TiposSinBase, and its box from Activas; any other kind is
// left alone. Checks nothing: run validarEstado on the result.
void cargarTipo(TipoCondicion tipo, const RegCombinacion &registro, EstadoCondiciones &estado);
