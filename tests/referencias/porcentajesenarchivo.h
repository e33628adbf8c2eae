#pragma once

#include "quick/porcentajes.h"

// GenerarPorcentajes's run record by record on the work files cmb and cmb2 (repeats compared
// pair by pair): slow, kept to check the fast form. Returns the columns left in cmb.
int GenerarPorcentajesEnArchivo(const QString &cmb, const QString &cmb2,
                                const PronosticoBase::Marcas &marcas, const PorcentajesQuiniela &p,
                                int n, const std::array<char, 2> &pleno, const Sorteo &sorteo);
