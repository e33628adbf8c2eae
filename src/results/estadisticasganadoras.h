#pragma once

#include "season/registros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <string_view>

// How often each value of a measure of the winning column occurred over the jornadas of one
// season or of all of them ("Todas").
namespace EstadisticasGanadoras {

inline constexpr int NumMedidas = 15;
inline const QString Todas = QStringLiteral("Todas");

// The measures by number, as the list "Clase" offers them.
const QStringList &NombresMedidas();
// The 27 trios and the 9 pairs, first sign slowest.
const QStringList &Trios();
const QStringList &Parejas();

struct Patrones
{
    QString pareja = QStringLiteral("11");
    QString trio = QStringLiteral("111");
    int grupo = 2; // run length of measures 10 to 13
};

// The range of values of measure m.
int valorMinimo(int m);
int valorMaximo(int m);

struct Barra
{
    int valor = 0;
    int veces = 0;
    bool operator==(const Barra &) const = default;
};

// The values of the measure's range that occurred at least once, in increasing order, from
// the records of the season (or every season for "Todas") whose column is not all blank.
QList<Barra> Frecuencias(const QList<RegJornada> &jornadas, const QString &temporada, int m,
                         const Patrones &p);

// One entry for each stretch of consecutive records of one season, in file order.
QStringList ListaTemporadas(const QList<RegJornada> &jornadas);

} // namespace EstadisticasGanadoras
