/*
 * Times the two edits that change which columns are played, over a pair of files written with the
 * same contents, beside a plain read and rewrite of both. The three benchmarks share one Conjunto
 * and the edits leave their changes in it, so each edit first puts the files in the opposite state
 * with the clock stopped: jugarTodas() before excluding, eliminarPorCriterio() before playing all.
 */
#include "columns/edicioncolumnas.h"
#include "common/regcolumna.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// "&Eliminar" and "Jugar &Todas" over the largest set, all 3^14 columns of 14 triples, in the
// work file and the saved file together, against a bare sequential read and rewrite of the same
// two files in the same blocks.

namespace {

constexpr qint64 kColumnas = 4782969;
constexpr qint64 kBloque = 65536;
constexpr int L = RegColumna::Longitud;

struct Conjunto
{
    QTemporaryDir dir;
    ArchivosConjunto archivos;

    Conjunto()
    {
        archivos = {dir.filePath(QStringLiteral("Cmb.tmp")), dir.filePath(QStringLiteral("c.cnd"))};
        QByteArray todo(kColumnas * L, Qt::Uninitialized);
        static constexpr char signos[] = {'1', 'X', '2'};
        for (qint64 n = 0; n < kColumnas; ++n) {
            char *r = todo.data() + n * L;
            // The signs are the column's number in base three, match 1 fastest: n = 5 gives
            // remainders 2 and 1, then zeros, so 2, X and twelve 1s.
            qint64 resto = n;
            for (int m = 0; m < 14; ++m) {
                r[m] = signos[resto % 3];
                resto /= 3;
            }
            // The buffer was left uninitialised, so the bytes after the signs must be set too.
            r[14] = '0';
            r[15] = '0';
            r[16] = '0';
        }
        for (const QString &ruta : {archivos.trabajo, archivos.guardado}) {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            f.write(todo);
        }
    }
};

Conjunto &conjunto()
{
    static auto c = std::make_unique<Conjunto>();
    return *c;
}

void BM_LecturaYReescritura(benchmark::State &state)
{
    Conjunto &c = conjunto();
    QByteArray a(kBloque * L, Qt::Uninitialized);
    QByteArray b(kBloque * L, Qt::Uninitialized);
    for (auto _ : state) {
        QFile t(c.archivos.trabajo);
        QFile g(c.archivos.guardado);
        t.open(QIODevice::ReadWrite);
        g.open(QIODevice::ReadWrite);
        for (qint64 desde = 0; desde < kColumnas; desde += kBloque) {
            // The last block is short: 4,782,969 columns less 72 blocks of 65,536 leave 64,377.
            const qint64 bytes = std::min(kBloque, kColumnas - desde) * L;
            t.seek(desde * L);
            t.read(a.data(), bytes);
            g.seek(desde * L);
            g.read(b.data(), bytes);
            // The read moved the position past the block; without this seek the write would land
            // on the next one.
            t.seek(desde * L);
            t.write(a.constData(), bytes);
            g.seek(desde * L);
            g.write(b.constData(), bytes);
        }
    }
}
BENCHMARK(BM_LecturaYReescritura)->Unit(benchmark::kMillisecond);

void BM_Eliminar(benchmark::State &state)
{
    Conjunto &c = conjunto();
    for (auto _ : state) {
        // Más 7 Unos excludes some columns in every block; play all to start each run alike.
        state.PauseTiming();
        jugarTodas(c.archivos);
        state.ResumeTiming();
        benchmark::DoNotOptimize(eliminarPorCriterio(c.archivos, 0, 7, Cuenta::Unos));
    }
}
BENCHMARK(BM_Eliminar)->Unit(benchmark::kMillisecond);

void BM_JugarTodas(benchmark::State &state)
{
    Conjunto &c = conjunto();
    for (auto _ : state) {
        state.PauseTiming();
        // Excludes columns again, untimed; otherwise, from the second pass on, there would be
        // nothing left to play.
        eliminarPorCriterio(c.archivos, 0, 7, Cuenta::Unos);
        state.ResumeTiming();
        benchmark::DoNotOptimize(jugarTodas(c.archivos));
    }
}
BENCHMARK(BM_JugarTodas)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
