#pragma once

#include "common/fieldcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

// The season's record files. Names are the file names inside the season folder, except
// "Tempor.rar" and "Hist.rar", which live in the data folder.
inline const QString ArchivoTemporada = QStringLiteral("Tempor.rar");
inline const QString ArchivoEquipos = QStringLiteral("Nomeq.rar");
inline const QString ArchivoEquiposTemporal = QStringLiteral("Nomeq2.rar");
inline const QString ArchivoLiga = QStringLiteral("Jlig2.rar");
inline const QString ArchivoHistorico = QStringLiteral("Hist.rar");
inline const QString ArchivoQuiniela = QStringLiteral("Jquin.rar");
inline const QString ArchivoJornadas = QStringLiteral("Jornadas.rar");

// What the program writes of a league: at most 25 teams a división play at most 2 x 24
// jornadas of at most 12 matches; no league match has seen 30 goals on one side.
inline constexpr int MaxJornadaLiga = 48;
inline constexpr int MaxPartidoLiga = 12;
inline constexpr int MaxGoles = 30;
// The files that keep growing across seasons ("Hist.rar", "Jornadas.rar" copied into each new
// season) name each season by two-digit years, so they hold a hundred seasons at most.
inline constexpr int MaxTemporadas = 100;
// "Nomeq.rar" holds at most 25 teams a división; a pools jornada of "Jquin.rar" is 15 matches,
// the 15th the Pleno al 15, and the pools files list jornadas up to 70.
inline constexpr int MaxEquiposDivision = 25;
inline constexpr int PartidosJornadaQuiniela = 15;
inline constexpr int MaxJornadaQuiniela = 70;

// The record kinds the program writes: every record of "Jlig2.rar" and "Hist.rar" is a league
// match, every record of "Jquin.rar" a pools match.
inline constexpr QStringView MarcaLiga = u"15";
inline constexpr QStringView MarcaQuiniela = u"14";

struct RegTemporada
{
    static constexpr int Longitud = 13;

    FixedText<13> Carpeta; // "Temporada" + yy + yy

    QByteArray encode() const;
    static RegTemporada decode(QByteArrayView data);
    // One record naming a season as the program names it, "Temporada" and the last two digits
    // of two years in a row ("Temporada1516", "Temporada9900").
    static QString defecto(const QList<RegTemporada> &registros);
    static qint64 maximoRegistros(const QString &) { return 1; }
    bool operator==(const RegTemporada &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r) { io(r.Carpeta); }
};

struct RegEquipo
{
    static constexpr int Longitud = 85;
    static constexpr int MaxJornadasPosicion = 45;

    FixedText<5> Temporada; // "aa/aa"
    FixedText<15> Equipo;
    quint8 Division = 0;
    quint8 Valoracion = 0;
    quint8 Posicion = 0;
    quint8 Jugados = 0;
    quint8 Puntos = 0;
    quint8 Ganados = 0;
    quint8 Empatados = 0;
    quint8 Perdidos = 0;
    quint8 GolesFavor = 0;
    quint8 GolesContra = 0;
    qint16 DiferenciaGoles = 0;
    quint8 PuntosCasa = 0;
    quint8 GanadosCasa = 0;
    quint8 EmpatadosCasa = 0;
    quint8 PerdidosCasa = 0;
    quint8 PuntosFuera = 0;
    quint8 GanadosFuera = 0;
    quint8 EmpatadosFuera = 0;
    quint8 PerdidosFuera = 0;
    // Position after league jornada r is PosJornada[r - 1], r = 1..45; 0 = not computed.
    std::array<quint8, MaxJornadasPosicion> PosJornada{};

    QByteArray encode() const;
    static RegEquipo decode(QByteArrayView data);
    // Any set of teams, none included (every team can be removed); each one named, of 1ª or 2ª,
    // and no name twice in a división.
    static QString defecto(const QList<RegEquipo> &registros);
    // The teams of both divisiones at their largest count.
    static qint64 maximoRegistros(const QString &ruta);
    bool operator==(const RegEquipo &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Temporada);
        io(r.Equipo);
        for (auto *v : {&r.Division, &r.Valoracion, &r.Posicion, &r.Jugados, &r.Puntos, &r.Ganados,
                        &r.Empatados, &r.Perdidos, &r.GolesFavor, &r.GolesContra})
            io(*v);
        io(r.DiferenciaGoles);
        for (auto *v : {&r.PuntosCasa, &r.GanadosCasa, &r.EmpatadosCasa, &r.PerdidosCasa,
                        &r.PuntosFuera, &r.GanadosFuera, &r.EmpatadosFuera, &r.PerdidosFuera})
            io(*v);
        io(r.PosJornada);
    }
};

