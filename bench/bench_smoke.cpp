/*
 * Times 1024 ASCII bytes decoded to a QString and encoded back, once an iteration.
 */
#include <benchmark/benchmark.h>

#include <QString>

static void BM_Latin1RoundTrip(benchmark::State &state)
{
    const QByteArray bytes(1024, 'a');
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::fromLatin1(bytes).toLatin1());
    }
}
BENCHMARK(BM_Latin1RoundTrip);

BENCHMARK_MAIN();
