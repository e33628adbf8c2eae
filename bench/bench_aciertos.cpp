/*
 * Times three passes over the same generated columns: plain block reads, the block reader alone,
 * and the whole count of hits against a winning column. Each benchmark takes the number of triples
 * as its argument, gets the matching file through archivo() before its timed loop, and reports
 * columns per second, so the rows can be compared directly. A file is written on the first request
 * for its size and shared by later ones.
 */
#include "common/lectorcolumnas.h"
#include "common/regcolumna.h"
#include "results/comprobacionaciertos.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

// The hit check of a played set: the largest built-in reduction's size (531,441 columns, twelve
// triples) and every column of the fourteen triples (4,782,969), against a bare read of the
// same file's bytes in blocks of the reader's size.

namespace {

constexpr qint64 PorBloque = 8192;

struct Archivo
{
    // Must stay declared before ruta, which is initialised from it; the folder and its file go
    // when the object is destroyed.
    QTemporaryDir dir;
    QString ruta;

    explicit Archivo(int triples) : ruta(dir.filePath(QStringLiteral("Jugadas.cnd")))
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return;
        qint64 columnas = 1;
        for (int i = 0; i < triples; ++i)
            columnas *= 3;
        QByteArray bloque;
        std::array<int, 14> d{};
        const char signos[] = "1X2";
        for (qint64 i = 0; i < columnas; ++i) {
            RegColumna r;
            for (int m = 0; m < 14; ++m)
                r.Signos[std::size_t(m)] = signos[d[std::size_t(m)]];
            r.Pleno = {'1', '1'};
            r.Estado = '0';
            bloque += r.encode();
            // Counts in base three with the last varying match fastest: for two triples, 11, 1X,
            // 12, X1. Matches from index triples on are never touched and stay "1".
            for (int m = triples - 1; m >= 0 && ++d[std::size_t(m)] == 3; --m)
                d[std::size_t(m)] = 0;
            if (bloque.size() >= PorBloque * RegColumna::Longitud) {
                f.write(bloque);
                bloque.clear();
            }
        }
        // What is left below a full block: 531,441 columns are 64 blocks of 8,192 and 7,153 more.
        f.write(bloque);
    }
};

Archivo &archivo(int triples)
{
    static std::map<int, std::unique_ptr<Archivo>> archivos;
    auto &a = archivos[triples];
    if (!a)
        a = std::make_unique<Archivo>(triples);
    return *a;
}

// Must give the same count as Archivo writes, since the reported rates are worked out from it.
qint64 columnasDe(int triples)
{
    qint64 n = 1;
    for (int i = 0; i < triples; ++i)
        n *= 3;
    return n;
}

void BM_LecturaPelada(benchmark::State &state)
{
    const int triples = int(state.range(0));
    const QString ruta = archivo(triples).ruta;
    for (auto _ : state) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("no file");
        QByteArray bloque(PorBloque * RegColumna::Longitud, '\0');
        unsigned suma = 0;
        for (qint64 n; (n = f.read(bloque.data(), bloque.size())) > 0;)
            suma += unsigned(bloque[n - 1]);
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * columnasDe(triples));
}

// The block reader alone, which the count reads through.
void BM_LectorColumnas(benchmark::State &state)
{
    const int triples = int(state.range(0));
    const QString ruta = archivo(triples).ruta;
    for (auto _ : state) {
        LectorColumnas lector(ruta, LectorColumnas::TodoElArchivo{});
        unsigned suma = 0;
        while (const char *r = lector.siguiente())
            suma += unsigned(r[16]);
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * columnasDe(triples));
}

void BM_ContarJugadas(benchmark::State &state)
{
    const int triples = int(state.range(0));
    const QString ruta = archivo(triples).ruta;
    // Fourteen signs and the two of the Pleno. With 12 triples the file keeps "1" in match 14,
    // where this has X, so no column there passes 13 hits; with 14 triples exactly one column has
    // all 14.
    const QByteArray ganadora = "1X21X21X21X21X11";
    for (auto _ : state) {
        ComprobacionAciertos::Resultado r;
        ComprobacionAciertos::ContarJugadas(ruta, ganadora, r);
        benchmark::DoNotOptimize(r.cuentas);
    }
    state.SetItemsProcessed(state.iterations() * columnasDe(triples));
}

} // namespace

BENCHMARK(BM_LecturaPelada)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectorColumnas)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContarJugadas)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
