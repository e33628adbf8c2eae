/*
 * Holds the table of built-in reduced systems and finds the one for a base. Construir assembles it
 * once from literal rows, products of smaller coverings, the Golay code and, where the row list
 * was left empty, the rows of FilasSistemasBuscados. BuscarSistemaReducido walks the table in
 * order and returns a pointer to the first entry of the level whose ranges hold the base. The
 * table is constant once built, so those pointers stay good while the program runs.
 */
#include "generation/sistemasreducidos.h"

#include <algorithm>

namespace corvanta {

namespace {

// As dMax this sets no limit of its own; the T + D test in sirve does, so a base of 4 triples gets
// up to 10 doubles.
constexpr int CualquierD = 14;

using Filas = std::vector<std::string>;

// A row covers itself and 4 * 2 = 8 neighbours at one difference. The nine rows lie three apart,
// so 9 * 9 = 81 reaches every combination of four triples exactly once; changing one sign breaks
// that.
const Filas kTriples4Al13 = {"1111", "1XXX", "1222", "X1X2", "XX21",
                             "X21X", "212X", "2X12", "22X1"};
// The same exact fit for doubles: a row covers 1 + 7 combinations, and 16 * 8 = 128 = 2^7.
const Filas kDobles7Al13 = {"1X1X111", "XX111X1", "11XX1X1", "X1X1111", "1111X11", "X11XXX1",
                            "1XX1XX1", "XXXXX11", "11111XX", "X11X11X", "1XX111X", "XXXX1XX",
                            "1X1XXXX", "XX11X1X", "11XXX1X", "X1X1XXX"};
// At each position the three rows show three different signs, so any combination agrees with them
// in 4 places in total. One row therefore agrees in at least 2 and differs in at most 2.
const Filas kTriples4Al12 = {"111X", "X2X2", "2X21"};

// Every row of a followed by every row of b: a row is its triple characters then its double
// characters, so the triple and double parts are joined separately.
Filas Producto(const Filas &a, int tpA, const Filas &b, int tpB)
{
    Filas r;
    // "2X1" with tpA 1 and "X1" with tpB 1 join as "2X" + "X1" + "1". Differences in the two parts
    // add up, so the radius of the product is the sum of both radii.
    for (const auto &x : a)
        for (const auto &y : b)
            r.push_back(x.substr(0, tpA) + y.substr(0, tpB) + x.substr(tpA) + y.substr(tpB));
    return r;
}

// The ternary Golay code of length 11: every combination of the six generator rows modulo 3.
Filas Golay()
{
    const char *generadores[6] = {"X111112X221", "1X1111XX1XX", "11X111X2212",
                                  "111X11222XX", "1111X11X2X2", "11111XX122X"};
    auto valor = [](char c) { return c == '1' ? 0 : c == 'X' ? 1 : 2; };
    Filas r;
    // The base-3 digits of k are the multipliers of the rows: k = 4 has digits 1 and 1 and adds
    // the first two, giving "XX11111221X". Each generator has its own "X" among the first six
    // places, "1" in the other five, so no row repeats.
    for (int k = 0; k < 729; ++k) {
        int suma[11] = {};
        for (int g = 0, resto = k; g < 6; ++g, resto /= 3)
            for (int p = 0; p < 11; ++p)
                suma[p] += (resto % 3) * valor(generadores[g][p]);
        std::string fila(11, ' ');
        for (int p = 0; p < 11; ++p)
            fila[p] = "1X2"[suma[p] % 3];
        r.push_back(fila);
    }
    return r;
}

Filas Buscadas(int nivel, int tp, int dp)
{
    for (const auto &f : FilasSistemasBuscados())
        if (f.nivel == nivel && f.tp == tp && f.dp == dp)
            return Filas(f.filas.begin(), f.filas.end());
    // No entry gives an empty list, and a product with it is empty too.
    return {};
}

// The 64 rows covering 2 triples and 6 doubles within 1, each followed by both signs of a
// seventh double.
Filas Triples2Dobles7Al13()
{
    // Writing both signs of the seventh double leaves no difference there, so the radius stays 1
    // and the rows double to 128.
    return Producto(Buscadas(13, 2, 6), 2, {"1", "X"}, 0);
}

std::vector<SistemaReducido> Construir()
{
    const int A = CualquierD;
    // An entry is the level, tp, dp, the stated row count, the ranges of T and D served, the rows
    // and the ampliado flag. {12, 4, 7, 144, ...} multiplies 9 rows by 16, and its two parts of
    // radius 1 make the 14 - 12 = 2 allowed. Were two entries of a level to serve the same base,
    // the earlier would win.
    std::vector<SistemaReducido> s = {
        {13, 0, 3, 2, {{0, 0, 3, 5}}, {"1X1", "X1X"}},
        {13, 0, 6, 12, {{0, 0, 6, 6}}, {}},
        {13, 0, 7, 16, {{0, 0, 7, 14}}, kDobles7Al13},
        {13, 1, 2, 3, {{1, 1, 2, 3}}, {"21X", "1X1", "XX1"}},
        {13,
         1,
         4,
         8,
         {{1, 1, 4, 5}},
         {"11111", "X11XX", "21XX1", "1X1X1", "X1X1X", "2X11X", "1XXXX", "XXX11"}},
        {13, 1, 6, 24, {{1, 1, 6, 13}}, {}},
        {13, 2, 2, 6, {{2, 2, 2, 4}}, {"11X1", "X2XX", "2XX1", "1X1X", "X211", "211X"}},
        {13, 2, 5, 36, {{2, 2, 5, 6}}, {}},
        {13, 2, 7, 128, {{2, 2, 7, 12}}, Triples2Dobles7Al13()},
        {13, 3, 0, 5, {{3, 3, 0, 2}}, {"1X2", "X11", "221", "X2X", "21X"}},
        {13, 3, 3, 24, {{3, 3, 3, 11}}, {}},
        {13, 4, 0, 9, {{4, 14, 0, A}}, kTriples4Al13},

        {12, 0, 5, 2, {{0, 0, 5, 8}}, {"1X1X1", "X1X1X"}},
        {12,
         0,
         9,
         16,
         {{0, 0, 9, 14}},
         {"11111111X", "X1111XX1X", "1X11X1X1X", "XX11XX11X", "11X1XX11X", "X1X1X1X1X", "1XX11XX1X",
          "XXX11111X", "111XXXXX1", "X11XX11X1", "1X1X1X1X1", "XX1X11XX1", "11XX11XX1", "X1XX1X1X1",
          "1XXXX11X1", "XXXXXXXX1"}},
        {12, 1, 4, 3, {{1, 1, 4, 5}}, {"211XX", "1XX11", "XXX11"}},
        {12,
         1,
         6,
         8,
         {{1, 1, 6, 7}},
         {"111X111", "2XX1XXX", "X1X1XX1", "XX1X11X", "1X11XX1", "2XXX111", "11XX11X", "2111XXX"}},
        {12, 1, 8, 24, {{1, 1, 8, 13}}, {}},
        {12, 2, 2, 3, {{2, 2, 2, 2}}, {"X21X", "21X1", "2XX1"}},
        {12, 2, 3, 4, {{2, 2, 3, 4}}, {"11XXX", "2X111", "X2XXX", "11111"}},
        {12, 2, 5, 12, {{2, 2, 5, 5}}, {}},
        {12, 2, 6, 19, {{2, 2, 6, 12}}, {}},
        {12, 3, 1, 3, {{3, 3, 1, 3}}, {"1XXX", "2211", "X12X"}},
        {12, 3, 4, 13, {{3, 3, 4, 6}}, {}},
        {12, 3, 7, 60, {{3, 3, 7, 11}}, {}},
        {12, 4, 0, 3, {{4, 5, 0, 2}}, kTriples4Al12},
        {12, 4, 3, 18, {{4, 5, 3, 3}}, Producto(kTriples4Al13, 4, {"1X1", "X1X"}, 0)},
        {12, 4, 4, 24, {{4, 5, 4, 6}}, {}},
        {12, 4, 7, 144, {{4, 4, 7, 10}, {5, 5, 7, 9}}, Producto(kTriples4Al13, 4, kDobles7Al13, 0)},
        {12, 6, 0, 18, {{6, 6, 0, 1}}, {}},
        {12, 6, 2, 48, {{6, 7, 2, 2}}, {}},
        {12, 6, 3, 72, {{6, 6, 3, 8}, {7, 7, 3, 7}}, {}, true},
        {12, 7, 0, 45, {{7, 7, 0, 1}}, {}},
        {12, 8, 0, 81, {{8, 10, 0, A}}, Producto(kTriples4Al13, 4, kTriples4Al13, 4)},
        {12, 11, 0, 729, {{11, 14, 0, A}}, Golay()},

        {11, 0, 7, 2, {{0, 0, 7, 8}}, {"X111111", "1XXXXXX"}},
        {11,
         0,
         9,
         7,
         {{0, 0, 9, 10}},
         {"111X1X111", "11X1X1111", "1X111XXXX", "X1111X111", "X1XXX1XXX", "XXXXX1111",
          "XXXXX1XXX"}},
        {11, 0, 11, 16, {{0, 0, 11, 14}}, {}},
        {11, 1, 6, 3, {{1, 1, 6, 7}}, {"X1XX111", "2X11XXX", "11XX111"}},
        {11,
         1,
         8,
         8,
         {{1, 1, 8, 9}},
         {"XX111X111", "X1XXX1XXX", "2X11X11XX", "21XX1XX11", "11111X11X", "1XXXX1XX1", "X111X11X1",
          "2XXX1XX1X"}},
        {11, 1, 10, 20, {{1, 1, 10, 13}}, {}},
        {11, 2, 4, 3, {{2, 2, 4, 5}}, {"121X1X", "X1X1X1", "2X1X1X"}},
        {11,
         2,
         6,
         6,
         {{2, 2, 6, 7}},
         {"111XXXXX", "12X11111", "XX111111", "XXXXXXXX", "21X11111", "221XXXXX"}},
        {11, 2, 8, 16, {{2, 2, 8, 8}}, {}},
        {11, 2, 9, 24, {{2, 2, 9, 12}}, {}, true},
        {11, 3, 3, 3, {{3, 3, 3, 4}}, {"111111", "XXXXXX", "222XXX"}},
        {11,
         3,
         5,
         8,
         {{3, 3, 5, 5}},
         {"112X1111", "1XXXX111", "12111XXX", "X121XXXX", "XXX11111", "X21XXXXX", "2XXX1XXX",
          "2211X111"}},
        {11, 3, 6, 12, {{3, 3, 6, 7}}, {}},
        {11, 3, 8, 32, {{3, 3, 8, 11}}, {}},
        {11, 4, 1, 3, {{4, 4, 1, 2}}, {"1X2X1", "X211X", "21X21"}},
        {11,
         4,
         3,
         6,
         {{4, 4, 3, 4}},
         {"212X1XX", "12X1X11", "XX12XXX", "XX12111", "12X11XX", "212XX11"}},
        {11, 4, 5, 16, {{4, 4, 5, 5}}, {}},
        {11, 4, 6, 24, {{4, 4, 6, 7}}, {}},
        {11, 4, 8, 68, {{4, 4, 8, 10}}, {}, true},
        {11, 5, 0, 3, {{5, 5, 0, 1}}, {"X2122", "11XXX", "2X221"}},
        {11,
         5,
         2,
         7,
         {{5, 5, 2, 2}},
         {"121XXX1", "1212X1X", "X1212X1", "X12X21X", "X1222X1", "2XX1111", "2XX11XX"}},
        {11, 5, 3, 12, {{5, 5, 3, 4}}, {}},
        {11, 5, 5, 32, {{5, 5, 5, 6}}, {}},
        {11, 5, 7, 90, {{5, 5, 7, 9}}, {}, true},
        {11, 6, 0, 6, {{6, 6, 0, 1}}, {"1X11X2", "22X211", "X12X2X", "2X1XX1", "X2X11X", "112222"}},
        {11, 6, 2, 16, {{6, 6, 2, 2}}, {}},
        {11, 6, 3, 24, {{6, 6, 3, 4}}, {}},
        {11, 6, 5, 72, {{6, 6, 5, 5}}, {}},
        {11, 6, 6, 96, {{6, 6, 6, 8}}, {}, true},
        {11, 7, 0, 12, {{7, 7, 0, 0}}, {}},
        {11, 7, 1, 18, {{7, 7, 1, 2}}, {}},
        {11, 7, 3, 54, {{7, 7, 3, 4}}, {}},
        {11, 7, 5, 144, {{7, 7, 5, 7}}, {}},
        {11, 8, 0, 27, {{8, 8, 0, 1}}, Producto(kTriples4Al13, 4, kTriples4Al12, 4)},
        {11, 8, 2, 72, {{8, 8, 2, 2}}, {}},
        {11, 8, 3, 108, {{8, 8, 3, 6}}, {}, true},
        {11, 9, 0, 54, {{9, 9, 0, 1}}, {}, true},
        {11, 9, 2, 144, {{9, 9, 2, 5}}, {}, true},
        {11, 10, 0, 108, {{10, 14, 0, A}}, {}, true},
    };
    // An empty row list is the sign to look the rows up by level, tp and dp, so those three must
    // match the searched entry.
    for (auto &sistema : s)
        if (sistema.filas.empty())
            sistema.filas = Buscadas(sistema.nivel, sistema.tp, sistema.dp);
    return s;
}

} // namespace

bool SistemaReducido::sirve(int t, int d) const
{
    // A range is a rectangle and needs this limit on the sum: {4, 14, 0, 14} alone would admit 10
    // triples with 10 doubles.
    if (t < 0 || d < 0 || t + d > 14)
        return false;
    return std::any_of(bases.begin(), bases.end(), [&](const RangoBases &r) {
        return t >= r.tMin && t <= r.tMax && d >= r.dMin && d <= r.dMax;
    });
}

long long SistemaReducido::apuestas(int t, int d) const
{
    // Counts the rows themselves, since numFilas is lower where ampliado is set. Nine rows over 4
    // triples, on a base of 5 triples and 1 double, give 9 * 3 * 2 = 54.
    long long n = static_cast<long long>(filas.size());
    for (int i = tp; i < t; ++i)
        n *= 3;
    for (int i = dp; i < d; ++i)
        n *= 2;
    return n;
}

const std::vector<SistemaReducido> &SistemasReducidos()
{
    // Built on the first call, which has to come after the row constants above are initialised, so
    // not from another file's static initialiser.
    static const std::vector<SistemaReducido> sistemas = Construir();
    return sistemas;
}

const SistemaReducido *BuscarSistemaReducido(int nivel, int t, int d)
{
    for (const auto &s : SistemasReducidos())
        if (s.nivel == nivel && s.sirve(t, d))
            return &s;
    return nullptr;
}

} // namespace corvanta
