#include "results/estadisticasganadoras.h"

#include "conditions/medidas.h"

#include <array>

namespace EstadisticasGanadoras {

namespace {

constexpr int N = 14;

bool esVariante(char c)
{
    return c != '1';
}

// Measures 3 to 5: only the first place where v consecutive t begin is looked at.
bool pasaSeguidos(std::string_view s, char t, int v)
{
    for (int p = 0; p + v <= N; ++p) {
        bool todos = true;
        for (int k = p; k < p + v; ++k) {
            if (s[std::size_t(k)] != t) {
                todos = false;
                break;
            }
        }
        if (todos)
            return p + v == N || s[std::size_t(p + v)] != t;
    }
    return false;
}

bool pasaVariantesSeguidas(std::string_view s, int v)
{
    for (int j = 0; j + v < N; ++j) {
        bool todos = true;
        for (int k = j; k < j + v; ++k) {
            if (!esVariante(s[std::size_t(k)])) {
                todos = false;
                break;
            }
        }
        if (todos && s[std::size_t(j + v)] == '1')
            return true;
    }
    return false;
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
        return cuentaSecuencia(s, p.pareja.toLatin1().toStdString());
    case 9:
        return cuentaSecuencia(s, p.trio.toLatin1().toStdString());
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

bool tieneValor(int m, std::string_view s, int v, const Patrones &p)
{
    switch (m) {
    case 3:
        return pasaSeguidos(s, '1', v);
    case 4:
        return pasaSeguidos(s, 'X', v);
    case 5:
        return pasaSeguidos(s, '2', v);
    case 6:
        return pasaVariantesSeguidas(s, v);
    default:
        return valor(m, s, p) == v;
    }
}

QList<Barra> Frecuencias(const QList<RegJornada> &jornadas, const QString &temporada, int m,
                         const Patrones &p)
{
    QList<Barra> barras;
    if (m < 0 || m >= NumMedidas)
        return barras;
    const int desde = valorMinimo(m);
    const int hasta = valorMaximo(m);
    std::array<int, N + 1> veces{};
    const bool todas = temporada == Todas;
    for (const RegJornada &r : jornadas) {
        if (sinResultado(r.Columna) || (!todas && r.Temporada.text() != temporada))
            continue;
        const std::string_view s(r.Columna.data(), N);
        if (m >= 3 && m <= 6) {
            for (int v = desde; v <= hasta; ++v) {
                if (tieneValor(m, s, v, p))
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
    QStringList lista;
    QString ultima;
    bool primera = true;
    for (const RegJornada &r : jornadas) {
        const QString t = r.Temporada.text();
        if (primera || t != ultima)
            lista.append(t);
        ultima = t;
        primera = false;
    }
    return lista;
}

} // namespace EstadisticasGanadoras
