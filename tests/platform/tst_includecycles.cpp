#include "support/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <utility>

// A split into files stays one-way only if no file includes, however indirectly, one that
// includes it back: a cycle makes the two halves one piece that can neither be understood nor
// moved apart. The compiler sees a cycle of headers alone; one closed through a source file
// (a.cpp includes b.h, b.cpp includes a.h) builds fine and is found here.
namespace {

// The project's own libraries and the folders their includes are looked up in, after the
// including file's own: those of the build (src/ for the program, tests/ for the test support and
// the plain forms the fast ones are checked against).
const QStringList ScannedFolders = {QStringLiteral("src"), QStringLiteral("tests/support"),
                                    QStringLiteral("tests/referencias")};
const QStringList IncludePaths = {QStringLiteral("src"), QStringLiteral("tests")};

struct IncludeGraph
{
    // A unit is a file's path under the root without its extension: x.h and x.cpp of one folder
    // are one unit, a header alone is its own.
    QMap<QString, QMap<QString, QString>> edges; // unit -> included unit -> where it is included
    int files = 0;
    int includes = 0; // of the project's own files
};

QString unitOf(const QString &relativePath)
{
    const QFileInfo f(relativePath);
    return f.path() + u'/' + f.completeBaseName();
}

// The graph of the files under `root`. An include is resolved as the compiler does, against
// the including file's folder and then the include paths, and counts when it lands on a scanned
// file; system and Qt includes (<...>), generated files and anything outside are left out.
IncludeGraph readGraph(const QString &root)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir rootDir(root);
    QSet<QString> scanned;
    for (const QString &folder : ScannedFolders) {
        QDirIterator it(rootDir.filePath(folder), {"*.h", "*.hpp", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            scanned.insert(QDir::cleanPath(rootDir.relativeFilePath(it.next())));
    }
    IncludeGraph graph;
    QStringList files(scanned.cbegin(), scanned.cend());
    files.sort();
    for (const QString &path : files) {
        QFile file(rootDir.filePath(path));
        if (!file.open(QIODevice::ReadOnly)) {
            QTest::qFail(qPrintable(QStringLiteral("can't read ") + path), __FILE__, __LINE__);
            continue;
        }
        ++graph.files;
        const QString unit = unitOf(path);
        graph.edges[unit];
        QStringList lookIn{QFileInfo(path).path()};
        lookIn << IncludePaths;
        for (int line = 1; !file.atEnd(); ++line) {
            const auto m = include.match(QString::fromUtf8(file.readLine()));
            if (!m.hasMatch())
                continue;
            for (const QString &folder : std::as_const(lookIn)) {
                const QString target = QDir::cleanPath(folder + u'/' + m.captured(1));
                if (!QFileInfo::exists(rootDir.filePath(target)))
                    continue;
                if (scanned.contains(target)) {
                    ++graph.includes;
                    const QString to = unitOf(target);
                    if (to != unit && !graph.edges[unit].contains(to))
                        graph.edges[unit][to] = QStringLiteral("%1:%2 includes \"%3\"")
                                                    .arg(path)
                                                    .arg(line)
                                                    .arg(m.captured(1));
                }
                break;
            }
        }
    }
    return graph;
}

// The strongly connected groups of units (Tarjan), those of more than one unit only.
QList<QStringList> tangles(const IncludeGraph &g)
{
    QMap<QString, int> index;
    QMap<QString, int> low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> found;
    std::function<void(const QString &)> visit = [&](const QString &v) {
        index[v] = low[v] = int(index.size());
        stack << v;
        onStack.insert(v);
        const QMap<QString, QString> out = g.edges.value(v);
        for (auto it = out.cbegin(); it != out.cend(); ++it) {
            const QString &w = it.key();
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        QStringList group;
        QString w;
        do {
            w = stack.takeLast();
            onStack.remove(w);
            group << w;
        } while (w != v);
        if (group.size() > 1) {
            group.sort();
            found << group;
        }
    };
    for (auto it = g.edges.cbegin(); it != g.edges.cend(); ++it)
        if (!index.contains(it.key()))
            visit(it.key());
    std::sort(found.begin(), found.end());
    return found;
}

// The shortest cycle through the group's first unit, as "a -> b -> a".
QStringList shortestCycle(const IncludeGraph &g, const QStringList &group)
{
    const QString start = group.first();
    QMap<QString, QString> cameFrom;
    QStringList queue{start};
    while (!queue.isEmpty()) {
        const QString v = queue.takeFirst();
        const QMap<QString, QString> out = g.edges.value(v);
        for (auto it = out.cbegin(); it != out.cend(); ++it) {
            const QString &w = it.key();
            if (w == start) {
                QStringList path{start};
                for (QString u = v; u != start; u = cameFrom[u])
                    path.prepend(u);
                path.prepend(start);
                return path;
            }
            if (group.contains(w) && !cameFrom.contains(w)) {
                cameFrom[w] = v;
                queue << w;
            }
        }
    }
    return {};
}

struct Cycle
{
    QString chain;  // "src/a -> src/b -> src/a"
    QString report; // the chain, each include that closes it, and the rest of its group
};

QList<Cycle> includeCycles(const IncludeGraph &g)
{
    QList<Cycle> cycles;
    for (const QStringList &group : tangles(g)) {
        const QStringList path = shortestCycle(g, group);
        Cycle c{path.join(QStringLiteral(" -> ")), {}};
        c.report = QStringLiteral("include cycle: ") + c.chain;
        for (int i = 0; i + 1 < path.size(); ++i)
            c.report += QStringLiteral("\n    ") + g.edges[path[i]][path[i + 1]];
        if (group.size() + 1 > path.size())
            c.report += QStringLiteral("\n    in one tangle with: ") + group.join(u' ');
        cycles << c;
    }
    return cycles;
}

} // namespace

// The folder a unit is reported under: its area (src/conditions), tests/support or
// tests/referencias.
QString areaOf(const QString &unit)
{
    return unit.section(u'/', 0, 1);
}

class TestIncludeCycles : public QObject
{
    Q_OBJECT
private:
    IncludeGraph m_tree;
    QList<Cycle> m_cycles;

private slots:
    void initTestCase()
    {
        m_tree = readGraph(QStringLiteral(CORVANTA_SOURCE_DIR));
        // A scan that found nothing, or resolved no include, would pass whatever the tree holds.
        QVERIFY2(m_tree.files > 100, qPrintable(QString::number(m_tree.files)));
        QVERIFY2(m_tree.includes > 1000, qPrintable(QString::number(m_tree.includes)));
        m_cycles = includeCycles(m_tree);
    }

    // A row for each area, which holds the cycles through its first unit in name order.
    void theTreeHasNone_data()
    {
        QTest::addColumn<QString>("area");
        QStringList areas;
        for (auto it = m_tree.edges.cbegin(); it != m_tree.edges.cend(); ++it)
            areas << areaOf(it.key());
        areas.removeDuplicates();
        for (const QString &area : std::as_const(areas))
            QTest::newRow(qPrintable(area)) << area;
    }

    void theTreeHasNone()
    {
        QFETCH(QString, area);
        QStringList chains;
        for (const Cycle &c : std::as_const(m_cycles)) {
            if (areaOf(c.chain) != area)
                continue;
            // The whole report, which a failure message would cut short.
            qWarning().noquote() << c.report;
            chains << c.chain;
        }
        QVERIFY2(chains.isEmpty(),
                 qPrintable("include cycles: " + chains.join(QStringLiteral("; "))));
    }

    // Each row is a small tree, given as pairs of a path and its text, and the cycles it holds.
    void findsCycles_data()
    {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("cycles");
        const auto inc = [](const char *name) {
            return QStringLiteral("#include \"%1\"\n").arg(QLatin1String(name));
        };

        QTest::newRow("closed through the source files")
            << QStringList{"src/x/a.h", "", "src/x/a.cpp", inc("a.h") + inc("b.h"),
                           "src/x/b.h", "", "src/x/b.cpp", inc("x/a.h")}
            << QStringList{"src/x/a -> src/x/b -> src/x/a"};
        QTest::newRow("one-way") << QStringList{"src/x/a.cpp",          inc("x/b.h"),  "src/x/b.h",
                                                "#include <QString>\n", "src/x/b.cpp", inc("b.h")}
                                 << QStringList{};
        QTest::newRow("system, generated and missing includes left out")
            << QStringList{"src/a.h", "#include <b.h>\n" + inc("ui_b.h"), "src/b.h", inc("a.h")}
            << QStringList{};
        QTest::newRow("lone headers of the test support")
            << QStringList{"tests/support/f.h", inc("support/g.h"),    "tests/support/g.h",
                           "#pragma once\n",    "tests/support/g.cpp", inc("f.h")}
            << QStringList{"tests/support/f -> tests/support/g -> tests/support/f"};
        QTest::newRow("a longer cycle, across folders and up")
            << QStringList{"src/p/a.cpp", inc("../q/b.h"),
                           "src/q/b.h",   inc("r/c.h"),
                           "src/r/c.h",   "",
                           "src/r/c.cpp", inc("p/a.h"),
                           "src/p/a.h",   ""}
            << QStringList{"src/p/a -> src/q/b -> src/r/c -> src/p/a"};
        QTest::newRow("the own folder before the include paths")
            << QStringList{"src/x/a.h", inc("b.h"), "src/b.h", inc("x/a.h"), "src/x/b.h", ""}
            << QStringList{};
    }

    void findsCycles()
    {
        QFETCH(QStringList, tree);
        QFETCH(QStringList, cycles);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (qsizetype i = 0; i + 1 < tree.size(); i += 2) {
            const QString path = root.filePath(tree[i]);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(tree[i + 1].toUtf8()) == tree[i + 1].toUtf8().size());
        }
        QStringList found;
        for (const Cycle &c : includeCycles(readGraph(root.path())))
            found << c.chain;
        QCOMPARE(found, cycles);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestIncludeCycles)
#include "tst_includecycles.moc"
