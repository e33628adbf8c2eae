/*
 * Follows a league result from the rows a user fills in to the places that depend on it.
 * aplicarResultados works on the lists held in Archivos: goals go to the league, a copy of the
 * match to the history, and the sign to a pools match and its place in the winning column. The
 * Cambios it returns tells which lists were altered. guardarResultados is tested for the same path
 * through files in two folders, and the remaining slots cover loading a jornada and finding one by
 * date.
 */
#include "common/recordfile.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace resultadosliga;

namespace {

const QString Temporada = QStringLiteral("14/15");

// The names are padded to the width of a stored team field, and the goals stay text because a row
// may be left empty or half filled.
Fila fila(const QString &local, const QString &visitante, const QString &gl, const QString &gv)
{
    return Fila{local.leftJustified(15), visitante.leftJustified(15), gl, gv};
}

// Jornada 3 of 1ª with three matches; pools jornada 7 holds two of its fixtures (the second as
// its Pleno), jornada 8 the first again.
Archivos archivosDePrueba()
{
    Archivos a;
    // The numbers are division, jornada and match. The last record shares jornada and match number
    // with the first but belongs to 2ª, so saving 1ª must not touch it.
    a.jlig2 = {partidoLiga(Temporada, 1, 3, 1, "Alba", "Boira"),
               partidoLiga(Temporada, 1, 3, 2, "Cierzo", "Dolmen"),
               partidoLiga(Temporada, 1, 3, 3, "Eira", "Fraga"),
               partidoLiga(Temporada, 2, 3, 1, "Alba2", "Boira2")};
    // Gives thirty records: match n of jornada 7 is at index n - 1, and that of jornada 8 at 15 +
    // n - 1. Inside the loop the variable hides the function jornada(), which is called after it.
    for (int jornada : {7, 8}) {
        a.jquin << jornadaQuiniela(jornada, [&](RegPartidoQuiniela &r) {
            r.Temporada = Temporada;
            if (r.Partido == 3) {
                r.EquipoLocal = QStringLiteral("Alba");
                r.EquipoVisitante = QStringLiteral("Boira");
            } else if (r.Partido == 15 && jornada == 7) {
                r.EquipoLocal = QStringLiteral("Cierzo");
                r.EquipoVisitante = QStringLiteral("Dolmen");
            }
        });
    }
    // Two lines for jornada 7 that differ only in season: the result belongs in the second one.
    a.jornadas = {jornada(QStringLiteral("13/14"), 7, QString()), jornada(Temporada, 7, QString())};
    return a;
}

} // namespace

class TestResultadosLiga : public QObject
{
    Q_OBJECT

private slots:
    // The letters fit 4 × home + away, counted from A, with three or more goals taken as 3. So 2-1
    // gives 9, a J, and 4-2 gives 12 + 2 = 14, an O.
    void letras_data()
    {
        QTest::addColumn<int>("local");
        QTest::addColumn<int>("visitante");
        QTest::addColumn<QString>("signo");
        QTest::addColumn<QString>("letra");
        QTest::newRow("0-0") << 0 << 0 << "X"
                             << "A";
        QTest::newRow("1-M") << 1 << 3 << "2"
                             << "H";
        QTest::newRow("4-2") << 4 << 2 << "1"
                             << "O";
        QTest::newRow("9-7") << 9 << 7 << "1"
                             << "P";
        QTest::newRow("2-1") << 2 << 1 << "1"
                             << "J";
    }

    void letras()
    {
        QFETCH(int, local);
        QFETCH(int, visitante);
        QFETCH(QString, signo);
        QFETCH(QString, letra);
        // Needs its namespace because the fetched column signo hides the function.
        QCOMPARE(resultadosliga::signo(local, visitante), signo);
        QCOMPARE(letraPleno(local, visitante), letra);
    }

    void guardarPasaElResultadoALaQuiniela()
    {
        Archivos a = archivosDePrueba();
        // The first two rows are complete. The third lacks the visitors' goals and must be passed
        // over as a whole, its 0 included.
        const std::vector<Fila> filas{fila("Alba", "Boira", "1", "1"),
                                      fila("Cierzo", "Dolmen", "4", "2"),
                                      fila("Eira", "Fraga", "0", "")};
        const Cambios c = aplicarResultados(a, 3, 1, Temporada, filas);
        QVERIFY(c.jlig2 && c.hist && c.jquin && c.jornadas);

        QCOMPARE(a.jlig2[0].GolesLocal, quint8(1));
        QCOMPARE(a.jlig2[1].GolesLocal, quint8(4));
        QCOMPARE(a.jlig2[1].GolesVisitante, quint8(2));
        QVERIFY(a.jlig2[0].Signo.isNull()); // the league record keeps its sign field
        // the half-filled row changes nothing
        QCOMPARE(a.jlig2[2].GolesLocal, quint8(0));
        QCOMPARE(a.jlig2[3].GolesLocal, quint8(0));
        // One history record for each complete row.
        QCOMPARE(a.hist.size(), 2);

        // only the first fixture that fits, whatever its pools jornada
        QCOMPARE(a.jquin[2].Signo.text(), QStringLiteral("X"));
        // Match 15 gets the letter for 4-2, where an ordinary match would get the sign 1.
        QCOMPARE(a.jquin[14].Signo.text(), QStringLiteral("O"));
        QVERIFY(a.jquin[15 + 2].Signo.isNull());
        QCOMPARE(a.jornadas[0].Columna.text(), QString(15, QLatin1Char(' ')));
        // The place in the column is the match number: X third and O fifteenth, with blanks for
        // the matches still without a result.
        QCOMPARE(a.jornadas[1].Columna.text(), QStringLiteral("  X           O"));
    }

