/*
 * Checks that settings come back exactly as saved, stay apart by app, section and key, and land in
 * INI files under the user's configuration folder. The slots go through the real files and don't
 * clear them, so what one saves is still there for the next. A slot that expects a missing key
 * therefore needs one that no other slot leaves behind.
 */
#include "platform/error.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("ordinal indicator") << "Valores"
                                           << "MaxJor1ª"
                                           << "17";
        QTest::newRow("eñe") << "Valores"
                             << "NPeña"
                             << "Peña Ñandú € 1ª";
        // An INI value with bare commas is read by QSettings as a list of strings; it must come
        // back as one text.
        QTest::newRow("comma list") << "Opciones"
                                    << "Teclas"
                                    << "48,49,50,51";
        // QSettings gives a leading @ a meaning of its own in INI files, so plain text that starts
        // with one has to be escaped and restored.
        QTest::newRow("leading at") << "Opciones"
                                    << "Raro"
                                    << "@Variant(x)";
        QTest::newRow("quotes and semicolons") << "Opciones"
                                               << "Q"
                                               << "a \"b\"; c=d #e";
        // The backslash is the escape character of QSettings' INI format, so a Windows path comes
        // back whole only if each one is escaped.
        QTest::newRow("backslash path") << "Valores"
                                        << "Ult1"
                                        << "C:\\Quinielas\\j 12.tqr";
        // The blanks at both ends belong to the value and must not be trimmed.
        QTest::newRow("spaces in key") << "Inic05"
                                       << "Ver Bien"
                                       << "  SI  ";
        QTest::newRow("empty value") << "Valores"
                                     << "Ult2"
                                     << "";
    }

    void roundTrip()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Settings::save(Settings::kMainApp, section, key, value);
        // The default differs from every value in the table, so a lost key shows. For the empty
        // value it is what tells "stored empty" from "not stored".
        QCOMPARE(Settings::get(Settings::kMainApp, section, key, "por defecto"), value);
    }

    void keysAreExactAndAppsSeparate()
    {
        // Three values for names that differ only in case or in app: if two of them shared a
        // place, the later save would replace the earlier and a comparison below would fail.
        Settings::save(Settings::kMainApp, "Valores", "MaxJor2ª", "30");
        Settings::save(Settings::kMainApp, "Valores", "maxjor2ª", "31");
        Settings::save(Settings::kProgramApp, "Valores", "MaxJor2ª", "32");
        QCOMPARE(Settings::get(Settings::kMainApp, "Valores", "MaxJor2ª"), QString("30"));
        QCOMPARE(Settings::get(Settings::kMainApp, "Valores", "maxjor2ª"), QString("31"));
        QCOMPARE(Settings::get(Settings::kProgramApp, "Valores", "MaxJor2ª"), QString("32"));
        // the same key in another section or with an "a" for the "ª" is another setting
        QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "MaxJor2ª", "d"), QString("d"));
        QCOMPARE(Settings::get(Settings::kMainApp, "Valores", "MaxJor2a", "d"), QString("d"));
    }

    void missingKeyGivesCallersDefault()
    {
        QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "Actualizar", "SI"), QString("SI"));
        QCOMPARE(Settings::get(Settings::kProgramApp, "Valores", "Extension", "NO"), QString("NO"));
        QCOMPARE(Settings::get(Settings::kMainApp, "Nada", "Nada"), QString());
        Settings::save(Settings::kMainApp, "Opciones", "Actualizar", "NO");
        // After the removal the caller's "SI" must come back, neither the stored "NO" nor an empty
        // text.
        Settings::remove(Settings::kMainApp, "Opciones", "Actualizar");
        QCOMPARE(Settings::get(Settings::kMainApp, "Opciones", "Actualizar", "SI"), QString("SI"));
    }

    void filesLiveUnderUserConfigFolder()
    {
        Settings::save(Settings::kProgramApp, "Program", "NVers", "160000");
        // The test run must have this variable set: the expected paths are built from it, and
        // unset it would leave them starting at "/Corvanta".
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QCOMPARE(Settings::filePath(Settings::kProgramApp), config + "/Corvanta/Corvanta.ini");
        QCOMPARE(Settings::filePath(Settings::kMainApp), config + "/Corvanta/Corvanta-07.ini");
        QVERIFY(QFileInfo::exists(Settings::filePath(Settings::kProgramApp)));
    }

    void readsHandEditedFile()
    {
        const QString path = Settings::filePath("Editado");
        // The folder may not exist yet when this slot runs alone, and QFile doesn't create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes are the ñ in plain UTF-8, as a text editor writes it. The literal is split
        // because the "a" that follows is a hex digit and would be read as part of the escape.
        file.write("[Valores]\nNPe\xc3\xb1"
                   "a=Los del bar\nTeclas=48,49,50\n");
        file.close();
        QCOMPARE(Settings::get("Editado", "Valores", "NPeña"), QString("Los del bar"));
        // The commas were written without quotes, so this is the list case again, now from a file
        // that Settings didn't write.
        QCOMPARE(Settings::get("Editado", "Valores", "Teclas"), QString("48,49,50"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
