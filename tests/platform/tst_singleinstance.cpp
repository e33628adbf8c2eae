#include "platform/singleinstance.h"
#include "support/apartados.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Step = SingleInstance::Step;

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;

const QString LockName = QStringLiteral("Corvanta.lock");

struct stat lookAt(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_nlink = 0;
    return st;
}

// Root with the capabilities to pass over modes, give files away and work as another user;
// without them (as the test command runs these a second time) root is an ordinary user.
bool privileged()
{
    return pasaPorEncimaDeLosPermisos() && puedeCederArchivos() &&
           ComoUsuarioComun::puedeSerOtroUsuario();
}

bool exists(const QString &path)
{
    return lookAt(path).st_nlink > 0;
}

// A folder in /tmp that both root and "nobody" may write, as a data folder shared between
// users is: sticky, so each removes only their own.
struct SharedFolder
{
    QTemporaryDir dir{ComoUsuarioComun::plantillaCarpeta("corvanta-cerrojo")};
    SharedFolder() { QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0); }
    QString path() const { return dir.path(); }
    QString lock() const { return dir.filePath(LockName); }
};

// A process that takes the lock as `uid`, with the umask 077 of a user who keeps files to
// themselves, gives its file `mode` and another name when asked, and holds it until killed.
// Forked without running anything anew, so it needs nothing of the checkout's folders.
class Holder
{
public:
    Holder(const QString &folder, uid_t uid, mode_t mode, const QString &secondName = {})
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            if (::geteuid() != uid &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
                 ::setresuid(uid, uid, uid) != 0))
                ::_exit(2);
            ::umask(077);
            SingleInstance lock(folder);
            const QByteArray path = QFile::encodeName(folder + "/" + LockName);
            if (!lock.isFirst() || ::chmod(path.constData(), mode) != 0 ||
                (!secondName.isEmpty() &&
                 ::link(path.constData(), QFile::encodeName(secondName).constData()) != 0))
                ::_exit(1);
            (void)!::write(ready[1], "1", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        m_holding = m_pid > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~Holder() { end(); }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;

    bool holding() const { return m_holding; }
    // Ends it as a crash would: its file stays.
    void end()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

// Runs `f` as "nobody" when `asUser` and the test runs as root, else as the test runs.
template <typename F> void runAs(bool asUser, F &&f)
{
    std::optional<ComoUsuarioComun> user;
    if (asUser) {
        user.emplace();
        QVERIFY(user->activo());
    }
    f();
}

// Two starts raced through the step hook: the first pauses at one step until the second has
// finished or waits for its turn.
struct Race
{
    std::mutex mutex;
    std::condition_variable changed;
    Step pauseAt = Step::Looked;
    bool paused = false;
    bool firstDone = false;
    bool secondWaitsOrDone = false;

    void waitFor(const std::function<bool()> &condition)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::minutes(2), condition);
    }
    void set(bool &flag)
    {
        std::lock_guard lock(mutex);
        flag = true;
        changed.notify_all();
    }
};

Race *race = nullptr;
thread_local bool pausingThread = false;

void atStep(Step step, const QString &)
{
    if (pausingThread && step == race->pauseAt && !race->paused) {
        race->set(race->paused);
        race->waitFor([] { return race->secondWaitsOrDone; });
    } else if (!pausingThread && step == Step::FolderBusy) {
        race->set(race->secondWaitsOrDone);
    }
}

QString stepName(Step step)
{
    static const char *const names[] = {"FolderBusy", "Looked",  "SettingAside", "SetAside",
                                        "Opening",    "Locking", "Locked"};
    return QString::fromLatin1(names[int(step)]);
}

struct HookSet
{
    HookSet() { SingleInstance::setStepHook(atStep); }
    ~HookSet() { SingleInstance::setStepHook(nullptr); }
};

struct LockTableSet
{
    explicit LockTableSet(const QString &table) { SingleInstance::setLockTable(table); }
    ~LockTableSet() { SingleInstance::setLockTable(QStringLiteral("/proc/locks")); }
};

