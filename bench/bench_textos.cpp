#include "common/win1252.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

// A season file is mostly team names: decode and encode one 15-byte field at a time.
static void BM_Windows1252Campo(benchmark::State &state)
{
    const QByteArray campo("Espa\xF1ol B\xE9tis ", 15);
    for (auto _ : state) {
        const QString texto = fromWindows1252(campo);
        benchmark::DoNotOptimize(toWindows1252(texto));
    }
}
BENCHMARK(BM_Windows1252Campo);

static void BM_Windows1252Bloque(benchmark::State &state)
{
    QByteArray bloque(64 * 1024, '\0');
    for (int i = 0; i < bloque.size(); ++i)
        bloque[i] = char(i & 0xFF);
    for (auto _ : state) {
        const QString texto = fromWindows1252(bloque);
        benchmark::DoNotOptimize(toWindows1252(texto));
    }
    state.SetBytesProcessed(state.iterations() * bloque.size());
}
BENCHMARK(BM_Windows1252Bloque);

BENCHMARK_MAIN();
