#pragma once

#include "fieldcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The single record of a combination document (".tqr"). Every byte of the record belongs to a
// field, so a decode followed by an encode gives back the very same bytes (a Boolean other than
// -1 or 0 comes back as -1), and a writer that reads, changes some fields and writes keeps
// whatever it did not touch.
struct RegCombinacion
{
    static constexpr int Longitud = 5189;

    FixedText<15> NombreComb;
    quint8 Jornada = 0;
    FixedText<3> Juega; // "cnd" or "red"; NUL bytes until the played set is chosen
    qint32 AlDirecto = 0;
    qint32 Condicionadas = 0;
    qint32 Al13 = 0;
    qint32 Al12 = 0;
    qint32 Al11 = 0;
    Array2D<quint8, 15, 4> Marcas; // (row 0..14, sign 0 "1", 1 "X", 2 "2"; 3 unused)
    std::array<quint8, 11> Activas{};
    FixedText<2> Pleno;

    // General counts.
    quint8 MaxV = 0, MaxVF = 0, MaxX = 0, MaxXF = 0, Max2 = 0, Max2F = 0;
    quint8 MinV = 0, MinVF = 0, MinX = 0, MinXF = 0, Min2 = 0, Min2F = 0;
    // Runs.
    quint8 Min1S = 0, MinXS = 0, Min2S = 0, MinVS = 0, Min1SF = 0, MinXSF = 0, Min2SF = 0,
           MinVSF = 0;
    quint8 Max1S = 0, MaxXS = 0, Max2S = 0, MaxVS = 0, Max1SF = 0, MaxXSF = 0, Max2SF = 0,
           MaxVSF = 0;
    // Interruptions: the maximum is stored before the minimum.
    quint8 MaxInt = 0;
    quint8 MinInt = 0;
    // Pairs in the order 11, 1X, 12, X1, XX, X2, 21, 2X, 22 (Max11 ... Max22); maxima first.
    std::array<quint8, 9> MaxParejas{};
    std::array<quint8, 9> MinParejas{};
    // Trios 111, 11X, 112, 1X1, ... 222, first sign varying slowest (Min111 ... Min222); here
    // the minima come first.
    std::array<quint8, 27> MinTrios{};
    std::array<quint8, 27> MaxTrios{};

    // Groups of matches, g = 0..49.
    std::array<bool, 50> GrupoActivo{};
    Array2D<bool, 14, 50> GrupoPartido; // (match 0..13, group)
    quint8 MaxGrup = 0;
    quint8 TolGrupos = 0;
    std::array<quint8, 50> GrupoMinV{}, GrupoMaxV{}, GrupoMin1{}, GrupoMax1{}, GrupoMinX{},
        GrupoMaxX{}, GrupoMin2{}, GrupoMax2{};
    std::array<quint8, 50> GrupoMinVF{}, GrupoMaxVF{}, GrupoMin1F{}, GrupoMax1F{}, GrupoMinXF{},
        GrupoMaxXF{}, GrupoMin2F{}, GrupoMax2F{};

    // Groups of hits, g = 0..49.
    std::array<bool, 50> AciertoActivo{};
    Array2D<FixedText<3>, 14, 50> AciertoSignos; // (match, group): "1", "X", "2" or blank each
    quint8 MaxAGrup = 0;
    quint8 TolAciertos = 0;
    std::array<quint8, 50> AciertoMax{}, AciertoMinF{}, FalloMinF{}, AciertoMaxF{}, FalloMaxF{};

    // Sums.
    Array2D<quint8, 14, 3> PorcSignos; // (match, sign)
    qint16 SumaMax = 0;                // stored before SumaMin
    qint16 SumaMin = 0;

    // Comparisons: lists A to D are index 0 to 3 (CompNumA ... CompNumD, CompPartidosA ...).
    std::array<quint8, 4> CompNum{};
    Array2D<quint8, 15, 4> CompPartidos; // (element 0..14, list); element 0 is unused
    std::array<quint8, 8> CompActiva{}, CompSigno1{}, CompCol1{}, CompOperador{}, CompSigno2{},
        CompCol2{};

    // Repetitions.
    quint8 N1R = 0, NXR = 0, N2R = 0, NVR = 0;
    quint8 Max1R = 0, MaxXR = 0, Max2R = 0, MaxVR = 0;

