#pragma once

#include "common/oledate.h"
#include "season/registros.h"

#include <QDate>
#include <QString>

// A winning column of the history, padded to its 15 signs.
inline RegJornada jornada(const QString &temporada, int n, const QString &columna)
{
    RegJornada r;
    r.Temporada = temporada;
    r.Jornada = qint16(n);
    r.Columna = columna.leftJustified(15, u' ');
    return r;
}

// A league match of the history with its score.
inline RegPartidoLiga partido(const QString &temporada, int division, int jornada, QDate fecha,
                              const QString &local, const QString &visitante, int gl = 1,
                              int gv = 0)
{
    RegPartidoLiga r;
    r.Marca = MarcaLiga;
    r.Temporada = temporada;
    r.Division = quint8(division);
    r.Jornada = quint8(jornada);
    r.Fecha = toOleDate(fecha);
    r.EquipoLocal = local;
    r.EquipoVisitante = visitante;
    r.GolesLocal = quint8(gl);
    r.GolesVisitante = quint8(gv);
    return r;
}

// Match `numero` of league jornada `jornada` as the season file (Jlig2) holds it, not yet played.
inline RegPartidoLiga partidoLiga(const QString &temporada, int division, int jornada, int numero,
                                  const QString &local, const QString &visitante,
                                  double fecha = 45000)
{
    RegPartidoLiga r;
    r.Jornada = quint8(jornada);
    r.Marca = MarcaLiga;
    r.Fecha = fecha;
    r.Temporada = temporada;
    r.Division = quint8(division);
    r.Partido = quint8(numero);
    r.EquipoLocal = local;
    r.EquipoVisitante = visitante;
    return r;
}
