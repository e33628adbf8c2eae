/*
 * Turns the season's analysis records into the texts of a table and its summary. Analizar drops
 * records outside jornadas 1 to 70, sorts the rest and makes one pass over them, which fills a
 * column of 28 cells per record and adds up the totals behind the 25 summary values. The summary
 * is written last, once the totals are complete. Each block's result arrives as a word inside the
 * record, so the failure rates depend on the exact spellings given by textoFallado and
 * textoEnJuego.
 */
#include "results/analisistemporada.h"

#include "common/numberformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AnalisisTemporada {

namespace {

// Stands in for a value that cannot be worked out; it ends in a blank like the other summary
// texts.
const QString Guion = QStringLiteral("- ");

// The block (Resultado index) of rows 6 to 18 and of the failure rates, in their order.
constexpr std::array<int, 13> BloqueDeFila{0, 1, 6, 2, 3, 4, 5, 10, 11, 8, 9, 7, 12};

QString miles(qint64 v)
{
    return formatNumber(double(v), u"#,##0");
}

QString estandar(double v)
{
    return formatNumber(v, u"#,##0.00");
}

// The flags are tried from 13 down, so a record with several set shows just the highest. Analizar
// counts as reduced whatever differs from "NO", so that word must stay the same in both places.
QString textoReducida(const RegAnalisis &r)
{
    if (r.Al13)
        return QStringLiteral("Al 13");
    if (r.Al12)
        return QStringLiteral("Al 12");
    if (r.Al11)
        return QStringLiteral("Al 11");
    if (r.Al10)
        return QStringLiteral("Al 10");
    return QStringLiteral("NO");
}

// Block 0 takes the feminine ending, as ComponerAnalisis writes it; with another spelling the
// failure would not be counted.
QString textoFallado(int bloque)
{
    return bloque == 0 ? QStringLiteral("Fallada") : QStringLiteral("Fallado");
}

// The word of a block that was in play and did not fail. Other texts, such as "No jugado", enter
// neither side of the block's rate.
QString textoEnJuego(int bloque)
{
    if (bloque == 0)
        return QStringLiteral("Acertada");
    return bloque == 12 ? QStringLiteral("Jugado") : QStringLiteral("Acertado");
}

// A total of zero gives the dash instead of a division by zero. With parte 3 and total 8 the value
// is 3 * 100 / 8 = 37.5, shown with two decimals.
QString porcentaje(double parte, double total)
{
    if (total <= 0)
        return Guion;
    return estandar(parte * 100.0 / total) + QStringLiteral("% ");
}

} // namespace

// Built once, on the first call. Index i names cell i + 1 of a column, because cell 0 carries the
// jornada heading; moving a caption means moving its cell in Analizar too.
const QStringList &TitulosFilas()
{
    static const QStringList t{"Columnas jugadas",
                               "Nº de Dobles",
                               "Nº de Triples",
                               "Condicionada",
                               "Reducida",
                               "Quiniela Base",
                               "Condiciones Generales",
                               "Filtro Seguidos",
                               "Filtro Interrupciones",
                               "Filtro Interr. Consecutivas",
                               "Filtro Parejas",
                               "Filtro Tríos",
                               "Filtro Grupos",
                               "Filtro Aciertos",
                               "Filtro Sumas",
                               "Filtro Comparaciones",
                               "Filtro Repeticiones",
                               "Columnas eliminadas manual.",
                               "Premios",
                               "Con 15 aciertos",
                               "Con 14 aciertos",
                               "Con 13 aciertos",
                               "Con 12 aciertos",
                               "Con 11 aciertos",
                               "Con 10 aciertos",
                               "Con 9 aciertos",
                               "Porcentaje Columnas con premio"};
    return t;
}

// The order follows the indexes of resumen in Analizar: 0 to 3 the jornada and column figures, 4
// and 5 the two percentages, 6 to 11 the hit classes, 12 to 24 the failure rates.
const QStringList &TitulosResumen()
{
    static const QStringList t{"Jornadas jugadas",
                               "Media columnas jugadas",
                               "Máximo. columnas jugadas",
                               "Mínimo columnas jugadas",
                               "Porcentaje de Condicionadas",
                               "Porcentaje de Reducidas",
                               "Jornadas con 15 aciertos",
                               "Jornadas con 14 aciertos",
                               "Jornadas con 13 aciertos",
                               "Jornadas con 12 aciertos",
                               "Jornadas con 11 aciertos",
                               "Jornadas con 10 aciertos",
                               "Fallada Quiniela Base",
                               "Falladas Condiciones Generales",
                               "Fallado F. Seguidos",
                               "Fallado F. Interrupciones",
                               "Fallado F. Interr.consecutivas",
                               "Fallado F. Parejas",
                               "Fallado F. Tríos",
                               "Fallado F. Grupos",
                               "Fallado F. Aciertos",
                               "Fallado F. Sumas",
                               "Fallado F. Comparaciones",
                               "Fallado F. Repeticiones",
                               "Fallado Col. eliminadas manual."};
    return t;
}

