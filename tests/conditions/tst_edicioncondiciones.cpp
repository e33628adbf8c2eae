/*
 * Checks the arithmetic behind the editing of conditions, with no window involved. Percentages are
 * typed digit by digit and balanced so that a match adds up to 100; from fourteen such matches
 * come the possible sums and the limits accepted for them. Other tests cover marked ranges, a
 * limit corrected against its partner, repetition maxima and presses on a range row. One test
 * passes an edited state on to guardarCondiciones, where an empty cell must stop the save.
 */
#include "conditions/condicionesdocumento.h"
#include "conditions/edicioncondiciones.h"
#include "support/testregistry.h"

#include <QtTest>

// Lets QTest columns and QFETCH carry the type; it has to come before their first use.
Q_DECLARE_METATYPE(FilaPorcentajes)

namespace {

// std::nullopt stands for an emptied cell, which is not the same as a 0.
FilaPorcentajes fila(std::optional<int> a, std::optional<int> b, std::optional<int> c)
{
    return {a, b, c};
}

// Types digits into cell `celda` of a 50/30/20 match, balancing after each as the grid does.
FilaPorcentajes teclear(FilaPorcentajes f, int celda, const QString &digitos)
{
    // Balancing after each digit matters, since the next one works on the balanced row: "50" in
    // cell 0 of 50/30/20 gives 5/75/20 and then 50/30/20. Characters must be digits, because
    // digitValue returns -1 for others.
    for (QChar d : digitos) {
        f[celda] = teclearPorcentaje(f[celda], d.digitValue());
        f = SumaCien(f, celda);
    }
    return f;
}

EstadoCondiciones conPorcentajes(int a, int b, int c)
{
    EstadoCondiciones e;
    for (int m = 0; m < NumPartidos; ++m)
        ponerFilaPorcentajes(e, m, fila(a, b, c));
    return e;
}

} // namespace

class TestEdicionCondiciones : public QObject
{
    Q_OBJECT

private slots:
    void tecleoYBalanceo_data()
    {
        QTest::addColumn<int>("celda");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<FilaPorcentajes>("esperada");
        QTest::newRow("5 en el 1") << 0 << "5" << fila(5, 75, 20);
        QTest::newRow("5 y 0 en el 1") << 0 << "50" << fila(50, 30, 20);
        // A digit that would take the cell past 100 starts a new number: 20 and 1 would be 201, so
        // 1 stays. The cell after the edited one takes the difference, wrapping round from the
        // last to the first: 100 - 30 - 1 = 69.
        QTest::newRow("1 en el 2") << 2 << "1" << fila(69, 30, 1);
        QTest::newRow("1, 0 en el 2") << 2 << "10" << fila(60, 30, 10);
        // 60/30/100 leaves nothing to share, so the neighbour stops at 0 instead of -30 and the
        // remaining cell drops to 0 too.
        QTest::newRow("1, 0, 0 en el 2") << 2 << "100" << fila(0, 0, 100);
        QTest::newRow("un cuarto dígito no entra") << 2 << "1005" << fila(0, 0, 100);
        QTest::newRow("7 en la X") << 1 << "7" << fila(50, 7, 43);
    }

    void tecleoYBalanceo()
    {
        QFETCH(int, celda);
        QFETCH(QString, digitos);
        QFETCH(FilaPorcentajes, esperada);
        QCOMPARE(teclear(fila(50, 30, 20), celda, digitos), esperada);
    }

    void tecleoSobreCeroYVacia()
    {
        QCOMPARE(teclearPorcentaje(0, 7), std::optional<int>(7));
        QCOMPARE(teclearPorcentaje(std::nullopt, 4), std::optional<int>(4));
        QCOMPARE(teclearPorcentaje(10, 5), std::optional<int>(5));
        QCOMPARE(teclearPorcentaje(100, 1), std::optional<int>(100));
    }

