/*
 * Holds the sign tables for pairs and trios, sets the starting limits of a condition state, and
 * keeps its derived values in step. MaxGr and MaxAGr recompute the highest active group from the
 * activation flags, so they must run again after those flags change. validarEstado throws at the
 * first value that would be out of range as an index.
 */
#include "conditions/estadocondiciones.h"

const std::array<const char *, NumParejas> Parejas = {"11", "1X", "12", "X1", "XX",
                                                      "X2", "21", "2X", "22"};

const std::array<const char *, NumTrios> Trios = {"111", "11X", "112", "1X1", "1XX", "1X2", "121",
                                                  "12X", "122", "X11", "X1X", "X12", "XX1", "XXX",
                                                  "XX2", "X21", "X2X", "X22", "211", "21X", "212",
                                                  "2X1", "2XX", "2X2", "221", "22X", "222"};

// Fourteen matches have 13 neighbouring places, and a repeated sign can fill them all. Two
// different signs cannot overlap themselves, so "1X" fits at most 14 / 2 = 7 times.
int maximoIntactoPareja(int p)
{
    return (p == 0 || p == 4 || p == 8) ? 13 : 7;
}

// An alternating trio such as "1X1" can start at matches 1, 3, 5, 7, 9 and 11, hence 6; "11X" fits
// only 4 times, so 6 leaves it free as well.
int maximoIntactoTrio(int t)
{
    return (t == 0 || t == 13 || t == 26) ? 12 : 6;
}

EstadoCondiciones::EstadoCondiciones()
{
    for (int p = 0; p < NumParejas; ++p)
        MaxPareja[p] = static_cast<quint8>(maximoIntactoPareja(p));
    for (int t = 0; t < NumTrios; ++t)
        MaxTrio[t] = static_cast<quint8>(maximoIntactoTrio(t));
    // A blank, not a zero byte, marks a sign as absent; the compiled filter compares with ' ' to
    // see that a match is outside the group.
    AciertoSignos.v.fill({' ', ' ', ' '});
}

int NumeroDeCondiciones(const EstadoCondiciones &estado)
{
    int n = 0;
    for (int i = 0; i < NumTiposCondicion; ++i) {
        // Both group kinds are left out here because their groups are counted one by one below;
        // their page flags would add an extra condition.
        if (i != CondGrupos && i != CondAciertos && estado.activas[i] == 1)
            ++n;
    }
    for (int g = 0; g < NumGrupos; ++g) {
        n += estado.GrupoActivo[g] ? 1 : 0;
        n += estado.AciertoActivo[g] ? 1 : 0;
    }
    return n;
}

static int mayorActivo(const std::array<bool, NumGrupos> &activos)
{
    // The result 0 stands both for "only group 0" and for "none", so a caller still has to test
    // the flag of group 0.
    for (int g = NumGrupos - 1; g > 0; --g) {
        if (activos[g])
            return g;
    }
    return 0;
}

void MaxGr(EstadoCondiciones &estado)
{
    estado.MaxGrup = mayorActivo(estado.GrupoActivo);
}

void MaxAGr(EstadoCondiciones &estado)
{
    estado.MaxAGrup = mayorActivo(estado.AciertoActivo);
}

void validarEstado(const EstadoCondiciones &estado)
{
    auto fallo = [](const QString &que) {
        throw Error(QStringLiteral("Las condiciones de la combinación no son válidas: ") + que);
    };
    for (int i = 0; i < NumTiposCondicion; ++i) {
        if (estado.activas[i] > 1)
            fallo(
                QStringLiteral("activación de la condición %1 = %2").arg(i).arg(estado.activas[i]));
    }
    if (estado.MaxGrup < 0 || estado.MaxGrup >= NumGrupos)
        fallo(QStringLiteral("último grupo de partidos = %1").arg(estado.MaxGrup));
    if (estado.MaxAGrup < 0 || estado.MaxAGrup >= NumGrupos)
        fallo(QStringLiteral("último grupo de aciertos = %1").arg(estado.MaxAGrup));
    const char listas[] = "ABCD";
    for (int l = 0; l < 4; ++l) {
        if (estado.CompNum[l] > NumPartidos)
            fallo(QStringLiteral("la columna %1 de Comparaciones tiene %2 partidos")
                      .arg(QLatin1Char(listas[l]))
                      .arg(estado.CompNum[l]));
        // The length was checked just above, so i stays within the 15 elements of the list;
        // element 0 is skipped.
        for (int i = 1; i <= estado.CompNum[l]; ++i) {
            const int partido = estado.CompPartidos[l][i];
            if (partido < 1 || partido > NumPartidos)
                fallo(QStringLiteral("la columna %1 de Comparaciones incluye el partido %2")
                          .arg(QLatin1Char(listas[l]))
                          .arg(partido));
        }
    }
    for (int r = 0; r < NumFilasComparacion; ++r) {
        // An inactive row may keep incomplete codes. The operator of an active row is not checked,
        // since an unknown one simply holds.
        if (estado.CompActiva[r] != 1)
            continue;
        const bool signos = estado.CompSigno1[r] >= 1 && estado.CompSigno1[r] <= 3 &&
                            estado.CompSigno2[r] >= 1 && estado.CompSigno2[r] <= 3;
        const bool columnas = estado.CompCol1[r] >= 1 && estado.CompCol1[r] <= 4 &&
                              estado.CompCol2[r] >= 1 && estado.CompCol2[r] <= 4;
        if (!signos || !columnas)
            fallo(QStringLiteral("la comparación %1 está incompleta").arg(r + 1));
    }
}
