#pragma once

#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "generation/trabajo.h"

#include <QString>
#include <array>

class FiltroCompilado;

// "&Generar": every column of the base in odometer order (match 1 outermost, signs "1", "X",
// "2" within a match), each tested by `filtro` when there is one (else every column passes),
// the passing ones written to `ruta` (created empty) as signs, `pleno` and "0". The filter
// counts its rejections in `rechazos`. `avance` runs after every `cadaCuantas` columns, after
// that column was written; a stop leaves the file with the columns passed so far.
ResultadoTrabajo GenerarColumnas(const PronosticoBase::Marcas &marcas, std::array<char, 2> pleno,
                                 const FiltroCompilado *filtro, RechazosCondiciones &rechazos,
                                 const QString &ruta, const AvanceTrabajo &avance = {},
                                 int cadaCuantas = 1024);
