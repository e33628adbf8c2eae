/*
 * Checks how one jornada is read from the Quiniela file into a JornadaBase, and how the text of a
 * jornada list becomes a number. The tests write records with writeRecords in a temporary folder
 * shared by the whole class and then call leerJornadaBase on that folder. An absent file gives no
 * matches, while a damaged or unreadable one raises an Error.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "forecast/jornadabase.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "season/registros.h"
#include "support/errorde.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestJornadaBase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString archivo() const { return joinPath(m_dir.path(), ArchivoQuiniela); }

private slots:
    // Runs before each test and each data row, so the file written by one does not reach the next.
    void init() { QFile::remove(archivo()); }

    // Rows are the jornada's records in file order; the date is the fifteenth's. A record marked
    // as another kind refuses the file, naming the record: skipped, it would move every row
    // after it.
    void filasEnElOrdenDelArchivo_data()
    {
        QTest::addColumn<int>("sinMarca"); // a match of jornada 7 marked otherwise, 0 for none
        QTest::newRow("entera") << 0;
        QTest::newRow("un partido sin marca") << 3;
        QTest::newRow("el Pleno sin marca") << 15;
    }

    // Jornadas 6 and 8 surround the one wanted, so rows taken from a neighbour would show. Jornada
    // 6 fills records 1 to 15, which puts match 3 of jornada 7 in record 18 and its match 15 in
    // record 30. The fifteen dates differ, so 15 September can come from the last record alone.
    void filasEnElOrdenDelArchivo()
    {
        QFETCH(int, sinMarca);
        const QList<RegPartidoQuiniela> septima = jornadaQuiniela(7, [&](RegPartidoQuiniela &r) {
            const int n = r.Partido;
            r.Fecha = toOleDate(QDate(2015, 9, n));
            r.Division = quint8(n % 3);
            r.EquipoLocal = QStringLiteral("Local %1").arg(n);
            r.EquipoVisitante = QStringLiteral("Fuera %1   ").arg(n);
            if (n == sinMarca)
                r.Marca = QStringLiteral("15");
        });
        writeRecords(archivo(), jornadaQuiniela(6) + septima + jornadaQuiniela(8));

        if (sinMarca != 0) {
            QCOMPARE(errorDe([&] { leerJornadaBase(m_dir.path(), 7); }),
                     QStringLiteral("El archivo %1 está dañado: el registro %2 no tiene la marca "
                                    "\"14\" de un partido de Quiniela.")
                         .arg(QDir::toNativeSeparators(archivo()))
                         .arg(15 + sinMarca));
            return;
        }
        const JornadaBase j = leerJornadaBase(m_dir.path(), 7);
        QCOMPARE(j.registros, 15);
        QVERIFY(j.completa());
        for (int k = 0; k < PronosticoBase::Filas; ++k) {
            const int n = k + 1;
            QVERIFY(j.partidos[k].has_value());
            QCOMPARE(j.partidos[k]->local, QStringLiteral("Local %1").arg(n));
            QCOMPARE(j.partidos[k]->visitante, QStringLiteral("Fuera %1").arg(n));
            QCOMPARE(j.partidos[k]->division, n % 3);
        }
        QCOMPARE(j.fecha, QDate(2015, 9, 15));
    }

    void sinArchivoNoHayPartidos()
    {
        const JornadaBase j = leerJornadaBase(m_dir.path(), 7);
        QCOMPARE(j.registros, 0);
        QVERIFY(!QFileInfo::exists(archivo()));
    }

    void archivoIlegible()
    {
        QVERIFY(QDir().mkpath(archivo()));
        QVERIFY_THROWS_EXCEPTION(Error, leerJornadaBase(m_dir.path(), 7));
        // init() uses QFile::remove, which does not delete a directory, so the one made here in
        // place of the file is removed by hand.
        QDir(archivo()).removeRecursively();
    }

    void numeroDeLaLista_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("numero");
        QTest::newRow("número") << "12" << 12;
        QTest::newRow("blancos") << " 7 " << 7;
        QTest::newRow("vacía") << "" << 0;
        QTest::newRow("letras") << "x7" << 0;
    }

    // Outer blanks are accepted; empty or non-numeric text gives 0 and no error.
    void numeroDeLaLista()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        QCOMPARE(numeroDeJornada(texto), numero);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestJornadaBase)
#include "tst_jornadabase.moc"
