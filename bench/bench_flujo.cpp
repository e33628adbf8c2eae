// A player's week at scale, on the cores the windows drive: the 14 triples generated under a
// condition set, the conditioned set reduced al 13 and al 12, the played sets checked against a
// winning column, and the two reductions merged into one text file. Every step is set against
// the bare sequential read and write of the bytes it moves, measured in the same run, and one
// table after the runs gives each step's ratio to its baseline. The heaviest set leaves a few
// thousand columns, so the week runs a second time under the typical set, whose later steps
// move megabytes.

#include "betfiles/refundir.h"
#include "common/lectorcolumnas.h"
#include "conditions/filtrocompilado.h"
#include "estados.h"
#include "generation/archivocolumnas.h"
#include "generation/cobertura.h"
#include "generation/generacion.h"
#include "results/comprobacionaciertos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 Todas = 4782969;  // 3^14
constexpr qint64 PorBloque = 8192; // records per read and per write, as the column files go
constexpr std::array<char, 2> Pleno = {'1', 'M'};
const QByteArray Ganadora = QByteArrayLiteral("1X21X21X21X21X11");

// One run of the week under one condition set, in its own folder.
struct Flujo
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/bench_flujo-XXXXXX")};
    const std::string nombre;
    const EstadoCondiciones estado;
    qint64 condicionadas = 0, al13 = 0, al12 = 0, refundidas = 0;

    QString ruta(const char *archivo) const { return dir.filePath(QString::fromLatin1(archivo)); }
    static qint64 bytes(const QString &ruta) { return QFileInfo(ruta).size(); }

    qint64 generar(const char *salida, bool conCondiciones) const
    {
        RechazosCondiciones rechazos;
        std::optional<FiltroCompilado> filtro;
        if (conCondiciones)
            filtro.emplace(estado);
        return GenerarColumnas(catorceTriples(), Pleno, filtro ? &*filtro : nullptr, rechazos,
                               ruta(salida), [](qint64, qint64) { return false; })
            .escritas;
    }
    qint64 reducir(int n, const char *salida) const
    {
        return ReducirConCond(ruta("Cmb.tmp"), condicionadas, n, ruta(salida), Pleno,
                              [](qint64, qint64) { return false; })
            .escritas;
    }
    ComprobacionAciertos::Resultado comprobar(const char *jugadas) const
    {
        ComprobacionAciertos::Resultado r;
        ComprobacionAciertos::ContarJugadas(ruta(jugadas), Ganadora, r);
        return r;
    }
    qint64 refundir() const
    {
        QRandomGenerator azar(1);
        return Refundir::Ejecutar({ruta("Red13.tmp"), ruta("Red12.tmp")}, ruta("Refundidas.txt"),
                                  ArchivoTxt::Formato::EnColumna, {}, azar)
            .columnas;
    }

    // Each step once, so the later steps have their input and the baselines their sizes.
    Flujo(std::string n, const EstadoCondiciones &e) : nombre(std::move(n)), estado(e)
    {
        condicionadas = generar("Cmb.tmp", true);
        al13 = reducir(1, "Red13.tmp");
        al12 = reducir(2, "Red12.tmp");
        refundidas = refundir();
    }
};

// ------------------------------------------------------------------ the bare baselines

unsigned leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QByteArray bloque(PorBloque * RegColumna::Longitud, Qt::Uninitialized);
    unsigned suma = 0;
    for (qint64 n; (n = f.read(bloque.data(), bloque.size())) > 0;)
        suma += unsigned(bloque[n - 1]);
    return suma;
}

// `seguro`: through QSaveFile, as the merge writes (the commit syncs and renames).
void escribir(const QString &ruta, qint64 bytes, bool seguro)
{
    QByteArray bloque(PorBloque * RegColumna::Longitud, '1');
    auto volcar = [&](QFileDevice &f) {
        for (qint64 quedan = bytes; quedan > 0; quedan -= bloque.size())
            f.write(bloque.constData(), std::min<qint64>(quedan, bloque.size()));
    };
    if (seguro) {
        QSaveFile f(ruta);
        f.open(QIODevice::WriteOnly);
        volcar(f);
        f.commit();
    } else {
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        volcar(f);
    }
}

