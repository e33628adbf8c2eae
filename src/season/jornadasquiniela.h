#pragma once

#include <QString>
#include <QStringList>

namespace jornadasquiniela {

inline constexpr int PartidosQuiniela = 15;
inline constexpr int MaxJornadaListada = 70;

// Pools jornada numbers that can be stored: 1 to 70.
bool jornadaValida(int jornada);

// Which league jornada box is missing for the rows' división markers: 0 for 1ª, 1 for 2ª,
// -1 when none is. The first row marked 1 needs the 1ª box, the first marked 2 the 2ª box.
int jornadaLigaQueFalta(const QStringList &marcas, bool liga1Vacia, bool liga2Vacia);

} // namespace jornadasquiniela
