// The record of stopped prints' held jobs: written and read only as the program's own file in
// the data folder, and whatever else stands at its path is left as it is, with the reason told.

#include "platform/folders.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"
#include "support/capacidades.h"
#include "support/guardwaits.h"
#include "support/serviciofalso.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"
#include "support/waits.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace stoppedjobs;

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// What stands at a path, as lstat shows it, and the bytes of a regular file.
QString estado(const QString &ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return QStringLiteral("nothing");
    QString s = QStringLiteral("mode %1 owner %2").arg(st.st_mode, 0, 8).arg(st.st_uid);
    if (S_ISLNK(st.st_mode))
        s += QStringLiteral(" -> ") + QFileInfo(ruta).symLinkTarget();
    else if (S_ISREG(st.st_mode))
        s += QStringLiteral(" ") + QString::fromLatin1(leer(ruta).toHex());
    else if (S_ISDIR(st.st_mode))
        s += QStringLiteral(" ") +
             QDir(ruta)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .join(u',');
    return s;
}

HeldJob trabajo(const QByteArray &clave)
{
    return {clave, "Cola", 0, 1000, uniqueTitle("Corvanta", clave)};
}

} // namespace

class TestStoppedJobs : public QObject
{
    Q_OBJECT
    // When, in followsTheJob, the stopped print's job reaches the service.
    enum Cuando
    {
        TrasMirar,
        TrasArranque,
        Nunca
    };

private slots:
    void init() { QVERIFY(QDir().mkpath(RutaTrabajo())); }
    void cleanup()
    {
        QFile::remove(recordPath());
        qunsetenv("CUPS_SERVER");
    }

    void followsTheJob_data()
    {
        QTest::addColumn<int>("cuando");
        QTest::addColumn<qint64>("soltadoHace");
        QTest::addColumn<int>("quedan");
        QTest::newRow("aparece tras la primera mirada") << int(TrasMirar) << qint64(0) << 0;
        QTest::newRow("aparece acabado el arranque, lo ve el siguiente")
            << int(TrasArranque) << qint64(0) << 0;
        QTest::newRow("no aparece, aún puede llegar") << int(Nunca) << qint64(0) << 1;
        QTest::newRow("no aparece, ya no puede llegar") << int(Nunca) << kArrivalMs + 60000 << 0;
    }

    // A start's tidying, against a print service of the test's own, of an entry whose job number
    // never came back: a job that shows while the start looks is cancelled by that start, one
    // that shows later by the next start, however late; the entry is kept while the request
    // that asks for the job may still reach the service, and forgotten only by a look after
    // that.
    void followsTheJob()
    {
        QFETCH(int, cuando);
        QFETCH(qint64, soltadoHace);
        QFETCH(int, quedan);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        const QByteArray clave = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        const QByteArray titulo = uniqueTitle("Corvanta", clave);
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(addJob({clave, "Falsa", 0, ahora, titulo, soltadoHace ? ahora - soltadoHace : 0}),
                 QString());
        int id = 0;
        tidyStoppedPrints();
        if (cuando == TrasMirar) {
            QTRY_VERIFY_WITH_TIMEOUT(falso.consultasCola() > 0, kLongWaitMs);
            id = falso.crearRetenido(titulo);
        }
        QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        if (cuando == TrasArranque) {
            QCOMPARE(readJobs().size(), size_t(1));
            id = falso.crearRetenido(titulo);
            tidyStoppedPrints();
            QTRY_COMPARE_WITH_TIMEOUT(printThreadsRunning(), 0, kLongWaitMs);
        }
        if (id > 0)
            QCOMPARE(falso.estado(id), 0);
        QCOMPARE(readJobs().size(), size_t(quedan));
        QCOMPARE(falso.liberaciones(), 0);
    }

    void waitingJobs_data()
    {
        QTest::addColumn<bool>("detenida");
        QTest::newRow("de una impresión detenida") << true;
        QTest::newRow("de una impresión sin detener") << false;
    }

    // A start's tidying of a numbered job that waits in its queue, no longer held: a stopped
    // print's is cancelled, since its order to print came after "Detener"; another's prints.
    void waitingJobs()
    {
        QFETCH(bool, detenida);
        QTemporaryDir dir;
        ServicioFalso falso(dir.filePath("falso.sock"), {});
        QVERIFY(falso.escuchando());
        qputenv("CUPS_SERVER", QFile::encodeName(falso.ruta()));
        const QByteArray clave = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        const QByteArray titulo = uniqueTitle("Corvanta", clave);
        const int id = falso.crearRetenido(titulo, IPP_JSTATE_PENDING);
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(addJob({clave, "Falsa", id, ahora, titulo, 0, detenida}), QString());
        tidyStoppedPrints();
        GUARD_TRY_COMPARE(printThreadsRunning(), 0);
        QCOMPARE(falso.estado(id), detenida ? 0 : int(IPP_JSTATE_PENDING));
        QVERIFY(readJobs().empty());
    }

