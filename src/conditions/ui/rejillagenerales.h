#pragma once

struct EstadoCondiciones;
class PestanasCondiciones;

// The general counts grid of the conditions tab: row n + 1 stands for the count n
// (0..14), column 1 V, 2 "X", 3 "2". A silver cell is impossible for the base, a white one
// possible, a green one chosen; the green cells of a column always form one stretch.

// Repaints the value cells from the possible counts MinV..Max2: a count outside its column's
// range turns silver, a possible cell that is not green turns white, a green one inside stays.
// True when a green cell fell outside its range (a chosen count was lost).
bool PintarPosiblesGenerales(PestanasCondiciones &pestanas, const EstadoCondiciones &estado);

// The chosen general counts from the green cells: a column without green cells
// takes its possible limits, any other the first and last green count, with the cells between
// painted green. "Activar" of the page ends ticked when any column has a green cell.
void RecalcularGenerales(PestanasCondiciones &pestanas, EstadoCondiciones &estado);
