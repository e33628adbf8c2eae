#pragma once

#include "season/registros.h"

#include <QList>
#include <QString>

// League results of past seasons ("Hist.rar") and of the current one ("Jlig2.rar", only the
// rounds that have results).
namespace Historico {

struct Fila
{
    double fecha = 0; // days since 30/12/1899
    QString local;
    QString visitante;
    int golesLocal = 0;
    int golesVisitante = 0;
};

struct Fuentes
{
    QList<RegPartidoLiga> historico; // "Hist.rar"
    QList<RegPartidoLiga> liga;      // "Jlig2.rar"
    QString temporadaActual;         // "aa/aa"
    int maxJor1 = 0;                 // "MaxJor1ª"
    int maxJor2 = 0;                 // "MaxJor2ª"
};

// Every match of the team, newest first (matches of one day in file order, past seasons first).
QList<Fila> PorEquipo(const Fuentes &f, const QString &equipo);
// Every match between the two teams at either ground, newest first.
QList<Fila> PorPartido(const Fuentes &f, const QString &equipo1, const QString &equipo2);
// The matches of one season, división and round, in file order.
QList<Fila> PorJornada(const Fuentes &f, const QString &temporada, int division, int jornada);

// The date as the grid shows it, "dd/MM/yy".
QString TextoFecha(double fecha);
// The whole day number the team modes sort on; 0 for a value that is no date.
qint64 DiaFecha(double fecha);

} // namespace Historico
