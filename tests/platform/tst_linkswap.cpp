// The data files open without following a link at their path, also one put there at the very
// moment they open: a thread swaps a link to a file outside in and out while the files open
// thousands of times, and the file outside never changes. In every other respect they open
// as QFile opens a file elsewhere.
#include "platform/datafile.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Mode = QIODevice::OpenMode;

const QByteArray Victima = "lo que el jugador guarda fuera\n";

// Puts at `path`, in turn, a link to `target` and a regular file, each by a rename over the
// path, until destroyed.
class Swapper
{
public:
    Swapper(const QString &path, const QString &target)
        : m_thread([this, path = QFile::encodeName(path), target = QFile::encodeName(target)] {
              const QByteArray link = path + ".enlace";
              const QByteArray file = path + ".archivo";
              while (!m_stop) {
                  ::unlink(link.constData());
                  if (::symlink(target.constData(), link.constData()) == 0)
                      ::rename(link.constData(), path.constData());
                  const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                  if (fd >= 0) {
                      ::close(fd);
                      ::rename(file.constData(), path.constData());
                  }
                  ++m_flips;
              }
          })
    {
    }
    ~Swapper()
    {
        m_stop = true;
        m_thread.join();
    }
    Swapper(const Swapper &) = delete;
    Swapper &operator=(const Swapper &) = delete;

    int flips() const { return m_flips; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_flips{0};
    std::thread m_thread;
};

enum class Kind
{
    Data,
    Save
};

// One open, write and close of `path`; whether the file opened.
bool openAndWrite(Kind kind, const QString &path, Mode mode, QString &refusal)
{
    if (kind == Kind::Save) {
        SaveFile f(path);
        if (!f.open(mode)) {
            refusal = f.errorString();
            return false;
        }
        f.write("x");
        f.commit();
        return true;
    }
    DataFile f(path);
    if (!f.open(mode)) {
        refusal = f.errorString();
        return false;
    }
    f.write("x");
    f.close();
    return true;
}

// What opening with `mode` and writing "xy" did: whether it opened, what it read first, and
// the file afterwards (a marker when there is none).
QString outcome(QFile &f, Mode mode)
{
    if (!f.open(mode))
        return QStringLiteral("refused");
    const QByteArray leido = (mode & QIODevice::ReadOnly) ? f.read(2) : QByteArray();
    if (mode & QIODevice::WriteOnly)
        f.write("xy");
    f.close();
    return QStringLiteral("read '%1', then '%2', size %3")
        .arg(QString::fromLatin1(leido), QString::fromLatin1(readFile(f.fileName(), "(none)")))
        .arg(QFileInfo(f.fileName()).size());
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestLinkSwap : public QObject
{
    Q_OBJECT

    QTemporaryDir m_outside;

    QString victim() const { return m_outside.filePath(QStringLiteral("victima.rar")); }
    static QString path() { return joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp")); }

private slots:
    void init()
    {
        QDir(RutaTrabajo()).removeRecursively();
        QVERIFY(QDir().mkpath(RutaTrabajo()));
        writeFile(victim(), Victima);
        writeFile(path(), "propio");
    }

    void linkSwappedInWhileOpening_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("opens");
        // Where the link comes and goes: the path, or the name a save's temporary file takes
        // there, which QSaveFile would follow to write beside the link's target and replace it.
        QTest::addColumn<QString>("at");
        const QString tagged = QLatin1String(kSaveTemporaryTag);
        QTest::newRow("write") << Kind::Data << Mode(QIODevice::WriteOnly) << 4000 << QString();
        QTest::newRow("write, truncate")
            << Kind::Data << Mode(QIODevice::WriteOnly | QIODevice::Truncate) << 4000 << QString();
        QTest::newRow("read and write, truncate")
            << Kind::Data << Mode(QIODevice::ReadWrite | QIODevice::Truncate) << 4000 << QString();
        QTest::newRow("read and write")
            << Kind::Data << Mode(QIODevice::ReadWrite) << 4000 << QString();
        QTest::newRow("append") << Kind::Data << Mode(QIODevice::Append) << 4000 << QString();
        QTest::newRow("whole save")
            << Kind::Save << Mode(QIODevice::WriteOnly) << 1000 << QString();
        QTest::newRow("whole save, at its temporary name")
            << Kind::Save << Mode(QIODevice::WriteOnly) << 1000 << tagged;
    }

    // Each open either writes the file standing at the path or is refused as a link; what the
    // link points to keeps its bytes, and nothing is left beside it.
    void linkSwappedInWhileOpening()
    {
        QFETCH(Kind, kind);
        QFETCH(Mode, mode);
        QFETCH(int, opens);
        QFETCH(QString, at);
        int opened = 0;
        int refused = 0;
        {
            Swapper swapper(path() + at, victim());
            QTRY_VERIFY_WITH_TIMEOUT(swapper.flips() > 0, kLongWaitMs);
            for (int i = 0; i < opens; ++i) {
                QString refusal;
                if (openAndWrite(kind, path(), mode, refusal)) {
                    ++opened;
                } else {
                    ++refused;
                    QCOMPARE(refusal, linkReason());
                }
            }
        }
        QCOMPARE(readFile(victim()), Victima);
        QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("victima.rar")});
        // The link was really met.
        QVERIFY2(refused > 0,
                 qPrintable(QStringLiteral("%1 opened, %2 refused").arg(opened).arg(refused)));
    }

