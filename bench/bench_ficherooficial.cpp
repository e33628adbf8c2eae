/*
 * Measures forming, writing, serialising, parsing and reading the official file at its largest
 * legal size, with Qt's JSON classes as the yardstick for the JSON work. A synthetic column source
 * feeds it all: its columns become either the finished file's bytes in memory or a column file on
 * disk, and each of those two full-size inputs is made on first use and then shared. The
 * benchmarks that write to disk fetch their inputs before the memory figure and the timed loop, so
 * making them counts in neither. Throughput is given in bytes of the finished file.
 */
#include "betfiles/ficherooficial.h"
#include "betfiles/fuentecolumnas.h"
#include "common/recordfile.h"
#include "common/win1252.h"
#include "medidas.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// The largest legal file: 65,535 full slips.
constexpr qint64 Apuestas = 524280;

// Copies of the returned source share one counter through the shared_ptr, so a copy goes on where
// the last one stopped. A second pass over the columns needs a new call. Once the count is reached
// the source returns false and leaves the record untouched.
FuenteColumnas columnas(qint64 apuestas = Apuestas)
{
    auto i = std::make_shared<qint64>(0);
    return [i, apuestas](RegColumna &c) {
        if (*i >= apuestas)
            return false;
        const qint64 n = (*i)++;
        // The signs depend only on the column number, so each run measures the same data. For n =
        // 4, match 0 gives (4 + 0) % 3 = 1, an 'X', and match 1 gives (2 + 1) % 3 = 0, a '1'.
        for (int k = 0; k < 14; ++k)
            c.Signos[std::size_t(k)] = "1X2"[(n / (k + 1) + k) % 3];
        // The two digits count in base 4, the first one fastest, and repeat every 16 columns: n =
        // 6 gives '2' and then '1'.
        c.Pleno = {"012M"[n % 4], "012M"[(n / 4) % 4]};
        c.Estado = '0';
        return true;
    };
}

QByteArray fichero(qint64 apuestas)
{
    // The list of slips has to exist first, since both the header and the document are made from
    // it.
    const auto boletos = FicheroOficial::FormarBoletos(columnas(apuestas), true, 75);
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 7, 12345, boletos, 75);
    return FicheroOficial::Bytes(*FicheroOficial::Documento(c, boletos));
}

const QByteArray &bytesGrandes()
{
    // Built on the first call and kept until exit. A benchmark that calls this before its loop
    // keeps the building out of its time.
    static const QByteArray bytes = fichero(Apuestas);
    return bytes;
}

// The largest legal set as a column file on disk, as the window writes from it.
const QString &archivoColumnas()
{
    // Declared before the path, so the folder exists when the lambda below writes into it. It is
    // removed with the file at exit.
    static QTemporaryDir dir;
    static const QString ruta = [] {
        const QString r = dir.filePath(QStringLiteral("q.cnd"));
        QByteArray bytes;
        bytes.reserve(Apuestas * RegColumna::Longitud);
        const FuenteColumnas fuente = columnas();
        RegColumna c;
        while (fuente(c))
            bytes.append(c.encode());
        QFile f(r);
        // A short write would leave fewer columns than the header of escribirPorBoletos announces,
        // so it ends the program rather than letting the runs go on. The QFile closes on leaving
        // the lambda, before anyone gets the path.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the column file");
        return r;
    }();
    return ruta;
}

QString destino()
{
    // The path is the same on every call, so from the second write on each run replaces an
    // existing file and the disk holds one copy at a time.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("apuestas.json"));
}

// The file as it was written before: every slip in a list, the whole document as a tree, its
// text, then the bytes.
void escribirEntero()
{
    const auto boletos =
        FicheroOficial::FormarBoletos(FuenteArchivoColumnas(archivoColumnas()), true, 75);
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 7, 12345, boletos, 75);
    FicheroOficial::Escribir(destino(),
                             FicheroOficial::Bytes(*FicheroOficial::Documento(c, boletos)));
}

// The file written slip by slip as the columns are read.
void escribirPorBoletos()
{
    // The header is made from the number of columns instead of the list of slips, so it is ready
    // before the first column is read. Apuestas must therefore match what archivoColumnas()
    // stored.
    RegCabecera c = FicheroOficial::CabeceraPara(2015, 7, 12345, Apuestas, 75);
    FicheroOficial::EscribirBoletos(destino(), c, FuenteArchivoColumnas(archivoColumnas()), true,
                                    75);
}

} // namespace

// Forming, building and writing the official file of 65,535 slips from its column file, slip by
// slip as the windows do it, against the whole document in memory as it was done before and
// against writing the same bytes alone. "picoMB" is the rise of resident memory in one run.
static void BM_OficialPorBoletos(benchmark::State &state)
{
    // Both calls only fill the caches. Without them the first use would fall inside picoMB, and
    // the memory figure would include the inputs.
    archivoColumnas();
    bytesGrandes();
    state.counters["picoMB"] = picoMB(escribirPorBoletos);
    for (auto _ : state)
        escribirPorBoletos();
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_OficialPorBoletos)->Unit(benchmark::kMillisecond);

