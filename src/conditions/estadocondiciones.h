#pragma once

// The condition state of the open combination: every limit, table, tolerance, activation box
// and rejection counter of the eleven condition kinds. A plain value type owned by the main
// window; every field is read and written directly by name.
//
// Conventions:
// - A column is 14 signs '1', 'X', '2'; tables indexed by match use m = 0..13 for match m + 1.
//   "V" is a sign other than '1'.
// - A group index g runs 0..49 (shown to the user as g + 1).
// - Byte fields are quint8; flags (-1/0 in the document) are bool.
// - Two-dimensional tables are Tabla2 and are indexed as (first, second), e.g.
//   GrupoPartido(m, g), with the first index varying fastest as in the document.

#include "platform/error.h"

#include <QString>
#include <array>
#include <cstdint>

template <typename T, int N1, int N2> struct Tabla2
{
    static constexpr int Filas = N1;
    static constexpr int Columnas = N2;
    std::array<T, N1 * N2> v{};

    T &operator()(int i, int j) { return v[i + N1 * j]; }
    const T &operator()(int i, int j) const { return v[i + N1 * j]; }
    bool operator==(const Tabla2 &) const = default;
};

// Page index of each condition kind, also the index of its flag in EstadoCondiciones::activas.
enum TipoCondicion : int
{
    CondGenerales = 0,
    CondSeguidos = 1,
    CondInterrupciones = 2,
    CondParejas = 3,
    CondTrios = 4,
    CondGrupos = 5,
    CondAciertos = 6,
    CondSumas = 7,
    CondComparaciones = 8,
    CondRepeticiones = 9,
    CondIntConsecutivas = 10,
};

inline constexpr int NumTiposCondicion = 11;
inline constexpr int NumPartidos = 14;
inline constexpr int NumGrupos = 50;
inline constexpr int NumFilasComparacion = 8;
inline constexpr int NumParejas = 9;
inline constexpr int NumTrios = 27;

// Pair p is the signs Parejas[p][0], Parejas[p][1]; order "11", "1X", "12", "X1", ... "22".
extern const std::array<const char *, NumParejas> Parejas;
// Trio t in the order "111", "11X", "112", ... "222" (first sign varying slowest).
extern const std::array<const char *, NumTrios> Trios;

// The maximum that leaves a pair or trio limit without effect: 13 for "11", "XX", "22" and 7
// for the other pairs; 12 for "111", "XXX", "222" and 6 for the other trios.
int maximoIntactoPareja(int p);
int maximoIntactoTrio(int t);

// Columns rejected by each kind in the last generation (not saved).
struct RechazosCondiciones
{
    double NGral = 0;
    double NSeg = 0;
    double NInt = 0;
    double NIntC = 0;
    double NPar = 0;
    double NTri = 0;
    double NSum = 0;
    double NComp = 0;
    double NRep = 0;
    std::array<qint32, NumGrupos> RechazosGrupo{};
    std::array<qint32, NumGrupos> RechazosAcierto{};
    qint32 RechazosTolGrupos = 0;
    qint32 RechazosTolAciertos = 0;

    void ponerACero() { *this = RechazosCondiciones{}; }
    bool operator==(const RechazosCondiciones &) const = default;
};

struct EstadoCondiciones
{
    EstadoCondiciones();

    // Whether each condition kind is active, as its page's "Activar" box shows it: 0 off, 1 on.
    // Kinds 5 and 6 only mirror the flag of the shown group; groups take part through
    // GrupoActivo / AciertoActivo.
    std::array<quint8, NumTiposCondicion> activas{};
    bool activa(TipoCondicion tipo) const { return activas[tipo] == 1; }

    // General counts: possible (derived from the base) and chosen (F) ranges, 0..14.
    quint8 MinV = 0, MaxV = 0, MinX = 0, MaxX = 0, Min2 = 0, Max2 = 0;
    quint8 MinVF = 0, MaxVF = 0, MinXF = 0, MaxXF = 0, Min2F = 0, Max2F = 0;

    // Longest runs of "1", "X", "2" and V: possible and chosen ranges, 0..14.
    quint8 Min1S = 0, Max1S = 0, MinXS = 0, MaxXS = 0, Min2S = 0, Max2S = 0, MinVS = 0, MaxVS = 0;
    quint8 Min1SF = 0, Max1SF = 0, MinXSF = 0, MaxXSF = 0;
    quint8 Min2SF = 0, Max2SF = 0, MinVSF = 0, MaxVSF = 0;

    // Interruptions (0..13) and the longest stretch of consecutive interruptions (0..13).
    quint8 MinInt = 0;
    int MaxInt = 13;
    int MinIntC = 0;
    quint8 MaxIntC = 13;