// A league match: the record of "Jlig2.rar" and "Hist.rar".
struct RegPartidoLiga
{
    static constexpr int Longitud = 51;

    quint8 Jornada = 0;
    FixedText<2> Marca; // "15"
    double Fecha = 0;   // days since 30/12/1899
    FixedText<5> Temporada;
    quint8 Division = 0;
    quint8 Partido = 0;
    FixedText<15> EquipoLocal;
    FixedText<15> EquipoVisitante;
    quint8 GolesLocal = 0;
    quint8 GolesVisitante = 0;
    FixedText<1> Signo; // NUL as the calendar creates it

    bool tieneGoles() const { return GolesLocal != 0 || GolesVisitante != 0; }

    QByteArray encode() const;
    static RegPartidoLiga decode(QByteArrayView data);
    // Never empty; every match marked MarcaLiga, one of 1ª or 2ª in a jornada from 1 to
    // MaxJornadaLiga, numbered up to MaxPartidoLiga, with a date, a sign and goals up to
    // MaxGoles, and no numbered match twice (season, división, jornada and match).
    static QString defecto(const QList<RegPartidoLiga> &registros);
    // Every match of a season's both divisiones in "Jlig2.rar"; of MaxTemporadas seasons in
    // "Hist.rar".
    static qint64 maximoRegistros(const QString &ruta);
    bool operator==(const RegPartidoLiga &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Jornada);
        io(r.Marca);
        io(r.Fecha);
        io(r.Temporada);
        io(r.Division);
        io(r.Partido);
        io(r.EquipoLocal);
        io(r.EquipoVisitante);
        io(r.GolesLocal);
        io(r.GolesVisitante);
        io(r.Signo);
    }
};

// A pools match: the record of "Jquin.rar". Unlike the league record, Partido comes before
// Temporada.
struct RegPartidoQuiniela
{
    static constexpr int Longitud = 51;

    quint8 Jornada = 0;
    FixedText<2> Marca; // "14"
    double Fecha = 0;
    quint8 Partido = 0; // 1..15, 15 is the Pleno al 15
    FixedText<5> Temporada;
    quint8 JornadaLiga1 = 0;
    quint8 JornadaLiga2 = 0;
    quint8 Division = 0; // 0 = a team typed from "Otros Equipos"
    FixedText<15> EquipoLocal;
    FixedText<15> EquipoVisitante;
    FixedText<1> Signo; // "1", "X", "2", or the Pleno al 15 letter; NUL until known

    QByteArray encode() const;
    static RegPartidoQuiniela decode(QByteArrayView data);
    // Never empty; every match marked MarcaQuiniela; jornadas 1 to 70, each one whole and side by
    // side (its 15 matches numbered 1 to 15 in order, the 15th the Pleno al 15), with a date,
    // signs of their match, divisiones 0 to 2 and league jornadas up to MaxJornadaLiga.
    static QString defecto(const QList<RegPartidoQuiniela> &registros);
    // Jornadas 1 to 70 of 15 matches.
    static qint64 maximoRegistros(const QString &ruta);
    bool operator==(const RegPartidoQuiniela &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Jornada);
        io(r.Marca);
        io(r.Fecha);
        io(r.Partido);
        io(r.Temporada);
        io(r.JornadaLiga1);
        io(r.JornadaLiga2);
        io(r.Division);
        io(r.EquipoLocal);
        io(r.EquipoVisitante);
        io(r.Signo);
    }
};

// A pools jornada's winning column: the record of "Jornadas.rar".
struct RegJornada
{
    static constexpr int Longitud = 22;

    FixedText<5> Temporada;
    qint16 Jornada = 0;
    FixedText<15> Columna; // signs of matches 1..14, then the Pleno al 15 letter; blank = unknown

    QByteArray encode() const;
    static RegJornada decode(QByteArrayView data);
    // Never empty; jornadas up to 70, none twice in a season, columns of 14 signs and a Pleno al
    // 15 letter.
    static QString defecto(const QList<RegJornada> &registros);
    // Jornadas 0 to 70 of MaxTemporadas seasons.
    static qint64 maximoRegistros(const QString &ruta);
    bool operator==(const RegJornada &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.Temporada);
        io(r.Jornada);
        io(r.Columna);
    }
};
