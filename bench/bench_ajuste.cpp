#include "generation/ajuste.h"
#include "referencias/crecerconjuntoleyendo.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QTemporaryDir &carpeta()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_ajuste-XXXXXX"));
    return dir;
}

// The first `triples` matches with all three signs, the rest "1".
PronosticoBase::Marcas base(int triples)
{
    PronosticoBase::Marcas m{};
    for (int p = 0; p < 14; ++p)
        m[p] = {true, p < triples, p < triples};
    return m;
}

qint32 columnas(int triples)
{
    qint32 n = 1;
    for (int t = 0; t < triples; ++t)
        n *= 3;
    return n;
}

// One column played, then grown to the whole base with the same seed every time.
template <bool Indice> void crecer(benchmark::State &state)
{
    const int triples = int(state.range(0));
    const QString ruta = carpeta().filePath(QStringLiteral("Cmb.tmp"));
    qint64 sorteos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(QByteArray(14, '1') + "1M0");
        }
        ConjuntoAjuste c{ruta, 1, 1};
        QRandomGenerator azar(2024);
        state.ResumeTiming();
        const auto contar = [&](qint32) {
            ++sorteos;
            return false;
        };
        const qint32 anadir = columnas(triples) - 1;
        if constexpr (Indice)
            CrecerConjunto(c, anadir, base(triples), {'1', 'M'}, azar, contar);
        else
            CrecerConjuntoLeyendo(c, anadir, base(triples), {'1', 'M'}, azar, contar);
        benchmark::DoNotOptimize(c.jugadas);
    }
    state.counters["sorteos/s"] = benchmark::Counter(double(sorteos), benchmark::Counter::kIsRate);
}

void BM_CrecerLeyendo(benchmark::State &state)
{
    crecer<false>(state);
}

void BM_CrecerIndice(benchmark::State &state)
{
    crecer<true>(state);
}

// Every column of 14 triples and one repeated, all played: the set a player adjusts down.
const QByteArray &todasMasUna()
{
    static const QByteArray datos = [] {
        constexpr char signos[] = {'1', 'X', '2'};
        QByteArray d(qsizetype(TodasLasColumnas + 1) * 17, '0');
        for (qint64 n = 0; n <= TodasLasColumnas; ++n) {
            char *r = d.data() + n * 17;
            qint64 resto = n % TodasLasColumnas;
            for (int m = 0; m < 14; ++m, resto /= 3)
                r[m] = signos[resto % 3];
            r[14] = '1';
            r[15] = 'M';
        }
        return d;
    }();
    return datos;
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size())
        std::abort();
}

// 4,782,970 bets down to 524,282.
void BM_ReducirTodas(benchmark::State &state)
{
    const QString ruta = carpeta().filePath(QStringLiteral("Todas.tmp"));
    const qint32 registros = qint32(TodasLasColumnas + 1);
    for (auto _ : state) {
        state.PauseTiming();
        escribir(ruta, todasMasUna());
        ConjuntoAjuste c{ruta, registros, registros};
        QRandomGenerator azar(2024);
        state.ResumeTiming();
        ReducirConjunto(c, registros - 524'282, azar, [](qint32) { return false; });
        benchmark::DoNotOptimize(c.jugadas);
    }
    state.SetBytesProcessed(state.iterations() * todasMasUna().size());
}

// The full set in the order the generation writes it (match 14 fastest) and one repeated,
// adjusted down to 524,282 bets, as a player leaves it before growing it again.
const QByteArray &todasReducidas()
{
    static const QByteArray datos = [] {
        constexpr char signos[] = {'1', 'X', '2'};
        QByteArray generadas(qsizetype(TodasLasColumnas + 1) * 17, '0');
        for (qint64 n = 0; n <= TodasLasColumnas; ++n) {
            char *r = generadas.data() + n * 17;
            qint64 resto = n % TodasLasColumnas;
            for (int m = 13; m >= 0; --m, resto /= 3)
                r[m] = signos[resto % 3];
            r[14] = '1';
            r[15] = 'M';
        }
        const QString ruta = carpeta().filePath(QStringLiteral("Reducidas.tmp"));
        escribir(ruta, generadas);
        const qint32 registros = qint32(TodasLasColumnas + 1);
        ConjuntoAjuste c{ruta, registros, registros};
        QRandomGenerator azar(2024);
        ReducirConjunto(c, registros - 524'282, azar);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        return f.readAll();
    }();
    return datos;
}

// 524,282 bets of the full set up to 2,000,002: every column drawn is in the file, so the run
// plays excluded records again; set against BM_CopiarTodas, a copy of as many bytes.
void BM_CrecerTodas(benchmark::State &state)
{
    const QString ruta = carpeta().filePath(QStringLiteral("Todas.tmp"));
    const qint32 registros = qint32(TodasLasColumnas + 1);
    for (auto _ : state) {
        state.PauseTiming();
        escribir(ruta, todasReducidas());
        ConjuntoAjuste c{ruta, registros, 524'282};
        QRandomGenerator azar(2024);
        state.ResumeTiming();
        CrecerConjunto(c, 2'000'002 - 524'282, base(14), {'1', 'M'}, azar,
                       [](qint32) { return false; });
        benchmark::DoNotOptimize(c.jugadas);
    }
    state.SetBytesProcessed(state.iterations() * todasReducidas().size());
}

// The same file copied block by block: the floor of any pass that reads and writes it whole.
void BM_CopiarTodas(benchmark::State &state)
{
    const QString origen = carpeta().filePath(QStringLiteral("Origen.tmp"));
    const QString destino = carpeta().filePath(QStringLiteral("Copia.tmp"));
    escribir(origen, todasMasUna());
    QByteArray bloque(8192 * 17, Qt::Uninitialized);
    for (auto _ : state) {
        QFile de(origen);
        QFile a(destino);
        if (!de.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            !a.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            std::abort();
        for (qint64 leidos; (leidos = de.read(bloque.data(), bloque.size())) > 0;) {
            if (a.write(bloque.constData(), leidos) != leidos)
                std::abort();
        }
    }
    state.SetBytesProcessed(state.iterations() * todasMasUna().size());
}

} // namespace

BENCHMARK(BM_ReducirTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiarTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrecerTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrecerLeyendo)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CrecerIndice)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
