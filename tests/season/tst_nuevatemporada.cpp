/*
 * Checks the creation of a season from the current one: the text and team count a user types, the
 * folder name derived from the text, and the files themselves. Each slot that touches files builds
 * its own DatosPrueba in a temporary folder, so no state passes between slots.
 * comprobarCarpetaNueva is asked first and answers with a warning, or an empty string when the
 * season may be created; crearNuevaTemporada then fills the new folder and moves the pointer in
 * Tempor.rar to it. The failure slots compare folders and pointer with their state before the
 * call.
 */
#include "common/recordfile.h"
#include "platform/error.h"
#include "season/nuevatemporada.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A data folder whose current season is Temporada1314 with two teams and one pools result.
struct DatosPrueba
{
    // Must be declared first: ruta is initialised from it, and actual from ruta. The folder is
    // deleted when the struct goes out of scope.
    QTemporaryDir dir;
    QString ruta = dir.path();
    QString actual = ruta + "/Temporada1314";

    DatosPrueba()
    {
        QDir().mkdir(actual);
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1314");
        writeRecords<RegTemporada>(ruta + "/Tempor.rar", {t});
        RegEquipo a;
        a.Temporada = QStringLiteral("13/14");
        a.Equipo = QStringLiteral("Sevilla");
        a.Division = 1;
        a.Valoracion = 33;
        // From here on the fields get values other than their defaults, so that
        // createsTheNextSeason can tell whether they were reset.
        a.Posicion = 2;
        a.Puntos = 70;
        a.DiferenciaGoles = -5;
        a.GanadosFuera = 9;
        a.PosJornada.fill(3);
        // A copy, so the second team carries results to be reset as well.
        RegEquipo b = a;
        b.Equipo = QStringLiteral("Elche");
        b.Division = 2;
        b.Valoracion = 7;
        writeRecords<RegEquipo>(actual + "/Nomeq.rar", {a, b});
        RegJornada j;
        j.Temporada = QStringLiteral("13/14");
        j.Jornada = 5;
        // Fifteen characters, the full width of the field. The new season gets this record
        // unchanged.
        j.Columna = QStringLiteral("1X21X21X21X21XA");
        writeRecords<RegJornada>(actual + "/Jornadas.rar", {j});
    }

    // A file that cannot be opened gives an empty array. The constructor writes records to its
    // files, so a missing copy still differs from its source.
    QByteArray bytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Lists subfolders only, so Tempor.rar does not appear, while an empty season folder would.
    QStringList folders() const { return QDir(ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

} // namespace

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
        // The second year may be the smaller number, as at the turn of a century.
        QTest::newRow("99/00") << "99/00" << true;
        QTest::newRow("no slash") << "1415" << false;
        QTest::newRow("dash") << "14-15" << false;
        // Five characters with a slash in the middle, like a valid text, so length and slash alone
        // do not decide.
        QTest::newRow("dots and slashes") << "a//.." << false;
        // The text becomes part of a folder name, so path parts have to be refused before it is
        // used.
        QTest::newRow("path parts") << "../.." << false;
        QTest::newRow("letters") << "ab/cd" << false;
        QTest::newRow("long") << "14/155" << false;
        // A regular expression ending in $ would also match just before a final newline, so this
        // case needs its own row.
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
        // The largest count allowed; odd numbers are accepted. The next row, 24, gets a warning of
        // its own instead of the general one.
        QTest::newRow("23") << "23" << 23 << "";
        QTest::newRow("24") << "24" << -1 << "El número de equipos no puede ser mayor que 23.";
        QTest::newRow("16") << "16" << 16 << "";
        QTest::newRow("0") << "0" << 0 << "";
        QTest::newRow("negative") << "-1" << -1 << incorrecto;
        // An empty text gets the same warning as a wrong one, so cancelling is not told apart from
        // leaving the box empty.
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
        // Negative answers are refused, so -1 can stand for a missing value without being mistaken
        // for one.
        QCOMPARE(n.valor.value_or(-1), valor);
        QCOMPARE(n.aviso, aviso);
    }

