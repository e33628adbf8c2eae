/*
 * Keeps the general counts grid and the condition state in step, with the cell colours as the
 * record of what was chosen. PintarPosiblesGenerales carries the possible ranges from the state to
 * the colours; RecalcularGenerales goes the other way, turning green cells into the limits in
 * force and setting the page's activation.
 */
#include "rejillagenerales.h"

#include "conditions/estadocondiciones.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

namespace {

// Cells are recognised by comparing against these values, so a cell painted in another shade of
// green would not count as chosen.
const QColor Verde = colorFromBgr(0x00FF00);
const QColor Gris = colorFromBgr(0xC0C0C0);
const QColor Blanco = colorFromBgr(0xFFFFFF);
constexpr int MaxCuenta = 14;

// Member pointers let one loop serve the three columns: minimo and maximo are the possible range,
// the F pair the limits in force.
struct Columna
{
    int columna;
    quint8 EstadoCondiciones::*minimo;
    quint8 EstadoCondiciones::*maximo;
    quint8 EstadoCondiciones::*minimoF;
    quint8 EstadoCondiciones::*maximoF;
};

const Columna Columnas[] = {
    {1, &EstadoCondiciones::MinV, &EstadoCondiciones::MaxV, &EstadoCondiciones::MinVF,
     &EstadoCondiciones::MaxVF},
    {2, &EstadoCondiciones::MinX, &EstadoCondiciones::MaxX, &EstadoCondiciones::MinXF,
     &EstadoCondiciones::MaxXF},
    {3, &EstadoCondiciones::Min2, &EstadoCondiciones::Max2, &EstadoCondiciones::Min2F,
     &EstadoCondiciones::Max2F},
};

} // namespace

bool PintarPosiblesGenerales(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    Grid &g = *p.rejillaGenerales;
    bool perdido = false;
    g.hide();
    for (const Columna &c : Columnas) {
        for (int n = 0; n <= MaxCuenta; ++n) {
            // Read before repainting, since grey would wipe out the only trace of the choice. With
            // MinV 3, a green count 2 in row 3 turns grey and makes the result true.
            const bool verde = g.cellBackColor(n + 1, c.columna) == Verde;
            if (n < e.*c.minimo || n > e.*c.maximo) {
                g.setCellBackColor(n + 1, c.columna, Gris);
                perdido = perdido || verde;
            } else if (!verde) {
                g.setCellBackColor(n + 1, c.columna, Blanco);
            }
        }
    }
    g.show();
    return perdido;
}

void RecalcularGenerales(PestanasCondiciones &p, EstadoCondiciones &e)
{
    Grid &g = *p.rejillaGenerales;
    g.hide();
    bool alguna = false;
    for (const Columna &c : Columnas) {
        // The possible range is the default, kept when the column has no green cell.
        e.*c.minimoF = e.*c.minimo;
        e.*c.maximoF = e.*c.maximo;
        int primera = -1;
        int ultima = -1;
        for (int fila = 1; fila <= MaxCuenta + 1; ++fila) {
            if (g.cellBackColor(fila, c.columna) != Verde)
                continue;
            if (primera < 0)
                primera = fila;
            ultima = fila;
        }
        if (primera < 0)
            continue;
        // Row n + 1 holds count n: green rows 4 and 6 give the limits 3 and 5, and row 5 is
        // painted green too.
        e.*c.minimoF = quint8(primera - 1);
        e.*c.maximoF = quint8(ultima - 1);
        for (int fila = primera; fila <= ultima; ++fila)
            g.setCellBackColor(fila, c.columna, Verde);
        alguna = true;
    }
    // Unticked, then ticked again when a column has a green cell, as the box's own clicks do.
    p.ponerActivacion(CondGenerales, false);
    if (alguna)
        p.ponerActivacion(CondGenerales, true);
    g.show();
}
