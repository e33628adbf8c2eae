#include "season/edicionequipos.h"

#include <QtTest>

using namespace edicionequipos;

class TestEdicionEquipos : public QObject
{
    Q_OBJECT
private slots:
    void adicion_data()
    {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("aviso");

        const QString repetido =
            QStringLiteral("Este Equipo ya está introducido, en esta División o en la otra.");
        QTest::newRow("free slot") << "3"
                                   << "Betis" << 0 << "";
        QTest::newRow("count reached") << "2"
                                       << "Betis" << 0 << "Ya hay introducidos 2 Equipos.";
        QTest::newRow("same división") << "3"
                                       << "Sevilla" << 0 << repetido;
        QTest::newRow("other división") << "3"
                                        << "Elche" << 0 << repetido;
        QTest::newRow("blanks around") << "3"
                                       << "  Elche " << 0 << repetido;
        QTest::newRow("case differs") << "3"
                                      << "elche" << 0 << "";
    }
    void adicion()
    {
        QFETCH(QString, cuenta);
        QFETCH(QString, nombre);
        QFETCH(int, indice);
        QFETCH(QString, aviso);
        const ListasEquipos listas{QStringList{"Málaga", "Sevilla"}, QStringList{"Elche"}};
        QCOMPARE(comprobarAdicion(listas, indice, cuenta, nombre), aviso);
    }

    void twentyFirstTeamRefused()
    {
        ListasEquipos listas;
        for (int i = 1; i <= 20; ++i)
            listas[0] << QStringLiteral("Equipo %1").arg(i);
        QCOMPARE(comprobarAdicion(listas, 0, "20", "Nuevo"),
                 QStringLiteral("Ya hay introducidos 20 Equipos."));
    }

    void rename_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("refused");

        QTest::newRow("keeps its own name") << 0 << 1 << "Sevilla" << false;
        QTest::newRow("new name") << 0 << 1 << "Sevilla FC" << false;
        QTest::newRow("into a name of its list") << 0 << 1 << "Málaga" << true;
        QTest::newRow("into a name of the other list") << 0 << 1 << "Elche" << true;
        QTest::newRow("same row number other list") << 1 << 1 << "Sevilla" << true;
    }
    void rename()
    {
        QFETCH(int, indice);
        QFETCH(int, fila);
        QFETCH(QString, nombre);
        QFETCH(bool, refused);
        const ListasEquipos listas{QStringList{"Málaga", "Sevilla"}, QStringList{"Elche", "Xerez"}};
        QCOMPARE(!comprobarCambioNombre(listas, indice, fila, nombre).isEmpty(), refused);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valoracion"); // -1: refused
        QTest::addColumn<int>("equipos");    // -1: refused

        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("zero") << "0" << 0 << -1;
        QTest::newRow("17") << "17" << 17 << -1;
        QTest::newRow("18") << "18" << 18 << 18;
        QTest::newRow("25") << "25" << 25 << 25;
        QTest::newRow("26") << "26" << 26 << -1;
        QTest::newRow("255") << "255" << 255 << -1;
        QTest::newRow("256") << "256" << -1 << -1;
        QTest::newRow("negative") << "-1" << -1 << -1;
        QTest::newRow("letters") << "1a" << -1 << -1;
    }
    void numbers()
    {
        QFETCH(QString, texto);
        QFETCH(int, valoracion);
        QFETCH(int, equipos);
        QCOMPARE(leerValoracion(texto).value_or(-1), valoracion);
        QCOMPARE(leerNumeroEquipos(texto).value_or(-1), equipos);
    }
};

QTEST_GUILESS_MAIN(TestEdicionEquipos)
#include "tst_edicionequipos.moc"
