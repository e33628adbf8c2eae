#pragma once

class PrintSurface;
class QImage;

// The top of a printed list: the page set to A4 portrait and the program's name in Arial 16
// bold, italic and underlined at (x, y). With conIcono the program's icon stands at x and the
// name 500 twips to its right.
void ImprimirCabeceraListado(PrintSurface &p, double x, double y, bool conIcono);

// The same with `icono` as the icon (nothing drawn when it is null, the name still 500 twips
// to the right).
void ImprimirCabeceraListado(PrintSurface &p, double x, double y, const QImage &icono);
