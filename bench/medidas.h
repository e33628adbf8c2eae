#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>

// A field of /proc/self/status ("VmRSS:", "VmHWM:"), in kB; 0 where the system has none.
inline qint64 kbDeEstado(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo))
            return linea.mid(qsizetype(qstrlen(campo))).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// How far the resident memory rises above where it stood while `trabajo` runs once, in MB:
// the heap's free pages go back to the system and the peak mark is reset first (Linux's
// clear_refs), so memory freed by an earlier benchmark does not hide the rise.
inline double picoMB(const std::function<void()> &trabajo)
{
    malloc_trim(0);
    QFile reinicio(QStringLiteral("/proc/self/clear_refs"));
    if (reinicio.open(QIODevice::WriteOnly))
        reinicio.write("5");
    reinicio.close();
    const qint64 antes = kbDeEstado("VmRSS:");
    trabajo();
    return double(kbDeEstado("VmHWM:") - antes) / 1024.0;
}

// main() of a benchmark that draws: fonts and painters need a GUI application (one with widgets
// where it shows windows), which runs off-screen unless the caller chose a platform.
template <class Aplicacion = QGuiApplication> int ejecutarConPintura(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacion app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
