/*
 * Times the generation of the 14 triples' columns, their reduction by coverage and the filtering
 * through the masks of a reduced system. A bare write of the same records serves as the reference.
 * The complete column file is generated once, on first use, and is the input of the file
 * reductions and, read into memory, of the mask tests. The coverage is also run in literal and
 * fast form on a small subset, and the mask test in both forms on all records. Outputs go to one
 * temporary folder and are overwritten by each iteration.
 */
#include "conditions/filtrocompilado.h"
#include "estados.h"
#include "generation/archivocolumnas.h"
#include "generation/cobertura.h"
#include "generation/generacion.h"
#include "generation/sistemaaplicado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Todas = 4782969;

QTemporaryDir &carpeta()
{
    // Removed with everything in it at exit, so the files last as long as the benchmarks that
    // share them.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_generacion-XXXXXX"));
    return dir;
}

QString ruta(const char *nombre)
{
    return carpeta().filePath(QString::fromLatin1(nombre));
}

// "Cmb.tmp" of the 14 triples, written once.
const QString &cmbCompleto()
{
    static const QString r = [] {
        RechazosCondiciones rechazos;
        // The file has a name of its own because BM_Generacion rewrites "Cmb.tmp", in one of its
        // runs with filtered columns. The shared input must stay complete, as its readers count on
        // Todas records.
        GenerarColumnas(catorceTriples(), {'1', 'M'}, nullptr, rechazos, ruta("Todas.tmp"));
        return ruta("Todas.tmp");
    }();
    return r;
}

// The reference: the same 81 MB of the 14 triples, enumerated as text and written with no
// filter and no bit masks.
void BM_EscrituraDesnuda(benchmark::State &state)
{
    for (auto _ : state) {
        EscritorColumnas salida(ruta("Desnuda.tmp"));
        // One record is 17 bytes: 14 signs, the two of the pleno and a final '0'. It has no
        // terminator.
        char r[17];
        std::memset(r, '1', 14);
        r[14] = '1';
        r[15] = 'M';
        r[16] = '0';
        for (qint64 n = 0; n < Todas; ++n) {
            salida.anadir(r);
            // Moves the record to the next column: "1X22" at the end becomes "1211". After the
            // last column m is -1 and the record is all '1' again; the count n is what ends the
            // loop.
            int m = 13;
            while (m >= 0 && r[m] == '2')
                r[m--] = '1';
            if (m >= 0)
                r[m] = r[m] == '1' ? 'X' : '2';
        }
        // Inside the loop, so closing the file is timed with the writing.
        salida.cerrar();
    }
    state.SetItemsProcessed(state.iterations() * Todas);
}

void BM_Generacion(benchmark::State &state)
{
    const EstadoCondiciones e = state.range(0) == 0 ? EstadoCondiciones{} : estadoPesado();
    qint64 escritas = 0;
    for (auto _ : state) {
        RechazosCondiciones rechazos;
        std::optional<FiltroCompilado> filtro;
        // No conditions means a null filter, not an empty compiled one. With conditions, the
        // compiling is timed along with the generation.
        if (state.range(0) != 0)
            filtro.emplace(e);
        escritas = GenerarColumnas(catorceTriples(), {'1', 'M'}, filtro ? &*filtro : nullptr,
                                   rechazos, ruta("Cmb.tmp"), [](qint64, qint64) { return false; })
                       .escritas;
    }
    state.SetLabel(state.range(0) == 0 ? "ninguna" : "pesado");
    state.counters["escritas"] = double(escritas);
    // Items are the columns enumerated, not those written, so the rates with and without
    // conditions share one scale.
    state.SetItemsProcessed(state.iterations() * Todas);
}

void BM_CoberturaRapida(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Fetched before the loop, so generating the input is not timed.
    const QString cmb = cmbCompleto();
    qint64 elegidas = 0;
    for (auto _ : state)
        elegidas = ReducirConCond(cmb, Todas, n, ruta("Red.tmp"), {'1', 'M'}, [](qint64, qint64) {
                       return false;
                   }).escritas;
    // n is the number of misses allowed: n = 1 is labelled "al 13" and n = 4 "al 10".
    state.SetLabel("al " + std::to_string(14 - n));
    state.counters["elegidas"] = double(elegidas);
    state.SetItemsProcessed(state.iterations() * Todas);
}

