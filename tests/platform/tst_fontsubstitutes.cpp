/*
 * Checks that the Windows font names used by the program resolve to installed Liberation or DejaVu
 * faces. One test walks the substitution table itself; the other asks Qt for a font by each name
 * and looks at the family it really picked. The substitutes are installed once, before either test
 * runs.
 */
#include "platform/ui/fontsubstitutes.h"
#include "support/testregistry.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TestFontSubstitutes : public QObject
{
    Q_OBJECT
private slots:
    // Qt keeps font substitutions for the whole process, so a single call serves every test here.
    void initTestCase() { installFontSubstitutes(); }

    void everyFaceIsPlainAndInstalled()
    {
        const QStringList familias = QFontDatabase::families();
        for (const FontSubstitute &s : fontSubstitutes()) {
            // Each face listed for a name is checked, not just the first, so a fallback that is
            // not installed fails as well.
            for (const char *face : s.faces) {
                const QString nombre = QString::fromLatin1(face);
                QVERIFY2(nombre.startsWith(QLatin1String("Liberation ")) ||
                             nombre.startsWith(QLatin1String("DejaVu ")),
                         face);
                // The comparison is exact, case included, so the table has to spell a face just as
                // the font database does.
                QVERIFY2(familias.contains(nombre), face);
            }
        }
    }

    void namesTheWindowsAskFor_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("cara");
        QTest::newRow("Comic Sans MS") << "Comic Sans MS"
                                       << "DejaVu Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Small Fonts") << "Small Fonts"
                                     << "Liberation Sans Narrow";
        // The same name in capitals must reach the same face: the lookup may not depend on case.
        QTest::newRow("SMALL FONTS") << "SMALL FONTS"
                                     << "Liberation Sans Narrow";
        QTest::newRow("MS Serif") << "MS Serif"
                                  << "Liberation Serif";
        QTest::newRow("Arial Narrow") << "Arial Narrow"
                                      << "Liberation Sans Narrow";
        QTest::newRow("ARIAL NARROW") << "ARIAL NARROW"
                                      << "Liberation Sans Narrow";
        // Names are matched whole, not by their beginning: Arial, Arial Narrow and Arial Black
        // each lead to a different face.
        QTest::newRow("Arial Black") << "Arial Black"
                                     << "DejaVu Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
    }
    void namesTheWindowsAskFor()
    {
        QFETCH(QString, familia);
        QFETCH(QString, cara);
        QFont fuente(familia, 10);
        // QFont::family() would only repeat the name asked for; QFontInfo tells which font was
        // matched.
        const QFontInfo info(fuente);
        QCOMPARE(info.family(), cara);
        // A slanted face of the right family would pass the family check alone, so the style is
        // checked too.
        QCOMPARE(info.style(), QFont::StyleNormal);
        QVERIFY(!info.italic());
    }
};

CORVANTA_TEST_MAIN(TestFontSubstitutes)
#include "tst_fontsubstitutes.moc"
