// What a save of several files together costs: a document (its record and two column files of
// 17-byte columns) and a season's results (four record files across the data folder and the
// season folder); and what settling such a save costs when it was cut with every file switched,
// on a set of about 80 MB.
#include "common/recordfile.h"
#include "platform/filesetsave.h"
#include "platform/savefault.h"
#include "platform/savefile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Columna = 17;

QByteArray columnas(qint64 n, char sello)
{
    QByteArray b(n * Columna, '1');
    for (qint64 i = 0; i < n; ++i) {
        char *c = b.data() + i * Columna;
        qint64 v = i;
        for (int k = 0; k < 14; ++k, v /= 3)
            c[k] = "1X2"[v % 3];
        c[14] = sello;
        c[15] = '0';
        c[16] = '0';
    }
    return b;
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    SaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error("no se pudo escribir");
}

struct Documento
{
    QTemporaryDir dir;
    QStringList rutas;
    QList<QByteArray> contenidos[2];
    explicit Documento(qint64 n)
    {
        rutas = {dir.filePath(QStringLiteral("red13.tqr")),
                 dir.filePath(QStringLiteral("red13.cnd")),
                 dir.filePath(QStringLiteral("red13.red"))};
        for (int v = 0; v < 2; ++v)
            contenidos[v] = {QByteArray(2048, char('a' + v)), columnas(n, char('1' + v)),
                             columnas(n / 4, char('3' + v))};
        for (int i = 0; i < 3; ++i)
            escribir(rutas[i], contenidos[0][i]);
    }
    void guardar(int v)
    {
        FileSetSave conjunto(rutas);
        for (int i = 0; i < 3; ++i)
            escribir(conjunto.staging(i), contenidos[v][i]);
        conjunto.commit();
    }
};

void BM_GuardarDocumento(benchmark::State &state)
{
    Documento d(state.range(0));
    int v = 0;
    for (auto _ : state)
        d.guardar(v ^= 1);
    state.SetBytesProcessed(state.iterations() *
                            (d.contenidos[0][1].size() + d.contenidos[0][2].size()));
}
BENCHMARK(BM_GuardarDocumento)
    ->Arg(1000)
    ->Arg(531441)
    ->Arg(3920000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The league results of a season: the history in the data folder, three files in the season
// folder below it.
void BM_GuardarTemporada(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString temporada = dir.filePath(QStringLiteral("Temporada1516"));
    QDir().mkpath(temporada);
    const QList<std::pair<QString, int>> archivos = {
        {dir.filePath(QStringLiteral("Hist.rar")), 64},
        {temporada + QStringLiteral("/Jlig2.rar"), 96},
        {temporada + QStringLiteral("/Jquin.rar"), 120},
        {temporada + QStringLiteral("/Jornadas.rar"), 40}};
    int v = 0;
    for (auto _ : state) {
        v ^= 1;
        RecordFileSet conjunto;
        for (const auto &[ruta, largo] : archivos)
            conjunto.add(ruta, largo, QList<QByteArray>(42, QByteArray(largo, char('a' + v))));
        conjunto.commit();
    }
}
BENCHMARK(BM_GuardarTemporada)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stops a save for good once every target was put in place, as a kill would: nothing after
// that step happens, the roll-back of the save itself included.
class CorteTrasCambiar : public SaveFaultHook
{
public:
    explicit CorteTrasCambiar(QStringList destinos) : m_pendientes(std::move(destinos)) {}
    qint64 allowBytes(qint64 wanted) override { return m_cortado ? 0 : wanted; }
    bool allowStep() override { return !m_cortado; }
    void noted(SaveEvent event, const QString &path) override
    {
        if (event == SaveEvent::Renamed && m_pendientes.removeAll(path) > 0)
            m_cortado = m_pendientes.isEmpty();
    }

private:
    QStringList m_pendientes;
    bool m_cortado = false;
};

void BM_RecuperarDocumentoCortado(benchmark::State &state)
{
    Documento d(3920000);
    for (auto _ : state) {
        state.PauseTiming();
        {
            CorteTrasCambiar corte(d.rutas);
            installSaveFaultHook(&corte);
            try {
                d.guardar(1);
            } catch (...) {
            }
            installSaveFaultHook(nullptr);
        }
        state.ResumeTiming();
        FileSetSave::recover(d.rutas[0]);
    }
    state.SetBytesProcessed(state.iterations() *
                            (d.contenidos[0][1].size() + d.contenidos[0][2].size()));
}
BENCHMARK(BM_RecuperarDocumentoCortado)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