    quint8 Dobles = 0;
    quint8 Triples = 0;
    qint32 Al10 = 0;
    // Consecutive interruptions: maximum before minimum.
    quint8 MaxIntC = 0;
    quint8 MinIntC = 0;
    quint8 CombPorcentajes = 0;
    Array2D<quint8, 14, 3> PorcentajesQP; // (match, sign)
    qint32 NumColPorcentajes = 0;

    QByteArray encode() const;
    static RegCombinacion decode(QByteArrayView data);

    bool operator==(const RegCombinacion &) const = default;

    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.NombreComb);
        io(r.Jornada);
        io(r.Juega);
        io(r.AlDirecto);
        io(r.Condicionadas);
        io(r.Al13);
        io(r.Al12);
        io(r.Al11);
        io(r.Marcas);
        io(r.Activas);
        io(r.Pleno);
        for (auto *v :
             {&r.MaxV,   &r.MaxVF,  &r.MaxX,   &r.MaxXF,  &r.Max2,   &r.Max2F, &r.MinV,  &r.MinVF,
              &r.MinX,   &r.MinXF,  &r.Min2,   &r.Min2F,  &r.Min1S,  &r.MinXS, &r.Min2S, &r.MinVS,
              &r.Min1SF, &r.MinXSF, &r.Min2SF, &r.MinVSF, &r.Max1S,  &r.MaxXS, &r.Max2S, &r.MaxVS,
              &r.Max1SF, &r.MaxXSF, &r.Max2SF, &r.MaxVSF, &r.MaxInt, &r.MinInt})
            io(*v);
        io(r.MaxParejas);
        io(r.MinParejas);
        io(r.MinTrios);
        io(r.MaxTrios);
        io(r.GrupoActivo);
        io(r.GrupoPartido);
        io(r.MaxGrup);
        io(r.TolGrupos);
        for (auto *v :
             {&r.GrupoMinV, &r.GrupoMaxV, &r.GrupoMin1, &r.GrupoMax1, &r.GrupoMinX, &r.GrupoMaxX,
              &r.GrupoMin2, &r.GrupoMax2, &r.GrupoMinVF, &r.GrupoMaxVF, &r.GrupoMin1F,
              &r.GrupoMax1F, &r.GrupoMinXF, &r.GrupoMaxXF, &r.GrupoMin2F, &r.GrupoMax2F})
            io(*v);
        io(r.AciertoActivo);
        io(r.AciertoSignos);
        io(r.MaxAGrup);
        io(r.TolAciertos);
        for (auto *v : {&r.AciertoMax, &r.AciertoMinF, &r.FalloMinF, &r.AciertoMaxF, &r.FalloMaxF})
            io(*v);
        io(r.PorcSignos);
        io(r.SumaMax);
        io(r.SumaMin);
        io(r.CompNum);
        io(r.CompPartidos);
        for (auto *v : {&r.CompActiva, &r.CompSigno1, &r.CompCol1, &r.CompOperador, &r.CompSigno2,
                        &r.CompCol2})
            io(*v);
        for (auto *v : {&r.N1R, &r.NXR, &r.N2R, &r.NVR, &r.Max1R, &r.MaxXR, &r.Max2R, &r.MaxVR,
                        &r.Dobles, &r.Triples})
            io(*v);
        io(r.Al10);
        for (auto *v : {&r.MaxIntC, &r.MinIntC, &r.CombPorcentajes})
            io(*v);
        io(r.PorcentajesQP);
        io(r.NumColPorcentajes);
    }
};

// Reads record 1 of a document. A missing or empty file holds no record (nullopt); a file
// shorter than one record is refused with an Error.
std::optional<RegCombinacion> LeerCombinacion(const QString &path);

// Reads record 1 (all zero when the file is missing or empty), lets change() set its fields and
// writes the file whole, replacing it only once the new one is complete.
void EscribirCombinacion(const QString &path, const std::function<void(RegCombinacion &)> &change);

// The column files beside a document: its path with ".tqr" replaced by ".cnd" or ".red". Only
// a path ending in ".tqr" has them; any other path throws an Error.
QString RutaCnd(const QString &documentPath);
QString RutaRed(const QString &documentPath);
