// What a save of several files together costs: a document (its record and two column files of
// 17-byte columns) and a season's results (four record files across the data folder and the
// season folder); and what settling such a save costs when it was cut with every file switched,
// on a set of about 80 MB. Each runs in the benchmarks' folder (TMPDIR) and, with "memoria" in
// its name, on a memory disk (/dev/shm), where the disk costs least and the save's own work
// shows. The syncs a save needs to survive a power cut are told apart from the rest of its
// time: what a save syncs is counted ("carpetas" and "archivos" synced a save), the time it
// waited for them measured ("sincronizando", in ms a save; the rest of the save's time is its
// own work and the disk's other costs), and what one sync costs on that disk measured on its
// own (BM_Sincronizar*).
#include "common/recordfile.h"
#include "platform/filesetsave.h"
#include "platform/savefault.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

// A folder in the benchmarks' folder, or on the memory disk where there is one.
QTemporaryDir carpeta(bool memoria)
{
    if (memoria && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QTemporaryDir(QStringLiteral("/dev/shm/corvanta-bench-XXXXXX"));
    return QTemporaryDir();
}

// Counts what a save syncs, files and folders apart, and the time spent in the syncs while it is
// installed; lets everything through.
class CuentaSincronizaciones : public SaveFaultHook
{
public:
    CuentaSincronizaciones() { installSaveFaultHook(this); }
    ~CuentaSincronizaciones() override { installSaveFaultHook(nullptr); }
    CuentaSincronizaciones(const CuentaSincronizaciones &) = delete;
    CuentaSincronizaciones &operator=(const CuentaSincronizaciones &) = delete;
    // The counters of the benchmark, a save an iteration.
    void informar(benchmark::State &state) const
    {
        const auto porGuardado = [](double v) {
            return benchmark::Counter(v, benchmark::Counter::kAvgIterations);
        };
        state.counters["carpetas"] = porGuardado(double(carpetas));
        state.counters["archivos"] = porGuardado(double(archivos));
        state.counters["sincronizando"] = porGuardado(double(syncNanoseconds() - m_desde) / 1e6);
    }
    qint64 carpetas = 0;
    qint64 archivos = 0;
    qint64 allowBytes(qint64 wanted) override { return wanted; }
    bool allowStep() override { return true; }
    void noted(SaveEvent event, const QString &path) override
    {
        if (event == SaveEvent::Synced)
            ++(QFileInfo(path).isDir() ? carpetas : archivos);
    }

private:
    qint64 m_desde = syncNanoseconds();
};

struct Documento
{
    QTemporaryDir dir;
    QStringList rutas;
    QList<QByteArray> contenidos[2];
    explicit Documento(qint64 n, bool memoria = false) : dir(carpeta(memoria))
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

void guardarDocumento(benchmark::State &state, bool memoria)
{
    Documento d(state.range(0), memoria);
    int v = 0;
    CuentaSincronizaciones cuenta;
    for (auto _ : state)
        d.guardar(v ^= 1);
    state.SetBytesProcessed(state.iterations() *
                            (d.contenidos[0][1].size() + d.contenidos[0][2].size()));
    cuenta.informar(state);
}

void BM_GuardarDocumento(benchmark::State &state)
{
    guardarDocumento(state, false);
}
BENCHMARK(BM_GuardarDocumento)
    ->Arg(1000)
    ->Arg(531441)
    ->Arg(3920000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 531441 columns: a document of about 11 MB.
void BM_GuardarDocumentoEnMemoria(benchmark::State &state)
{
    guardarDocumento(state, true);
}
BENCHMARK(BM_GuardarDocumentoEnMemoria)->Arg(531441)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sync of a folder, and of a small file's bytes (a journal's phase), where the document
// benchmarks save.
void sincronizar(benchmark::State &state, bool memoria, bool archivo)
{
    const QTemporaryDir dir(carpeta(memoria));
    const QString ruta = dir.filePath(QStringLiteral("red13.tqr.corvanta-guardando"));
    const int fd =
        archivo ? ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)
                : -1;
    for (auto _ : state) {
        if (archivo) {
            if (::pwrite(fd, "fase hecho  ", 12, 0) != 12 || !syncFile(fd, ruta))
                state.SkipWithError("no se pudo sincronizar el archivo");
        } else if (!syncFolder(dir.path())) {
            state.SkipWithError("no se pudo sincronizar la carpeta");
        }
    }
    if (fd >= 0)
        ::close(fd);
}

void BM_SincronizarCarpeta(benchmark::State &state)
{
    sincronizar(state, false, false);
}
BENCHMARK(BM_SincronizarCarpeta)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SincronizarCarpetaEnMemoria(benchmark::State &state)
{
    sincronizar(state, true, false);
}
BENCHMARK(BM_SincronizarCarpetaEnMemoria)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SincronizarArchivo(benchmark::State &state)
{
    sincronizar(state, false, true);
}
BENCHMARK(BM_SincronizarArchivo)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The league results of a season: the history in the data folder, three files in the season
// folder below it.
void guardarTemporada(benchmark::State &state, bool memoria)
{
    const QTemporaryDir dir(carpeta(memoria));
    const QString temporada = dir.filePath(QStringLiteral("Temporada1516"));
    QDir().mkpath(temporada);
    const QList<std::pair<QString, int>> archivos = {
        {dir.filePath(QStringLiteral("Hist.rar")), 64},
        {temporada + QStringLiteral("/Jlig2.rar"), 96},
        {temporada + QStringLiteral("/Jquin.rar"), 120},
        {temporada + QStringLiteral("/Jornadas.rar"), 40}};
    int v = 0;
    CuentaSincronizaciones cuenta;
    for (auto _ : state) {
        v ^= 1;
        RecordFileSet conjunto;
        for (const auto &[ruta, largo] : archivos)
            conjunto.add(ruta, largo, QList<QByteArray>(42, QByteArray(largo, char('a' + v))));
        conjunto.commit();
    }
    cuenta.informar(state);
}

void BM_GuardarTemporada(benchmark::State &state)
{
    guardarTemporada(state, false);
}
BENCHMARK(BM_GuardarTemporada)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GuardarTemporadaEnMemoria(benchmark::State &state)
{
    guardarTemporada(state, true);
}
BENCHMARK(BM_GuardarTemporadaEnMemoria)->Unit(benchmark::kMillisecond)->UseRealTime();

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

void recuperarDocumentoCortado(benchmark::State &state, bool memoria)
{
    Documento d(3920000, memoria);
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

void BM_RecuperarDocumentoCortado(benchmark::State &state)
{
    recuperarDocumentoCortado(state, false);
}
BENCHMARK(BM_RecuperarDocumentoCortado)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecuperarDocumentoCortadoEnMemoria(benchmark::State &state)
{
    recuperarDocumentoCortado(state, true);
}
BENCHMARK(BM_RecuperarDocumentoCortadoEnMemoria)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