    void retrocesoYVacias()
    {
        // Deleting the last digit left gives an empty cell, not 0.
        QCOMPARE(borrarUltimoDigito(5), std::optional<int>());
        QCOMPARE(borrarUltimoDigito(100), std::optional<int>(10));
        // Backspace on "5" of 5/75/20: the other two share the 100, the edited cell stays empty.
        QCOMPARE(SumaCien(fila(std::nullopt, 75, 20), 0), fila(std::nullopt, 80, 20));
        // Adding up to 100 already: an empty cell stays empty.
        QCOMPARE(SumaCien(fila(100, std::nullopt, 0), 0), fila(100, std::nullopt, 0));
        // An empty third cell becomes 0 when the next cell takes the difference.
        QCOMPARE(SumaCien(fila(40, 30, std::nullopt), 0), fila(40, 60, 0));
    }

    void sumasPosibles()
    {
        // Fourteen times the smallest percentage, 14 * 20 = 280, and fourteen times the largest,
        // 14 * 50 = 700.
        QCOMPARE(SumasPosibles(conPorcentajes(50, 30, 20)), (std::pair{280, 700}));
        EstadoCondiciones e = conPorcentajes(50, 30, 20);
        ponerFilaPorcentajes(e, 13, fila(100, 0, 0));
        // Thirteen matches of 20 and one of 0 make 260; thirteen of 50 and one of 100 make 750.
        QCOMPARE(SumasPosibles(e), (std::pair{260, 750}));
        ponerFilaPorcentajes(e, 6, fila(50, std::nullopt, 50));
        QCOMPARE(SumasPosibles(e), std::nullopt);
    }

    void limitesDeSuma_data()
    {
        QTest::addColumn<int>("minimo"); // -1: empty box
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("validos");
        QTest::newRow("iguales a los posibles") << 280 << 700 << true;
        QTest::newRow("iguales entre sí") << 280 << 280 << true;
        QTest::newRow("mínima vacía") << -1 << 500 << false;
        QTest::newRow("máxima vacía") << 300 << -1 << false;
        QTest::newRow("mínima por debajo") << 279 << 500 << false;
        QTest::newRow("máxima por encima") << 300 << 701 << false;
        QTest::newRow("máxima menor que mínima") << 500 << 400 << false;
    }

