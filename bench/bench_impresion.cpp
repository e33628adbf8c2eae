#include "columns/boletos.h"
#include "common/regcolumna.h"
#include "medidas.h"
#include "platform/ui/printsurface.h"
#include "printing/geometriaboleto.h"
#include "printing/ui/caraboleto.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// "Imprimir Todos" of official slips to a PDF, as the window prints them: full slips of eight
// columns, one page each. "subidaMB" is how far resident memory rises above where it stood
// while the job runs; it must not grow with the pages.

namespace {

constexpr OrientacionBoleto Orientacion = OrientacionBoleto::Apaisada;

QTemporaryDir &carpeta()
{
    static QTemporaryDir dir;
    return dir;
}

// A played set of `boletos` full slips, written once per size.
ConjuntoJugado conjunto(int boletos)
{
    static QMap<int, QString> rutas;
    const qint64 columnas = qint64(boletos) * ColumnasPorBoleto;
    if (!rutas.contains(boletos)) {
        const QString ruta = carpeta().filePath(QStringLiteral("q%1.cnd").arg(boletos));
        QByteArray datos(qsizetype(columnas) * RegColumna::Longitud, Qt::Uninitialized);
        for (qint64 n = 0; n < columnas; ++n) {
            RegColumna c;
            qint64 resto = n;
            for (char &s : c.Signos) {
                s = "1X2"[resto % 3];
                resto /= 3;
            }
            c.Pleno = {"012M"[n % 4], "012M"[n / 4 % 4]};
            c.Estado = '0';
            c.encodeTo(datos.data() + qsizetype(n) * RegColumna::Longitud);
        }
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            qFatal("cannot write the column file");
        rutas.insert(boletos, ruta);
    }
    return ConjuntoJugado{rutas.value(boletos), columnas, columnas};
}

QString destino()
{
    return carpeta().filePath(QStringLiteral("boletos.pdf"));
}

void imprimir(int boletos)
{
    static const GeometriaBoleto geometria =
        GeometriaDeDistancias(Orientacion, DistanciasFabrica(Orientacion));
    PdfSurface s(destino());
    PrintJob trabajo(s);
    ImprimirCaraBoletos(s, conjunto(boletos), 1, boletos, geometria, Orientacion,
                        QStringLiteral("Banco"), {});
    trabajo.end();
}

} // namespace

static void BM_ImprimirBoletosPdf(benchmark::State &state)
{
    const int boletos = int(state.range(0));
    conjunto(boletos);
    // Fonts and the PDF writer's first use are not the job's.
    imprimir(1);
    state.counters["subidaMB"] = picoMB([boletos] { imprimir(boletos); });
    for (auto _ : state)
        imprimir(boletos);
    state.counters["paginas/s"] =
        benchmark::Counter(double(state.iterations()) * boletos, benchmark::Counter::kIsRate);
    state.counters["KB_pdf_pagina"] = double(QFile(destino()).size()) / 1024.0 / boletos;
}
BENCHMARK(BM_ImprimirBoletosPdf)
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    return ejecutarConPintura(argc, argv);
}
