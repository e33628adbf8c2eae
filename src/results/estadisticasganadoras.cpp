#include "results/estadisticasganadoras.h"

#include "conditions/medidas.h"

#include <algorithm>
#include <array>

namespace EstadisticasGanadoras {

namespace {

constexpr int N = 14;

bool esVariante(char c)
{
    return c != '1';
}

// The values v at which measures 3 to 6 pass, one bit each, from one look at the column.
// Measures 3 to 5 look only at the first place where v consecutive t begin: that is the start of
// the first run of t at least v long, so v passes when a run of t is exactly v long and every
// run before it is shorter.
quint32 valoresSeguidos(std::string_view s, char t)
{
    quint32 valores = 0;
    int mayor = 0;
    for (int i = 0; i < N; ++i) {
        int j = i;
        while (j < N && s[std::size_t(j)] == t)
            ++j;
        if (j - i > mayor) {
            valores |= 1u << (j - i);
            mayor = j - i;
        }
        i = j;
    }
    return valores;
}

// Measure 6 asks for v variants in a row with a "1" right after them: a run of variants that a
// "1" ends holds that for every v up to its length.
quint32 valoresVariantesSeguidas(std::string_view s)
{
    int mayor = 0;
    for (int i = 0; i < N; ++i) {
        int j = i;
        while (j < N && esVariante(s[std::size_t(j)]))
            ++j;
        if (j < N)
            mayor = std::max(mayor, j - i);
        i = j;
    }
    return (2u << mayor) - 2;
}

quint32 valoresSeguidos(int m, std::string_view s)
{
    return m == 6 ? valoresVariantesSeguidas(s) : valoresSeguidos(s, "1X2"[m - 3]);
}

// Runs of variants exactly n long that a "1" ends.
int variantesRepetidas(std::string_view s, int n)
{
    int cuenta = 0;
    int racha = 0;
    for (int m = 0; m < N; ++m) {
        if (esVariante(s[std::size_t(m)])) {
            ++racha;
            continue;
        }
        if (racha > 0 && racha == n)
            ++cuenta;
        racha = 0;
    }
    return cuenta;
}

// As cuentaSecuencia of the pattern's Latin-1 bytes, without building them for every column.
int cuentaPatron(std::string_view s, const QString &patron)
{
    if (patron.size() > N)
        return 0;
    std::array<char, N> bytes{};
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const char16_t c = patron[i].unicode();
        bytes[std::size_t(i)] = c > 0xFF ? '?' : char(c);
    }
    return cuentaSecuencia(s, std::string_view(bytes.data(), std::size_t(patron.size())));
}

int valor(int m, std::string_view s, const Patrones &p)
{
    switch (m) {
    case 0:
        return cuentaSigno(s, 'X') + cuentaSigno(s, '2');
    case 1:
        return cuentaSigno(s, 'X');
    case 2:
        return cuentaSigno(s, '2');
    case 7:
        return interrupciones(s);
    case 8:
        return cuentaPatron(s, p.pareja);
    case 9:
        return cuentaPatron(s, p.trio);
    case 10:
        return repeticiones(s, '1', p.grupo);
    case 11:
        return repeticiones(s, 'X', p.grupo);
    case 12:
        return repeticiones(s, '2', p.grupo);
    case 13:
        return variantesRepetidas(s, p.grupo);
    case 14:
        return interrupcionesSeguidas(s);
    default:
        return -1;
    }
}

bool sinResultado(const FixedText<15> &columna)
{
    for (int i = 0; i < 15; ++i) {
        if (columna[i] != ' ' && columna[i] != '\0')
            return false;
    }
    return true;
}

} // namespace

const QStringList &NombresMedidas()
{
    static const QStringList t{"Nº de Variantes",
                               "Nº de Equis",
                               "Nº de Doses",
                               "Unos seguidos",
                               "Equis seguidas",
                               "Doses seguidos",
                               "Variantes seguidas",
                               "Interrupciones",
                               "Parejas",
                               "Tríos",
                               "Unos repetidos",
                               "Equis repetidas",
                               "Doses repetidos",
                               "Variantes repetidas",
                               "Interrupciones consecutivas"};
    return t;
}

const QStringList &Trios()
{
    static const QStringList t = [] {
        QStringList l;
        const QString signos = QStringLiteral("1X2");
        for (QChar a : signos)
            for (QChar b : signos)
                for (QChar c : signos)
                    l.append(QString(a) + b + c);
        return l;
    }();
    return t;
}

const QStringList &Parejas()
{
    static const QStringList t = [] {
        QStringList l;
        const QString signos = QStringLiteral("1X2");
        for (QChar a : signos)
            for (QChar b : signos)
                l.append(QString(a) + b);
        return l;
    }();
    return t;
}

int valorMinimo(int m)
{
    if (m >= 3 && m <= 6)
        return 2;
    if (m == 7 || m == 14)
        return 1;
    return 0;
}

int valorMaximo(int m)
{
    return m >= 10 && m <= 13 ? 5 : 14;
}

QList<Barra> Frecuencias(const QList<RegJornada> &jornadas, const QString &temporada, int m,
                         const Patrones &p)
{
    QList<Barra> barras;
    if (m < 0 || m >= NumMedidas)
        return barras;
    const int desde = valorMinimo(m);
    const int hasta = valorMaximo(m);
    barras.reserve(hasta - desde + 1);
    std::array<int, N + 1> veces{};
    const bool todas = temporada == Todas;
    for (const RegJornada &r : jornadas) {
        if (sinResultado(r.Columna) || (!todas && !r.Temporada.textIs(temporada)))
            continue;
        const std::string_view s(r.Columna.data(), N);
        if (m >= 3 && m <= 6) {
            const quint32 valores = valoresSeguidos(m, s);
            for (int v = desde; v <= hasta; ++v) {
                if (valores >> v & 1u)
                    ++veces[std::size_t(v)];
            }
        } else {
            const int v = valor(m, s, p);
            if (v >= desde && v <= hasta)
                ++veces[std::size_t(v)];
        }
    }
    for (int v = desde; v <= hasta; ++v) {
        if (veces[std::size_t(v)] >= 1)
            barras.append({v, veces[std::size_t(v)]});
    }
    return barras;
}

QStringList ListaTemporadas(const QList<RegJornada> &jornadas)
{
    // Every byte decodes to a character of its own, so equal fields are equal texts.
    QStringList lista;
    const RegJornada *anterior = nullptr;
    for (const RegJornada &r : jornadas) {
        if (!anterior || !(r.Temporada == anterior->Temporada))
            lista.append(r.Temporada.text());
        anterior = &r;
    }
    return lista;
}

} // namespace EstadisticasGanadoras
