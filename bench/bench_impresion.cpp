#include "boletosjugados.h"
#include "medidas.h"
#include "platform/ui/printsurface.h"
#include "printing/geometriaboleto.h"
#include "printing/ui/caraboleto.h"

#include <QFile>
#include <benchmark/benchmark.h>

// "Imprimir Todos" of official slips to a PDF, as the window prints them: full slips of eight
// columns, one page each. "subidaMB" is how far resident memory rises above where it stood
// while the job runs; it must not grow with the pages.

namespace {

constexpr OrientacionBoleto Orientacion = OrientacionBoleto::Apaisada;

QString destino()
{
    return carpetaBanco().filePath(QStringLiteral("boletos.pdf"));
}

void imprimir(int boletos)
{
    static const GeometriaBoleto geometria =
        GeometriaDeDistancias(Orientacion, DistanciasFabrica(Orientacion));
    PdfSurface s(destino());
    PrintJob trabajo(s);
    ImprimirCaraBoletos(s, conjuntoBoletos(boletos), 1, boletos, geometria, Orientacion,
                        QStringLiteral("Banco"), {});
    trabajo.end();
}

} // namespace

static void BM_ImprimirBoletosPdf(benchmark::State &state)
{
    const int boletos = int(state.range(0));
    conjuntoBoletos(boletos);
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
