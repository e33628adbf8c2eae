/*
 * Tests the syndicate functions against real files in a temporary folder, comparing both the
 * returned results and the bytes or records left on disk. Before a test runs, the folder is
 * emptied and one syndicate is built in it, so tests share a path but no content. Members are
 * found by name, and their stakes are entered as whole hundredths but stored as floats indexed by
 * jornada. Calls that change members write straight to the file, so the tests read it again after
 * a call instead of keeping a record in memory.
 */
#include "common/recordfile.h"
#include "platform/error.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "syndicates/pena.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pena;

namespace {

// Slot 0 ends up as the member's name and slot 2 as the city, the same positions TextosDe gives
// back. Slots not set here keep their default.
TextosParticipe datos(const QString &nombre, const QString &ciudad = {})
{
    TextosParticipe t;
    t[0] = nombre;
    t[2] = ciudad;
    return t;
}

// Reads the records directly, not through AbrirParticipes, so the list shows the order in the file
// and the reading neither creates nor refuses it. Names are trimmed because the field is padded
// with blanks.
QStringList nombres(const QString &raiz)
{
    QStringList out;
    for (const RegParticipe &p : readRecords<RegParticipe>(ArchivoParticipes(raiz)))
        out << p.Apostante.trimmed();
    return out;
}

// Reads the record before writing it back, so that the season and the other fields survive and
// just the closed mark changes. The jornada must already have its record, which CrearPena
// provides.
void cerrar(const QString &raiz, int jornada)
{
    RegJornadaPena r = LeerJornada(raiz, jornada);
    r.Cerrada = true;
    writeRecord(ArchivoJornadas(raiz), jornada, r);
}

} // namespace

// A syndicate's files: folders, creation, members and stakes, without windows.
class TestPena : public QObject
{
    Q_OBJECT
private:
    // QtTest runs the slots on one object, so this folder lasts for the whole run and is deleted
    // with the object.
    QTemporaryDir m_dir;
    // A path without extension, not a folder: the syndicate's files are named by adding a suffix
    // to it, as "/p/a" gives "/p/a.ptb".
    QString m_raiz;

