/*
 * Injects faults into a save and checks what the save leaves on disk. A counting run through the
 * hook yields the write sizes and step count, from which the failure points are derived; the sweep
 * then restores the old files, repeats the save under one fault at a time and compares snapshots.
 * The kill helpers use the same hook in a child process, which stops at the fault point until its
 * parent kills it, or is killed by the kernel at a rename. A hook acts only while its ConFallo
 * scope lasts, so snapshots are taken outside that scope.
 */
#include "barridoguardado.h"

#include "platform/error.h"
#include "waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <set>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

qint64 FalloGuardado::allowBytes(qint64 wanted)
{
    if (alcanzado && persistente)
        return 0;
    // The comparison is strict, so a write ending exactly at the limit passes whole and the next
    // one is cut to nothing.
    if (bytes && !alcanzado && bytesEscritos + wanted > *bytes) {
        // With a limit of 12, 10 bytes written and 4 wanted, 14 > 12 and 2 pass. The cut write is
        // not added to `escrituras`.
        const qint64 pasan = *bytes - bytesEscritos;
        bytesEscritos = *bytes;
        alcanzado = true;
        if (alFallar)
            alFallar();
        return pasan;
    }
    bytesEscritos += wanted;
    escrituras.push_back(wanted);
    return wanted;
}

bool FalloGuardado::allowStep()
{
    if (alcanzado && persistente)
        return false;
    // `paso` counts from 0, so step 2 is the third call. The step that fails is counted too.
    if (paso && !alcanzado && pasosDados == *paso) {
        ++pasosDados;
        alcanzado = true;
        if (alFallar)
            alFallar();
        return pasoSigue;
    }
    ++pasosDados;
    return true;
}

QString PuntoDeFallo::nombre() const
{
    return porBytes ? QStringLiteral("tras %1 bytes").arg(n)
                    : QStringLiteral("en el paso %1").arg(n);
}

void PuntoDeFallo::aplicar(FalloGuardado &fallo) const
{
    if (porBytes)
        fallo.bytes = n;
    else
        fallo.paso = int(n);
}

QList<PuntoDeFallo> puntosDeFallo(const FalloGuardado &cuenta)
{
    std::set<qint64> bytes;
    qint64 desde = 0;
    for (const qint64 n : cuenta.escrituras) {
        // Writes of 10 and 4 bytes give limits 0, 5, 9 and 10, 12, 13. A limit equal to a write's
        // start lets none of it through. The set merges the repeats of very short writes: one of 1
        // byte gives a single point.
        bytes.insert({desde, desde + n / 2, desde + n - 1});
        desde += n;
    }
    QList<PuntoDeFallo> puntos;
    for (const qint64 k : bytes)
        puntos.append({true, k});
    for (int j = 0; j < cuenta.pasosDados; ++j)
        puntos.append({false, j});
    return puntos;
}

bool matarAlRenombrar()
{
    // SIGSYS dumps core by default; a limit of 0 keeps the kill from leaving a file behind.
    const rlimit sinVolcado{0, 0};
    ::setrlimit(RLIMIT_CORE, &sinVolcado);
    // The filter starts by loading the system call number, which the comparisons below test in
    // turn.
    std::vector<sock_filter> filtro{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const int llamada : {
#ifdef __NR_rename
             __NR_rename,
#endif
             __NR_renameat, __NR_renameat2}) {
        // On a match the jump is 0 and the kill that follows runs; otherwise it skips that one
        // instruction, on to the next comparison or the final allow.
        filtro.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(llamada), 0, 1));
        filtro.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    }
    filtro.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog programa{static_cast<unsigned short>(filtro.size()), filtro.data()};
    // Without privileges the kernel refuses a filter unless no_new_privs is set first, hence the
    // order.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
}

FalloGuardado paradaDefinitiva(const QString &modo, qint64 n)
{
    FalloGuardado parada;
    // Any mode but "bytes" counts steps, "renombre" included.
    PuntoDeFallo{modo == QLatin1String("bytes"), n}.aplicar(parada);
    if (modo == QLatin1String("renombre")) {
        parada.pasoSigue = true;
        parada.alFallar = [] {
            if (!matarAlRenombrar()) {
                std::fputs("no se pudo preparar la parada\n", stderr);
                std::exit(3);
            }
        };
        return parada;
    }
    parada.alFallar = [] {
        std::fputs("parado\n", stdout);
        // Output to a pipe is buffered, and a kill would lose the line the parent waits for.
        std::fflush(stdout);
        // pause() returns after a handled signal, so it is called again.
        for (;;)
            ::pause();
    };
    return parada;
}

int operarHastaLaParada(const QString &modo, qint64 n, const std::function<void()> &operar)
{
    // Declared before `con`, so the hook is removed before the fault it points to is destroyed.
    FalloGuardado parada = paradaDefinitiva(modo, n);
    ConFallo con(parada);
    try {
        operar();
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 2;
    }
    std::fputs("terminado\n", stdout);
    return 0;
}

QByteArray matarAlPararse(QProcess &hijo)
{
    QByteArray salida;
    // The child must already be running: one still starting ends the loop at once. A silent child
    // is waited for without limit, a second at a time.
    while (!salida.contains('\n') && hijo.state() == QProcess::Running) {
        hijo.waitForReadyRead(1000);
        salida += hijo.readAllStandardOutput();
    }
    hijo.kill();
    hijo.waitForFinished(kLongWaitMs);
    return salida;
}