    // A job is added, numbered and forgotten; the last one gone takes the file with it.
    void recordsAndForgets()
    {
        QCOMPARE(addJob(trabajo("a-1")), QString());
        QCOMPARE(addJob(trabajo("b-2")), QString());
        QCOMPARE(setJobId("a-1", 7), QString());
        std::vector<HeldJob> jobs = readJobs();
        QCOMPARE(jobs.size(), size_t(2));
        QCOMPARE(jobs[0].id, 7);
        QCOMPARE(jobs[1].title, uniqueTitle("Corvanta", "b-2"));
        QCOMPARE(forgetJob("a-1"), QString());
        QCOMPARE(forgetJob("b-2"), QString());
        QVERIFY(!QFile::exists(recordPath()));
        QCOMPARE(takeRecordProblem(), QString());
    }

    // Two prints never share a title, and the same base keeps its words.
    void titlesAreUniqueToThePrint()
    {
        const QByteArray a = uniqueTitle("Corvanta", "0123abcd-0000-0000-0000-000000000001");
        const QByteArray b = uniqueTitle("Corvanta", "0123abcd-0000-0000-0000-000000000002");
        QVERIFY(a != b);
        QVERIFY(a.startsWith("Corvanta ["));
        QVERIFY(a != "Corvanta");
    }

    // The record is read only as the running user's own file: another user's, with entries that
    // would name jobs to cancel, reads as empty, and as the user's own it reads whole.
    void readsOnlyItsOwnRecord()
    {
        if (!puedeCederArchivos())
            QSKIP("another user's file needs chown");
        QCOMPARE(addJob(trabajo("d-4")), QString());
        QCOMPARE(setJobId("d-4", 12), QString());
        const QByteArray ruta = QFile::encodeName(recordPath());
        QVERIFY(::chown(ruta.constData(), ComoUsuarioComun::kNadie, ComoUsuarioComun::kNadie) == 0);
        QVERIFY(readJobs().empty());
        QVERIFY(::chown(ruta.constData(), geteuid(), getegid()) == 0);
        const std::vector<HeldJob> jobs = readJobs();
        QCOMPARE(jobs.size(), size_t(1));
        QCOMPARE(jobs[0].id, 12);
    }

    void inTheWay_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("enlace") << "enlace"
                                << "enlace simbólico";
        QTest::newRow("enlace roto") << "enlace roto"
                                     << "enlace simbólico";
        QTest::newRow("tuberia") << "tuberia"
                                 << "una tubería con nombre";
        QTest::newRow("carpeta") << "carpeta"
                                 << "una carpeta";
        QTest::newRow("archivo de otro usuario") << "ajeno"
                                                 << "es un archivo de otro usuario";
    }

    // Whatever stands at the record's path is neither written through nor replaced, removed,
    // read or waited on: each change of the record says why it could not be written, naming the
    // path, and comes back at once.
    void inTheWay()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        if (caso == QLatin1String("ajeno") && !puedeCederArchivos())
            QSKIP("another user's file needs chown");
        QTemporaryDir fuera;
        const QString destino = fuera.filePath("del jugador");
        {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("del jugador\n");
        }
        const QByteArray ruta = QFile::encodeName(recordPath());
        if (caso == QLatin1String("enlace")) {
            QVERIFY(::symlink(QFile::encodeName(destino).constData(), ruta.constData()) == 0);
        } else if (caso == QLatin1String("enlace roto")) {
            QVERIFY(::symlink(QFile::encodeName(fuera.filePath("no existe")).constData(),
                              ruta.constData()) == 0);
        } else if (caso == QLatin1String("tuberia")) {
            QVERIFY(::mkfifo(ruta.constData(), 0600) == 0);
        } else if (caso == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkdir(recordPath()));
        } else {
            QVERIFY(QFile::copy(destino, recordPath()));
            QVERIFY(::chown(ruta.constData(), ComoUsuarioComun::kNadie, ComoUsuarioComun::kNadie) ==
                    0);
        }
        const auto alFinal = qScopeGuard([&] {
            if (QFileInfo(recordPath()).isDir() && !QFileInfo(recordPath()).isSymLink())
                QDir().rmdir(recordPath());
            else
                ::unlink(ruta.constData());
        });
        const QString antes = estado(recordPath());
        const QByteArray delJugador = leer(destino);
        QElapsedTimer reloj;
        reloj.start();
        const QString problema = addJob(trabajo("c-3"));
        QVERIFY2(problema.startsWith(QStringLiteral("No se pudo guardar el archivo ") +
                                     QDir::toNativeSeparators(recordPath()) + QStringLiteral(": ")),
                 qPrintable(problema));
        QVERIFY2(problema.contains(motivo), qPrintable(problema));
        QCOMPARE(forgetJob("c-3"), problema);
        QVERIFY(readJobs().empty());
        QCOMPARE(takeRecordProblem(), problema);
        QVERIFY(reloj.elapsed() < 5000);
        QCOMPARE(estado(recordPath()), antes);
        QCOMPARE(leer(destino), delJugador);
        QCOMPARE(QDir(fuera.path()).entryList(QDir::Files), QStringList{"del jugador"});
    }
};

CORVANTA_TEST_MAIN(TestStoppedJobs)
#include "tst_stoppedjobs.moc"
