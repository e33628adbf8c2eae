#pragma once

#include <QString>

// Where a bet stands on the slips: its ordinal n among the columns the hit check counts (from
// 1) gives slip and column (8 → slip 1 column 8, 9 → slip 2 column 1).
struct UbicacionApuesta
{
    qint64 boleto;
    int columna;
};
UbicacionApuesta ubicarApuesta(qint64 ordinal);

// The row of the hit columns list for a bet: the slip "#,##0", the slip as plain digits (the
// hidden sort key), the column and the class of hits, joined by tabs.
QString filaColumnaAcertada(qint64 ordinal, int clase);