    // QSaveFile follows a link at the name its temporary file takes, writes beside what it points
    // to and replaces that at the commit. A save that opened with a link there, gone again before
    // the commit, must still leave the outside file alone.
    void linkAtTheTemporaryName()
    {
        const QString tagged = path() + QLatin1String(kSaveTemporaryTag);
        QVERIFY(QFile::link(victim(), tagged));
        SaveFile f(path());
        if (f.open(QIODevice::WriteOnly)) {
            QVERIFY(QFile::remove(tagged));
            f.write("escrito por el programa");
            f.commit();
        } else {
            QCOMPARE(f.errorString(), linkReason());
        }
        QCOMPARE(readFile(victim()), Victima);
        QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("victima.rar")});
    }

    void sameAsQFileElsewhere_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("existing");
        const QList<std::pair<const char *, Mode>> modes = {
            {"read", QIODevice::ReadOnly},
            {"write", QIODevice::WriteOnly},
            {"write, truncate", QIODevice::WriteOnly | QIODevice::Truncate},
            {"append", QIODevice::Append},
            {"read and write", QIODevice::ReadWrite},
            {"read and write, truncate", QIODevice::ReadWrite | QIODevice::Truncate},
            {"read and write, append", QIODevice::ReadWrite | QIODevice::Append},
            {"new only", QIODevice::NewOnly},
            {"existing only", QIODevice::WriteOnly | QIODevice::ExistingOnly},
        };
        for (const auto &[name, mode] : modes) {
            QTest::addRow("%s, existing", name) << mode << true;
            QTest::addRow("%s, missing", name) << mode << false;
        }
    }

    // Every mode reads, creates, truncates, appends and refuses in the data folder as QFile
    // does on a file elsewhere.
    void sameAsQFileElsewhere()
    {
        QFETCH(Mode, mode);
        QFETCH(bool, existing);
        const QString elsewhere = m_outside.filePath(QStringLiteral("propio.rar"));
        QFile::remove(path());
        QFile::remove(elsewhere);
        if (existing) {
            writeFile(path(), "abcd");
            writeFile(elsewhere, "abcd");
        }
        DataFile data(path());
        QFile plain(elsewhere);
        QCOMPARE(outcome(data, mode), outcome(plain, mode));
        // The closed file still answers by its name.
        QCOMPARE(data.exists(), plain.exists());
        QCOMPARE(data.size(), plain.size());
    }

    void folderAtThePath_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("read") << Mode(QIODevice::ReadOnly);
        QTest::newRow("write") << Mode(QIODevice::WriteOnly);
        QTest::newRow("read and write") << Mode(QIODevice::ReadWrite);
    }

    void folderAtThePath()
    {
        QFETCH(Mode, mode);
        QFile::remove(path());
        QVERIFY(QDir().mkpath(path()));
        DataFile f(path());
        QVERIFY(!f.open(mode));
        QCOMPARE(systemReason(f), QStringLiteral("hay una carpeta con ese nombre"));
        QVERIFY(QFileInfo(path()).isDir());
    }

    // A fifo at the path would hold an open until a peer came: it is refused at once, whatever
    // the mode, and left where it is.
    void fifoAtThePath_data() { folderAtThePath_data(); }

    void fifoAtThePath()
    {
        QFETCH(Mode, mode);
        QFile::remove(path());
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        DataFile f(path());
        QVERIFY(!f.open(mode));
        QCOMPARE(f.errorString(),
                 QStringLiteral("es una tubería con nombre, no un archivo de datos"));
        struct stat seen = {};
        QCOMPARE(::lstat(QFile::encodeName(path()).constData(), &seen), 0);
        QVERIFY(S_ISFIFO(seen.st_mode));
    }

    // A link is neither opened nor removed, and the refusal says why.
    void linkAtThePath()
    {
        QFile::remove(path());
        QVERIFY(QFile::link(victim(), path()));
        for (const Mode mode : {Mode(QIODevice::ReadOnly), Mode(QIODevice::WriteOnly),
                                Mode(QIODevice::NewOnly), Mode(QIODevice::Append)}) {
            DataFile f(path());
            QVERIFY(!f.open(mode));
            QCOMPARE(f.errorString(), linkReason());
        }
        SaveFile s(path());
        QVERIFY(!s.open(QIODevice::WriteOnly));
        QCOMPARE(s.errorString(), linkReason());
        DataFile f(path());
        QVERIFY(!f.remove());
        QCOMPARE(f.errorString(), linkReason());
        QVERIFY(QFileInfo(path()).isSymLink());
        QCOMPARE(readFile(victim()), Victima);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestLinkSwap)
#include "tst_linkswap.moc"