    void createsTheNextSeason()
    {
        DatosPrueba d;
        const QByteArray equiposAntes = d.bytes(d.actual + "/Nomeq.rar");
        QCOMPARE(comprobarCarpetaNueva(d.ruta, "Temporada1314", "14/15"), QString());
        QCOMPARE(crearNuevaTemporada(d.ruta, "Temporada1314", "14/15"),
                 QStringLiteral("Temporada1415"));

        const QString nueva = d.ruta + "/Temporada1415";
        QCOMPARE(readRecord<RegTemporada>(d.ruta + "/Tempor.rar", 1).Carpeta.text(),
                 QStringLiteral("Temporada1415"));
        // Copied byte for byte: the record still says 13/14 and jornada 5 in the new folder.
        QCOMPARE(d.bytes(nueva + "/Jornadas.rar"), d.bytes(d.actual + "/Jornadas.rar"));
        QCOMPARE(d.bytes(d.actual + "/Nomeq.rar"), equiposAntes); // the old season stays
        // A new season starts without a league file.
        QVERIFY(!QFile::exists(nueva + "/Jlig2.rar"));

        const QList<RegEquipo> equipos = readRecords<RegEquipo>(nueva + "/Nomeq.rar");
        QCOMPARE(equipos.size(), 2);
        for (const RegEquipo &e : equipos) {
            // Starts from a default record and sets four fields, so comparing whole records also
            // requires the rest to be reset: the 70 points and position 2 of the old season must
            // be gone.
            RegEquipo esperado;
            esperado.Temporada = QStringLiteral("14/15");
            esperado.Equipo = e.Equipo;
            esperado.Division = e.Division;
            esperado.Valoracion = e.Valoracion;
            QCOMPARE(e, esperado);
        }
        // The loop takes name, division and rating from the record under test, so it cannot notice
        // a wrong value there. These lines compare them with the constructor's.
        QCOMPARE(equipos[0].Equipo.trimmed(), QStringLiteral("Sevilla"));
        QCOMPARE(equipos[0].Valoracion, quint8(33));
        QCOMPARE(equipos[1].Division, quint8(2));
        QCOMPARE(equipos[1].Valoracion, quint8(7));
    }

    void emptyFolderOfThatNameIsReused()
    {
        DatosPrueba d;
        // A folder without files does not count as an existing season; refusedFolders shows that
        // one file is enough to change that.
        QDir().mkdir(d.ruta + "/Temporada1415");
        QCOMPARE(comprobarCarpetaNueva(d.ruta, "Temporada1314", "14/15"), QString());
        crearNuevaTemporada(d.ruta, "Temporada1314", "14/15");
        QVERIFY(QFile::exists(d.ruta + "/Temporada1415/Nomeq.rar"));
    }

    void refusedFolders()
    {
        DatosPrueba d;
        // The folder of 13/14 also exists with files in it, yet the warning is the one for the
        // current season, so that check takes precedence.
        QCOMPARE(comprobarCarpetaNueva(d.ruta, "Temporada1314", "13/14"),
                 QStringLiteral("La Temporada 13/14 es la Temporada actual."));
        QDir().mkdir(d.ruta + "/Temporada1516");
        QFile f(d.ruta + "/Temporada1516/Jquin.rar");
        // Opening for writing creates the file. It stays empty, since its presence alone makes the
        // season count as existing.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(comprobarCarpetaNueva(d.ruta, "Temporada1314", "15/16"),
                 QStringLiteral("Ya existe la Temporada 15/16 y no se puede volver a crear."));
    }

    void missingSourceFileChangesNothing()
    {
        DatosPrueba d;
        // The team list is still there, so only one of the two source files is missing.
        QFile::remove(d.actual + "/Jornadas.rar");
        const QByteArray tempor = d.bytes(d.ruta + "/Tempor.rar");
        QVERIFY_THROWS_EXCEPTION(Error, crearNuevaTemporada(d.ruta, "Temporada1314", "14/15"));
        QCOMPARE(d.folders(), QStringList{"Temporada1314"});
        QCOMPARE(d.bytes(d.ruta + "/Tempor.rar"), tempor);
    }

    void failedCopyIsUndone()
    {
        DatosPrueba d;
        // a folder in place of the file makes the second copy fail
        QFile::remove(d.actual + "/Jornadas.rar");
        // The name has to be free before the folder can take it, hence the removal above. A test
        // for existence would find something here, but it cannot be read as a file.
        QDir().mkdir(d.actual + "/Jornadas.rar");
        const QByteArray tempor = d.bytes(d.ruta + "/Tempor.rar");
        QVERIFY_THROWS_EXCEPTION(Error, crearNuevaTemporada(d.ruta, "Temporada1314", "14/15"));
        // The new folder itself must be gone, not merely its files.
        QCOMPARE(d.folders(), QStringList{"Temporada1314"});
        QCOMPARE(d.bytes(d.ruta + "/Tempor.rar"), tempor);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestNuevaTemporada)
#include "tst_nuevatemporada.moc"
