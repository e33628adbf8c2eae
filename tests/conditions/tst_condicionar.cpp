/*
 * Runs two evaluators of the same conditions side by side: Condicionar, which takes the state
 * along with each column, and FiltroCompilado, which is built from a state once and then evaluates
 * many columns. Both must give the same verdict and leave the same rejection counters. Written
 * cases hold both to a known answer; after that, Azar supplies seeded random states and columns,
 * and each evaluator is checked against the other. The remaining tests cover the callback,
 * malformed states and the helpers that count conditions and find the highest active group.
 */
#include "conditions/filtrocompilado.h"
#include "referencias/condicionar.h"
#include "support/testregistry.h"

#include <QtTest>
#include <functional>
#include <map>
#include <random>

namespace {

using Ajuste = std::function<void(EstadoCondiciones &)>;

// Builds the counters that one column should leave behind, with a 1 in the named field. An empty
// name matches no branch and leaves them untouched, which is what a passing column needs. An
// unknown name does the same, so a typo in a rejecting row shows up as a mismatch.
RechazosCondiciones contadorEsperado(const QString &nombre)
{
    RechazosCondiciones r;
    // Pointers to members let the name choose the field, so these nine counters share one branch.
    const std::map<QString, double RechazosCondiciones::*> tipos = {
        {"NGral", &RechazosCondiciones::NGral}, {"NSeg", &RechazosCondiciones::NSeg},
        {"NInt", &RechazosCondiciones::NInt},   {"NIntC", &RechazosCondiciones::NIntC},
        {"NPar", &RechazosCondiciones::NPar},   {"NTri", &RechazosCondiciones::NTri},
        {"NSum", &RechazosCondiciones::NSum},   {"NComp", &RechazosCondiciones::NComp},
        {"NRep", &RechazosCondiciones::NRep}};
    // For numbered counters the slot follows the prefix: RechazosGrupo has 13 characters and
    // RechazosAcierto 15, so RechazosGrupo3 sets slot 3.
    if (tipos.count(nombre))
        r.*tipos.at(nombre) = 1;
    else if (nombre == "RechazosTolGrupos")
        r.RechazosTolGrupos = 1;
    else if (nombre == "RechazosTolAciertos")
        r.RechazosTolAciertos = 1;
    else if (nombre.startsWith("RechazosGrupo"))
        r.RechazosGrupo[nombre.mid(13).toInt()] = 1;
    else if (nombre.startsWith("RechazosAcierto"))
        r.RechazosAcierto[nombre.mid(15).toInt()] = 1;
    return r;
}

// partidos lists matches from 1, separated by commas, while the table counts from 0. The number of
// 1 is what gets limited; the caps for X, 2 and V go to 14, which fourteen matches can't exceed.
// MaxGr runs last so that the new group is taken into account, and repeated calls add groups to
// the same state.
void grupo(EstadoCondiciones &e, int g, const QString &partidos, int min1, int max1)
{
    e.GrupoActivo[g] = true;
    for (const QString &p : partidos.split(','))
        e.GrupoPartido(p.toInt() - 1, g) = true;
    e.GrupoMin1F[g] = static_cast<quint8>(min1);
    e.GrupoMax1F[g] = static_cast<quint8>(max1);
    e.GrupoMaxXF[g] = e.GrupoMax2F[g] = e.GrupoMaxVF[g] = 14;
    MaxGr(e);
}

// Some adjustments call ajustes() again to build on another one. That works because the lambdas
// run after the static map is complete; calling one while the map is being initialised would
// re-enter its initialisation, which is undefined behaviour.
const std::map<QString, Ajuste> &ajustes()
{
    static const std::map<QString, Ajuste> mapa = {
        {"libres",
         [](EstadoCondiciones &e) {
             // 1X21X21X21X21X has five X and nine variants, within 2 and 14, so ticking the boxes
             // must not reject it by itself.
             e.activas[CondInterrupciones] = e.activas[CondGenerales] = e.activas[CondParejas] = 1;
             e.MaxV = e.MaxVF = 14;
             e.MinX = e.MinXF = 2;
         }},
        {"int min 1",
         [](EstadoCondiciones &e) {
             e.activas[CondInterrupciones] = 1;
             e.MinInt = 1;
         }},
        {"int max 12",
         [](EstadoCondiciones &e) {
             e.activas[CondInterrupciones] = 1;
             // Fourteen matches have 13 places where the sign can change. The alternating column
             // uses them all and exceeds this limit by one.
             e.MaxInt = 12;
         }},
        {"intc min 1",
         [](EstadoCondiciones &e) {
             e.activas[CondIntConsecutivas] = 1;
             e.MinIntC = 1;
         }},
        {"intc min 13",
         [](EstadoCondiciones &e) {
             e.activas[CondIntConsecutivas] = 1;
             e.MinIntC = 13;
         }},
        {"pareja 11 = 13",
         [](EstadoCondiciones &e) {
             e.activas[CondParejas] = 1;
             // Pairs overlap, so fourteen 1 contain 13 times 11. A minimum of 13 is met exactly,
             // and the maximum of 12 in the next adjustment is exceeded by one.
             e.MinPareja[0] = 13;
         }},
        {"pareja 11 max 12",
         [](EstadoCondiciones &e) {
             e.activas[CondParejas] = 1;
             e.MaxPareja[0] = 12;
         }},
        {"V 0 a 5",
         [](EstadoCondiciones &e) {
             e.activas[CondGenerales] = 1;
             e.MaxV = 14;
             e.MaxVF = 5;
         }},
        {"int y generales",
         [](EstadoCondiciones &e) {
             // X2X2X2X2X2X2X2 breaks both limits, with 14 variants against 5 and 13 interruptions
             // against 12. NInt alone is expected, so the first kind that fails ends the
             // evaluation and interruptions come before the general counts.
             ajustes().at("V 0 a 5")(e);
             ajustes().at("int max 12")(e);
         }},
        {"racha 1 min 1",
         [](EstadoCondiciones &e) {
             e.activas[CondSeguidos] = 1;
             e.Max1S = e.Max1SF = 14;
             e.Min1SF = 1;
         }},
        {"racha 1 de 2 a 14",
         [](EstadoCondiciones &e) {
             e.activas[CondSeguidos] = 1;
             e.Max1S = e.Max1SF = 14;
             e.Min1SF = 2;
         }},
        {"XX max 8",
         [](EstadoCondiciones &e) {
             e.activas[CondParejas] = 1;
             // A run of n X holds n - 1 pairs, so ten X give nine and fail, while nine X give
             // eight and pass.
             e.MaxPareja[4] = 8;
         }},
        {"trio 1X1 min 1",
         [](EstadoCondiciones &e) {
             e.activas[CondTrios] = 1;
             e.MinTrio[3] = 1;
         }},
        {"grupos 3 y 7 tol 0",
         [](EstadoCondiciones &e) {
             // Groups 3 and 7 allow no 1 at their matches and group 9 demands one at match 5.
             // 111111111XXXXX breaks 3 and 7: without tolerance the rejection goes to group 3, the
             // first to fail, and with a tolerance of 1 it goes to the tolerance counter.
             // XX1111111XXXXX breaks group 7 alone, which that tolerance absorbs.
             grupo(e, 3, "1,2", 0, 0);
             grupo(e, 7, "3,4", 0, 0);
             grupo(e, 9, "5", 1, 1);
         }},
        {"grupos 3 y 7 tol 1",
         [](EstadoCondiciones &e) {
             ajustes().at("grupos 3 y 7 tol 0")(e);
             e.TolGrupos = 1;
         }},
        {"grupo de aciertos 1X",
         [](EstadoCondiciones &e) {
             e.AciertoActivo[0] = true;
             // Match 1 accepts 1 or X and match 2 accepts 2, with no miss allowed; the other
             // matches stay unmarked. X2 at the start has no miss, whereas 22 misses match 1 and
             // is rejected.
             e.AciertoSignos(0, 0) = {'1', 'X', ' '};
             e.AciertoSignos(1, 0) = {' ', ' ', '2'};
             e.FalloMinF[0] = 0;
             e.FalloMaxF[0] = 0;
         }},
        {"aciertos tol 1",
         [](EstadoCondiciones &e) {
             ajustes().at("grupo de aciertos 1X")(e);
             e.AciertoActivo[2] = true;
             // Adds a second group that wants 1 at match 3. In 21X11111111111 both groups miss,
             // two failures against a tolerance of 1; in 21111111111111 match 3 is a hit and just
             // group 0 fails, so the column passes.
             e.AciertoSignos(2, 2) = {'1', ' ', ' '};
             MaxAGr(e);
             e.TolAciertos = 1;
         }},
        {"comparacion 1A < XB",
         [](EstadoCondiciones &e) {
             e.activas[CondComparaciones] = 1;
             // The first list holds matches 1 and 2, the second 3 and 4, with entries stored from
             // slot 1. Row 5 demands fewer 1 in the first than X in the second. 1XX1 at the start
             // gives 1 < 1 and fails; 1XXX gives 1 < 2 and passes.
             e.CompNum = {2, 2, 0, 0};
             e.CompPartidos[0][1] = 1;
             e.CompPartidos[0][2] = 2;
             e.CompPartidos[1][1] = 3;
             e.CompPartidos[1][2] = 4;
             e.CompActiva[5] = 1;
             e.CompSigno1[5] = 1;
             e.CompCol1[5] = 1;
             e.CompSigno2[5] = 2;
             e.CompCol2[5] = 2;
             e.CompOperador[5] = 1;
         }},
        {"comparacion operador 0",
         [](EstadoCondiciones &e) {
             ajustes().at("comparacion 1A < XB")(e);
             // The column that fails under operator 1 must pass under 0, so an active row with
             // operator 0 imposes nothing.
             e.CompOperador[5] = 0;
         }},
        {"rep 1 de 2 max 1",
         [](EstadoCondiciones &e) {
             e.activas[CondRepeticiones] = 1;
             // A repetition is a run of exactly this length. 111X11XXXXX111 therefore has one
             // repetition of 2 and passes, while X11XXXXXXXXX11 has two; the second ends at match
             // 14, so the run still open at the end must be counted.
             e.N1R = 2;
             e.Max1R = 1;
         }},
        {"rep V de 3 max 1",
         [](EstadoCondiciones &e) {
             e.activas[CondRepeticiones] = 1;
             // V runs may mix X and 2. 1111XX21111X22 has XX2 and X22, two runs of three against a
             // limit of 1.
             e.NVR = 3;
             e.MaxVR = 1;
         }},
        {"sumas 140 a 700",
         [](EstadoCondiciones &e) {
             e.activas[CondSumas] = 1;
             // With equal values at all matches the sum is easy to predict: fourteen 1 give 140
             // and fourteen 2 give 700. Both ends are inclusive, and the next adjustment moves
             // each limit by one so that the same columns fail.
             for (int m = 0; m < NumPartidos; ++m) {
                 e.PorcSignos(m, 0) = 10;
                 e.PorcSignos(m, 1) = 30;
                 e.PorcSignos(m, 2) = 50;
             }
             e.SumaMin = 140;
             e.SumaMax = 700;
         }},
        {"sumas 141 a 699",
         [](EstadoCondiciones &e) {
             ajustes().at("sumas 140 a 700")(e);
             e.SumaMin = 141;
             e.SumaMax = 699;
         }},
    };
    return mapa;
}

// Random condition states with every kind in play; limits lean towards passing so that
// columns reach the later kinds.
class Azar
{
public:
    // A fixed seed repeats the sequence with the same standard library, but the C++ standard
    // doesn't fix how a distribution maps numbers, so another library may give other states.
    // Adding or moving a draw shifts whatever is drawn after it.
    explicit Azar(unsigned semilla) : gen_(semilla) {}

