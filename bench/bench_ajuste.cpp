#include "generation/ajuste.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_CrecerLeyendo)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CrecerIndice)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
