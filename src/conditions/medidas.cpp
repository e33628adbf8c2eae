/*
 * Turns one column, given as text, into the counts that conditions are tested against. The
 * single-column measures walk the characters once and keep at most a running and a best value. The
 * comparison part works in two steps: cuentasComparacion tallies signs per list, and
 * filaComparacionSeCumple then reads that table for one row. The column must hold at least
 * NumPartidos characters, since they are indexed directly.
 */
#include "conditions/medidas.h"

namespace {

bool tieneSigno(char c, char signo)
{
    return signo == 'V' ? c != '1' : c == signo;
}

} // namespace

int interrupciones(std::string_view apu)
{
    int n = 0;
    for (int m = 1; m <= NumPartidos - 1; ++m) {
        if (apu[m - 1] != apu[m])
            ++n;
    }
    return n;
}

int interrupcionesSeguidas(std::string_view apu)
{
    int mejor = 0, actual = 0;
    for (int m = 1; m <= NumPartidos - 1; ++m) {
        // Counts adjacent changes, not matches: "1X122" has three in a row (1-X, X-1, 1-2) and
        // then drops to 0.
        actual = apu[m - 1] != apu[m] ? actual + 1 : 0;
        if (actual > mejor)
            mejor = actual;
    }
    return mejor;
}

int cuentaSigno(std::string_view apu, char signo)
{
    int n = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        if (apu[m] == signo)
            ++n;
    }
    return n;
}

int rachaMasLarga(std::string_view apu, char signo)
{
    int mejor = 0, actual = 0;
    for (int m = 0; m < NumPartidos; ++m) {
        actual = tieneSigno(apu[m], signo) ? actual + 1 : 0;
        if (actual > mejor)
            mejor = actual;
    }
    return mejor;
}

int cuentaSecuencia(std::string_view apu, std::string_view secuencia)
{
    int n = 0;
    // Moving one position at a time finds overlaps: "XX" occurs twice in "XXX". Adding the size to
    // p avoids an unsigned subtraction that would wrap for a long sequence.
    for (size_t p = 0; p + secuencia.size() <= NumPartidos; ++p) {
        if (apu.substr(p, secuencia.size()) == secuencia)
            ++n;
    }
    return n;
}

int repeticiones(std::string_view apu, char signo, int longitud)
{
    int n = 0, racha = 0;
    // The extra turn at m == NumPartidos closes a run that reaches the last match; the bound is
    // tested first so that apu is not read there.
    for (int m = 0; m <= NumPartidos; ++m) {
        if (m < NumPartidos && tieneSigno(apu[m], signo)) {
            ++racha;
            continue;
        }
        // Only whole runs count: a run of 3 adds nothing for length 1 or 2. Without racha > 0,
        // length 0 would match at each gap.
        if (racha > 0 && racha == longitud)
            ++n;
        racha = 0;
    }
    return n;
}

int fallosGrupoAciertos(const EstadoCondiciones &estado, std::string_view apu, int g)
{
    int fallos = 0;
    for (int m = 1; m <= NumPartidos; ++m) {
        const std::array<char, 3> &signos = estado.AciertoSignos(m - 1, g);
        const std::string_view entrada(signos.data(), signos.size());
        if (entrada != "   " && entrada.find(apu[m - 1]) == std::string_view::npos)
            ++fallos;
    }
    return fallos;
}

CuentasComparacion cuentasComparacion(const EstadoCondiciones &estado, std::string_view apu)
{
    CuentasComparacion c;
    for (int l = 0; l < 4; ++l) {
        if (estado.CompNum[l] > NumPartidos)
            validarEstado(estado);
        // Lists are filled from position 1 and hold match numbers from 1, hence partido - 1 for
        // the text.
        for (int i = 1; i <= estado.CompNum[l]; ++i) {
            const int partido = estado.CompPartidos[l][i];
            if (partido < 1 || partido > NumPartidos)
                validarEstado(estado);
            switch (apu[partido - 1]) {
            case '1':
                ++c.cuenta[0][l];
                break;
            case 'X':
                ++c.cuenta[1][l];
                break;
            case '2':
                ++c.cuenta[2][l];
                break;
            default:
                break;
            }
        }
    }
    return c;
}

bool filaComparacionSeCumple(const EstadoCondiciones &e, const CuentasComparacion &cuentas, int r)
{
    const auto enRango = [](int v, int hasta) { return v >= 1 && v <= hasta; };
    if (!enRango(e.CompSigno1[r], 3) || !enRango(e.CompSigno2[r], 3) ||
        !enRango(e.CompCol1[r], 4) || !enRango(e.CompCol2[r], 4))
        validarEstado(e);
    // Codes start at 1: sign 2 with list 3 reads cuenta[1][2], the "X" count of list C.
    const int izquierda = cuentas.cuenta[e.CompSigno1[r] - 1][e.CompCol1[r] - 1];
    const int derecha = cuentas.cuenta[e.CompSigno2[r] - 1][e.CompCol2[r] - 1];
    switch (e.CompOperador[r]) {
    case 1:
        return izquierda < derecha;
    case 2:
        return izquierda <= derecha;
    case 3:
        return izquierda == derecha;
    case 4:
        return izquierda >= derecha;
    case 5:
        return izquierda > derecha;
    // An operator outside 1..5 sets no restriction, so the row holds.
    default:
        return true;
    }
}
