#pragma once

#include "season/celdasjornada.h"
#include "season/registros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The pools jornadas: 15 matches a jornada in "Jquin.rar", the result column in "Jornadas.rar".
namespace jornadasquiniela {

inline constexpr int PartidosQuiniela = PartidosJornadaQuiniela;
inline constexpr int MaxJornadaListada = MaxJornadaQuiniela;

// Pools jornada numbers that can be stored: 1 to 70.
bool jornadaValida(int jornada);

// The jornada a text names, blanks around it ignored, as the jornada box is read while typing;
// 0 for a text that is not wholly a number ("12" → 12, " 7x" and "x7" → 0).
int valorInicial(const QString &texto);

// Which league jornada box is missing for the rows' división markers: 0 for 1ª, 1 for 2ª,
// -1 when none is. The first row marked 1 needs the 1ª box, the first marked 2 the 2ª box.
int jornadaLigaQueFalta(const QStringList &marcas, bool liga1Vacia, bool liga2Vacia);

// The jornadas 1 to 70 stored in "Jquin.rar", ascending, each once.
QList<int> jornadasGuardadas(const QList<RegPartidoQuiniela> &partidos);
QList<int> jornadasGuardadas(const QString &rutaTemporada);

struct JornadaQuiniela
{
    CeldasJornada celdas = CeldasJornada(PartidosQuiniela); // home and away, matches 1 to 15
    QStringList marcas = QStringList(PartidosQuiniela);     // división of each row as text
    QString liga1;                                          // league jornadas, "" for 0
    QString liga2;
    bool sust = false; // stored matches were found
    QDate fecha;       // only once the fifteenth record was read
};

// The stored matches ("14" records) of a jornada, in file order.
JornadaQuiniela cargarJornadaQuiniela(const QList<RegPartidoQuiniela> &partidos, int jornada);
JornadaQuiniela cargarJornadaQuiniela(const QString &rutaTemporada, int jornada);

// What a save writes: the rows with their markers, the date and both league jornadas.
struct DatosJornada
{
    int jornada = 0;
    QDate fecha;
    int liga1 = 0;
    int liga2 = 0;
    CeldasJornada celdas;
    QStringList marcas;
};

// The 15 records of a new jornada (no sign yet) and its result record (15 blanks).
QList<RegPartidoQuiniela> componerJornadaQuiniela(const QString &temporada,
                                                  const DatosJornada &datos);
RegJornada componerResultado(const QString &temporada, int jornada);
// Appends both to "Jquin.rar" and "Jornadas.rar" together; a result record the season already
// has is kept as it is.
void agregarJornadaQuiniela(const QString &rutaTemporada, const QString &temporada,
                            const DatosJornada &datos);

// Rewrites matches 1, 2, ... of a stored jornada in file order; jornada, season and sign stay.
void reescribirJornadaQuiniela(QList<RegPartidoQuiniela> &partidos, const DatosJornada &datos);
void reescribirJornadaQuiniela(const QString &rutaTemporada, const DatosJornada &datos);

} // namespace jornadasquiniela
