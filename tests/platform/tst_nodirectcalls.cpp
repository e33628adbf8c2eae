#include "support/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Desktop services go through src/platform, where tests can replace them.
class TestNoDirectCalls : public QObject
{
    Q_OBJECT
private slots:
    void onlyPlatformCallsDesktopServices()
    {
        const QString src = QStringLiteral(CORVANTA_SOURCE_DIR "/src");
        const QRegularExpression forbidden(QStringLiteral(
            R"(\b(QMessageBox|QFileDialog\s*::\s*get\w*|QInputDialog|QSettings|QDesktopServices)\b)"));
        QStringList offenders;
        QDirIterator it(src, {"*.cpp", "*.h", "*.hpp"}, QDir::Files, QDirIterator::Subdirectories);
        int scanned = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(src.size() + 1);
            if (relative.startsWith("platform/"))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++scanned;
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const auto match = forbidden.match(QString::fromUtf8(file.readLine()));
                if (match.hasMatch())
                    offenders << QStringLiteral("src/%1:%2 uses %3 (go through src/platform)")
                                     .arg(relative)
                                     .arg(line)
                                     .arg(match.captured(1));
            }
        }
        QVERIFY(scanned > 0);
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestNoDirectCalls)
#include "tst_nodirectcalls.moc"
