// The percentage generation on 14 triples: the in-memory run at the largest N the window allows
// (15 % of 4,782,969 columns is 717,445; 700,000 here), and the in-memory and record-by-record
// runs side by side at N = 500 for their ratio. The record-by-record run compares every pair of
// records through the file, so its time grows with the square of N: 500 takes seconds, 5,000
// took over five minutes.

#include "quick/porcentajes.h"
#include "referencias/porcentajesenarchivo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

PronosticoBase::Marcas catorceTriples()
{
    PronosticoBase::Marcas m{};
    for (auto &p : m)
        p = {true, true, true};
    return m;
}

PorcentajesQuiniela reparto()
{
    PorcentajesQuiniela p{};
    for (auto &f : p)
        f = {45, 30, 25};
    return p;
}

void EnMemoria(benchmark::State &state)
{
    const auto m = catorceTriples();
    const auto p = reparto();
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto r = GenerarPorcentajes(m, p, n, {'1', 'M'}, SorteoConSemilla(42));
        benchmark::DoNotOptimize(r.columnas.data());
        state.counters["columnas"] = double(r.columnas.size());
        state.counters["rondas"] = r.rondas;
    }
}
BENCHMARK(EnMemoria)->Arg(500)->Arg(700000)->Unit(benchmark::kMillisecond);

void EnArchivo(benchmark::State &state)
{
    const auto m = catorceTriples();
    const auto p = reparto();
    const int n = int(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        const int r = GenerarPorcentajesEnArchivo(dir.filePath("Cmb.tmp"), dir.filePath("Cmb2.tmp"),
                                                  m, p, n, {'1', 'M'}, SorteoConSemilla(42));
        state.counters["columnas"] = r;
    }
}
BENCHMARK(EnArchivo)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
