#pragma once

namespace calendario {

// Matches of a league jornada for a división of n teams: n/2 rounded half to even
// (21 teams give 10, 23 give 12).
int partidosPorJornada(int equipos);

// League jornadas of a división of n teams: 2(n − 1).
int jornadasDeLiga(int equipos);

} // namespace calendario
