/*
 * Times the merging of three column files, about 10 million columns with many repeats, into one
 * text file without duplicates. Refundir::Ejecutar runs against porOrdenacion, a baseline that
 * sorts everything in memory. Both read the same generated files, made once before the timed
 * loops, and count the columns read, so their rates compare directly.
 */
#include "betfiles/refundir.h"
#include "common/lectorcolumnas.h"
#include "common/recordfile.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr qint64 Todas = 4782969; // 3^14
constexpr qint64 Parte = 531441;  // 3^12

// Record i holds (i * paso) % 3^14 written as 14 base-3 digits, the lowest in the last sign: 5
// ends in "X2". With a paso that is not a multiple of 3 no column repeats within a file, as long
// as n is at most 3^14.
void escribir(const QString &ruta, qint64 n, qint64 paso)
{
    QSaveFile f(ruta);
    f.open(QIODevice::WriteOnly);
    QByteArray bloque;
    bloque.reserve(17 * 65536);
    for (qint64 i = 0; i < n; ++i) {
        qint64 v = (i * paso) % Todas;
        char r[17];
        for (int k = 13; k >= 0; --k) {
            r[k] = "1X2"[v % 3];
            v /= 3;
        }
        r[14] = '1';
        r[15] = '2';
        r[16] = '0';
        bloque.append(r, 17);
        if (bloque.size() >= 17 * 65536) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
    f.commit();
}

// Two full sets in different orders and one of 3^12 columns: about 10 M columns.
struct Archivos
{
    QTemporaryDir dir;
    QStringList rutas;
    Archivos()
    {
        rutas = {dir.filePath("a.cnd"), dir.filePath("b.cnd"), dir.filePath("c.cnd")};
        escribir(rutas[0], Todas, 1);
        escribir(rutas[1], Todas, 1000003); // a prime: every column once, another order
        escribir(rutas[2], Parte, 7);
    }
    qint64 columnas() const { return 2 * Todas + Parte; }
};

// Generated on the first call and shared by both benchmarks; the folder goes away at exit.
Archivos &archivos()
{
    static Archivos a;
    return a;
}

// The baseline: every played column read into memory with its position, sorted by sign key and
// position, the first of each key kept, the kept ones put back in order and written.
qint64 porOrdenacion(const QStringList &rutas, const QString &salida)
{
    struct Col
    {
        quint32 clave;
        quint32 posicion;
        std::array<char, 16> linea;
    };
    std::vector<Col> todas;
    std::array<char, 2> pleno{};
    quint32 pos = 0;
    for (const QString &ruta : rutas) {
        LectorColumnas lector(ruta, LectorColumnas::TodoElArchivo{});
        while (const char *c = lector.siguiente()) {
            // pos only advances on a played column, so this pair is overwritten until the first
            // played one and then stays fixed for the whole output.
            if (pos == 0)
                pleno = {c[14], c[15]};
            if (c[16] != '0')
                continue;
            Col col{0, pos++, {}};
            // The signs as a base-3 number, at most 3^14 - 1 = 4782968: a column of '1' ending in
            // "X2" gives 5.
            for (int k = 0; k < 14; ++k)
                col.clave = col.clave * 3 + (c[k] == '1' ? 0 : c[k] == 'X' ? 1 : 2);
            std::copy(c, c + 14, col.linea.begin());
            col.linea[14] = pleno[0];
            col.linea[15] = pleno[1];
            todas.push_back(col);
        }
    }
    // std::unique keeps the first of each run of equal keys, so ties must be ordered by position
    // for the earliest column to survive; std::sort alone does not keep their order.
    std::sort(todas.begin(), todas.end(), [](const Col &a, const Col &b) {
        return a.clave != b.clave ? a.clave < b.clave : a.posicion < b.posicion;
    });
    auto fin = std::unique(todas.begin(), todas.end(),
                           [](const Col &a, const Col &b) { return a.clave == b.clave; });
    todas.erase(fin, todas.end());
    std::sort(todas.begin(), todas.end(),
              [](const Col &a, const Col &b) { return a.posicion < b.posicion; });
    QSaveFile f(salida);
    f.open(QIODevice::WriteOnly);
    QByteArray buffer;
    for (const Col &c : todas) {
        buffer.append(c.linea.data(), 16);
        buffer.append("\r\n", 2);
        if (buffer.size() >= (1 << 20)) {
            f.write(buffer);
            buffer.clear();
        }
    }
    f.write(buffer);
    f.commit();
    return qint64(todas.size());
}

} // namespace

static void BM_RefundirBitset(benchmark::State &state)
{
    Archivos &a = archivos();
    // A fixed seed gives every run of the program the same random sequence.
    QRandomGenerator azar(1);
    for (auto _ : state) {
        const auto r = Refundir::Ejecutar(a.rutas, a.dir.filePath("salida.txt"),
                                          ArchivoTxt::Formato::EnColumna, {}, azar);
        benchmark::DoNotOptimize(r.columnas);
    }
    state.SetItemsProcessed(state.iterations() * a.columnas());
}
BENCHMARK(BM_RefundirBitset)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RefundirOrdenacion(benchmark::State &state)
{
    Archivos &a = archivos();
    for (auto _ : state)
        benchmark::DoNotOptimize(porOrdenacion(a.rutas, a.dir.filePath("base.txt")));
    state.SetItemsProcessed(state.iterations() * a.columnas());
}
BENCHMARK(BM_RefundirOrdenacion)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
