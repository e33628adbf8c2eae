#pragma once

#include "columns/boletos.h"
#include "printing/geometriaboleto.h"

#include <functional>

class PrintSurface;

// The face of official slips. Every position is single precision, from the 16-bit origenX, origenY
// and the single-precision pitches; where a position is a base plus an offset, the base is set
// first and the offset added to it, as the slips were always printed.

// Prints one played column at its place (1 to 8) on its slip: the 14 sign marks (14 pt, each
// ending its line) and, for the slip's first column, the header (the name cut to 12 characters,
// " Nº " and the slip number), the product line and that column's two Pleno al 15 marks. The
// font's name and weight are the caller's.
void ImprimirColumnaCara(PrintSurface &s, const GeometriaBoleto &g, OrientacionBoleto orientacion,
                         const RegColumna &columna, int posicion, qint64 boleto,
                         const QString &nombre);

// Prints the played columns of the slips lim1 to lim2 in Arial bold, one page a slip; after each
// full slip's new page entrePaginas runs. The caller owns the job. Throws Error.
void ImprimirCaraBoletos(PrintSurface &s, const ConjuntoJugado &jugado, qint32 lim1, qint32 lim2,
                         const GeometriaBoleto &g, OrientacionBoleto orientacion,
                         const QString &nombre, const std::function<void()> &entrePaginas);

// The test print of a calibration: an "X" where the first and the last sign box are printed.
// Apaisada (a, b) and (9072 - c, 5897 - d); Vertical (7897 - a, b) and (c, 9072 - d).
void ImprimirPruebaCara(PrintSurface &s, OrientacionBoleto orientacion, const DistanciasBoleto &d);
