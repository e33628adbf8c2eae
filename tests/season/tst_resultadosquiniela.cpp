/*
 * Checks the handling of pools results from loading to saving. The in-memory tests build match
 * records, turn them into cells, validate what those cells hold and compose the fifteen-sign
 * winning column from them. The last two tests write record files into a temporary folder, store a
 * column through guardarColumna and read the files back. The cells and the stored signs differ in
 * the last match, where a typed score such as "1-M" becomes a single letter.
 */
#include "common/recordfile.h"
#include "season/registros.h"
#include "season/resultadosquiniela.h"
#include "support/registroshistorico.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace resultadosquiniela;

namespace {

// Signo is left unset, as in a match not yet played. Fecha depends on the jornada, 45005 for
// jornada 5, so a date check also tells which jornada was loaded.
RegPartidoQuiniela partido(int jornada, int numero, const QString &local = QStringLiteral("A"),
                           const QString &visitante = QStringLiteral("B"))
{
    RegPartidoQuiniela r;
    r.Jornada = quint8(jornada);
    r.Marca = u"14";
    r.Fecha = 45000 + jornada;
    r.Partido = quint8(numero);
    r.Temporada = u"14/15";
    r.EquipoLocal = local;
    r.EquipoVisitante = visitante;
    return r;
}

// Matches are numbered from 1 and each has its own team names, so "L2" in a row proves which
// record filled it.
QList<RegPartidoQuiniela> jornadaNueva(int jornada)
{
    QList<RegPartidoQuiniela> lista;
    for (int p = 1; p <= Partidos; ++p)
        lista.append(
            partido(jornada, p, QStringLiteral("L%1").arg(p), QStringLiteral("V%1").arg(p)));
    return lista;
}

// Cuts one character per match for the first fourteen cells. mid() past the end gives an empty
// string, so thirteen signs leave cell 13 empty, which the "signo ausente" row relies on.
Celdas celdas(const QString &signos, const QString &pleno)
{
    Celdas c;
    for (int i = 0; i < 14; ++i)
        c[i] = signos.mid(i, 1);
    c[14] = pleno;
    return c;
}

const QString MensajeSignos =
    QStringLiteral("Tiene que introducir todos los signos de la Quiniela.");

} // namespace

class TestResultadosQuiniela : public QObject
{
    Q_OBJECT

private slots:
    void listaDeJornadas()
    {
        QList<RegPartidoQuiniela> jquin;
        // Unsorted, with 3 repeated and 71 just past the last jornada listed: the result must be
        // sorted, without repeats, and end at 70.
        for (int j : {12, 3, 71, 3, 70}) {
            jquin.append(partido(j, 1));
            jquin.last().Marca = u"xx"; // any record kind counts for the list
        }
        QCOMPARE(jornadasListadas(jquin), (QList<int>{3, 12, 70}));
    }

    void jornadaRecienCompuestaSeMuestraSinResultados()
    {
        const JornadaCargada c = cargarJornada(jornadaNueva(5), 5);
        QCOMPARE(c.partidos, 15);
        QCOMPARE(c.locales[0].trimmed(), QStringLiteral("L1"));
        QCOMPARE(c.resultados[0], QString());
        // Without a sign the Pleno cell holds a lone dash instead of being empty, and the check
        // below must still count it as missing.
        QCOMPARE(c.resultados[14], QStringLiteral("-"));
        // Fecha counts days from 30 December 1899, and jornada 5 was given 45000 + 5.
        QCOMPARE(c.fecha, QDate(1899, 12, 30).addDays(45005));
        QCOMPARE(comprobarResultados(c.resultados), MensajeSignos);
    }

    void jornadaIncompletaSinFecha()
    {
        // Of fifteen records the last is removed and the first loses its mark, which leaves
        // matches 2 to 14, thirteen in all. The inserted record of jornada 6 must not count.
        QList<RegPartidoQuiniela> jquin = jornadaNueva(5);
        jquin.removeLast();
        jquin.insert(3, partido(6, 1));
        jquin[0].Marca = u"15"; // not a pools match record
        const JornadaCargada c = cargarJornada(jquin, 5);
        QCOMPARE(c.partidos, 13);
        // Rows fill in the order the accepted records come, not by match number, so match 2 takes
        // row 0 and row 13 stays empty.
        QCOMPARE(c.locales[0].trimmed(), QStringLiteral("L2"));
        QVERIFY(!c.fecha.isValid());
        QVERIFY(c.locales[13].isEmpty());
    }

    void signosGuardadosSeMuestran()
    {
        QList<RegPartidoQuiniela> jquin = jornadaNueva(5);
        jquin[2].Signo = u"X";
        // H is the stored letter for 1-M; columna() checks the way back.
        jquin[14].Signo = u"H";
        const JornadaCargada c = cargarJornada(jquin, 5);
        QCOMPARE(c.resultados[2], QStringLiteral("X"));
        QCOMPARE(c.resultados[14], QStringLiteral("1-M"));
    }