// ------------------------------------------------------------------ the table

struct Paso
{
    std::string nombre;              // the step's benchmark
    qint64 bytes;                    // read and written by the step
    std::string base;                // what the baseline is
    std::vector<std::string> partes; // the baseline benchmarks, whose times add up
};

std::vector<Paso> &pasos()
{
    static std::vector<Paso> p;
    return p;
}

class Recolector : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> tiempos; // ms, one per repetition

    // Colours only on a terminal, so a run piped into a file reads plainly.
    Recolector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tiempos[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the repetitions; negative when the benchmark did not run.
    double tiempo(const std::string &nombre) const
    {
        auto it = tiempos.find(nombre);
        if (it == tiempos.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    void tabla() const
    {
        std::printf("\n%-36s %10s %9s  %-44s %10s %7s\n", "paso", "ms", "MB", "base", "base ms",
                    "ratio");
        for (const Paso &p : pasos()) {
            const double t = tiempo(p.nombre);
            if (t < 0)
                continue;
            double base = 0;
            for (const std::string &parte : p.partes) {
                const double b = tiempo(parte);
                base = b < 0 || base < 0 ? -1 : base + b;
            }
            std::printf("%-36s %10.3f %9.2f  %-44s ", p.nombre.c_str(), t, double(p.bytes) / 1e6,
                        p.base.c_str());
            if (base > 0)
                std::printf("%10.3f %6.2fx\n", base, t / base);
            else
                std::printf("%10s %7s\n", "-", "-");
        }
    }
};

std::string mb(qint64 bytes)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.2f MB", double(bytes) / 1e6);
    return s;
}

// Registers a bare read of one of the run's files and gives its benchmark's name.
std::string baseLectura(const Flujo &f, const char *archivo)
{
    const std::string nombre = f.nombre + "/base leer " + archivo;
    const QString r = f.ruta(archivo);
    benchmark::RegisterBenchmark(nombre.c_str(),
                                 [r](benchmark::State &state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(leer(r));
                                     state.SetBytesProcessed(state.iterations() * Flujo::bytes(r));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return nombre;
}

// Registers a bare write of `bytes` and gives its benchmark's name.
std::string baseEscritura(const Flujo &f, const std::string &de, qint64 bytes, bool seguro = false)
{
    const std::string nombre =
        f.nombre + (seguro ? "/base escribir seguro " : "/base escribir ") + de;
    const QString r = f.ruta("Desnuda.tmp");
    benchmark::RegisterBenchmark(nombre.c_str(),
                                 [r, bytes, seguro](benchmark::State &state) {
                                     for (auto _ : state)
                                         escribir(r, bytes, seguro);
                                     state.SetBytesProcessed(state.iterations() * bytes);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return nombre;
}

template <typename F> std::string paso(const Flujo &f, const char *nombre, qint64 bytes, F cuerpo)
{
    const std::string n = f.nombre + "/" + nombre;
    benchmark::RegisterBenchmark(n.c_str(),
                                 [cuerpo, bytes](benchmark::State &state) {
                                     for (auto _ : state)
                                         cuerpo(state);
                                     state.SetBytesProcessed(state.iterations() * bytes);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return n;
}

// The steps of one run, each baseline registered right before the step it is set against so
// both see the same machine.
void registrar(const Flujo &f, bool sinCondiciones)
{
    constexpr qint64 L = RegColumna::Longitud;
    const qint64 todas = Todas * L;
    const qint64 cmb = f.condicionadas * L, red13 = f.al13 * L, red12 = f.al12 * L;
    const qint64 txt = Flujo::bytes(f.ruta("Refundidas.txt"));
    auto &t = pasos();

    const std::string escrTodas = baseEscritura(f, "todas", todas);
    if (sinCondiciones) {
        const std::string n =
            paso(f, "generacion sin condiciones", todas, [&f](benchmark::State &s) {
                s.counters["escritas"] = double(f.generar("Todas.tmp", false));
            });
        t.push_back({n, todas, "escribir " + mb(todas), {escrTodas}});
    }
    const std::string escrCmb = baseEscritura(f, "condicionadas", cmb);
    const std::string gen = paso(f, "generacion", cmb, [&f](benchmark::State &s) {
        s.counters["escritas"] = double(f.generar("Cmb.tmp", true));
    });
    t.push_back({gen, cmb, "escribir " + mb(cmb), {escrCmb}});
    t.push_back({gen, cmb, "escribir " + mb(todas) + " (las 3^14)", {escrTodas}});

    const std::string leerCmb = baseLectura(f, "Cmb.tmp");
    const std::string escr13 = baseEscritura(f, "al 13", red13);
    const std::string r13 = paso(f, "reduccion al 13", cmb + red13, [&f](benchmark::State &s) {
        s.counters["elegidas"] = double(f.reducir(1, "Red13.tmp"));
    });
    t.push_back(
        {r13, cmb + red13, "leer " + mb(cmb) + " + escribir " + mb(red13), {leerCmb, escr13}});

    const std::string escr12 = baseEscritura(f, "al 12", red12);
    const std::string r12 = paso(f, "reduccion al 12", cmb + red12, [&f](benchmark::State &s) {
        s.counters["elegidas"] = double(f.reducir(2, "Red12.tmp"));
    });
    t.push_back(
        {r12, cmb + red12, "leer " + mb(cmb) + " + escribir " + mb(red12), {leerCmb, escr12}});

    // The reduced set is what is played; the conditioned one shows the check at scale.
    for (const char *jugadas : {"Red12.tmp", "Cmb.tmp"}) {
        const bool reducida = jugadas[0] == 'R';
        const QString ruta = f.ruta(jugadas);
        const std::string leer = baseLectura(f, jugadas);
        const std::string ac = paso(f, reducida ? "aciertos al 12" : "aciertos condicionadas",
                                    Flujo::bytes(ruta), [&f, jugadas](benchmark::State &s) {
                                        const auto r = f.comprobar(jugadas);
                                        benchmark::DoNotOptimize(r.cuentas);
                                        s.counters["con10omas"] =
                                            double(r.cuentas[0] + r.cuentas[1] + r.cuentas[2] +
                                                   r.cuentas[3] + r.cuentas[4] + r.cuentas[5]);
                                    });
        t.push_back({ac, Flujo::bytes(ruta), "leer " + mb(Flujo::bytes(ruta)), {leer}});
    }
    const std::string leer12 = f.nombre + "/base leer Red12.tmp"; // timed before the check
    const std::string leer13 = baseLectura(f, "Red13.tmp");
    const std::string escrTxt = baseEscritura(f, "refundidas", txt, true);
    const std::string ref =
        paso(f, "refundir al 13 y al 12", red13 + red12 + txt,
             [&f](benchmark::State &s) { s.counters["columnas"] = double(f.refundir()); });
    t.push_back({ref,
                 red13 + red12 + txt,
                 "leer " + mb(red13 + red12) + " + escribir seguro " + mb(txt),
                 {leer13, leer12, escrTxt}});

    std::printf("%s: condicionadas %lld, al 13 %lld, al 12 %lld, refundidas %lld\n",
                f.nombre.c_str(), static_cast<long long>(f.condicionadas),
                static_cast<long long>(f.al13), static_cast<long long>(f.al12),
                static_cast<long long>(f.refundidas));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Flujo pesado("pesado", estadoPesado());
    const Flujo tipico("tipico", estadoTipico());
    registrar(pesado, true);
    registrar(tipico, false);
    Recolector recolector;
    benchmark::RunSpecifiedBenchmarks(&recolector);
    recolector.tabla();
    benchmark::Shutdown();
    return 0;
}
