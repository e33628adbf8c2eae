#pragma once

#include "conditions/medidas.h"

#include <string_view>

// The column filter, a literal reading of the rules: the kinds in their fixed order, the first
// failing kind ends the call and adds 1 to its own counter in `rechazos`. `apu` holds 14 signs
// '1', 'X', '2'. Returns true when the column passes (the caller keeps it as Cumple).
// `dejarPasar` runs after the interruptions, the general counts, the runs, the pairs, the
// trios and the groups of matches, and once more when the column passes.
// Throws Error when it reaches a value out of range (see validarEstado).
// This is the reference form, kept to check FiltroCompilado (which the generation uses) against.
bool Condicionar(const EstadoCondiciones &estado, std::string_view apu,
                 RechazosCondiciones &rechazos, const DejarPasar &dejarPasar = {});