    void comprobacion_data()
    {
        QTest::addColumn<Celdas>("celdas");
        QTest::addColumn<QString>("mensaje");
        const QString pleno = QStringLiteral("El pleno al 15 hay que introducirlo con dos dígitos");
        QTest::newRow("completa") << celdas("1X21X21X21X21X", "1M") << QString();
        QTest::newRow("pleno cargado") << celdas("1X21X21X21X21X", "1-M") << QString();
        // The blank is the seventh sign: a space counts as missing, just like an empty cell.
        QTest::newRow("signo vacio") << celdas("1X21X2 X21X21X", "1M") << MensajeSignos;
        QTest::newRow("signo ausente") << celdas("1X21X21X21X21", "1M") << MensajeSignos;
        QTest::newRow("pleno vacio") << celdas("1X21X21X21X21X", "") << MensajeSignos;
        QTest::newRow("pleno un gol") << celdas("1X21X21X21X21X", "1") << pleno;
        // A dash and one digit are two characters but only one score, so length alone must not
        // pass.
        QTest::newRow("pleno sin codigo") << celdas("1X21X21X21X21X", "-1") << pleno;
        QTest::newRow("pleno minuscula") << celdas("1X21X21X21X21X", "1m") << pleno;
    }

    void comprobacion()
    {
        QFETCH(Celdas, celdas);
        QFETCH(QString, mensaje);
        // mensaje may be just the beginning of the text. Any string starts with an empty one, so
        // the next line is what proves that valid cells give no message.
        QVERIFY(comprobarResultados(celdas).startsWith(mensaje));
        QCOMPARE(comprobarResultados(celdas).isEmpty(), mensaje.isEmpty());
    }

    void columna()
    {
        QCOMPARE(columnaGanadora(celdas("1X21X21X21X21X", "1-M")),
                 QStringLiteral("1X21X21X21X21XH"));
        QCOMPARE(columnaGanadora(celdas("1X21X21X21X21X", "00")),
                 QStringLiteral("1X21X21X21X21XA"));
    }

    void guardarEscribeSignosYColumnaDeLaTemporada()
    {
        QTemporaryDir dir;
        // Jornada 4 takes indexes 0 to 14 and jornada 5 takes 15 to 29, hence the 15 + n below.
        QList<RegPartidoQuiniela> jquin = jornadaNueva(4) + jornadaNueva(5);
        writeRecords(dir.filePath(ArchivoQuiniela), jquin);
        writeRecords(dir.filePath(ArchivoJornadas),
                     QList<RegJornada>{jornada(QStringLiteral("13/14"), 5, QString()),
                                       jornada(QStringLiteral("14/15"), 4, QString()),
                                       jornada(QStringLiteral("14/15"), 5, QString())});

        guardarColumna(dir.path(), 5, QStringLiteral("14/15"), QStringLiteral("1X21X21X21X21XH"));

        const auto leido = readRecords<RegPartidoQuiniela>(dir.filePath(ArchivoQuiniela));
        QCOMPARE(leido.size(), 30);
        QVERIFY(leido[0].Signo.isNull()); // jornada 4 untouched
        QCOMPARE(leido[15 + 1].Signo.text(), QStringLiteral("X"));
        QCOMPARE(leido[15 + 14].Signo.text(), QStringLiteral("H"));
        const auto jornadas = readRecords<RegJornada>(dir.filePath(ArchivoJornadas));
        // Same jornada in another season, then another jornada in the same season: both must keep
        // their fifteen blanks, so the record is chosen by both values.
        QCOMPARE(jornadas[0].Columna.text(), QString(15, QLatin1Char(' ')));
        QCOMPARE(jornadas[1].Columna.text(), QString(15, QLatin1Char(' ')));
        QCOMPARE(jornadas[2].Columna.text(), QStringLiteral("1X21X21X21X21XH"));
    }

    void sinRegistroDeJornadaSoloCambiaLosPartidos()
    {
        QTemporaryDir dir;
        writeRecords(dir.filePath(ArchivoQuiniela), jornadaNueva(5));
        // The only record is of another season, so no column can be stored, yet the match signs
        // must still be written.
        const QList<RegJornada> otra{jornada(QStringLiteral("13/14"), 5, QString())};
        writeRecords(dir.filePath(ArchivoJornadas), otra);

        guardarColumna(dir.path(), 5, QStringLiteral("14/15"), QStringLiteral("11111111111111A"));

        QCOMPARE(readRecords<RegJornada>(dir.filePath(ArchivoJornadas)), otra);
        QCOMPARE(readRecords<RegPartidoQuiniela>(dir.filePath(ArchivoQuiniela))[14].Signo.text(),
                 QStringLiteral("A"));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestResultadosQuiniela)
#include "tst_resultadosquiniela.moc"
