/*
 * Checks how the current season folder is named and read, and how the highest played jornada of
 * each división is found. Folder names are tested first as plain text and then as the content of
 * the small file that holds them, where damaged content must raise an Error naming the file. The
 * highest jornada is computed from records in memory, then from a file in a temporary folder, with
 * the result also kept in the settings. That last test is one sequence: each step builds on the
 * files and settings left by the one before.
 */
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "season/temporada.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only the fields the calculation needs are set; the rest keep their defaults.
RegPartidoLiga partido(int jornada, int division, int gl, int gv)
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Marca = MarcaLiga;
    p.Division = quint8(division);
    p.GolesLocal = quint8(gl);
    p.GolesVisitante = quint8(gv);
    return p;
}

// The fallback "sin valor" tells a value that was never stored from a stored "0".
QString maxJor(const QString &division)
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"),
                         QStringLiteral("MaxJor") + division, QStringLiteral("sin valor"));
}

} // namespace

class TestTemporada : public QObject
{
    Q_OBJECT
private slots:
    void folderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("usual") << "Temporada1516" << true;
        QTest::newRow("blanks inside") << "Temp 05" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("current") << "." << false;
        QTest::newRow("slash") << "../../etc" << false;
        QTest::newRow("backslash") << "..\\Windows" << false;
        QTest::newRow("absolute") << "/tmp" << false;
        // Thirteen null characters, as many as "Temporada1516" has: a name that is not empty but
        // holds nothing usable.
        QTest::newRow("nul") << QString(13, QChar(0)) << false;
    }
    void folderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(EsCarpetaTemporadaValida(name), valid);
        if (valid)
            QCOMPARE(RutaTemporada("/datos", name), "/datos/" + name);
        else
            QVERIFY_THROWS_EXCEPTION(Error, RutaTemporada("/datos", name));
    }

    void readsFolderFromTempor_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("carpeta"); // empty: refused as damaged
        QTest::addColumn<QString>("defecto");
        QTest::newRow("usual") << QByteArray("Temporada1516") << "Temporada1516"
                               << "";
        // The second year is the one after the first, modulo 100, so 00 follows 99. By the same
        // rule 1556 and 9999 below are refused.
        QTest::newRow("across the century") << QByteArray("Temporada9900") << "Temporada9900"
                                            << "";
        const QString nombre = QStringLiteral("no es el nombre de una temporada");
        QTest::newRow("one digit changed") << QByteArray("Temporada1556") << "" << nombre;
        QTest::newRow("9999") << QByteArray("Temporada9999") << "" << nombre;
        // Padded to a full thirteen-byte record, so the name is what gets refused. Reading is
        // stricter here than EsCarpetaTemporadaValida, which accepts "Temp 05".
        QTest::newRow("another name") << QByteArray("Temp05       ") << "" << nombre;
        // A downloaded file could name a folder outside the data folder.
        QTest::newRow("outside") << QByteArray("../../../tmp ") << "" << nombre;
        QTest::newRow("never written") << QByteArray(13, '\0') << "" << nombre;
        // 26 bytes are two whole records, so the count is at fault; the 20 bytes of the next row
        // are one record and a piece, which is another message.
        QTest::newRow("two records") << QByteArray("Temporada1516Temporada1617") << ""
                                     << "tiene 2 registros";
        QTest::newRow("7 bytes after it") << QByteArray("Temporada15161234567") << ""
                                          << "no son registros enteros";
        QTest::newRow("empty") << QByteArray() << ""
                               << "tiene 0 registros";
    }

    void readsFolderFromTempor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, carpeta);
        QFETCH(QString, defecto);
        QTemporaryDir dir;
        const QString tempor = dir.filePath(ArchivoTemporada);
        // Reading without the file must fail, and the next line makes sure the attempt did not
        // create it.
        QVERIFY_THROWS_EXCEPTION(Error, LeerCarpetaTemporada(dir.path()));
        QVERIFY(!QFile::exists(tempor));
        QFile f(tempor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (!carpeta.isEmpty()) {
            QCOMPARE(LeerCarpetaTemporada(dir.path()), carpeta);
            return;
        }
        // The exception is caught by hand because its text matters: it must begin with the file's
        // path in native form and name the defect. QFAIL covers the case where nothing is thrown.
        try {
            LeerCarpetaTemporada(dir.path());
            QFAIL("accepted");
        } catch (const Error &e) {
            const QString prefijo =
                QStringLiteral("El archivo %1 está dañado: ").arg(QDir::toNativeSeparators(tempor));
            QVERIFY2(e.description().startsWith(prefijo), qPrintable(e.description()));
            QVERIFY2(e.description().contains(defecto), qPrintable(e.description()));
        }
    }

    void highestJornada_data()
    {
        QTest::addColumn<QList<RegPartidoLiga>>("partidos");
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("segunda");
        QTest::newRow("none") << QList<RegPartidoLiga>{} << 0 << 0;
        QList<RegPartidoLiga> onlySeven;
        for (int j = 1; j <= 7; ++j) {
            for (int m = 0; m < 10; ++m)
                onlySeven << partido(j, 1, 0, 0);
        }
        // Index 64 is the fifth match of jornada 7. One goal is enough for the whole jornada to
        // count as played.
        onlySeven[6 * 10 + 4].GolesLocal = 1;
        QTest::newRow("one goal among 0-0s") << onlySeven << 7 << 0;
        // Jornada 13 has only a 0-0, which looks the same as an unplayed match, so 12 is the
        // answer. The maximum must not depend on file order.
        QTest::newRow("out of order")
            << QList<RegPartidoLiga>{partido(12, 1, 2, 1), partido(11, 1, 0, 3),
                                     partido(13, 1, 0, 0), partido(3, 2, 1, 1)}
            << 12 << 3;
        QTest::newRow("other división ignored")
            << QList<RegPartidoLiga>{partido(20, 0, 1, 0), partido(21, 3, 1, 0),
                                     partido(2, 2, 0, 1)}
            << 0 << 2;
    }
    void highestJornada()
    {
        QFETCH(QList<RegPartidoLiga>, partidos);
        QFETCH(int, primera);
        QFETCH(int, segunda);
        QCOMPARE(CalculaMaxJornada(partidos), (MaxJornadas{primera, segunda}));
    }

    void highestJornadaStoresSettings()
    {
        QTemporaryDir dir;
        const QString liga = dir.filePath(ArchivoLiga);
        // With no league file the result is zero for both, stored as "0", and the file must not
        // appear as a side effect.
        QCOMPARE(MaxJornada(dir.path()), (MaxJornadas{0, 0}));
        QCOMPARE(maxJor(QStringLiteral("1ª")), QStringLiteral("0"));
        QCOMPARE(maxJor(QStringLiteral("2ª")), QStringLiteral("0"));
        QVERIFY(!QFile::exists(liga));

        appendRecord(liga, partido(7, 1, 1, 0));
        appendRecord(liga, partido(9, 2, 0, 2));
        QCOMPARE(MaxJornada(dir.path()), (MaxJornadas{7, 9}));
        QCOMPARE(maxJor(QStringLiteral("1ª")), QStringLiteral("7"));
        QCOMPARE(maxJor(QStringLiteral("2ª")), QStringLiteral("9"));

        // A folder that does not exist is an error, unlike a missing league file, and the value
        // stored before must survive it.
        QVERIFY_THROWS_EXCEPTION(Error, MaxJornada(dir.filePath(QStringLiteral("NoExiste"))));
        QCOMPARE(maxJor(QStringLiteral("1ª")), QStringLiteral("7"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestTemporada)
#include "tst_temporada.moc"