    void filasSinPartidoDeQuiniela()
    {
        // Only Eira against Fraga has both goals here, and no pools match has that fixture, so the
        // league and the history change while the pools do not.
        Archivos a = archivosDePrueba();
        a.jornadas.clear();
        // A blank counts as no goals, so the second row is as incomplete as the first.
        const Cambios c =
            aplicarResultados(a, 3, 1, Temporada,
                              {fila("Alba", "Boira", "", ""), fila("Cierzo", "Dolmen", " ", "1"),
                               fila("Eira", "Fraga", "2", "0")});
        QVERIFY(c.jlig2 && c.hist);
        QVERIFY(!c.jquin && !c.jornadas);
        QCOMPARE(a.jlig2[2].GolesLocal, quint8(2)); // row i is match i + 1
        QCOMPARE(a.jlig2[1].GolesVisitante, quint8(0));
        QCOMPARE(a.hist.size(), 1);
    }

    void guardarDosVecesDejaUnHistoricoPorPartido()
    {
        QTemporaryDir temporada;
        QTemporaryDir datos;
        const Archivos a = archivosDePrueba();
        writeRecords(temporada.filePath(ArchivoLiga), a.jlig2);
        writeRecords(temporada.filePath(ArchivoQuiniela), a.jquin);
        writeRecords(temporada.filePath(ArchivoJornadas), a.jornadas);
        // The same fixture in another season. Replacing a match in the history must take the
        // season into account, or this record would be lost.
        RegPartidoLiga otraTemporada = partidoLiga(Temporada, 1, 3, 1, "Alba", "Boira");
        otraTemporada.Temporada = u"13/14";
        writeRecords(datos.filePath(ArchivoHistorico), QList<RegPartidoLiga>{otraTemporada});

        guardarResultados(temporada.path(), datos.path(), 3, 1, Temporada,
                          {fila("Alba", "Boira", "1", "0"), fila("Cierzo", "Dolmen", "0", "0")});
        // Saves the same jornada again with 2-3 in place of 1-0. The record of the first save must
        // be replaced, not joined by another.
        guardarResultados(temporada.path(), datos.path(), 3, 1, Temporada,
                          {fila("Alba", "Boira", "2", "3"), fila("Cierzo", "Dolmen", "0", "0")});

        const auto hist = readRecords<RegPartidoLiga>(datos.filePath(ArchivoHistorico));
        // The other season's record plus two matches; adding records on both saves would have
        // given five.
        QCOMPARE(hist.size(), 3);
        QCOMPARE(hist[0], otraTemporada);
        const auto jlig2 = readRecords<RegPartidoLiga>(temporada.filePath(ArchivoLiga));
        QCOMPARE(hist[1], jlig2[0]);
        QCOMPARE(hist[2], jlig2[1]);
        QCOMPARE(jlig2[0].GolesVisitante, quint8(3));
        // Index 2 is match 3 of jornada 7. The visitors' win must overwrite the 1 that the first
        // save left.
        QCOMPARE(
            readRecords<RegPartidoQuiniela>(temporada.filePath(ArchivoQuiniela))[2].Signo.text(),
            QStringLiteral("2"));
    }

    void cargar()
    {
        // The first record belongs to 2ª, so the rows cannot simply be taken from the start of the
        // list.
        QList<RegPartidoLiga> jlig2{partidoLiga(Temporada, 2, 3, 1, "X", "Y", 45010),
                                    partidoLiga(Temporada, 1, 3, 1, "Alba", "Boira", 45010),
                                    partidoLiga(Temporada, 1, 3, 2, "Cierzo", "Dolmen", 45010)};
        jlig2[1].GolesLocal = 12;
        JornadaCargada c = cargarJornada(jlig2, 3, 1, 2);
        QCOMPARE(c.filas.size(), std::size_t(2));
        QCOMPARE(c.filas[0].local.trimmed(), QStringLiteral("Alba"));
        QCOMPARE(c.filas[0].golesLocal, QStringLiteral("12"));
        // A match without goals entered shows 0, not an empty box.
        QCOMPARE(c.filas[1].golesVisitante, QStringLiteral("0"));
        // Stored dates are day numbers counted from 30 December 1899.
        QCOMPARE(c.fecha, QDate(1899, 12, 30).addDays(45010));

        // fewer stored matches than rows: no date, the last row empty and incomplete
        c = cargarJornada(jlig2, 3, 1, 3);
        QVERIFY(!c.fecha.isValid());
        QVERIFY(c.filas[2].local.isEmpty());
        // The index counts from 0, so this is the third row, the one with no stored match.
        QCOMPARE(primeraFilaIncompleta(c.filas), 2);

        // With another mark the record no longer counts, and its row comes out empty although the
        // match is still in the list.
        jlig2[2].Marca = u"14";
        QCOMPARE(cargarJornada(jlig2, 3, 1, 2).filas[1].local, QString());
    }

    void jornadaDeLaFechaDeQuiniela()
    {
        // The three records share one date. The 2ª match comes first but is passed over, and of
        // the two in 1ª the earlier in the list decides: 5, not 6.
        const QList<RegPartidoLiga> jlig2{partidoLiga(Temporada, 2, 4, 1, "X", "Y", 45010),
                                          partidoLiga(Temporada, 1, 5, 1, "A", "B", 45010),
                                          partidoLiga(Temporada, 1, 6, 1, "A", "B", 45010)};
        QCOMPARE(jornadaDeFecha(jlig2, QDate(1899, 12, 30).addDays(45010)), std::optional<int>(5));
        // One day later nothing is stored, which gives no value instead of a jornada 0.
        QCOMPARE(jornadaDeFecha(jlig2, QDate(1899, 12, 30).addDays(45011)), std::nullopt);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestResultadosLiga)
#include "tst_resultadosliga.moc"
