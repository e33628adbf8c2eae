/*
 * Times two forms of the condition filter, one working on the text of a column and one on bit
 * masks, over all 3^14 columns. Both run inside the same enumeration, which hands each column over
 * in both forms, so its cost weighs on both alike. Each is run with no conditions, a typical set
 * and a heavy one, and the number of columns that pass is reported so the two can be compared.
 */
#include "conditions/filtrocompilado.h"
#include "estados.h"
#include "referencias/condicionar.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

constexpr char Signos[3] = {'1', 'X', '2'};

// Every column of a base of 14 triples, in odometer order, as text and as masks.
template <typename F> void enumerar(F &&visitar)
{
    // d[m], apu[m] and the masks describe the same column: bit m is set only in the mask of the
    // sign that match m has. Every step below must change all three together. The visitor gets a
    // view of a buffer that is rewritten in place, so it must not keep it.
    std::array<int, NumPartidos> d{};
    char apu[NumPartidos];
    ColumnaBits bits;
    for (int m = 0; m < NumPartidos; ++m) {
        apu[m] = '1';
        bits.s[0] |= static_cast<std::uint16_t>(1u << m);
    }
    for (;;) {
        visitar(std::string_view(apu, NumPartidos), bits);
        int m = NumPartidos - 1;
        // The carry: trailing matches at '2' go back to '1' and the next one to the left moves up.
        // From a column ending in 1, 2, 2 the next ends in X, 1, 1. When all are at '2', m reaches
        // -1 and the walk ends.
        while (m >= 0 && d[m] == 2) {
            bits.s[2] &= static_cast<std::uint16_t>(~(1u << m));
            bits.s[0] |= static_cast<std::uint16_t>(1u << m);
            d[m] = 0;
            apu[m] = '1';
            --m;
        }
        if (m < 0)
            return;
        bits.s[d[m]] &= static_cast<std::uint16_t>(~(1u << m));
        ++d[m];
        bits.s[d[m]] |= static_cast<std::uint16_t>(1u << m);
        apu[m] = Signos[d[m]];
    }
}

EstadoCondiciones estado(int conjunto)
{
    switch (conjunto) {
    case 0:
        return EstadoCondiciones{};
    case 1:
        return estadoTipico();
    default:
        return estadoPesado();
    }
}

const char *nombre(int conjunto)
{
    return conjunto == 0 ? "ninguna" : conjunto == 1 ? "tipico" : "pesado";
}

void BM_FiltroLiteral(benchmark::State &state)
{
    const EstadoCondiciones e = estado(static_cast<int>(state.range(0)));
    std::int64_t pasan = 0;
    for (auto _ : state) {
        RechazosCondiciones r;
        // Reset in each iteration, so the counter shows one pass and not the sum of them.
        pasan = 0;
        enumerar([&](std::string_view apu, const ColumnaBits &) {
            pasan += Condicionar(e, apu, r) ? 1 : 0;
        });
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(nombre(static_cast<int>(state.range(0))));
    state.counters["pasan"] = static_cast<double>(pasan);
    state.SetItemsProcessed(state.iterations() * 4782969);
}

void BM_FiltroRapido(benchmark::State &state)
{
    const EstadoCondiciones e = estado(static_cast<int>(state.range(0)));
    std::int64_t pasan = 0;
    for (auto _ : state) {
        RechazosCondiciones r;
        pasan = 0;
        // Compiled inside the loop, so the cost of preparing the filter is part of its time.
        const FiltroCompilado filtro(e);
        enumerar([&](std::string_view, const ColumnaBits &bits) {
            pasan += filtro.evaluar(bits, r) ? 1 : 0;
        });
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(nombre(static_cast<int>(state.range(0))));
    state.counters["pasan"] = static_cast<double>(pasan);
    state.SetItemsProcessed(state.iterations() * 4782969);
}

} // namespace

BENCHMARK(BM_FiltroLiteral)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroRapido)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