    void nuevaPena()
    {
        // AbrirParticipes must follow CrearPena, which writes no members file. Tests that read the
        // bytes of that file count on it being there, even if empty.
        m_raiz = m_dir.filePath(QStringLiteral("ejemplo"));
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA EJEMPLO");
        t[1] = QStringLiteral("ejemplo");
        CrearPena(m_raiz, CabeceraDe(t, QStringLiteral("14-15")));
        AbrirParticipes(m_raiz);
    }

private slots:
    // QtTest calls this before each test function, and before each row of a data-driven one.
    // Without the emptying, an "Ana" left by one test would make the next one's AnadirParticipe
    // answer Existe.
    void init()
    {
        for (const QString &f :
             QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Folders need their own branch because QFile::remove deletes files only. Tests do
            // leave folders behind, one of them under the name of the temporary members file.
            QFileInfo info(m_dir.filePath(f));
            if (info.isDir())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        nuevaPena();
    }

    void paths()
    {
        // The slash of the label becomes a dash, since in a path it would split the season into
        // two folders.
        QCOMPARE(TemporadaDeEtiqueta(QStringLiteral("Temporada 14/15")), QStringLiteral("14-15"));
        QCOMPARE(
            CarpetaTemporadaPena(QStringLiteral("/d/Corvanta"), QStringLiteral("Temporada 09/10")),
            QStringLiteral("/d/Corvanta/Peñas/Temporada 09-10"));
        QCOMPARE(RaizDeCabecera(QStringLiteral("/copia/ejemplo.nmp")),
                 QStringLiteral("/copia/ejemplo"));
        QCOMPARE(ArchivoParticipesTemporal(QStringLiteral("/p/a")), QStringLiteral("/p/a.ptb"));

        const QString carpeta = m_dir.filePath(QStringLiteral("Peñas/Temporada 14-15"));
        CrearCarpetaPrivada(carpeta);
        QVERIFY(QFileInfo(carpeta).isDir());
        // The parent folder is created by the same call and must be private too. The mask covers
        // the group and other bits that are spelled out by name below.
        QVERIFY(!(QFile::permissions(m_dir.filePath(QStringLiteral("Peñas"))) & 0x0077));
        const QFileDevice::Permissions permisos = QFile::permissions(carpeta);
        const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(permisos & otros));
        QVERIFY(permisos.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner));
        CrearCarpetaPrivada(carpeta); // an existing folder is fine
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::newRow("letters") << "ejemplo" << true;
        // Fifteen letters is the longest name accepted; the next row adds one more and fails. The
        // later rows show that just unaccented lower-case letters pass.
        QTest::newRow("fifteen") << "abcdefghijklmno" << true;
        QTest::newRow("sixteen") << "abcdefghijklmnop" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("path") << "../x" << false;
        QTest::newRow("blank") << "a b" << false;
        QTest::newRow("eñe") << "peña" << false;
        QTest::newRow("digit") << "pena1" << false;
        QTest::newRow("capital") << "Pena" << false;
    }
    void shortNames()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        QCOMPARE(NombreReducidoValido(nombre), valido);
    }

    void creation()
    {
        QVERIFY(ExistePena(m_raiz));
        // A new syndicate already has a record for each of its 70 jornadas, 73 bytes apiece, 5110
        // in all. A single jornada can therefore be rewritten later without growing the file.
        QCOMPARE(readFile(ArchivoJornadas(m_raiz)).size(), 70 * 73);
        QByteArray vacia(73, '\0');
        // Five bytes replace five, so the expected record stays 73 bytes long: the season first
        // and zeros after it.
        vacia.replace(0, 5, "14-15");
        QCOMPARE(readFile(ArchivoJornadas(m_raiz)), vacia.repeated(70));
        QCOMPARE(LeerCabecera(m_raiz).Nombre.trimmed(), QStringLiteral("PEÑA EJEMPLO"));

        const QString otra = m_dir.filePath(QStringLiteral("otra"));
        CrearPena(otra, RegPena{});
        // Creation leaves the members file out; the first AbrirParticipes makes it, with no bytes,
        // and returns an empty list.
        QVERIFY(!QFile::exists(ArchivoParticipes(otra)));
        QCOMPARE(AbrirParticipes(otra).size(), 0);
        QVERIFY(QFile::exists(ArchivoParticipes(otra)));
        QCOMPARE(readFile(ArchivoParticipes(otra)).size(), 0);
    }

    void jornadaOfAMissingFileReadsZero()
    {
        // In an existing file an unplayed jornada still carries the season; where there is no
        // file, the result is a default record and not an error.
        QCOMPARE(LeerJornada(m_raiz, 3).Temporada.text(), QStringLiteral("14-15"));
        QCOMPARE(LeerJornada(m_dir.filePath("ninguna"), 1), RegJornadaPena{});
    }

    void membersAreUniqueIgnoringCaseAndEndBlanks()
    {
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos("  García Pérez, Ana ", "Soria")),
                 Resultado::Hecho);
        // The comparison folds accented letters as well, Í with í, and skips blanks at both ends.
        // It does not drop accents, so "Garcia Perez, Ana" below counts as a different person.
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos("GARCÍA PÉREZ, ANA")), Resultado::Existe);
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos("garcía pérez, ana   ")),
                 Resultado::Existe);
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos("Garcia Perez, Ana")), Resultado::Hecho);
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos("Ruiz, Luis")), Resultado::Hecho);

        const QList<RegParticipe> p = AbrirParticipes(m_raiz);
        QCOMPARE(p.size(), 3);
        // The leading blanks are stored as typed, although the comparison ignores them. The text
        // has 20 characters and the field 35, hence 15 blanks of padding.
        QCOMPARE(p[0].Apostante.text(), QStringLiteral("  García Pérez, Ana ") + QString(15, u' '));
        QCOMPARE(p[0].Temporada.text(), QStringLiteral("14-15"));
        QCOMPARE(TextosDe(p[0])[2], QStringLiteral("Soria"));

        // Into another member's name: refused; a change of case of one's own name: allowed.
        QCOMPARE(ModificarParticipe(m_raiz, "Ruiz, Luis", datos(" garcia perez, ana")),
                 Resultado::Existe);
        QCOMPARE(ModificarParticipe(m_raiz, "Ruiz, Luis", datos("RUIZ, Luis", "Teruel")),
                 Resultado::Hecho);
        QCOMPARE(ModificarParticipe(m_raiz, "Nadie", datos("X")), Resultado::NoEncontrado);
        QCOMPARE(nombres(m_raiz),
                 (QStringList{"García Pérez, Ana", "Garcia Perez, Ana", "RUIZ, Luis"}));
        QCOMPARE(AbrirParticipes(m_raiz)[2].Ciudad.trimmed(), QStringLiteral("Teruel"));

        const auto filas = FilasOrdenadas(AbrirParticipes(m_raiz));
        // The rows are sorted by name, not by file position: the unaccented Garcia is second in
        // the file but comes first here.
        QCOMPARE(filas[0].nombre, QStringLiteral("Garcia Perez, Ana"));
        QCOMPARE(filas[2].nombre, QStringLiteral("RUIZ, Luis"));
    }

    void modifyKeepsStakesAndSeason()
    {
        AnadirParticipe(m_raiz, "14-15", datos("Ana"));
        // 250 hundredths are stored as 2.5. Empty callbacks are enough because jornada 7 is open
        // and has no stake yet, so there is nothing to report or ask.
        IntroducirCuotas(m_raiz, "Ana", 250, 7, 7, {});
        QCOMPARE(ModificarParticipe(m_raiz, "Ana", datos("Ana María", "León")), Resultado::Hecho);
        const RegParticipe p = AbrirParticipes(m_raiz)[0];
        QCOMPARE(p.Jugado[7], 2.5f);
        QCOMPARE(p.Temporada.text(), QStringLiteral("14-15"));
        QCOMPARE(p.Apostante.trimmed(), QStringLiteral("Ana María"));
    }

    void deletion()
    {
        AnadirParticipe(m_raiz, "14-15", datos("Ana"));
        AnadirParticipe(m_raiz, "14-15", datos("Luis"));
        AnadirParticipe(m_raiz, "14-15", datos("Eva"));
        // The stake is in jornada 70, the last one, so a check that stopped one short would let
        // the member be deleted.
        IntroducirCuotas(m_raiz, "Luis", 100, 70, 70, {});

        const QByteArray antes = readFile(ArchivoParticipes(m_raiz));
        QCOMPARE(EliminarParticipe(m_raiz, "Luis"), Resultado::ConCuotas);
        // A refused deletion must leave the file the same byte for byte.
        QCOMPARE(readFile(ArchivoParticipes(m_raiz)), antes);

        QCOMPARE(EliminarParticipe(m_raiz, "Ana"), Resultado::Hecho);
        // The remaining members keep their order, and the temporary file used for the rewrite is
        // gone afterwards.
        QCOMPARE(nombres(m_raiz), (QStringList{"Luis", "Eva"}));
        QVERIFY(!QFile::exists(ArchivoParticipesTemporal(m_raiz)));
        QCOMPARE(EliminarParticipe(m_raiz, "Ana"), Resultado::NoEncontrado);
    }

    // The name is the member's key: a file that holds one twice is refused, and so is a name
    // that only differs from another past the field's 35 characters.
    void twinsAreRefused()
    {
        // The twins are written directly as records, since AnadirParticipe would refuse the second
        // one.
        RegParticipe p;
        p.Apostante = u"Ana";
        p.Ciudad = u"Uno";
        writeRecords(ArchivoParticipes(m_raiz), QList<RegParticipe>{p, p});
        QVERIFY_THROWS_EXCEPTION(Error, EliminarParticipe(m_raiz, "Ana"));
        QVERIFY_THROWS_EXCEPTION(Error, AbrirParticipes(m_raiz));
        QCOMPARE(readFile(ArchivoParticipes(m_raiz)), p.encode() + p.encode());

        // The file with twins has to go first, or the next calls would fail on it. AnadirParticipe
        // then starts again without a file.
        QFile::remove(ArchivoParticipes(m_raiz));
        // Thirty-five letters fill the field, so the final 1 or 2 is cut off and both names are
        // stored alike. Comparing the typed texts would miss this and create twins.
        const QString largo = QString(35, u'a');
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos(largo + u'1')), Resultado::Hecho);
        QCOMPARE(AnadirParticipe(m_raiz, "14-15", datos(largo + u'2')), Resultado::Existe);
        QCOMPARE(AbrirParticipes(m_raiz).size(), 1);
    }

    void failedDeletionLosesNothing()
    {
        AnadirParticipe(m_raiz, "14-15", datos("Ana"));
        AnadirParticipe(m_raiz, "14-15", datos("Luis"));
        const QByteArray antes = readFile(ArchivoParticipes(m_raiz));
        // The temporary file cannot be made: a folder stands in its place.
        QVERIFY(QDir().mkpath(ArchivoParticipesTemporal(m_raiz) + QStringLiteral("/x")));
        // The members file must be replaced only once the temporary one is complete; a failure
        // before that throws and leaves the original as it was.
        QVERIFY_THROWS_EXCEPTION(Error, EliminarParticipe(m_raiz, "Ana"));
        QCOMPARE(readFile(ArchivoParticipes(m_raiz)), antes);
    }

    void stakesSkipClosedJornadas()
    {
        AnadirParticipe(m_raiz, "14-15", datos("Ana"));
        cerrar(m_raiz, 4);
        QList<int> cerradas;
        AvisosCuotas avisos{[&](int j) { cerradas << j; },
                            [](int, qint64) {
                                // QFAIL would return without a value, which this lambda cannot do,
                                // so the failure is recorded by hand and an answer is still
                                // returned.
                                QTest::qFail("no stake to replace", __FILE__, __LINE__);
                                return Sustitucion::No;
                            }};
        // Over 3 to 5 with 4 closed, jornadas 3 and 5 get 1.5 and 4 stays at zero. The skipped
        // jornada is reported through the first callback, and the call still returns true; false
        // is for an unknown member.
        QVERIFY(IntroducirCuotas(m_raiz, "Ana", 150, 3, 5, avisos));
        QCOMPARE(cerradas, QList<int>{4});
        const RegParticipe p = AbrirParticipes(m_raiz)[0];
        QCOMPARE(p.Jugado[3], 1.5f);
        QCOMPARE(p.Jugado[4], 0.0f);
        QCOMPARE(p.Jugado[5], 1.5f);
        QCOMPARE(p.Jugado[6], 0.0f);
        QVERIFY(!IntroducirCuotas(m_raiz, "Nadie", 100, 1, 1, avisos));
    }

    void replacementQuestion()
    {
        AnadirParticipe(m_raiz, "14-15", datos("Ana"));
        IntroducirCuotas(m_raiz, "Ana", 200, 4, 6, {});
        // Jornada 3 new; 4 kept with No; Cancel at 5 ends, keeping 5 and 6 and the new 3.
        QList<std::pair<int, qint64>> preguntas;
        // Answers are taken in order, one for each question. A third question would find the list
        // empty, so the test also depends on Cancelar stopping the loop before jornada 6.
        QList<Sustitucion> respuestas{Sustitucion::No, Sustitucion::Cancelar};
        AvisosCuotas avisos{[](int) {},
                            [&](int j, qint64 actual) {
                                preguntas.append({j, actual});
                                return respuestas.takeFirst();
                            }};
        IntroducirCuotas(m_raiz, "Ana", 300, 3, 6, avisos);
        // Jornada 3 had no stake and is filled without asking. The question passes the stored
        // stake in hundredths, 200 for 2.0, not the new amount.
        QCOMPARE(preguntas, (QList<std::pair<int, qint64>>{{4, 200}, {5, 200}}));
        RegParticipe p = AbrirParticipes(m_raiz)[0];
        QCOMPARE(p.Jugado[3], 3.0f);
        QCOMPARE(p.Jugado[4], 2.0f);
        QCOMPARE(p.Jugado[5], 2.0f);
        QCOMPARE(p.Jugado[6], 2.0f);

        IntroducirCuotas(m_raiz, "Ana", 50, 4, 4,
                         {[](int) {}, [](int, qint64) { return Sustitucion::Si; }});
        QCOMPARE(AbrirParticipes(m_raiz)[0].Jugado[4], 0.5f);
        // Hundredths become text with a decimal comma, without trailing zeros or thousands
        // separators: 250 gives "2,5" and 1200 gives "12".
        QCOMPARE(NumeroSimple(250), QStringLiteral("2,5"));
        QCOMPARE(NumeroSimple(10), QStringLiteral("0,1"));
        QCOMPARE(NumeroSimple(1200), QStringLiteral("12"));
        QCOMPARE(NumeroSimple(5), QStringLiteral("0,05"));
        QCOMPARE(NumeroSimple(25432618), QStringLiteral("254326,18"));
    }

    void stakeChecks_data()
    {
        QTest::addColumn<bool>("apostante");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<FalloCuotas>("fallo");
        QTest::newRow("fine") << true << "1,5"
                              << "3"
                              << "5" << FalloCuotas::Ninguno;
        QTest::newRow("one jornada") << true << "2"
                                     << "70"
                                     << "70" << FalloCuotas::Ninguno;
        // Everything is missing here, and the absent member is what gets reported: the checks run
        // in a fixed order and the first failure wins.
        QTest::newRow("no member") << false << ""
                                   << ""
                                   << "" << FalloCuotas::SinApostante;
        QTest::newRow("no amount") << true << ""
                                   << "3"
                                   << "5" << FalloCuotas::SinImporte;
        // A comma without digits counts as no amount, not as an invalid one.
        QTest::newRow("only comma") << true << ","
                                    << "3"
                                    << "5" << FalloCuotas::SinImporte;
        QTest::newRow("two commas") << true << "1,2,3"
                                    << "3"
                                    << "5" << FalloCuotas::ImporteNoValido;
        QTest::newRow("point") << true << "1.5"
                               << "3"
                               << "5" << FalloCuotas::Ninguno;
        QTest::newRow("exponent") << true << "1e3"
                                  << "3"
                                  << "5" << FalloCuotas::ImporteNoValido;
        QTest::newRow("negative") << true << "-3"
                                  << "3"
                                  << "5" << FalloCuotas::ImporteNoValido;
        QTest::newRow("no first") << true << "1"
                                  << ""
                                  << "5" << FalloCuotas::SinPrimera;
        // An empty last jornada is not taken as equal to the first; it counts as lower than it.
        QTest::newRow("last empty") << true << "1"
                                    << "3"
                                    << "" << FalloCuotas::FinalMenor;
        QTest::newRow("first > last") << true << "1"
                                      << "6"
                                      << "5" << FalloCuotas::FinalMenor;
        // Both ends are past 70, and the first one is reported.
        QTest::newRow("first > 70") << true << "1"
                                    << "71"
                                    << "80" << FalloCuotas::PrimeraMayor;
        QTest::newRow("last > 70") << true << "1"
                                   << "69"
                                   << "71" << FalloCuotas::UltimaMayor;
        // The number does not fit in 32 bits, yet it must still be reported as too large and not
        // as lower than the first.
        QTest::newRow("huge") << true << "1"
                              << "1"
                              << "99999999999" << FalloCuotas::UltimaMayor;
    }
    void stakeChecks()
    {
        QFETCH(bool, apostante);
        QFETCH(QString, importe);
        QFETCH(QString, primera);
        QFETCH(QString, ultima);
        QFETCH(FalloCuotas, fallo);
        QCOMPARE(ComprobarCuotas(apostante, importe, primera, ultima), fallo);
    }
};

// The class is declared in a .cpp, so the moc output included after this line supplies its
// meta-object, through which QtTest finds the slots.
CORVANTA_TEST_GUILESS_MAIN(TestPena)
#include "tst_pena.moc"
