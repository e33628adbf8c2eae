#pragma once

#include "generation/ajuste.h"

// CrecerConjunto's draws and file, looking each drawn column up by reading the work file from
// the start and writing each change at once: the plain way, kept to check the fast one against.
bool CrecerConjuntoLeyendo(ConjuntoAjuste &conjunto, qint32 anadir,
                           const PronosticoBase::Marcas &marcas, const std::array<char, 2> &pleno,
                           QRandomGenerator &azar, const AvanceAjuste &avance = {});
