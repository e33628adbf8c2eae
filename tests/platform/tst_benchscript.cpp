#include "support/capacidades.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

// scripts/bench run on stand-in benchmark programs (its CORVANTA_BENCH_PROGRAMS, which skips the
// build): a benchmark that could not run fails the script by name, whatever its program's exit
// status says, results a full disk lost are told from a filter that matched nothing, and a signal
// to the script ends what it started.
class TestBenchScript : public QObject
{
    Q_OBJECT
private:
    // Google Benchmark's JSON results, as its programs write them to BENCHMARK_OUT, with one
    // benchmark that ran and a second one of `entry`.
    static QByteArray results(const QByteArray &entry)
    {
        return R"({
  "context": {
    "date": "2026-12-16T14:17:44+00:00",
    "executable": "bench_prueba",
    "library_build_type": "release"
  },
  "benchmarks": [
    {
      "name": "BM_Corre/1000/iterations:1",
      "run_name": "BM_Corre/1000/iterations:1",
      "run_type": "iteration",
      "iterations": 1,
      "real_time": 1.0e+00,
      "time_unit": "ms"
    },
    {
      "name": "BM_Entrega/20000/iterations:1",
      "run_name": "BM_Entrega/20000/iterations:1",
      "run_type": "iteration",
)" + entry +
               R"(
      "time_unit": "s"
    }
  ]
}
)";
    }

    // A benchmark program of `body` (bash), in a folder of its own.
    static QString program(const QTemporaryDir &dir, const QByteArray &body)
    {
        const QString folder = dir.filePath(QStringLiteral("programas"));
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/bench_prueba"));
        if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/bash\n" + body + "\n") < 0)
            return {};
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return folder;
    }

    // scripts/bench on the programs of `programs`, with a TMPDIR of 100 characters in `dir`;
    // with `fullDisk`, in a mount namespace of its own where that TMPDIR is a small memory disk
    // filled to the last page (through a user namespace where mounting needs one).
    static void start(QProcess &script, const QTemporaryDir &dir, const QString &programs,
                      bool fullDisk = false, const QStringList &arguments = {})
    {
        const QString tmp = dir.filePath(QString(100, u't'));
        QDir().mkpath(tmp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTA_BENCH_PROGRAMS"), programs);
        env.insert(QStringLiteral("TMPDIR"), tmp);
        env.insert(QStringLiteral("RESULTADOS"), dir.filePath(QStringLiteral("resultados.json")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        script.setProcessEnvironment(env);
        const QString bench = QStringLiteral(CORVANTA_SOURCE_DIR "/scripts/bench");
        if (!fullDisk) {
            script.start(bench, arguments);
            return;
        }
        QStringList args;
        if (!tieneCapacidad(CAP_SYS_ADMIN))
            args << QStringLiteral("--map-root-user");
        args << QStringLiteral("--mount") << QStringLiteral("/bin/sh") << QStringLiteral("-c")
             << QStringLiteral("mount -t tmpfs -o size=64k,mode=700 corvanta \"$0\" && "
                               "{ head -c 1M /dev/zero >\"$0/lleno\" 2>/dev/null; exec \"$1\"; }")
             << tmp << bench;
        script.start(QStandardPaths::findExecutable(QStringLiteral("unshare")), args);
    }

    // A zombie has ended: whoever reaps it may be slow to.
    static bool running(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        return !line.mid(line.lastIndexOf(") ") + 2).startsWith('Z');
    }

private slots:
    void unfinishedBenchmarksFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");

        const QByteArray write = "cp \"$RESULTADOS\" \"$BENCHMARK_OUT\"";
        const QByteArray ran = "      \"iterations\": 1,";
        const QByteArray error = "      \"error_occurred\": true,\n"
                                 "      \"error_message\": \"the socket's path is too long\",";
        // As a library newer than Debian's writes a benchmark that skipped itself.
        const QByteArray skip = "      \"skipped\": true,\n"
                                "      \"skip_message\": \"needs root\",";
        const QString second = QStringLiteral("bench_prueba: BM_Entrega/20000/iterations:1: ");
        QTest::newRow("every benchmark ran") << write << ran << false << 0 << QString();
        QTest::newRow("exit status 3") << QByteArray(write + "\nexit 3") << ran << false << 1
                                       << QStringLiteral("bench_prueba (exit status 3)");
        QTest::newRow("a crash") << QByteArray(write + "\nkill -SEGV $$") << ran << false << 1
                                 << QStringLiteral("bench_prueba (exit status 139)");
        QTest::newRow("no results") << QByteArray("true") << ran << false << 1
                                    << QStringLiteral("bench_prueba (no results)");
        QTest::newRow("an error, exit status 0")
            << write << error << false << 1
            << second + QStringLiteral("the socket's path is too long");
        QTest::newRow("a skip of a newer library")
            << write << skip << false << 1 << second + QStringLiteral("needs root");

        // The library checks none of its writes: a full disk cuts the file short or leaves it
        // empty, exit status 0. Asked for a listing (no BENCHMARK_OUT then), it names the
        // benchmarks the filter matches on its output, or says on its error output why none.
        const QString cut = QStringLiteral("bench_prueba (results cut short)");
        QTest::newRow("results cut inside a benchmark")
            << QByteArray("head -c 300 \"$RESULTADOS\" >\"$BENCHMARK_OUT\"") << ran << false << 1
            << cut;
        QTest::newRow("results cut before the closing brace")
            << QByteArray("head -n -1 \"$RESULTADOS\" >\"$BENCHMARK_OUT\"") << ran << false << 1
            << cut;
        const auto empty = [](const QByteArray &listing) {
            return "if [ -n \"$BENCHMARK_OUT\" ]; then : >\"$BENCHMARK_OUT\"; else " + listing +
                   "; fi";
        };
        QTest::newRow("the filter matched none")
            << empty("echo 'Failed to match any benchmarks against regex: ^nada$' >&2") << ran
            << false << 0 << QString();
        QTest::newRow("an unreadable filter")
            << empty("echo \"Could not compile benchmark re: Mismatched '(' and ')'\" >&2") << ran
            << false << 1
            << QStringLiteral("bench_prueba (results empty: Could not compile benchmark re: "
                              "Mismatched '(' and ')')");
        // A program's own warnings on its error output say nothing of the results.
        QTest::newRow("empty results, benchmarks matched")
            << empty("echo 'QStandardPaths: XDG_RUNTIME_DIR not set' >&2; echo BM_Corre") << ran
            << false << 1
            << QStringLiteral("bench_prueba (results empty, though benchmarks match the filter)");
        QTest::newRow("a full disk")
            << QByteArray("[ -n \"$BENCHMARK_OUT\" ] || { echo BM_Corre; exit; }\n" + write +
                          " 2>/dev/null\nexit 0")
            << ran << true << 1 << QStringLiteral("bench_prueba (results empty: ");
    }
    void unfinishedBenchmarksFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, entry);
        QFETCH(bool, fullDisk);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        // Mounting needs CAP_SYS_ADMIN: without it, in a user namespace of the test's own, which
        // the system lets map user 0 (root with its capabilities dropped) only with CAP_SETFCAP.
        if (fullDisk && !tieneCapacidad(CAP_SYS_ADMIN) && geteuid() == 0 &&
            !tieneCapacidad(CAP_SETFCAP))
            QSKIP("mounting a memory disk needs CAP_SYS_ADMIN, or CAP_SETFCAP for user 0's own "
                  "user namespace");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile f(dir.filePath(QStringLiteral("resultados.json")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(results(entry)) > 0);
        f.close();
        const QString programs = program(dir, body);
        QVERIFY(!programs.isEmpty());

        QProcess script;
        start(script, dir, programs, fullDisk);
        QVERIFY(script.waitForFinished(kLongWaitMs));
        const QString err = QString::fromUtf8(script.readAllStandardError());
        QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == exitCode,
                 qPrintable(QStringLiteral("exit %1\n").arg(script.exitCode()) + err));
        if (!named.isEmpty()) {
            QVERIFY2(err.contains(QStringLiteral("1 of 1 benchmark programs failed")),
                     qPrintable(err));
            QVERIFY2(err.contains(QStringLiteral("\n  ") + named), qPrintable(err));
        }
        // The system's reason, and where: the run's folder on that disk.
        if (fullDisk)
            QVERIFY2(err.contains(QRegularExpression(
                         QStringLiteral("\n  bench_prueba \\(results empty: %1/corvanta-bench\\."
                                        "[^/]+: No space left on device\\)\n")
                             .arg(QRegularExpression::escape(dir.filePath(QString(100, u't')))))),
                     qPrintable(err));
        // The run's folder goes, whatever the outcome.
        QCOMPARE(QDir(dir.filePath(QString(100, u't')))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // Arguments that would leave the script no results to read are refused before any program
    // runs.
    void scriptsOwnArguments_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("results elsewhere") << QStringLiteral("--benchmark_out=/tmp/r.json");
        QTest::newRow("a listing") << QStringLiteral("--benchmark_list_tests=true");
    }
    void scriptsOwnArguments()
    {
        QFETCH(QString, argument);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString programs = program(dir, "echo corre >\"$RESULTADOS.corrido\"");
        QVERIFY(!programs.isEmpty());
        QProcess script;
        start(script, dir, programs, false, {argument});
        QVERIFY(script.waitForFinished(kLongWaitMs));
        const QString err = QString::fromUtf8(script.readAllStandardError());
        QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 2,
                 qPrintable(err));
        QVERIFY2(err.startsWith(QStringLiteral("scripts/bench: ") + argument), qPrintable(err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("resultados.json.corrido"))));
    }

    void signalEndsWhatItStarted_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
        QTest::newRow("SIGINT") << int(SIGINT) << 130;
    }
    void signalEndsWhatItStarted()
    {
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A child in the program's process group and one in a group of its own, as a build tool
        // starts its compilers.
        const QString programs = program(dir, R"(
sleep 300 &
echo $! >"$RESULTADOS.hijo"
perl -e 'setpgrp(0, 0); open(F, ">", "$ENV{RESULTADOS}.grupo") && print F $$; close F;
         exec "sleep", "300"' &
echo $$ >"$RESULTADOS.programa"
wait)");
        QVERIFY(!programs.isEmpty());
        const QString base = dir.filePath(QStringLiteral("resultados.json"));
        const auto pid = [&](const char *which) {
            QFile f(base + u'.' + QLatin1String(which));
            return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
        };
        QList<qint64> started;
        const auto leftovers = qScopeGuard([&] {
            for (qint64 p : started)
                ::kill(pid_t(p), SIGKILL);
        });

        QProcess script;
        start(script, dir, programs);
        QTRY_VERIFY_WITH_TIMEOUT(pid("programa") > 0 && pid("grupo") > 0, kLongWaitMs);
        started = {pid("hijo"), pid("grupo"), pid("programa")};
        QVERIFY(!started.contains(0));
        QCOMPARE(::kill(pid_t(script.processId()), signal), 0);
        QVERIFY(script.waitForFinished(kLongWaitMs));
        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        QCOMPARE(script.exitCode(), exitCode);
        for (qint64 p : started)
            QTRY_VERIFY2_WITH_TIMEOUT(!running(p), qPrintable(QString::number(p)), kLongWaitMs);
        QCOMPARE(QDir(dir.filePath(QString(100, u't')))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestBenchScript)
#include "tst_benchscript.moc"
