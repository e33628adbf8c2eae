#pragma once

#include "columns/boletos.h"
#include "printing/geometriareplica.h"

#include <functional>

class PrintSurface;

// Slip replicas that the program draws itself, on plain paper or on the back of official slips.

// What the outline of a replica needs: the calibration in twips, the replica's offset down the
// sheet (0 or 7900), whether to draw the dashed frame with its cut notice, and the layout of the
// alignment marks.
struct ContornoReplica
{
    CalibracionReplica calibracion;
    qint16 desplazamiento = 0;
    bool marco = true;
    DisposicionReplica disposicion = DisposicionReplica::Apaisada;
};

// ImpBaseQ: the dashed frame and the cut notice "Si no imprime en el dorso de los boletos debe
// recortar por las líneas de puntos" (9 pt, not bold) when asked, then the seven solid alignment
// marks. Leaves the draw style solid.
void ImprimirContornoReplica(PrintSurface &s, const ContornoReplica &c);

// A print run of replicas: geometry, outline and two slips a sheet (landscape only).
struct TrabajoReplica
{
    GeometriaBoleto geometria;
    ContornoReplica contorno; // its offset is the run's, set and left by the run
    bool dosPorHoja = false;
};

// Prints one played column at its place (1 to 8) on its slip: its 14 sign marks (14 pt bold,
// each ending its line) and, for the slip's first column, the outline, the header (the name cut
// to 12 characters, " Nº ", the slip number), the product line and that column's Pleno al 15
// marks, all at the offset t.contorno.desplazamiento.
void ImprimirColumnaReplica(PrintSurface &s, const TrabajoReplica &t, const RegColumna &columna,
                            int posicion, qint64 boleto, const QString &nombre);

// Prints the played columns of the slips lim1 to lim2: for each column its 14 sign marks; at a
// slip's first column the outline, the header (the name cut to 12 characters, " Nº ", the slip
// number), the product line and the Pleno al 15 marks; after a slip's eighth column a new page,
// or with two a sheet the lower half of the same sheet for every odd slip printed.
// t.contorno.desplazamiento starts at 0 and keeps its last value. entrePaginas runs after each new
// page. The caller owns the job and sets the font name. Throws Error.
void ImprimirReplicas(PrintSurface &s, const ConjuntoJugado &jugado, qint32 lim1, qint32 lim2,
                      TrabajoReplica &t, const QString &nombre,
                      const std::function<void()> &entrePaginas);

// The offset of the lower replica of a sheet.
inline constexpr qint16 DesplazamientoSegundaReplica = 7900;
