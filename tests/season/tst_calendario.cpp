#include "season/calendario.h"
#include "season/celdasjornada.h"

#include <QtTest>

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("equipos");
        QTest::addColumn<int>("partidos");
        QTest::addColumn<int>("jornadas");

        QTest::newRow("20") << 20 << 10 << 38;
        QTest::newRow("21 rounds down to even") << 21 << 10 << 40;
        QTest::newRow("22") << 22 << 11 << 42;
        QTest::newRow("23 rounds up to even") << 23 << 12 << 44;
        QTest::newRow("no teams") << 0 << 0 << 0;
    }
    void sizes()
    {
        QFETCH(int, equipos);
        QFETCH(int, partidos);
        QFETCH(int, jornadas);
        QCOMPARE(calendario::partidosPorJornada(equipos), partidos);
        QCOMPARE(calendario::jornadasDeLiga(equipos), jornadas);
    }

    void completando_data()
    {
        QTest::addColumn<QStringList>("celdas"); // row-major, two a row
        QTest::addColumn<QString>("equipo");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");

        const int colocado = int(ResultadoAgregar::Colocado);
        const int duplicado = int(ResultadoAgregar::Duplicado);
        const int lleno = int(ResultadoAgregar::Lleno);
        QTest::newRow("empty grid") << QStringList{"", "", "", ""} << "A" << colocado << 0 << 0;
        QTest::newRow("away cell next")
            << QStringList{"B", "", "", ""} << "A" << colocado << 0 << 1;
        QTest::newRow("already in") << QStringList{"B", "A", "", ""} << "A" << duplicado << 0 << 1;
        QTest::newRow("gap before the duplicate")
            << QStringList{"", "B", "A", ""} << "A" << colocado << 0 << 0;
        QTest::newRow("full without it")
            << QStringList{"B", "C", "D", "E"} << "A" << lleno << -1 << -1;
        QTest::newRow("case differs") << QStringList{"a", "", "", ""} << "A" << colocado << 0 << 1;
    }
    void completando()
    {
        QFETCH(QStringList, celdas);
        QFETCH(QString, equipo);
        QFETCH(int, resultado);
        QFETCH(int, fila);
        QFETCH(int, columna);
        CeldasJornada rejilla;
        for (int i = 0; i < celdas.size(); i += 2)
            rejilla.push_back({celdas[i], celdas[i + 1]});
        const Agregado a = buscarHuecoCompletando(rejilla, equipo);
        QCOMPARE(int(a.resultado), resultado);
        QCOMPARE(a.fila, fila);
        QCOMPARE(a.columna, columna);
    }
};

QTEST_GUILESS_MAIN(TestCalendario)
#include "tst_calendario.moc"