static void BM_OficialDocumentoEntero(benchmark::State &state)
{
    archivoColumnas();
    bytesGrandes();
    state.counters["picoMB"] = picoMB(escribirEntero);
    for (auto _ : state)
        escribirEntero();
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_OficialDocumentoEntero)->Unit(benchmark::kMillisecond);

static void BM_OficialMismosBytes(benchmark::State &state)
{
    const QByteArray &bytes = bytesGrandes();
    // The bytes are already in memory, so both the memory rise and the time belong to Escribir
    // alone.
    state.counters["picoMB"] = picoMB([&] { FicheroOficial::Escribir(destino(), bytes); });
    for (auto _ : state)
        FicheroOficial::Escribir(destino(), bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OficialMismosBytes)->Unit(benchmark::kMillisecond);

static void BM_ConstruirYSerializar(benchmark::State &state)
{
    for (auto _ : state) {
        // Everything is made afresh in each iteration, from the synthetic columns to the final
        // bytes, with no disk involved.
        const auto boletos = FicheroOficial::FormarBoletos(columnas(), true, 75);
        RegCabecera c = FicheroOficial::CabeceraNueva(2015, 7, 12345, boletos, 75);
        benchmark::DoNotOptimize(FicheroOficial::Bytes(*FicheroOficial::Documento(c, boletos)));
    }
    // The loop has ended here, so if this is the first use of bytesGrandes(), building it is not
    // timed.
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_ConstruirYSerializar)->Unit(benchmark::kMillisecond);

static void BM_SerializarJsonBag(benchmark::State &state)
{
    const auto boletos = FicheroOficial::FormarBoletos(columnas(), true, 75);
    RegCabecera c = FicheroOficial::CabeceraNueva(2015, 7, 12345, boletos, 75);
    // The tree is built once, outside the loop, which leaves only the making of the text to be
    // timed.
    const auto doc = FicheroOficial::Documento(c, boletos);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->JSON());
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_SerializarJsonBag)->Unit(benchmark::kMillisecond);

static void BM_SerializarQJsonDocument(benchmark::State &state)
{
    // fromJson expects UTF-8 and gives a null document on a parse error, so the comparison holds
    // only while the file's bytes also read as UTF-8.
    const QJsonDocument doc = QJsonDocument::fromJson(bytesGrandes());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toJson(QJsonDocument::Compact));
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_SerializarQJsonDocument)->Unit(benchmark::kMillisecond);

// The reading of the viewer, the import and the hit check: bytes to text, parse, walk.
static void BM_LeerJsonBag(benchmark::State &state)
{
    const QByteArray &bytes = bytesGrandes();
    for (auto _ : state) {
        // A new Lectura for each iteration, so nothing read before is reused; its destruction is
        // part of the time too.
        FicheroOficial::Lectura l;
        FicheroOficial::Leer(bytes, l);
        benchmark::DoNotOptimize(l.boletos.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LeerJsonBag)->Unit(benchmark::kMillisecond);

// The same reading of files of 1/8, 1/4 and 1/2 of the largest: the time grows linearly.
static void BM_LeerJsonBagTamano(benchmark::State &state)
{
    // The argument counts columns, not slips: the smallest file has 524280 / 8 = 65535 columns.
    const QByteArray bytes = fichero(state.range(0));
    for (auto _ : state) {
        FicheroOficial::Lectura l;
        FicheroOficial::Leer(bytes, l);
        benchmark::DoNotOptimize(l.boletos.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LeerJsonBagTamano)
    ->Arg(Apuestas / 8)
    ->Arg(Apuestas / 4)
    ->Arg(Apuestas / 2)
    ->Unit(benchmark::kMillisecond);

static void BM_LeerQJsonDocument(benchmark::State &state)
{
    const QByteArray &bytes = bytesGrandes();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        const QJsonObject asm_ = doc.object().value(QLatin1String("asm")).toObject();
        // The sum takes a value from the header and two from each slip, so the walk really visits
        // them and its result can't be optimised away. A missing key would add 0 rather than fail.
        qint64 suma = asm_.value(QLatin1String("cabecera"))
                          .toObject()
                          .value(QLatin1String("idReceptor"))
                          .toInt();
        const QJsonArray apuestas = asm_.value(QLatin1String("apuestas")).toArray();
        for (const QJsonValue &v : apuestas) {
            const QJsonObject o = v.toObject();
            suma += o.value(QLatin1String("seqBoleto")).toInt() +
                    o.value(QLatin1String("combinacion")).toString().size();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LeerQJsonDocument)->Unit(benchmark::kMillisecond);

// The parse alone, on the same text.
static void BM_ParseJsonBag(benchmark::State &state)
{
    // Decoded once outside the loop, so the time is that of setJSON and of freeing the bag.
    const QString texto = fromWindows1252(bytesGrandes());
    for (auto _ : state) {
        JsonBag bag;
        bag.setJSON(texto);
        benchmark::DoNotOptimize(bag.Count());
    }
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_ParseJsonBag)->Unit(benchmark::kMillisecond);

static void BM_ParseQJsonDocument(benchmark::State &state)
{
    // fromJson works on the bytes themselves, so its decoding is timed, whereas BM_ParseJsonBag
    // starts from decoded text.
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytesGrandes()).isNull());
    state.SetBytesProcessed(state.iterations() * bytesGrandes().size());
}
BENCHMARK(BM_ParseQJsonDocument)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
