/*
 * Thins a set of 14-sign columns, taken in file order, keeping a column only when no earlier kept
 * one is within n differing signs of it. The usual route numbers each column in base 3 and marks
 * the neighbourhood of every kept one in a bitmap of all the codes. A column with any other sign
 * cannot be numbered, so the whole job starts again on a slower route that compares text by the
 * same rule.
 */
#include "generation/cobertura.h"

#include "generation/archivocolumnas.h"

#include <algorithm>

namespace {

constexpr int P = 14;
constexpr std::int32_t Codigos = 4782969; // 3^14

constexpr std::array<std::int32_t, P> potencias()
{
    std::array<std::int32_t, P> p{};
    std::int32_t v = 1;
    for (int i = 0; i < P; ++i, v *= 3)
        p[i] = v;
    return p;
}
constexpr std::array<std::int32_t, P> Pot3 = potencias();

void escribir(EscritorColumnas &salida, const char *signos, std::array<char, 2> pleno)
{
    char registro[LongitudColumna];
    std::memcpy(registro, signos, P);
    registro[14] = pleno[0];
    registro[15] = pleno[1];
    registro[16] = '0';
    salida.anadir(registro);
}

} // namespace

// A position past the end of a string reads as a blank, so a short column differs from a full one
// at each sign it lacks. The count stops at difference n + 1.
bool DifiereMas(std::string_view a, std::string_view b, int n)
{
    int diferencias = 0;
    for (int p = 0; p < P; ++p) {
        const char x = p < int(a.size()) ? a[p] : ' ';
        const char y = p < int(b.size()) ? b[p] : ' ';
        if (x != y && ++diferencias > n)
            return true;
    }
    return false;
}

std::vector<std::string> CoberturaLiteral(std::vector<std::string> a, int n,
                                          const AvanceTrabajo &avance, bool *detenida)
{
    const qint64 total = qint64(a.size());
    std::vector<std::string> r;
    std::vector<std::string> b;
    if (detenida)
        *detenida = false;
    while (!a.empty()) {
        r.push_back(a.front());
        for (std::size_t i = 1; i < a.size(); ++i) {
            // What the front column does not cover passes on in its old order, so the next round's
            // front is the earliest column still uncovered.
            if (DifiereMas(a.front(), a[i], n))
                b.push_back(std::move(a[i]));
        }
        const bool sola = a.size() == 1;
        const bool parar = avance && avance(total - qint64(b.size()), qint64(r.size()));
        if (sola || b.empty())
            break;
        a.swap(b);
        b.clear();
        // A stop asked in the last round does not get here, so a finished cover is not flagged as
        // stopped.
        if (parar) {
            if (detenida)
                *detenida = true;
            break;
        }
    }
    return r;
}

std::int32_t CodigoColumna(const char *signos)
{
    // A table rather than a switch: the signs of consecutive columns follow no pattern a branch
    // predictor could learn.
    static constexpr auto digito = [] {
        std::array<std::int8_t, 256> d{};
        d.fill(-1);
        d[std::uint8_t('1')] = 0;
        d[std::uint8_t('X')] = 1;
        d[std::uint8_t('2')] = 2;
        return d;
    }();
    std::int32_t c = 0;
    int invalido = 0;
    for (int p = P - 1; p >= 0; --p) {
        const int d = digito[static_cast<std::uint8_t>(signos[p])];
        // The -1 of an unknown sign has its top bit set, which no later OR clears, so one test
        // after the loop is enough and c is then discarded. Match 1 is the lowest digit: "X2"
        // followed by twelve "1" gives 1 + 2 * 3 = 7.
        invalido |= d;
        c = c * 3 + d;
    }
    return invalido < 0 ? -1 : c;
}

// The clamp matters below zero: a negative n would miss the tests for 0 and 1 in marcar() and mark
// far too much.
Cobertura::Cobertura(int n) : m_n(std::clamp(n, 0, P)), m_bits((Codigos + 63) / 64, 0) {}

void Cobertura::marcarBola(std::int32_t codigo)
{
    std::array<std::uint8_t, P> digitos{};
    for (int p = 0, resto = codigo; p < P; ++p, resto /= 3)
        digitos[p] = std::uint8_t(resto % 3);
    marcar(codigo, digitos, 0, m_n);
}

// Changes positions in rising order only, so each set of changed matches is reached once, and the
// digits from `desde` on are still those of the centre. With n = 1 it marks 1 + 14 * 2 = 29 codes.
void Cobertura::marcar(std::int32_t codigo, const std::array<std::uint8_t, P> &digitos, int desde,
                       int quedan)
{
    auto poner = [this](std::int32_t c) {
        m_bits[std::size_t(c) >> 6] |= std::uint64_t(1) << (c & 63);
    };
    poner(codigo);
    if (quedan == 0)
        return;
    for (int p = desde; p < P; ++p) {
        const int d = digitos[p];
        for (int otro = 0; otro < 3; ++otro) {
            if (otro == d)
                continue;
            const std::int32_t vecino = codigo + (otro - d) * Pot3[p];
            // The last difference is marked here: a call per leaf of the ball cost more than
            // the mark.
            if (quedan == 1)
                poner(vecino);
            else
                marcar(vecino, digitos, p + 1, quedan - 1);
        }
    }
}

ResultadoTrabajo ReducirConCond(const QString &rutaCmb, qint64 registros, int n,
                                const QString &rutaRed, std::array<char, 2> pleno,
                                const AvanceTrabajo &avance)
{
    ResultadoTrabajo r;
    {
        EscritorColumnas salida(rutaRed);
        Cobertura cobertura(n);
        LectorColumnas entrada(rutaCmb, registros);
        bool literal = false;
        while (const char *registro = entrada.siguiente()) {
            const std::int32_t codigo = CodigoColumna(registro);
            if (codigo < 0) {
                literal = true;
                break;
            }
            ++r.hechos;
            if (cobertura.anadir(codigo)) {
                escribir(salida, registro, pleno);
                ++r.escritas;
            }
            if ((r.hechos & 63) == 0 && avance && avance(r.hechos, r.escritas)) {
                r.detenido = true;
                break;
            }
        }
        // A stopped run also ends here, with the columns chosen so far in the file. Otherwise
        // leaving the block destroys the writer, which releases the file before it is opened again
        // and truncated below.
        if (!literal) {
            salida.cerrar();
            return r;
        }
    }

    std::vector<std::string> columnas;
    columnas.reserve(std::size_t(std::max<qint64>(registros, 0)));
    LectorColumnas entrada(rutaCmb, registros);
    while (const char *registro = entrada.siguiente())
        columnas.emplace_back(registro, P);
    // Drops the counts of the abandoned pass, which covered only the columns before the unknown
    // sign.
    r = ResultadoTrabajo{};
    const std::vector<std::string> elegidas =
        CoberturaLiteral(std::move(columnas), n, avance, &r.detenido);
    EscritorColumnas salida(rutaRed);
    for (const std::string &c : elegidas)
        escribir(salida, c.data(), pleno);
    salida.cerrar();
    r.hechos = registros;
    r.escritas = qint64(elegidas.size());
    return r;
}
