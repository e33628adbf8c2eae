#include "common/oledate.h"
#include "common/recordfile.h"
#include "forecast/jornadabase.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

RegPartidoQuiniela partido(int jornada, int numero, const QString &local, const QString &visitante,
                           const char *marca = "14")
{
    RegPartidoQuiniela r;
    r.Jornada = quint8(jornada);
    r.Marca = QString::fromLatin1(marca);
    r.Partido = quint8(numero);
    r.Fecha = toOleDate(QDate(2015, 9, numero));
    r.Division = quint8(numero % 3);
    r.EquipoLocal = local;
    r.EquipoVisitante = visitante;
    return r;
}

} // namespace

class TestJornadaBase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString archivo() const { return joinPath(m_dir.path(), ArchivoQuiniela); }

private slots:
    void init() { QFile::remove(archivo()); }

    void filasEnElOrdenDelArchivo_data()
    {
        QTest::addColumn<QList<int>>("numeros"); // match numbers of jornada 7, in file order
        QTest::addColumn<int>("registros");
        QTest::addColumn<bool>("completa");
        QList<int> pleno;
        pleno << 15;
        for (int n = 1; n <= 14; ++n)
            pleno << n;
        QTest::newRow("15, 1, 2...") << pleno << 15 << true;
        QTest::newRow("uno") << QList<int>{3} << 1 << false;
        QTest::newRow("catorce") << pleno.mid(1) << 14 << false;
    }

    void filasEnElOrdenDelArchivo()
    {
        QFETCH(QList<int>, numeros);
        QFETCH(int, registros);
        QFETCH(bool, completa);
        QList<RegPartidoQuiniela> todos;
        todos << partido(6, 1, "Otra", "Jornada");
        for (int n : numeros)
            todos << partido(7, n, QStringLiteral("Local %1").arg(n),
                             QStringLiteral("Fuera %1   ").arg(n));
        todos << partido(7, 0, "Sin", "Marca", "15");
        writeRecords(archivo(), todos);

        const JornadaBase j = leerJornadaBase(m_dir.path(), 7);
        QCOMPARE(j.registros, registros);
        QCOMPARE(j.completa(), completa);
        for (int k = 0; k < PronosticoBase::Filas; ++k) {
            QCOMPARE(j.partidos[k].has_value(), k < registros);
            if (k >= registros)
                continue;
            const int n = numeros[k];
            QCOMPARE(j.partidos[k]->local, QStringLiteral("Local %1").arg(n));
            QCOMPARE(j.partidos[k]->visitante, QStringLiteral("Fuera %1").arg(n));
            QCOMPARE(j.partidos[k]->division, n % 3);
        }
        QCOMPARE(j.fecha, completa ? QDate(2015, 9, numeros[14]) : QDate());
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

    void numeroDeLaLista()
    {
        QFETCH(QString, texto);
        QFETCH(int, numero);
        QCOMPARE(numeroDeJornada(texto), numero);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestJornadaBase)
#include "tst_jornadabase.moc"
