/*
 * Checks how pools jornadas are listed, loaded, added and rewritten, and how the numbers typed for
 * them are judged. partido() builds records as stored and datos() builds what a user enters, with
 * names that tell the row they came from. Most slots work on lists in memory; the one that adds a
 * jornada writes to a temporary folder and reads both files back. A record marked "00" is passed
 * over when loading, yet its jornada is still listed and a rewrite makes it count again.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "season/jornadasquiniela.h"
#include "season/registros.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace jornadasquiniela;

namespace {

// Names and date all derive from num: match 3 is L3 against V3 on 3 March. num is therefore also a
// day of the month and must be a valid one.
RegPartidoQuiniela partido(int jornada, int num, const QString &marca = "14")
{
    RegPartidoQuiniela p;
    p.Jornada = quint8(jornada);
    p.Partido = quint8(num);
    p.Marca = marca;
    p.Temporada = QStringLiteral("13/14");
    p.Fecha = toOleDate(QDate(2014, 3, num));
    p.Division = 1;
    p.JornadaLiga1 = 20;
    p.EquipoLocal = QStringLiteral("L%1").arg(num);
    p.EquipoVisitante = QStringLiteral("V%1").arg(num);
    return p;
}

// Rows count from 0 and stored matches from 1, so Local4 belongs to match 5.
DatosJornada datos(int jornada)
{
    DatosJornada d;
    d.jornada = jornada;
    d.fecha = QDate(2014, 9, 14);
    d.liga1 = 3;
    d.liga2 = 0;
    for (int r = 0; r < PartidosQuiniela; ++r) {
        // The local names carry blanks at both ends; the slots trim the stored names before
        // comparing.
        d.celdas.push_back({QStringLiteral(" Local%1 ").arg(r), QStringLiteral("Visit%1").arg(r)});
        // The last row, match 15, has no mark. It is stored as division 0, while a "1" is stored
        // as division 1.
        d.marcas << (r == 14 ? QString() : QStringLiteral("1"));
    }
    return d;
}

} // namespace

class TestJornadasQuiniela : public QObject
{
    Q_OBJECT
private slots:
    void leagueJornadaNeeded_data()
    {
        QTest::addColumn<QStringList>("marcas");
        QTest::addColumn<bool>("liga1Vacia");
        QTest::addColumn<bool>("liga2Vacia");
        // The expected answer is 0 when the box for 1ª is missing, 1 when the one for 2ª is, and
        // -1 when nothing is.
        QTest::addColumn<int>("falta");

        // Neither an empty mark nor "0" refers to a league division, so both boxes may stay empty.
        QTest::newRow("other teams only") << QStringList{"", "0"} << true << true << -1;
        QTest::newRow("1ª without its box") << QStringList{"", "1"} << true << false << 0;
        // Row 0 needs 1ª, whose box is filled, so the search goes on to row 1, which needs 2ª and
        // finds its box empty.
        QTest::newRow("2ª needs its box though 1ª is filled")
            << QStringList{"1", "2"} << false << true << 1;
        // Both boxes are missing. The answer follows the order of the rows, not that of the
        // divisions.
        QTest::newRow("first marked row decides") << QStringList{"2", "1"} << true << true << 1;
        QTest::newRow("both filled") << QStringList{"2", "1"} << false << false << -1;
    }
    void leagueJornadaNeeded()
    {
        QFETCH(QStringList, marcas);
        QFETCH(bool, liga1Vacia);
        QFETCH(bool, liga2Vacia);
        QFETCH(int, falta);
        QCOMPARE(jornadaLigaQueFalta(marcas, liga1Vacia, liga2Vacia), falta);
    }

    void numbers()
    {
        QCOMPARE(valorInicial("12"), 12);
        QCOMPARE(valorInicial(" 7 "), 7);
        // Trailing text spoils the whole number: the result is 0, not the 7 it starts with.
        QCOMPARE(valorInicial(" 7x"), 0);
        // Fullwidth forms of 1 and 2 are digits in Unicode, but only plain ones are accepted here.
        QCOMPARE(valorInicial(QStringLiteral("\uff11\uff12")), 0);
        QCOMPARE(valorInicial("x7"), 0);
        // The limits 1 and 70 are themselves valid. The 0 that valorInicial gives for unreadable
        // text falls outside them.
        QVERIFY(!jornadaValida(0));
        QVERIFY(jornadaValida(1));
        QVERIFY(jornadaValida(70));
        QVERIFY(!jornadaValida(71));
    }

    void storedJornadasListed()
    {
        // Jornada 12 appears twice and is listed once, 71 and 0 are out of range, and 5 is kept
        // despite its "00" mark. The result is in ascending order, not file order.
        const QList<RegPartidoQuiniela> file{partido(12, 1), partido(3, 1),       partido(12, 2),
                                             partido(71, 1), partido(5, 1, "00"), partido(0, 1)};
        QCOMPARE(jornadasGuardadas(file), (QList<int>{3, 5, 12}));
    }

    void newJornadaWritesBothFiles()
    {
        QTemporaryDir dir;
        // Only the pools file exists beforehand, with the fifteen records of jornada 1.
        // Jornadas.rar has to be created by the call.
        escribirJornadasQuiniela(dir.path() + "/Jquin.rar", {1});
        agregarJornadaQuiniela(dir.path(), "14/15", datos(2));

        const QList<RegPartidoQuiniela> todos =
            readRecords<RegPartidoQuiniela>(dir.path() + "/Jquin.rar");
        QCOMPARE(todos.size(), 30);
        QCOMPARE(todos.first(), jornadaQuiniela(1).first());
        for (int r = 0; r < PartidosQuiniela; ++r) {
            // Skips the fifteen records of jornada 1, which must stay in front of the new ones.
            const RegPartidoQuiniela &p = todos[r + 15];
            QCOMPARE(p.Jornada, quint8(2));
            QCOMPARE(p.Partido, quint8(r + 1));
            QCOMPARE(p.Marca.text(), QStringLiteral("14"));
            QCOMPARE(p.Temporada.text(), QStringLiteral("14/15"));
            QCOMPARE(fromOleDate(p.Fecha), QDate(2014, 9, 14));
            QCOMPARE(p.JornadaLiga1, quint8(3));
            QCOMPARE(p.JornadaLiga2, quint8(0));
            QCOMPARE(p.Division, quint8(r == 14 ? 0 : 1));
            QCOMPARE(p.EquipoLocal.trimmed(), QStringLiteral("Local%1").arg(r));
            // Byte 50 is the sign, the last byte of the record. It must be a null byte while no
            // result is known, not a blank.
            QCOMPARE(encodeRecord(p).at(50), '\0');
        }
        const QList<RegJornada> jornadas = readRecords<RegJornada>(dir.path() + "/Jornadas.rar");
        QCOMPARE(jornadas.size(), 1);
        QCOMPARE(jornadas[0].Temporada.text(), QStringLiteral("14/15"));
        QCOMPARE(jornadas[0].Jornada, qint16(2));
        QCOMPARE(jornadas[0].Columna.text(), QString(15, ' '));
    }

    void loadsInFileOrder()
    {
        QList<RegPartidoQuiniela> file;
        for (int n = 1; n <= 15; ++n)
            file << partido(8, n);
        file[2].Division = 0;
        // A value on match 3 alone: match 15, read later, has 0 there and must win, so liga2 ends
        // up empty.
        file[2].JornadaLiga2 = 9;
        // Were this record counted, the rows after it would shift by one and celdas[14] would hold
        // match 14 instead of L15.
        file.insert(1, partido(8, 2, "00"));
        const JornadaQuiniela llena = cargarJornadaQuiniela(file, 8);
        QVERIFY(llena.sust);
        QCOMPARE(llena.celdas[14], (FilaPartido{"L15", "V15"}));
        QCOMPARE(llena.marcas[0], QStringLiteral("1"));
        QCOMPARE(llena.marcas[2], QStringLiteral("0"));
        QCOMPARE(llena.liga1, QStringLiteral("20"));
        QCOMPARE(llena.liga2, QString()); // 0 of the last record read
        QCOMPARE(llena.fecha, QDate(2014, 3, 15));

        // With fourteen records left the jornada is still found, but its last row is empty and it
        // gets no date.
        file.removeLast();
        const JornadaQuiniela corta = cargarJornadaQuiniela(file, 8);
        QVERIFY(corta.sust);
        QCOMPARE(corta.celdas[14], FilaPartido());
        QVERIFY(!corta.fecha.isValid());

        QVERIFY(!cargarJornadaQuiniela(file, 9).sust);
    }

    void rewriteKeepsSignsAndSeason()
    {
        QList<RegPartidoQuiniela> file;
        for (int n = 1; n <= 15; ++n)
            file << partido(8, n, n == 4 ? "00" : "14");
        // The entered data has no sign in it, so the rewrite must leave this one alone.
        file[0].Signo = QStringLiteral("X");
        // Put among the records of jornada 8, so the rewrite cannot treat those as one unbroken
        // block.
        file.insert(3, partido(9, 1));
        const QList<RegPartidoQuiniela> antes = file;
        DatosJornada d = datos(8);
        reescribirJornadaQuiniela(file, d);

        QCOMPARE(file[3], antes[3]); // another jornada
        QCOMPARE(file[0].Signo.text(), QStringLiteral("X"));
        for (const RegPartidoQuiniela &p : file) {
            if (p.Jornada != 8)
                continue;
            QCOMPARE(p.Marca.text(), QStringLiteral("14"));
            // The rewrite receives no season text, so the stored one stays.
            QCOMPARE(p.Temporada.text(), QStringLiteral("13/14"));
            QCOMPARE(p.EquipoLocal.trimmed(), QStringLiteral("Local%1").arg(p.Partido - 1));
            QCOMPARE(p.JornadaLiga1, quint8(3));
            QCOMPARE(fromOleDate(p.Fecha), QDate(2014, 9, 14));
        }
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestJornadasQuiniela)
#include "tst_jornadasquiniela.moc"
