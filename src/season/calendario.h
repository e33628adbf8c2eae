#pragma once

#include "season/celdasjornada.h"

#include <QDate>
#include <QList>
#include <QString>

struct RegPartidoLiga;

// The league calendar: the matches of each jornada and división in "Jlig2.rar".
namespace calendario {

// Matches of a league jornada for a división of n teams: n/2 rounded half to even
// (21 teams give 10, 23 give 12).
int partidosPorJornada(int equipos);

// League jornadas of a división of n teams: 2(n − 1).
int jornadasDeLiga(int equipos);

struct JornadaLiga
{
    CeldasJornada celdas; // one row a match, as many as asked for
    bool sust = false;    // the jornada has stored matches
    QDate fecha;          // shown only once the last row was filled from the file
};

// The stored matches ("15" records) of a jornada and división, in file order.
JornadaLiga cargarJornadaLiga(const QList<RegPartidoLiga> &partidos, int jornada, int division,
                              int filas);
JornadaLiga cargarJornadaLiga(const QString &rutaTemporada, int jornada, int division, int filas);

// The records of a new jornada: match r + 1 for row r, goals 0-0 and no sign yet.
QList<RegPartidoLiga> componerJornadaLiga(const QString &temporada, int jornada, int division,
                                          const QDate &fecha, const CeldasJornada &celdas);
void agregarJornadaLiga(const QString &rutaTemporada, const QString &temporada, int jornada,
                        int division, const QDate &fecha, const CeldasJornada &celdas);

// Changes to a stored jornada. With `celdas`, the matches numbered 1, 2, ... in file order get
// the rows' teams and the date, keeping goals and sign; with `fechaCambiada`, every record of the
// jornada gets the date.
void actualizarJornadaLiga(QList<RegPartidoLiga> &partidos, int jornada, int division,
                           const QDate &fecha, const CeldasJornada *celdas, bool fechaCambiada);
void actualizarJornadaLiga(const QString &rutaTemporada, int jornada, int division,
                           const QDate &fecha, const CeldasJornada *celdas, bool fechaCambiada);

} // namespace calendario