    // Pairs and trios, indexed in the order of Parejas / Trios (MinPareja[0] is Min11).
    std::array<quint8, NumParejas> MinPareja{};
    std::array<quint8, NumParejas> MaxPareja{};
    std::array<quint8, NumTrios> MinTrio{};
    std::array<quint8, NumTrios> MaxTrio{};

    // Groups of matches.
    std::array<bool, NumGrupos> GrupoActivo{};
    Tabla2<bool, NumPartidos, NumGrupos> GrupoPartido; // (m, g)
    std::array<quint8, NumGrupos> GrupoMin1{}, GrupoMax1{}, GrupoMinX{}, GrupoMaxX{};
    std::array<quint8, NumGrupos> GrupoMin2{}, GrupoMax2{}, GrupoMinV{}, GrupoMaxV{};
    std::array<quint8, NumGrupos> GrupoMin1F{}, GrupoMax1F{}, GrupoMinXF{}, GrupoMaxXF{};
    std::array<quint8, NumGrupos> GrupoMin2F{}, GrupoMax2F{}, GrupoMinVF{}, GrupoMaxVF{};
    int TolGrupos = 0; // 0..10
    int NGrup = 0;     // group shown on the page
    int MaxGrup = 0;   // highest active group, 0 when none; the filter examines 0..MaxGrup

    // Groups of hits. AciertoSignos(m, g) holds '1' or ' ', 'X' or ' ', '2' or ' ';
    // three blanks: the match is not in the group.
    std::array<bool, NumGrupos> AciertoActivo{};
    Tabla2<std::array<char, 3>, NumPartidos, NumGrupos> AciertoSignos;
    std::array<quint8, NumGrupos> AciertoMin{}, AciertoMax{}, FalloMin{}, FalloMax{};
    std::array<quint8, NumGrupos> AciertoMinF{}, AciertoMaxF{}, FalloMinF{}, FalloMaxF{};
    int TolAciertos = 0; // 0..10
    int NAGrup = 0;
    int MaxAGrup = 0;

    // Probability sums. PorcSignos(m, s) is the filter's copy (s 0 "1", 1 "X", 2 "2"): a match's
    // entries follow each edit of that match, and the whole grid is copied when the sums box is
    // ticked. PorcSignosRejilla holds the numbers of the sums grid (50/30/20 at start-up and after
    // its reset), which is what a saved document stores.
    Tabla2<quint8, NumPartidos, 3> PorcSignos;
    Tabla2<quint8, NumPartidos, 3> PorcSignosRejilla;
    // A cell of the sums grid the user emptied: no possible sums until it holds a number again,
    // and the combination cannot be saved meanwhile.
    Tabla2<bool, NumPartidos, 3> PorcSignosVacia;
    qint16 SumaMin = 0;
    qint16 SumaMax = 0;

    // Comparisons. Lists A..D are CompPartidos[0..3]; element i (1..CompNum[l]) holds a match
    // number 1..14; element 0 is unused. Row r (0..7): signs 1 "1", 2 "X", 3 "2"; lists 1..4;
    // operator 1 "<", 2 "<=", 3 "=", 4 ">=", 5 ">" (any other code holds).
    std::array<std::array<quint8, NumPartidos + 1>, 4> CompPartidos{};
    std::array<quint8, 4> CompNum{};
    std::array<quint8, NumFilasComparacion> CompActiva{}, CompSigno1{}, CompCol1{};
    std::array<quint8, NumFilasComparacion> CompOperador{}, CompSigno2{}, CompCol2{};

    // Repetitions: run length and most repetitions per sign "1", "X", "2", V (0: untested).
    quint8 N1R = 0, NXR = 0, N2R = 0, NVR = 0;
    quint8 Max1R = 0, MaxXR = 0, Max2R = 0, MaxVR = 0;

    // Count of active conditions (refresh with NumeroDeCondiciones), result of the last
    // filtered column, counters of the last generation, page last shown.
    int NCond = 0;
    bool Cumple = false;
    RechazosCondiciones Rechazos;
    int Tabi = 0;

    bool operator==(const EstadoCondiciones &) const = default;
};

// Ticked boxes 0..4 and 7..10, plus active groups of matches, plus active groups of hits.
int NumeroDeCondiciones(const EstadoCondiciones &estado);

// MaxGrup / MaxAGrup := the highest active group (of hits), 0 when none.
void MaxGr(EstadoCondiciones &estado);
void MaxAGr(EstadoCondiciones &estado);

// Throws Error (with a Spanish description) when a value the filter or the analysis uses as an
// index or a box is out of range: a box other than 0 or 1, MaxGrup or MaxAGrup above 49, a
// comparison list longer than 14 or naming a match outside 1..14, or an active comparison row with
// a sign or list code out of range.
void validarEstado(const EstadoCondiciones &estado);
