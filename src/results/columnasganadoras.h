#pragma once

#include "season/registros.h"

#include <QList>
#include <QString>

// The winning columns of one season as the list of winning columns shows them.
struct FilaGanadora
{
    int jornada = 0;
    QString columna;
    bool operator==(const FilaGanadora &) const = default;
};

// The rows of the season (its text compared exactly), ordered by jornada number, records of
// one number in file order. From the season 13/14 on the 15th character is the Pleno al 15
// letter and shows as "/home-away"; earlier seasons show their 15 stored characters.
QList<FilaGanadora> ColumnasGanadoras(const QList<RegJornada> &jornadas, const QString &temporada);