namespace {

std::optional<QByteArray> contenido(const QString &ruta)
{
    QFile f(ruta);
    // No value means the file could not be opened; an empty file gives an empty array, which
    // compares as different.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QString describir(const FotoGuardado &f)
{
    QString s = f.leido.left(160) + QLatin1Char('\n');
    for (auto it = f.archivos.begin(); it != f.archivos.end(); ++it) {
        s += it.key() + QLatin1String(": ") +
             (it.value()
                  ? QString::number(it.value()->size()) + QLatin1String(" bytes md5 ") +
                        QString::fromLatin1(
                            QCryptographicHash::hash(*it.value(), QCryptographicHash::Md5).toHex())
                  : QStringLiteral("ausente")) +
             QLatin1Char('\n');
    }
    return s;
}

} // namespace

FotoGuardado BarridoGuardado::foto() const
{
    FotoGuardado f;
    // The reader goes first, so the bytes taken next include whatever it changed in the files.
    f.leido = leer();
    for (const QString &a : archivos)
        f.archivos.insert(a, contenido(a));
    return f;
}

void BarridoGuardado::ejecutar() const
{
    preparar();
    const FotoGuardado antes = foto();
    // Every run starts from these bytes again, put back without a save of their own, and
    // without what an earlier run left beside them.
    auto restaurar = [&] {
        for (const QString &a : archivos) {
            const QFileInfo info(a);
            QDir carpeta = info.dir();
            for (const QString &resto :
                 carpeta.entryList({info.fileName() + QLatin1String(".*")}, QDir::Files))
                carpeta.remove(resto);
            QFile::remove(a);
            // A file that was missing before has no value here and stays removed.
            if (const auto &bytes = antes.archivos.value(a)) {
                QFile f(a);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(*bytes) == bytes->size());
            }
        }
    };
    // With neither `bytes` nor `paso` set, this hook lets everything through and only counts.
    FalloGuardado cuenta;
    {
        ConFallo con(cuenta);
        guardar();
    }
    const FotoGuardado despues = foto();
    // With equal snapshots, the checks below could not tell a kept old state from a finished save.
    QVERIFY2(!(antes == despues), "la prueba necesita un guardado que cambie algo");
    bytesMedidos = cuenta.bytesEscritos;
    pasosMedidos = cuenta.pasosDados;
    const QList<PuntoDeFallo> puntos = puntosDeFallo(cuenta);

    auto probar = [&](FalloGuardado &fallo, const QString &caso) {
        restaurar();
        bool fallido = false;
        QString error;
        {
            ConFallo con(fallo);
            try {
                guardar();
            } catch (const Error &e) {
                fallido = true;
                error = e.description();
            }
        }
        // An unreached fault means this run wrote less or took fewer steps than the measured one,
        // so it proves nothing.
        QVERIFY2(fallo.alcanzado, qPrintable(caso + QLatin1String(": el fallo no llegó")));
        if (fallido) {
            QVERIFY2(!error.isEmpty(), qPrintable(caso));
            // The raw bytes are compared before foto() runs the reader, which could repair them
            // and hide a bad roll-back. On a dead device the roll-back fails as well, so only the
            // state after reading counts.
            if (!fallo.persistente) {
                FotoGuardado crudo;
                for (const QString &a : archivos)
                    crudo.archivos.insert(a, contenido(a));
                QVERIFY2(crudo.archivos == antes.archivos,
                         qPrintable(caso + QLatin1String(" (") + error + QLatin1String(")\n") +
                                    describir(crudo) + QLatin1String("esperado:\n") +
                                    describir(antes)));
            }
            const FotoGuardado visto = foto();
            QVERIFY2(visto == antes, qPrintable(caso + QLatin1String(" (") + error +
                                                QLatin1String(")\n") + describir(visto) +
                                                QLatin1String("esperado:\n") + describir(antes)));
        } else {
            // A save may survive a fault without throwing, but then the new state must be
            // complete.
            const FotoGuardado visto = foto();
            QVERIFY2(visto == despues,
                     qPrintable(caso + QLatin1String(" sin error\n") + describir(visto) +
                                QLatin1String("esperado:\n") + describir(despues)));
        }
        if (!fallido)
            return;
        // What a failure left behind does not stand in the way of the next save.
        guardar();
        const FotoGuardado luego = foto();
        QVERIFY2(luego == despues,
                 qPrintable(caso + QLatin1String(": el guardado siguiente\n") + describir(luego)));
    };

    for (const bool persistente : {false, true}) {
        const QString modo =
            persistente ? QStringLiteral("dispositivo muerto") : QStringLiteral("un fallo");
        for (const PuntoDeFallo &punto : puntos) {
            FalloGuardado fallo;
            punto.aplicar(fallo);
            fallo.persistente = persistente;
            probar(fallo, modo + QLatin1Char(' ') + punto.nombre());
            // A failed QVERIFY2 returns only from the lambda, so the loop has to stop itself.
            if (QTest::currentTestFailed())
                return;
        }
    }
}