    // Both ends are included, and a must not exceed b, as the distribution requires.
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
    // True on average once in de draws, so moneda(3) is one in three.
    bool moneda(int de = 2) { return entre(0, de - 1) == 0; }
    quint8 byte(int a, int b) { return static_cast<quint8>(entre(a, b)); }

    std::string columna()
    {
        std::string c(NumPartidos, '1');
        const int sesgo = entre(0, 3); // some columns lean on one sign to reach long runs
        for (char &s : c) {
            const int r = entre(0, 5);
            // With sesgo at 3 the signs are equally likely. Otherwise half the draws are forced to
            // the chosen sign and the rest are spread evenly: for sesgo 1, r of 1, 3, 4 or 5 gives
            // X, so X has a chance of 4 in 6.
            s = "1X2"[sesgo < 3 && r >= 3 ? sesgo : r % 3];
        }
        return c;
    }

    EstadoCondiciones estado()
    {
        EstadoCondiciones e;
        for (quint8 &c : e.activas)
            c = moneda(3) ? 1 : 0;
        // One time in three an F limit equals its plain partner; otherwise it is drawn apart. With
        // tope 14 the F minimum can reach 7 and the F maximum can fall to 4, so impossible ranges
        // occur too and both evaluators have to agree on them.
        auto limites = [&](quint8 &min, quint8 &max, quint8 &minF, quint8 &maxF, int tope) {
            min = byte(0, 3);
            max = byte(tope - 3, tope);
            minF = moneda(3) ? min : byte(0, tope / 2);
            maxF = moneda(3) ? max : byte(tope / 3, tope);
        };
        limites(e.MinX, e.MaxX, e.MinXF, e.MaxXF, 14);
        limites(e.Min2, e.Max2, e.Min2F, e.Max2F, 14);
        limites(e.MinV, e.MaxV, e.MinVF, e.MaxVF, 14);
        limites(e.Min1S, e.Max1S, e.Min1SF, e.Max1SF, 14);
        limites(e.MinXS, e.MaxXS, e.MinXSF, e.MaxXSF, 14);
        limites(e.Min2S, e.Max2S, e.Min2SF, e.Max2SF, 14);
        limites(e.MinVS, e.MaxVS, e.MinVSF, e.MaxVSF, 14);
        e.MinInt = byte(0, 6);
        e.MaxInt = entre(6, 13);
        e.MinIntC = entre(0, 3);
        e.MaxIntC = byte(2, 13);
        for (int p = 0; p < NumParejas; ++p) {
            if (moneda(3)) {
                e.MinPareja[p] = byte(0, 2);
                // The upper end goes one past the intact maximum, so that tightened, intact and
                // looser limits all turn up.
                e.MaxPareja[p] = byte(1, maximoIntactoPareja(p) + 1);
            }
        }
        for (int t = 0; t < NumTrios; ++t) {
            if (moneda(5)) {
                e.MinTrio[t] = byte(0, 1);
                e.MaxTrio[t] = byte(0, maximoIntactoTrio(t) + 1);
            }
        }
        for (int m = 0; m < NumPartidos; ++m) {
            for (int s = 0; s < 3; ++s)
                e.PorcSignos(m, s) = byte(0, 100);
        }
        // The ranges overlap between 500 and 700, so SumaMin can end up above SumaMax. The highest
        // possible sum is 14 * 100 = 1400, the top of the range for SumaMax.
        e.SumaMin = static_cast<qint16>(entre(0, 700));
        e.SumaMax = static_cast<qint16>(entre(500, 1400));

        const int grupos = entre(0, 12);
        for (int i = 0; i < grupos; ++i) {
            // The same group can be drawn twice. The later draw replaces its matches, limits and
            // active flag, so fewer groups than draws may remain.
            const int g = entre(0, NumGrupos - 1);
            e.GrupoActivo[g] = !moneda(5);
            for (int m = 0; m < NumPartidos; ++m)
                e.GrupoPartido(m, g) = moneda(3);
            e.GrupoMin1F[g] = byte(0, 1);
            e.GrupoMax1F[g] = byte(1, 6);
            e.GrupoMinXF[g] = byte(0, 1);
            e.GrupoMaxXF[g] = byte(1, 6);
            e.GrupoMin2F[g] = byte(0, 1);
            e.GrupoMax2F[g] = byte(1, 6);
            e.GrupoMinVF[g] = byte(0, 2);
            e.GrupoMaxVF[g] = byte(2, 10);
        }
        // Must come after the loop, which changes the active flags, and before the lowering below,
        // which it would otherwise undo.
        MaxGr(e);
        if (moneda(6))
            e.MaxGrup = entre(0, e.MaxGrup); // a stale highest group hides later ones
        e.TolGrupos = moneda() ? 0 : entre(1, 3);

        const char *entradas[] = {"   ", "1  ", " X ", "  2", "1X ", "1 2", " X2", "1X2"};
        const int aciertos = entre(0, 12);
        for (int i = 0; i < aciertos; ++i) {
            const int g = entre(0, NumGrupos - 1);
            e.AciertoActivo[g] = !moneda(5);
            for (int m = 0; m < NumPartidos; ++m) {
                // Half of the matches stay blank on average. The rest get one of the seven other
                // entries, where a sign always stands in its own position.
                const char *t = entradas[moneda() ? 0 : entre(1, 7)];
                e.AciertoSignos(m, g) = {t[0], t[1], t[2]};
            }
            e.FalloMinF[g] = byte(0, 2);
            e.FalloMaxF[g] = byte(1, 8);
        }
        MaxAGr(e);
        if (moneda(6))
            e.MaxAGrup = entre(0, e.MaxAGrup);
        e.TolAciertos = moneda() ? 0 : entre(1, 3);

        for (int l = 0; l < 4; ++l) {
            e.CompNum[l] = byte(0, 6);
            // Entries go from slot 1 up to the list's count. Match numbers stay within 1 to 14,
            // because a list naming match 15 makes both evaluators throw.
            for (int i = 1; i <= e.CompNum[l]; ++i)
                e.CompPartidos[l][i] = byte(1, 14); // repeats allowed
        }
        for (int r = 0; r < NumFilasComparacion; ++r) {
            e.CompActiva[r] = moneda(3) ? 1 : 0;
            e.CompSigno1[r] = byte(1, 3);
            e.CompSigno2[r] = byte(1, 3);
            // There are four lists, so 4 is the highest valid number; estadoMalformado shows that
            // 5 throws in an active row. Operator 0 is included because it is the one that holds
            // regardless of the counts.
            e.CompCol1[r] = byte(1, 4);
            e.CompCol2[r] = byte(1, 4);
            e.CompOperador[r] = byte(0, 7);
        }

        // The range includes lengths no run can have, since 15 is longer than the column.
        e.N1R = byte(0, 15);
        e.NXR = byte(1, 4);
        e.N2R = byte(1, 4);
        e.NVR = byte(1, 6);
        e.Max1R = byte(0, 3);
        e.MaxXR = byte(0, 2);
        e.Max2R = byte(0, 2);
        e.MaxVR = byte(0, 2);
        return e;
    }

private:
    std::mt19937 gen_;
};

} // namespace

