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

    // A reader of a set's data file passes the save layer's gate through its one reading call,
    // never by reaching into the layer itself, so that the gate can grow (another user's set,
    // a season download's copies) without each reader having to follow.
    void readersPassTheGateByItsCall()
    {
        const QString src = QStringLiteral(CORVANTA_SOURCE_DIR "/src");
        const QRegularExpression forbidden(QStringLiteral(R"(\bFileSetSave\s*::\s*(recover)\b)"));
        QStringList offenders;
        for (const LineaEncontrada &l :
             buscarEnFuentes(src, {"*.cpp", "*.h", "*.hpp"}, forbidden, {"platform/"}))
            offenders << QStringLiteral("src/%1:%2 calls FileSetSave::%3 (read through "
                                        "passReadGate)")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(1));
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
