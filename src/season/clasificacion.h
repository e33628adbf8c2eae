#pragma once

#include "registros.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of the ranking of a división after a jornada, best first.
struct FilaClasificacion
{
    int equipo = 0; // index in the team list
    QString nombre;
    int puntos = 0;
    int enfrentamientos = 0; // head-to-head goal difference; 0 where the points are not shared
    int diferenciaGoles = 0;
};

struct ResultadoClasifica
{
    bool jugada = false; // false: no goal in the jornada, nothing changed
    QList<FilaClasificacion> filas;
};

// Head-to-head goal difference of each named team over every match of the list (any jornada,
// either división) between two teams of the group. Names are compared trimmed, exact case.
QList<int> SubClasifica(const QStringList &nombres, const QList<RegPartidoLiga> &partidos);

// Adds league jornada `jornada` of `division` to the counters of the división's teams and ranks
// every team of the división: points, then head-to-head among teams level on points, then goal
// difference. It only adds: a jornada already counted is counted again. Throws Error (and
// changes nothing) on a jornada outside 1..45 or a counter overflow.
ResultadoClasifica Clasifica(QList<RegEquipo> &equipos, const QList<RegPartidoLiga> &partidos,
                             int jornada, int division);

// Sets the standings counters and Posicion of the división's teams to 0; PosJornada stays.
void ReiniciaContadores(QList<RegEquipo> &equipos, int division);

// ReiniciaContadores, then Clasifica for jornadas 1 to hasta. All or nothing.
void Reclasifica(QList<RegEquipo> &equipos, const QList<RegPartidoLiga> &partidos, int division,
                 int hasta);

// The same over "Nomeq.rar" and "Jlig2.rar" of the season folder. "Nomeq.rar" is written once,
// whole, at the end, so a failure leaves it as it was.
ResultadoClasifica ClasificaArchivos(const QString &rutaTemporada, int jornada, int division);
void ReclasificaArchivos(const QString &rutaTemporada, int division, int hasta);
