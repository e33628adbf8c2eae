#include "support/fuentes.h"
#include "support/testregistry.h"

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
        for (const LineaEncontrada &l :
             buscarEnFuentes(src, {"*.cpp", "*.h", "*.hpp"}, forbidden, {"platform/"}))
            offenders << QStringLiteral("src/%1:%2 uses %3 (go through src/platform)")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(1));
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }

    // A window reaches a printer only through the print surface, which only a print with its
    // progress window and "Detener" hands out: painting straight on a printer would send a job
    // nobody can stop.
    void onlyPlatformReachesAPrinter()
    {
        const QString src = QStringLiteral(CORVANTA_SOURCE_DIR "/src");
        const QRegularExpression forbidden(QStringLiteral(
            R"(\b(QPrinter\w*|QPrintDialog|QPrintPreview\w*|QPrintEngine|QPdfWriter|currentPrinter|PrinterJob|handOffSpool)\b)"));
        QStringList offenders;
        for (const LineaEncontrada &l :
             buscarEnFuentes(src, {"*.cpp", "*.h", "*.hpp"}, forbidden, {"platform/"}))
            offenders << QStringLiteral("src/%1:%2 uses %3 (print through printerSurface())")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(1));
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }

    // A data file (a document's, the season's, a syndicate's, a column file) is looked at through
    // DataFile, or RecordFile which uses it: its first look (whether it is there, its size, an
    // open for reading) passes the save layer's gate, so that no reader sees a set half old and
    // half new for want of settling it first, and the gate can grow (another user's set, a
    // season download's copies) without each reader having to follow. A plain QFile, a static
    // look at a path, or a call into the gate itself outside the layer fails here by name. The
    // installer reads its own records and downloads, which its own recovery settles.
    void readersPassTheGateByTheirOpen()
    {
        const QString src = QStringLiteral(CORVANTA_SOURCE_DIR "/src");
        const QRegularExpression forbidden(QStringLiteral(
            R"(\b(passReadGate|FileSetSave\s*::\s*recover\b|Q(?:File|FileInfo)\s*::\s*exists|)"
            R"(QFile\s+\w+\s*[({;]|QFile\s*\(|QFileInfo\s*\((?:[^()]|\([^()]*\))*\)\s*\.\s*size\b))"));
        QStringList offenders;
        for (const LineaEncontrada &l : buscarEnFuentes(src, {"*.cpp", "*.h", "*.hpp"}, forbidden,
                                                        {"platform/", "update/", "updater/"}))
            offenders << QStringLiteral("src/%1:%2 reads around the gate with \"%3\" (read "
                                        "through DataFile)")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(1).simplified());
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }

    // The way out of a save, an installation cut short or a lock in the way is the program's:
    // no text sends the player to delete, copy, move or rename a file by hand.
    void noTextSendsThePlayerToMoveFilesByHand()
    {
        const QString src = QStringLiteral(CORVANTA_SOURCE_DIR "/src");
        const QRegularExpression forbidden(
            QStringLiteral("\"[^\"]*\\b((?:b[oó]rre|elim[ií]ne|c[oó]pie|ren[oó]mbre|mu[eé]va)"
                           "(?:lo|la|los|las)?|cambie el nombre)\\b"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::UseUnicodePropertiesOption);
        QStringList offenders;
        for (const LineaEncontrada &l : buscarEnFuentes(src, {"*.cpp", "*.h"}, forbidden))
            offenders << QStringLiteral("src/%1:%2 tells the player \"%3\"")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(1));
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestNoDirectCalls)
#include "tst_nodirectcalls.moc"