// An empty list returns at once with blank summary texts. Records that all lie outside 1 to 70 go
// through the whole method instead and give zeros and dashes.
Resultado Analizar(const QList<RegAnalisis> &registros)
{
    Resultado res;
    if (registros.isEmpty())
        return res;

    QList<RegAnalisis> orden;
    for (const RegAnalisis &r : registros) {
        if (r.Jornada >= 1 && r.Jornada <= 70)
            orden.append(r);
    }
    // Two records of one jornada both stay and each get a column; a plain sort could swap them.
    std::stable_sort(orden.begin(), orden.end(), [](const RegAnalisis &a, const RegAnalisis &b) {
        return a.Jornada < b.Jornada;
    });

    qint64 suma = 0;
    // Starting from the opposite extremes lets the first record set both. Without records they
    // keep these values, so they are shown only when n is above 0.
    qint64 maximo = std::numeric_limits<qint64>::min();
    qint64 minimo = std::numeric_limits<qint64>::max();
    int condicionadas = 0;
    int reducidas = 0;
    std::array<int, 6> conClase{}; // 15 .. 10 hits
    std::array<int, 13> enJuego{};
    std::array<int, 13> fallados{};

    for (const RegAnalisis &r : orden) {
        ColumnaJornada col;
        col.jornada = r.Jornada;
        auto &c = col.celdas;
        c[0] = QStringLiteral("Jorn. ") + QString::number(r.Jornada);
        c[1] = miles(r.Columnas);
        c[2] = QString::number(r.Dobles);
        c[3] = QString::number(r.Triples);
        c[4] = r.Condicionada ? QStringLiteral("SI") : QStringLiteral("NO");
        c[5] = textoReducida(r);
        // Cells 6 to 18 do not follow the block numbers: i = 2 fills cell 8 from block 6.
        for (int i = 0; i < 13; ++i)
            c[6 + i] = r.Resultado[std::size_t(BloqueDeFila[std::size_t(i)])].text();
        const std::array<qint32, 7> aciertos{r.Aciertos15, r.Aciertos14, r.Aciertos13, r.Aciertos12,
                                             r.Aciertos11, r.Aciertos10, r.Aciertos9};
        qint64 premiadas = 0;
        // Stops before index 6: bets with 9 hits get a cell below but do not count as prizes.
        for (int k = 0; k < 6; ++k)
            premiadas += aciertos[std::size_t(k)];
        c[19] = premiadas > 0 ? QStringLiteral("SI") : QStringLiteral("NO");
        for (int k = 0; k < 7; ++k)
            c[20 + k] = miles(aciertos[std::size_t(k)]);
        // A record without columns has no percentage to show.
        c[27] = r.Columnas != 0 ? estandar(double(premiadas) * 100.0 / r.Columnas) + u'%' : Guion;
        // Prizes of 10 to 13 hits alone give Premio; one bet in the 14 class is enough for
        // Catorce.
        if (c[19] != QLatin1String("SI"))
            col.fondo = Fondo::SinPremio;
        else
            col.fondo = r.Aciertos14 > 0 ? Fondo::Catorce : Fondo::Premio;

        suma += r.Columnas;
        maximo = std::max<qint64>(maximo, r.Columnas);
        minimo = std::min<qint64>(minimo, r.Columnas);
        if (r.Condicionada)
            ++condicionadas;
        if (c[5] != QLatin1String("NO"))
            ++reducidas;
        // Counts jornadas, not bets: forty bets of 11 hits in one record add 1 to conClase[4].
        for (int k = 0; k < 6; ++k) {
            if (aciertos[std::size_t(k)] > 0)
                ++conClase[std::size_t(k)];
        }
        for (int b = 0; b < 13; ++b) {
            const QString t = r.Resultado[std::size_t(b)].trimmed();
            if (t == textoFallado(b))
                ++fallados[std::size_t(b)];
            else if (t == textoEnJuego(b))
                ++enJuego[std::size_t(b)];
        }
        res.columnas.append(col);
    }

    const int n = int(orden.size());
    auto &v = res.resumen;
    v[0] = QString::number(n) + u' ';
    if (n > 0) {
        // The average is rounded down: 1001 columns in 2 jornadas show 500.
        v[1] = miles(qint64(std::floor(double(suma) / n))) + u' ';
        v[2] = miles(maximo) + u' ';
        v[3] = miles(minimo) + u' ';
    } else {
        v[1] = v[2] = v[3] = Guion;
    }
    v[4] = porcentaje(condicionadas, n);
    v[5] = porcentaje(reducidas, n);
    for (int k = 0; k < 6; ++k)
        v[std::size_t(6 + k)] = QString::number(conClase[std::size_t(k)]) + u' ';
    for (int i = 0; i < 13; ++i) {
        // The total holds just the jornadas that played the block: 2 failed and 6 in play give 25
        // %, however many others left it unused.
        const auto b = std::size_t(BloqueDeFila[std::size_t(i)]);
        v[std::size_t(12 + i)] = porcentaje(fallados[b], fallados[b] + enJuego[b]);
    }
    return res;
}

} // namespace AnalisisTemporada