// The first 3^9 columns of the 14 triples (matches 1 to 5 at "1"), literal passes and fast form.
std::vector<std::string> subconjunto()
{
    std::vector<std::string> r;
    for (int c = 0; c < 19683; ++c) {
        std::string s(14, '1');
        // Writes c in base 3 from the last match backwards, which gives the odometer order. For c
        // = 5 the remainders are 2 and 1, so the column ends in "X2".
        for (int p = 13, resto = c; p >= 5; --p, resto /= 3)
            s[std::size_t(p)] = "1X2"[resto % 3];
        r.push_back(s);
    }
    return r;
}

void BM_CoberturaLiteral3a9(benchmark::State &state)
{
    const auto entrada = subconjunto();
    std::size_t elegidas = 0;
    for (auto _ : state)
        elegidas = CoberturaLiteral(entrada, int(state.range(0))).size();
    state.counters["elegidas"] = double(elegidas);
    state.SetItemsProcessed(state.iterations() * qint64(entrada.size()));
}

void BM_CoberturaRapida3a9(benchmark::State &state)
{
    const auto entrada = subconjunto();
    std::size_t elegidas = 0;
    for (auto _ : state) {
        // A new Cobertura for each iteration, since the columns added in one would otherwise still
        // be there in the next.
        Cobertura c(int(state.range(0)));
        elegidas = 0;
        for (const auto &s : entrada)
            elegidas += c.anadir(CodigoColumna(s.data())) ? 1 : 0;
    }
    state.counters["elegidas"] = double(elegidas);
    state.SetItemsProcessed(state.iterations() * qint64(entrada.size()));
}

// The 729-row system at al 12 on the 14 triples: the mask test of every record, literal and
// by lookup, in memory; then the whole copy from file to file.
struct Al12
{
    std::vector<std::string> mascaras;
    QByteArray registros;
    Al12()
    {
        const auto marcas = catorceTriples();
        const ClasificacionBase c = ClasificarPartidos(marcas, nullptr);
        // The search result is dereferenced at once, so this system has to exist in the table. The
        // masks depend on the classification of the same 14 triples that make up the records.
        mascaras = ConstruirMascaras(*corvanta::BuscarSistemaReducido(12, 14, 0), c);
        QFile f(cmbCompleto());
        f.open(QIODevice::ReadOnly);
        // The whole file, about 81 MB, stays in memory until exit, so the mask tests run without
        // touching the disk.
        registros = f.readAll();
    }
};

const Al12 &al12()
{
    static const Al12 a;
    return a;
}

void BM_MascarasLiteral(benchmark::State &state)
{
    const Al12 &a = al12();
    qint64 pasan = 0;
    for (auto _ : state) {
        pasan = 0;
        for (qsizetype i = 0; i < a.registros.size(); i += 17)
            pasan += PrimeraMascaraLiteral(a.registros.constData() + i, a.mascaras) >= 0;
    }
    state.counters["pasan"] = double(pasan);
    state.SetItemsProcessed(state.iterations() * Todas);
}

void BM_MascarasTabla(benchmark::State &state)
{
    const Al12 &a = al12();
    // Built before the loop, so only the lookups are timed. The count should equal that of
    // BM_MascarasLiteral.
    const TablaMascaras tabla(a.mascaras);
    qint64 pasan = 0;
    for (auto _ : state) {
        pasan = 0;
        for (qsizetype i = 0; i < a.registros.size(); i += 17)
            pasan += tabla.buscar(a.registros.constData() + i) >= 0;
    }
    state.counters["pasan"] = double(pasan);
    state.SetItemsProcessed(state.iterations() * Todas);
}

void BM_AplicarMascaras(benchmark::State &state)
{
    const Al12 &a = al12();
    qint64 escritas = 0;
    for (auto _ : state)
        escritas =
            AplicarMascaras(cmbCompleto(), Todas, a.mascaras, ruta("Red.tmp"), [](qint64, qint64) {
                return false;
            }).escritas;
    state.counters["escritas"] = double(escritas);
    state.SetItemsProcessed(state.iterations() * Todas);
}

} // namespace

BENCHMARK(BM_EscrituraDesnuda)->Unit(benchmark::kMillisecond);
// 0 runs without conditions and 2 with the heavy set, the same numbers bench_filtro.cpp gives
// them.
BENCHMARK(BM_Generacion)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoberturaRapida)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoberturaLiteral3a9)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoberturaRapida3a9)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MascarasLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MascarasTabla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AplicarMascaras)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
