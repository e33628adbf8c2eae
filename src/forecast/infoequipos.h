#pragma once

#include "forecast/datostemporada.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The two-team information panel and the two-team match history, as data for the windows.
namespace InfoEquipos {

// ---- standings: the 18 cells of a club's row ("Nº", "Equipo", "Pt.", ... "P")
using FilaClasificacion = std::array<QString, 18>;

// Rows of the home and the away club; a club without a record has none. A record naming the
// home club fills its row, otherwise one naming the away club; a later record wins.
std::pair<std::optional<FilaClasificacion>, std::optional<FilaClasificacion>>
filasClasificacion(const QList<RegEquipo> &equipos, const QString &local, const QString &visitante);

// ---- the graph "Puesto en la Liga por Jornadas", in twips of the graph's frame
inline constexpr int Segmentos = 41;
inline constexpr int XOrigen = 480;
inline constexpr int PasoX = 140;
inline constexpr int YPosicionCero = 1550;
inline constexpr int PasoY = 64;

// Segment k joins round k + 1 to round k + 2.
struct Segmento
{
    int y1 = 0;
    int y2 = 0;
    bool visible = false;
    int x1(int k) const { return XOrigen + PasoX * k; }
    int x2(int k) const { return XOrigen + PasoX * (k + 1); }
};
using Linea = std::array<Segmento, Segmentos>;

// Redraws `linea` from the club's positions in a división of `clubs` clubs. A position above
// the club count is drawn as a round not played.
void dibujarLinea(Linea &linea, const RegEquipo &club, int clubs);
void ocultarLinea(Linea &linea);

// Both lines for the clicked match; a club without a record leaves its line as it was. With
// no league (fewer than one club) every segment is hidden and false is returned.
bool dibujarLineas(Linea &local, Linea &visitante, const DatosTemporada &datos,
                   const QString &nombreLocal, const QString &nombreVisitante, int division);

// ---- the last four rounds: row k is round R - k, 9 cells
using UltimosPartidos = std::array<std::array<QString, 9>, 4>;
UltimosPartidos ultimosPartidos(const DatosTemporada &datos, const QString &local,
                                const QString &visitante, int division);

// ---- history
struct Encuentro
{
    double fecha = 0; // days since 30/12/1899
    QString local;    // as stored, 15 characters
    QString visitante;
    int golesLocal = 0;
    int golesVisitante = 0;
    bool operator==(const Encuentro &) const = default;
};

// Every league meeting of the two clubs, in either order, newest first: past seasons from
// `historico` (records of season `temporada` skipped) and this season's from `liga` up to the
// highest round with results of each división.
QList<Encuentro> historial(const QList<RegPartidoLiga> &historico,
                           const QList<RegPartidoLiga> &liga, const QString &temporada, int maxJor1,
                           int maxJor2, const QString &local, const QString &visitante);

// The grid row of a meeting: date "dd/MM/yy", clubs, goals and the date as a number.
QString filaEncuentro(const Encuentro &e);

} // namespace InfoEquipos