// What stands at a lock's path before a start, as `kind` names it; `other` is a file elsewhere
// in the folder that a hard link shares, `stranger` the owner of another user's file.
void occupy(const QString &path, const QString &kind, const QString &other, uid_t stranger = kRoot)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == "carpeta") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "enlace simbólico a nada") {
        QVERIFY(QFile::link(other + ".nuevo", path));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(native.constData(), 0644) == 0);
    } else if (kind == "propio ilegible con dos nombres") {
        if (!exists(other))
            writeFile(other, "del jugador");
        QVERIFY(::chmod(QFile::encodeName(other).constData(), 0) == 0);
        QVERIFY(::link(QFile::encodeName(other).constData(), native.constData()) == 0);
    } else if (kind == "de otro usuario, 0600") {
        writeFile(path, "99999999\n");
        QVERIFY(::chmod(native.constData(), 0600) == 0);
        QVERIFY(::chown(native.constData(), stranger, stranger) == 0);
    } else if (kind != "nada") {
        QFAIL(qPrintable("clase desconocida: " + kind));
    }
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    // Two starts at once, the first paused at each step of taking the lock while the second
    // goes as far as it can: exactly one runs, the other sees it running, and only what stood
    // at the path is set aside, never the lock the winner made.
    void racedStartsOneRuns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("asUser");
        const bool root = privileged();
        for (const char *kind : {"nada", "carpeta", "propio ilegible con dos nombres"}) {
            if (root)
                QTest::newRow(qPrintable(QString(kind) + ", root")) << QString(kind) << false;
            QTest::newRow(qPrintable(QString(kind) + ", el usuario")) << QString(kind) << true;
        }
    }
    void racedStartsOneRuns()
    {
        QFETCH(QString, kind);
        QFETCH(bool, asUser);
        SharedFolder folder;
        const QString other = folder.dir.filePath("otro nombre");
        const HookSet hook;
        constexpr int kRounds = 40;
        runAs(asUser, [&] {
            // FolderBusy: both let go at once, the first waiting only if the second is ahead.
            for (const Step step : {Step::FolderBusy, Step::Looked, Step::SettingAside,
                                    Step::SetAside, Step::Opening, Step::Locking, Step::Locked}) {
                for (int round = 0; round < kRounds; ++round) {
                    occupy(folder.lock(), kind, other);
                    const struct stat before = lookAt(folder.lock());
                    Race r;
                    r.pauseAt = step;
                    race = &r;
                    std::optional<SingleInstance> first;
                    std::optional<SingleInstance> second;
                    std::thread one([&] {
                        pausingThread = true;
                        first.emplace(folder.path());
                        r.set(r.firstDone);
                    });
                    if (step != Step::FolderBusy)
                        r.waitFor([&] { return r.paused || r.firstDone; });
                    std::thread two([&] {
                        second.emplace(folder.path());
                        r.set(r.secondWaitsOrDone);
                    });
                    one.join();
                    two.join();
                    race = nullptr;
                    const QString where =
                        QStringLiteral("paso %1, vuelta %2").arg(stepName(step)).arg(round);
                    QVERIFY2(first->isFirst() != second->isFirst(), qPrintable(where));
                    QCOMPARE(first->problem(), QString());
                    QCOMPARE(second->problem(), QString());
                    QVERIFY2(SingleInstance::isHeld(folder.path()), qPrintable(where));
                    const QStringList setAside = apartadosDe(folder.lock());
                    QCOMPARE(setAside.size(), kind != "nada" ? 1 : 0);
                    if (kind != "nada") {
                        const struct stat aside = lookAt(setAside.first());
                        QVERIFY2(aside.st_dev == before.st_dev && aside.st_ino == before.st_ino,
                                 qPrintable(where));
                    }
                    first.reset();
                    second.reset();
                    QVERIFY2(!exists(folder.lock()), qPrintable(where));
                    for (const QString &aside : setAside)
                        QVERIFY(QDir().rmdir(aside) || QFile::remove(aside));
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        });
    }

    // A lock a live process holds is never set aside, whatever its mode, owner or number of
    // names, and the updater's look sees it: the start refuses as for any program running.
    // Where the system can't tell, the start refuses with the reason and the path. Once the
    // holder is gone, its file is a leftover like any other.
    void liveLockNeverSetAside_data()
    {
        QTest::addColumn<uid_t>("holderUid");
        QTest::addColumn<bool>("lookerIsUser");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("secondName");
        QTest::addColumn<bool>("noTable");
        QTest::addColumn<QString>("cantTell"); // the refusal, "%1" the lock's path; "" if told
        // Once the holder has gone: "" when its file is set aside, else the refusal.
        QTest::addColumn<QString>("leftover");
        const QString noTable = QStringLiteral(
            "No se puede saber si un programa en marcha usa el archivo de bloqueo %1: %2, no se "
            "puede abrir y el sistema no deja ver qué archivos están bloqueados (/nada/locks: "
            "no existe la carpeta o el archivo).");
        const QString otherUser = noTable.arg("%1", "es de otro usuario");
        const QString twoNames = noTable.arg("%1", "tiene otro nombre (un enlace duro)");
        // Root's file in a sticky folder: only root may rename it.
        const QString rootsFile = QStringLiteral(
            "En el lugar del archivo de bloqueo %1 hay un archivo de otro usuario y no se pudo "
            "apartar: no tiene permiso para hacerlo.");
        if (privileged()) {
            for (const int mode : {0600, 0}) {
                const QString m = QString::number(mode, 8).rightJustified(4, '0');
                QTest::newRow(qPrintable("de otro usuario " + m + ", visto por root"))
                    << kNobody << false << mode << false << false << QString() << QString();
                QTest::newRow(qPrintable("de otro usuario " + m + ", visto por otro usuario"))
                    << kRoot << true << mode << false << false << QString() << rootsFile;
                QTest::newRow(qPrintable("de otro usuario " + m + ", sin tabla de bloqueos"))
                    << kRoot << true << mode << false << true << otherUser << otherUser;
            }
            QTest::newRow("de otro usuario, sin tabla, visto por root")
                << kNobody << false << 0 << false << true << QString() << QString();
            QTest::newRow("propio 0000 con dos nombres, root")
                << kRoot << false << 0 << true << false << QString() << QString();
        }
        const uid_t user = privileged() ? kNobody : ::geteuid();
        QTest::newRow("propio 0000 con dos nombres, el usuario")
            << user << true << 0 << true << false << QString() << QString();
        // Nothing tells a dead holder from a live one there.
        QTest::newRow("propio 0000 con dos nombres, el usuario, sin tabla de bloqueos")
            << user << true << 0 << true << true << twoNames << twoNames;
    }
    void liveLockNeverSetAside()
    {
        QFETCH(uid_t, holderUid);
        QFETCH(bool, lookerIsUser);
        QFETCH(int, mode);
        QFETCH(bool, secondName);
        QFETCH(bool, noTable);
        QFETCH(QString, cantTell);
        QFETCH(QString, leftover);
        SharedFolder folder;
        const QString other = folder.dir.filePath("otro nombre");
        std::optional<LockTableSet> table;
        if (noTable)
            table.emplace(QStringLiteral("/nada/locks"));
        Holder holder(folder.path(), holderUid, mode_t(mode), secondName ? other : QString());
        QVERIFY(holder.holding());
        const struct stat held = lookAt(folder.lock());
        QCOMPARE(int(held.st_mode & 07777), mode);
        QCOMPARE(int(held.st_nlink), secondName ? 2 : 1);

        const auto start = [&](const QString &refusal) {
            runAs(lookerIsUser, [&] {
                SingleInstance second(folder.path());
                QCOMPARE(second.isFirst(), false);
                QCOMPARE(second.problem(),
                         refusal.isEmpty() ? QString() : refusal.arg(folder.lock()));
            });
        };
        runAs(lookerIsUser, [&] { QVERIFY(SingleInstance::isHeld(folder.path())); });
        start(cantTell);
        const struct stat after = lookAt(folder.lock());
        QVERIFY(after.st_dev == held.st_dev && after.st_ino == held.st_ino);
        QCOMPARE(apartadosDe(folder.lock()), QStringList());

        holder.end();
        runAs(lookerIsUser, [&] {
            QCOMPARE(SingleInstance::isHeld(folder.path()), !cantTell.isEmpty());
            SingleInstance again(folder.path());
            QCOMPARE(again.isFirst(), leftover.isEmpty());
            QCOMPARE(again.problem(), leftover.isEmpty() ? QString() : leftover.arg(folder.lock()));
        });
        // Another user's file, or one with two names, is a leftover the start sets aside.
        const QStringList setAside = apartadosDe(folder.lock());
        QCOMPARE(setAside.size(), leftover.isEmpty() ? 1 : 0);
        const struct stat stays = lookAt(leftover.isEmpty() ? setAside.first() : folder.lock());
        QVERIFY(stays.st_dev == held.st_dev && stays.st_ino == held.st_ino);
    }

    // A start that can't take its turn in the folder says why, naming the folder or the path:
    // one it may not read, or another start stopped halfway (its turn held for good).
    void folderTurnRefused_data()
    {
        QTest::addColumn<bool>("stoppedStart");
        QTest::addColumn<QString>("refusal"); // "%1" the folder, "%2" the lock's path
        QTest::newRow("carpeta ilegible")
            << false
            << "No se puede abrir la carpeta %1 para tomar el archivo de bloqueo %2: no tiene "
               "permiso para hacerlo.";
        QTest::newRow("otro inicio detenido a medias")
            << true
            << "No se pudo tomar el archivo de bloqueo %2: otro programa que lo estaba tomando a "
               "la vez no ha terminado de hacerlo.";
    }
    void folderTurnRefused()
    {
        QFETCH(bool, stoppedStart);
        QFETCH(QString, refusal);
        SharedFolder shared;
        const QString folder = shared.dir.filePath("Corvanta");
        QVERIFY(QDir().mkpath(folder));
        ComoUsuarioComun::ceder(folder);
        const QByteArray native = QFile::encodeName(folder);
        runAs(true, [&] {
            int held = -1;
            if (stoppedStart) {
                held = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
            } else {
                QVERIFY(::chmod(native.constData(), 0333) == 0);
            }
            {
                SingleInstance start(folder);
                QVERIFY(!start.isFirst());
                QCOMPARE(
                    start.problem(),
                    QString(refusal).replace("%2", folder + "/" + LockName).replace("%1", folder));
            }
            if (held >= 0)
                ::close(held);
            QVERIFY(::chmod(native.constData(), 0755) == 0);
            SingleInstance again(folder);
            QVERIFY(again.isFirst());
        });
    }

    // Whatever stands at the path and holds no lock: set aside under a name of its own and the
    // start runs, or refused with the reason and the path. Names set aside before, those of
    // earlier releases too, stay as they are and never keep the start from running.
    void inTheWay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<int>("namesTaken");  // "<lock>.apartado[-n]" already there
        QTest::addColumn<int>("rounds");      // starts, each finding it in the way anew
        QTest::addColumn<QString>("refusal"); // "%1" the lock's path; "" when the start runs
        const bool root = privileged();
        for (const bool asUser : {false, true}) {
            if (!asUser && !root)
                continue;
            const QString who = asUser ? ", el usuario" : ", root";
            for (const char *kind :
                 {"carpeta", "enlace simbólico a nada", "fifo", "propio ilegible con dos nombres"})
                QTest::newRow(qPrintable(kind + who))
                    << QString(kind) << asUser << 0 << 1 << QString();
            // Root's file in a sticky folder: only root may rename it.
            if (root)
                QTest::newRow(qPrintable("de otro usuario, 0600, sin nadie" + who))
                    << "de otro usuario, 0600" << asUser << 0 << 1
                    << (asUser ? "En el lugar del archivo de bloqueo %1 hay un archivo de otro "
                                 "usuario y no se pudo apartar: no tiene permiso para hacerlo."
                               : QString());
            QTest::newRow(qPrintable("carpeta con 150 nombres de antes ocupados" + who))
                << "carpeta" << asUser << 150 << 1 << QString();
            // Within one second: each keeps a name of its own.
            QTest::newRow(qPrintable("carpeta tres veces seguidas" + who))
                << "carpeta" << asUser << 0 << 3 << QString();
        }
    }
    void inTheWay()
    {
        QFETCH(QString, kind);
        QFETCH(bool, asUser);
        QFETCH(int, namesTaken);
        QFETCH(int, rounds);
        QFETCH(QString, refusal);
        SharedFolder folder;
        const QString other = folder.dir.filePath("otro nombre");
        runAs(asUser, [&] {
            for (int n = 1; n <= namesTaken; ++n)
                writeFile(folder.lock() + ".apartado" + (n == 1 ? "" : "-" + QString::number(n)),
                          "apartado antes");
        });
        const QStringList earlier = apartadosDe(folder.lock());
        for (int round = 0; round < rounds; ++round) {
            // Only root gives a file away: to the user that is not the one starting.
            if (kind.startsWith("de otro usuario"))
                occupy(folder.lock(), kind, other, asUser ? kRoot : kNobody);
            else
                runAs(asUser, [&] { occupy(folder.lock(), kind, other); });
            const QStringList before = apartadosDe(folder.lock());
            const struct stat there = lookAt(folder.lock());
            runAs(asUser, [&] {
                SingleInstance start(folder.path());
                QCOMPARE(start.isFirst(), refusal.isEmpty());
                QCOMPARE(start.problem(),
                         refusal.isEmpty() ? QString() : refusal.arg(folder.lock()));
            });
            QStringList added = apartadosDe(folder.lock());
            for (const QString &old : before)
                QVERIFY(added.removeOne(old));
            QCOMPARE(added.size(), refusal.isEmpty() ? 1 : 0);
            if (refusal.isEmpty())
                QVERIFY2(QFileInfo(added.first())
                             .fileName()
                             .contains(QRegularExpression(
                                 "^Corvanta\\.lock\\.apartado-\\d{8}-\\d{6}-[0-9a-f]{16}$")),
                         qPrintable(added.first()));
            const struct stat moved = lookAt(refusal.isEmpty() ? added.first() : folder.lock());
            QVERIFY(moved.st_dev == there.st_dev && moved.st_ino == there.st_ino);
        }
        for (const QString &old : earlier)
            QCOMPARE(readFile(old), QByteArray("apartado antes"));
        QVERIFY(!exists(other + ".nuevo"));
        if (kind == "propio ilegible con dos nombres")
            QCOMPARE(lookAt(other).st_size, off_t(qstrlen("del jugador")));
    }

    // Where the system can't tell whether a program holds the file at the path, only the
    // player's word sets it aside, and only that file: one put there since is asked about
    // anew, and a holder seen alive by then keeps refusing.
    void unknownHolderTakenOnWord_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("unknown"); // asked about again
        QTest::newRow("nada cambia") << "nada" << true << false;
        QTest::newRow("otro archivo en su lugar") << "otro archivo" << false << true;
        QTest::newRow("el que lo tiene se ve vivo") << "se ve vivo" << false << false;
    }
    void unknownHolderTakenOnWord()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, taken);
        QFETCH(bool, unknown);
        SharedFolder folder;
        const QString other = folder.dir.filePath("otro nombre");
        std::optional<LockTableSet> table(std::in_place, QStringLiteral("/nada/locks"));
        const uid_t user = privileged() ? kNobody : ::geteuid();
        // A live holder only for the last row; the others meet the file it would leave.
        Holder holder(folder.path(), user, 0, other);
        QVERIFY(holder.holding());
        if (meanwhile != "se ve vivo")
            holder.end();
        runAs(true, [&] {
            SingleInstance start(folder.path());
            QVERIFY(!start.isFirst());
            QVERIFY(start.holderUnknown());
            QVERIFY(start.problem().startsWith(
                "No se puede saber si un programa en marcha usa el archivo de bloqueo " +
                folder.lock() + ": tiene otro nombre (un enlace duro), no se puede abrir y "));
            if (meanwhile == "otro archivo") {
                QVERIFY(QFile::remove(folder.lock()));
                occupy(folder.lock(), "propio ilegible con dos nombres", other + " 2");
            } else if (meanwhile == "se ve vivo") {
                table.reset();
            }
            const struct stat there = lookAt(folder.lock());
            QCOMPARE(start.takeOver(), taken);
            QCOMPARE(start.isFirst(), taken);
            QCOMPARE(start.holderUnknown(), unknown);
            QCOMPARE(start.problem().isEmpty(), !unknown);
            const QStringList setAside = apartadosDe(folder.lock());
            QCOMPARE(setAside.size(), taken ? 1 : 0);
            const struct stat kept = lookAt(taken ? setAside.first() : folder.lock());
            QVERIFY(kept.st_dev == there.st_dev && kept.st_ino == there.st_ino);
        });
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
