#pragma once

#include "common/regcolumna.h"

#include <QList>
#include <QString>
#include <functional>

class EstadoCombinacion;

// Slips: eight played columns a slip, in file order; slip n holds the played columns
// 8(n - 1) + 1 to 8n. Columns excluded by hand (Estado "1") take no place.
inline constexpr int ColumnasPorBoleto = 8;

// The slips of a played count: a remainder counts as one slip more.
qint64 NumBoletos(qint64 jugadas);
// The slip of the played column number cuenta (from 1).
qint64 BoletoDeColumna(qint64 cuenta);
// Whether the played column number cuenta lies on a slip from lim1 to lim2.
bool ColumnaEnRango(qint64 cuenta, qint32 lim1, qint32 lim2);

// Offsets of a mark from the first cell of its row: a sign moves 1 for "X", 2 for "2" (0 for
// "1" and anything else); a Pleno al 15 goal character 1 for "1", 2 for "2", 3 for "M" (0 for
// "0" and anything else).
int DesplazamientoSigno(char signo);
int DesplazamientoGoles(char goles);

// The mark printed in a cell of a slip (the degree sign, code 176 of the ANSI code page), in
// Arial 14 point bold.
QString MarcaBoleto();
// The header of a slip: the name's first 12 characters, " Nº " and the slip number "#,##0".
QString CabeceraBoleto(const QString &nombre, qint64 boleto);
// The product line printed on slips and lists.
QString LineaProducto();

// The column file of the played set and its counts: the document's ".cnd" file, NumRegCnd
// and NumColCnd while the conditioned set is played, else the ".red" ones. With no document
// open the path cannot be named and this throws Error.
struct ConjuntoJugado
{
    QString ruta;
    qint64 registros = 0;
    qint64 jugadas = 0;
};
ConjuntoJugado conjuntoJugado(const EstadoCombinacion &estado, bool condicionada);

// The played columns of slip n (at most eight), reading no further than its last one.
QList<RegColumna> ColumnasBoleto(const QString &ruta, qint64 registros, qint64 boleto);

// One played column met while printing a range of slips.
struct ColumnaImpresa
{
    const RegColumna &registro;
    qint64 boleto; // its slip
    int posicion;  // 1 to 8 within the slip
};

// Calls imprimir for every played column on the slips lim1 to lim2, in file order.
void RecorrerBoletos(const QString &ruta, qint64 registros, qint32 lim1, qint32 lim2,
                     const std::function<void(const ColumnaImpresa &)> &imprimir);