class TestCondicionar : public QObject
{
    Q_OBJECT
private slots:
    // Many rows come in pairs on either side of a limit, so an off-by-one in a comparison changes
    // the result of one of them. The third value names the one counter that must rise.
    void casos_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("contador"); // empty: the column passes

        QTest::newRow("kinds ticked with free limits") << "libres"
                                                       << "1X21X21X21X21X"
                                                       << "";
        QTest::newRow("fourteen 1: no interruption") << "int min 1"
                                                     << "11111111111111"
                                                     << "NInt";
        QTest::newRow("fourteen 1: no stretch") << "intc min 1"
                                                << "11111111111111"
                                                << "NIntC";
        QTest::newRow("fourteen 1: pair 11 thirteen times") << "pareja 11 = 13"
                                                            << "11111111111111"
                                                            << "";
        QTest::newRow("pair 11 above 12") << "pareja 11 max 12"
                                          << "11111111111111"
                                          << "NPar";
        QTest::newRow("alternating: 13 interruptions") << "int max 12"
                                                       << "1X1X1X1X1X1X1X"
                                                       << "NInt";
        QTest::newRow("alternating: stretch of 13") << "intc min 13"
                                                    << "1X1X1X1X1X1X1X"
                                                    << "";
        QTest::newRow("V 0 to 5, no 1") << "V 0 a 5"
                                        << "XXXXX22222XXXX"
                                        << "NGral";
        QTest::newRow("V 0 to 5, V 5") << "V 0 a 5"
                                       << "111111111XX222"
                                       << "";
        QTest::newRow("run of 1 at least 1, no 1") << "racha 1 min 1"
                                                   << "XXXXX22222XXXX"
                                                   << "NSeg";
        QTest::newRow("run of 1 from 2 to 14, all 1") << "racha 1 de 2 a 14"
                                                      << "11111111111111"
                                                      << "";
        QTest::newRow("XX up to 8, ten X") << "XX max 8"
                                           << "XXXXXXXXXX1111"
                                           << "NPar";
        QTest::newRow("XX up to 8, nine X") << "XX max 8"
                                            << "XXXXXXXXX11111"
                                            << "";
        QTest::newRow("trio 1X1 at least once") << "trio 1X1 min 1"
                                                << "XX1X1222222222"
                                                << "";
        QTest::newRow("trio 1X1 missing") << "trio 1X1 min 1"
                                          << "XX1XX222222222"
                                          << "NTri";
        QTest::newRow("interruptions before general counts") << "int y generales"
                                                             << "X2X2X2X2X2X2X2"
                                                             << "NInt";
        QTest::newRow("groups tol 0: first failing group") << "grupos 3 y 7 tol 0"
                                                           << "111111111XXXXX"
                                                           << "RechazosGrupo3";
        QTest::newRow("groups tol 1: one failing") << "grupos 3 y 7 tol 1"
                                                   << "XX1111111XXXXX"
                                                   << "";
        QTest::newRow("groups tol 1: two failing") << "grupos 3 y 7 tol 1"
                                                   << "111111111XXXXX"
                                                   << "RechazosTolGrupos";
        QTest::newRow("hits 1X: X is a hit") << "grupo de aciertos 1X"
                                             << "X2111111111111"
                                             << "";
        QTest::newRow("hits 1X: 2 is a miss") << "grupo de aciertos 1X"
                                              << "22111111111111"
                                              << "RechazosAcierto0";
        QTest::newRow("hits tol 1: two failing") << "aciertos tol 1"
                                                 << "21X11111111111"
                                                 << "RechazosTolAciertos";
        QTest::newRow("hits tol 1: one failing") << "aciertos tol 1"
                                                 << "21111111111111"
                                                 << "";
        QTest::newRow("comparison equal counts fail <") << "comparacion 1A < XB"
                                                        << "1XX11111111111"
                                                        << "NComp";
        QTest::newRow("comparison <") << "comparacion 1A < XB"
                                      << "1XXX1111111111"
                                      << "";
        QTest::newRow("comparison operator 0 holds") << "comparacion operador 0"
                                                     << "1XX11111111111"
                                                     << "";
        QTest::newRow("two repetitions of 11") << "rep 1 de 2 max 1"
                                               << "X11X11XXXXXXXX"
                                               << "NRep";
        QTest::newRow("111 holds no repetition of 2") << "rep 1 de 2 max 1"
                                                      << "111X11XXXXX111"
                                                      << "";
        QTest::newRow("repetition ending at match 14") << "rep 1 de 2 max 1"
                                                       << "X11XXXXXXXXX11"
                                                       << "NRep";
        QTest::newRow("run of three at the end") << "rep 1 de 2 max 1"
                                                 << "11XXXXXXXXX111"
                                                 << "";
        QTest::newRow("two V repetitions of 3") << "rep V de 3 max 1"
                                                << "1111XX21111X22"
                                                << "NRep";
        QTest::newRow("sum equal to SumaMin") << "sumas 140 a 700"
                                              << "11111111111111"
                                              << "";
        QTest::newRow("sum equal to SumaMax") << "sumas 140 a 700"
                                              << "22222222222222"
                                              << "";
        QTest::newRow("sum below SumaMin") << "sumas 141 a 699"
                                           << "11111111111111"
                                           << "NSum";
        QTest::newRow("sum above SumaMax") << "sumas 141 a 699"
                                           << "22222222222222"
                                           << "NSum";
    }

    void casos()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, columna);
        QFETCH(QString, contador);
        EstadoCondiciones e;
        ajustes().at(ajuste)(e);
        const std::string apu = columna.toStdString();
        const RechazosCondiciones esperado = contadorEsperado(contador);

        // Each evaluator gets its own new counters. Comparing the whole record, and not just the
        // named field, also catches a rejection that is counted twice or under another kind.
        RechazosCondiciones literal;
        QCOMPARE(Condicionar(e, apu, literal), contador.isEmpty());
        QVERIFY(literal == esperado);

        RechazosCondiciones rapido;
        QCOMPARE(FiltroCompilado(e).evaluar(columnaDesdeTexto(apu), rapido), contador.isEmpty());
        QVERIFY(rapido == esperado);
    }

    // Fixes how often the callback runs: seven times for a column that passes, six when a hit
    // group rejects it, and none when interruptions do.
    void mensajesDeVentana()
    {
        EstadoCondiciones e;
        ajustes().at("grupo de aciertos 1X")(e);
        int veces = 0;
        RechazosCondiciones r;
        const DejarPasar contar = [&veces] { ++veces; };
        QVERIFY(Condicionar(e, "X2111111111111", r, contar));
        QCOMPARE(veces, 7);
        veces = 0;
        QVERIFY(!Condicionar(e, "22111111111111", r, contar));
        QCOMPARE(veces, 6);
        veces = 0;
        // This adds to the hit group already in e. Fourteen 1 break that group as well, at match
        // 2, but the count of 0 shows that interruptions reject the column first.
        ajustes().at("int min 1")(e);
        QVERIFY(!Condicionar(e, "11111111111111", r, contar));
        QCOMPARE(veces, 0);
    }

    void rapidoIgualQueLiteral()
    {
        Azar azar(20261214);
        const std::string especiales[] = {"11111111111111", "XXXXXXXXXXXXXX", "22222222222222",
                                          "1X1X1X1X1X1X1X", "X2X2X2X2X2X2X2"};
        for (int caso = 0; caso < 600; ++caso) {
            const EstadoCondiciones e = azar.estado();
            // Built once per state and reused for its 1500 columns, so anything evaluar left
            // behind from an earlier column would show up as a difference.
            const FiltroCompilado rapido(e);
            // The counters add up over the columns of one state and are compared after each
            // column, so the failure message names the first column where they part.
            RechazosCondiciones r1, r2;
            for (int i = 0; i < 1500; ++i) {
                // The first five columns are uniform or alternating, with extreme runs and
                // interruptions that random draws would seldom produce.
                const std::string apu = i < 5 ? especiales[i] : azar.columna();
                const bool a = Condicionar(e, apu, r1);
                const bool b = rapido.evaluar(columnaDesdeTexto(apu), r2);
                if (a != b || !(r1 == r2))
                    QFAIL(qPrintable(QStringLiteral("state %1, column %2: %3 / %4")
                                         .arg(caso)
                                         .arg(QString::fromStdString(apu))
                                         .arg(a)
                                         .arg(b)));
            }
        }
    }

    // Many pair and trio boxes narrowed at once, mildly enough that columns pass, fail on a
    // pair and fail on a trio; only those two kinds are on, so they decide every column.
    void parejasYTrios()
    {
        Azar azar(1214);
        // Declared outside the loop so that they cover all 200 states; the checks at the end need
        // these totals.
        RechazosCondiciones r1, r2;
        qint64 pasan = 0;
        for (int caso = 0; caso < 200; ++caso) {
            EstadoCondiciones e;
            // Pairs count in the odd states. In the even ones their limits are drawn all the same
            // but must have no effect, which leaves the decision to the trios.
            e.activas[CondParejas] = caso % 2;
            e.activas[CondTrios] = 1;
            for (int p = 0; p < NumParejas; ++p) {
                e.MinPareja[p] = azar.moneda(6) ? 1 : 0;
                // At most four below the intact maximum. Much tighter limits on all pairs together
                // would reject nearly everything and leave few columns to reach the trios.
                e.MaxPareja[p] = azar.byte(maximoIntactoPareja(p) - 4, maximoIntactoPareja(p));
            }
            for (int t = 0; t < NumTrios; ++t) {
                if (azar.moneda()) {
                    e.MinTrio[t] = azar.moneda(8) ? 1 : 0;
                    e.MaxTrio[t] = azar.byte(1, maximoIntactoTrio(t));
                }
            }
            const FiltroCompilado rapido(e);
            for (int i = 0; i < 2000; ++i) {
                const std::string apu = azar.columna();
                const bool a = Condicionar(e, apu, r1);
                // evaluar has to stand on the left of ||: it updates r2, which the right side then
                // compares.
                if (a != rapido.evaluar(columnaDesdeTexto(apu), r2) || !(r1 == r2))
                    QFAIL(qPrintable(QStringLiteral("state %1, column %2")
                                         .arg(caso)
                                         .arg(QString::fromStdString(apu))));
                pasan += a ? 1 : 0;
            }
        }
        // Agreement alone would also hold if all columns ended the same way. These checks make
        // sure that passing, failing on a pair and failing on a trio did occur.
        QVERIFY(pasan > 0);
        QVERIFY(r1.NPar > 0);
        QVERIFY(r1.NTri > 0);
    }

    void estadoMalformado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("highest group 50") << 0;
        QTest::newRow("comparison list naming match 15") << 1;
        QTest::newRow("active comparison row with list 5") << 2;
        QTest::newRow("box value 2") << 3;
    }

    void estadoMalformado()
    {
        QFETCH(int, caso);
        EstadoCondiciones e;
        // Starts from a valid state with comparison row 5 active, so that each case below spoils
        // one value and the exception can be put down to it.
        ajustes().at("comparacion 1A < XB")(e);
        if (caso == 0)
            e.MaxGrup = 50;
        if (caso == 1)
            e.CompPartidos[1][2] = 15;
        if (caso == 2)
            e.CompCol2[5] = 5;
        if (caso == 3)
            e.activas[CondGenerales] = 2;
        // The constructor itself must throw. The braces matter: as a statement,
        // FiltroCompilado(e); would declare a variable named e instead of building a filter from
        // the state.
        QVERIFY_THROWS_EXCEPTION(Error, FiltroCompilado{e});
        RechazosCondiciones r;
        // A box value of 2 is left out here, so this test demands an exception for it from
        // FiltroCompilado but not from Condicionar.
        if (caso != 3)
            QVERIFY_THROWS_EXCEPTION(Error, Condicionar(e, "1XX11111111111", r));
    }

    void cuentaDeCondiciones()
    {
        EstadoCondiciones e;
        QCOMPARE(NumeroDeCondiciones(e), 0);
        // A new state starts with these maximums. Fourteen matches hold 13 neighbouring pairs, all
        // of which can be 11, whereas 1X fits at most 7 times.
        QCOMPARE(e.MaxPareja[0], 13);
        QCOMPARE(e.MaxPareja[1], 7);
        QCOMPARE(e.MaxTrio[13], 12);
        QCOMPARE(e.MaxTrio[14], 6);
        QCOMPARE(e.MaxInt, 13);
        QCOMPARE(e.MaxIntC, 13);

        e.GrupoActivo[2] = e.GrupoActivo[10] = e.GrupoActivo[49] = true;
        e.AciertoActivo[0] = e.AciertoActivo[7] = true;
        e.activas[CondGenerales] = e.activas[CondRepeticiones] = 1;
        // The flags for groups and hit groups don't change the total. Three groups, two hit groups
        // and two ticked kinds make 7, although CondGrupos is 1 and CondAciertos is 0.
        e.activas[CondGrupos] = 1;
        e.activas[CondAciertos] = 0;
        QCOMPARE(NumeroDeCondiciones(e), 7);
        // Both helpers return nothing here and write their result, the highest active index, into
        // the state, so they have to run again after a change to the active flags.
        MaxGr(e);
        MaxAGr(e);
        QCOMPARE(e.MaxGrup, 49);
        QCOMPARE(e.MaxAGrup, 7);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestCondicionar)
#include "tst_condicionar.moc"
