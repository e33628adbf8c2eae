#include "season/nuevatemporada.h"

#include <QtTest>

using namespace nuevatemporada;

class TestNuevaTemporada : public QObject
{
    Q_OBJECT
private slots:
    void seasonText_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");

        QTest::newRow("14/15") << "14/15" << true;
        QTest::newRow("99/00") << "99/00" << true;
        QTest::newRow("no slash") << "1415" << false;
        QTest::newRow("dash") << "14-15" << false;
        QTest::newRow("dots and slashes") << "a//.." << false;
        QTest::newRow("path parts") << "../.." << false;
        QTest::newRow("letters") << "ab/cd" << false;
        QTest::newRow("long") << "14/155" << false;
        QTest::newRow("trailing newline") << "14/15\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void seasonText()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(textoTemporadaValido(texto), valido);
    }

    void folderName() { QCOMPARE(carpetaDeTemporada("14/15"), QStringLiteral("Temporada1415")); }

    void teamCount_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<int>("valor"); // -1: refused
        QTest::addColumn<QString>("aviso");

        const QString incorrecto =
            QStringLiteral("El número de equipos introducido no es correcto.");
        QTest::newRow("18") << "18" << 18 << "";
        QTest::newRow("23") << "23" << 23 << "";
        QTest::newRow("24") << "24" << -1 << "El número de equipos no puede ser mayor que 23.";
        QTest::newRow("16") << "16" << -1 << "El número de equipos no puede ser menor que 18.";
        QTest::newRow("0") << "0" << -1 << "El número de equipos no puede ser menor que 18.";
        QTest::newRow("empty or cancelled") << "" << -1 << incorrecto;
        QTest::newRow("fraction") << "20.5" << -1 << incorrecto;
        QTest::newRow("text") << "veinte" << -1 << incorrecto;
    }
    void teamCount()
    {
        QFETCH(QString, respuesta);
        QFETCH(int, valor);
        QFETCH(QString, aviso);
        const NumeroEquipos n = leerNumeroEquipos(respuesta);
        QCOMPARE(n.valor.value_or(-1), valor);
        QCOMPARE(n.aviso, aviso);
    }
};

QTEST_GUILESS_MAIN(TestNuevaTemporada)
#include "tst_nuevatemporada.moc"
