/*
 * Times ContarSignos over a file of all 3^14 columns and sets it against plain block reads of that
 * file. Both benchmarks fetch the path from archivo() before the timed loop, so writing the file
 * is not measured, and both report columns per second.
 */
#include "common/regcolumna.h"
#include "condreport/datosinforme.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The played set of the fourteen triples: every column of 14 matches, all played, counted for
// the conditions report, against a bare read of the same file in blocks of the same size.

namespace {

constexpr qint64 Columnas = 4782969;
// In records, not bytes: the set is 72 full blocks and a last one of 64,377.
constexpr qint64 PorBloque = 65536;

struct Archivo
{
    QTemporaryDir dir;
    QString ruta;

    Archivo() : ruta(dir.filePath(QStringLiteral("Cmb.tmp")))
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return;
        QByteArray bloque;
        std::array<int, 14> d{};
        const char signos[] = "1X2";
        for (qint64 i = 0; i < Columnas; ++i) {
            RegColumna r;
            for (int m = 0; m < 14; ++m)
                r.Signos[m] = signos[d[m]];
            r.Pleno = {'1', '1'};
            r.Estado = '0';
            bloque += r.encode();
            // Adds one in base three, match 14 fastest: a digit that reaches 3 goes back to 0 and
            // carries to the match before it.
            for (int m = 13; m >= 0 && ++d[m] == 3; --m)
                d[m] = 0;
            if (bloque.size() >= PorBloque * RegColumna::Longitud) {
                f.write(bloque);
                bloque.clear();
            }
        }
        f.write(bloque);
    }
};

Archivo &archivo()
{
    // Built once, on the first call, and kept until the process ends: the library may call a
    // benchmark function several times while it settles the iterations.
    static Archivo a;
    return a;
}

void BM_LecturaPelada(benchmark::State &state)
{
    const QString ruta = archivo().ruta;
    for (auto _ : state) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("no file");
        QByteArray bloque(PorBloque * RegColumna::Longitud, '\0');
        qint64 total = 0;
        unsigned suma = 0;
        for (qint64 n; (n = f.read(bloque.data(), bloque.size())) > 0;) {
            total += n;
            // Touches one byte a block, so the sum adds next to nothing to the cost of the read.
            suma += unsigned(bloque[n - 1]);
        }
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Columnas);
}

void BM_ContarSignos(benchmark::State &state)
{
    const QString ruta = archivo().ruta;
    for (auto _ : state) {
        CuentaSignos c;
        ContarSignos(ruta, c);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * Columnas);
}

} // namespace

BENCHMARK(BM_LecturaPelada)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContarSignos)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