    void limitesDeSuma()
    {
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(bool, validos);
        const auto caja = [](int v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        // The possible sums are 280 to 700 with both ends allowed, so 279 and 701 are the nearest
        // refused values.
        const auto posibles = SumasPosibles(conPorcentajes(50, 30, 20));
        QCOMPARE(limitesSumaValidos(posibles, caja(minimo), caja(maximo)), validos);
        QVERIFY(!limitesSumaValidos(std::nullopt, 300, 400));
    }

    void rangoDeMarcas()
    {
        std::array<bool, 14> marcas{};
        QCOMPARE(rangoMarcado(marcas), std::nullopt);
        marcas[3] = marcas[9] = true;
        QCOMPARE(rangoMarcado(marcas), (std::pair{3, 9}));
        marcas.fill(false);
        marcas[13] = true;
        QCOMPARE(rangoMarcado(marcas), (std::pair{13, 13}));
    }

    void limiteCorregido_data()
    {
        QTest::addColumn<bool>("esMaximo");
        QTest::addColumn<int>("elegido");
        QTest::addColumn<int>("pareja"); // -1: the partner shows nothing
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("máximo sin mínimo") << true << 5 << -1 << 5 << false;
        // The limit just chosen gives way to its partner: a maximum of 4 against a minimum of 9
        // becomes 9 and is reported as rejected.
        QTest::newRow("máximo 4 con mínimo 9") << true << 4 << 9 << 9 << true;
        QTest::newRow("mínimo 12 con máximo 10") << false << 12 << 10 << 10 << true;
        // Compared as text, "10" would sort before "2" and this valid choice would be refused.
        QTest::newRow("máximo 10 con mínimo 2: numérico") << true << 10 << 2 << 10 << false;
        QTest::newRow("mínimo 10 con máximo 9: numérico") << false << 10 << 9 << 9 << true;
        QTest::newRow("iguales") << false << 6 << 6 << 6 << false;
    }

    void limiteCorregido()
    {
        QFETCH(bool, esMaximo);
        QFETCH(int, elegido);
        QFETCH(int, pareja);
        QFETCH(int, valor);
        QFETCH(bool, rechazado);
        const LimiteCorregido r = corregirLimite(
            esMaximo, elegido, pareja < 0 ? std::nullopt : std::optional<int>(pareja));
        QCOMPARE(r.valor, valor);
        QCOMPARE(r.rechazado, rechazado);
    }

    void maximosDeRepeticiones()
    {
        // The figures equal 15 / (longitud + 1) rounded down: 15 / 3 = 5 for length 2, 15 / 7 = 2
        // for length 6.
        const int esperados[] = {5, 3, 3, 2, 2};
        for (int longitud = 2; longitud <= 6; ++longitud)
            QCOMPARE(maximoRepeticiones(longitud), esperados[longitud - 2]);
    }

    // An emptied percentage cannot be saved: the record stays as it was.
    void porcentajeVacioNoSeGuarda()
    {
        EstadoCondiciones e = conPorcentajes(50, 30, 20);
        ponerFilaPorcentajes(e, 2, fila(50, std::nullopt, 20));
        RegCombinacion r;
        // A value other than the default makes a half-done save visible in the comparison of
        // bytes.
        r.SumaMin = 17;
        const QByteArray antes = r.encode();
        QVERIFY_THROWS_EXCEPTION(Error, guardarCondiciones(e, r));
        QCOMPARE(r.encode(), antes);
        ponerFilaPorcentajes(e, 2, fila(50, 30, 20));
        guardarCondiciones(e, r);
        QCOMPARE(r.PorcSignos(2, 1), quint8(30));
    }

    // A range row: possible 1..4 unless said, chosen shown magenta or not, value pressed.
    void rangoPulsado_data()
    {
        QTest::addColumn<int>("posMin");
        QTest::addColumn<int>("posMax");
        QTest::addColumn<int>("elMin");
        QTest::addColumn<int>("elMax");
        QTest::addColumn<bool>("magenta");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("resultado"); // "min-max", then "a" activates, "v" none left
        // With nothing magenta, a press inside the possible range narrows it to that value. Once
        // some of it is magenta, a press outside the chosen part but within the possible range
        // stretches it, and a press on an end takes that end away.
        QTest::newRow("first yellow") << 1 << 4 << 1 << 4 << false << 2 << "2-2 a";
        QTest::newRow("widen right") << 1 << 4 << 2 << 2 << true << 4 << "2-4 a";
        QTest::newRow("widen left") << 1 << 4 << 3 << 4 << true << 1 << "1-4 a";
        QTest::newRow("left end off") << 1 << 4 << 2 << 4 << true << 2 << "3-4";
        QTest::newRow("right end off") << 1 << 4 << 2 << 4 << true << 4 << "2-3";
        QTest::newRow("middle refilled") << 1 << 4 << 2 << 4 << true << 3 << "2-4";
        // Removing the last chosen value restores the whole possible range and sets vacia.
        QTest::newRow("only magenta") << 1 << 4 << 3 << 3 << true << 3 << "1-4 v";
        QTest::newRow("outside, magenta") << 1 << 4 << 2 << 3 << true << 9 << "2-3";
        QTest::newRow("outside, none") << 1 << 4 << 1 << 4 << false << 0 << "1-4 v";
        QTest::newRow("no yellow at 0..0") << 0 << 0 << 0 << 0 << false << 0 << "0-0 v";
        QTest::newRow("whole range magenta") << 0 << 2 << 0 << 2 << true << 1 << "0-2";
    }

    void rangoPulsado()
    {
        QFETCH(int, posMin);
        QFETCH(int, posMax);
        QFETCH(int, elMin);
        QFETCH(int, elMax);
        QFETCH(bool, magenta);
        QFETCH(int, v);
        QFETCH(QString, resultado);
        const RangoPulsado r = pulsarRango(posMin, posMax, elMin, elMax, v, magenta);
        QString s = QStringLiteral("%1-%2").arg(r.minimo).arg(r.maximo);
        if (r.activa)
            s += QStringLiteral(" a");
        if (r.vacia)
            s += QStringLiteral(" v");
        QCOMPARE(s, resultado);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestEdicionCondiciones)
#include "tst_edicioncondiciones.moc"
