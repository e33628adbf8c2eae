// Damaged syndicate files are refused, naming the file, before anything is shown or written;
// the member import refuses a damaged source the same way.
#include "common/recordfile.h"
#include "common/regpena.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pena;

namespace {

TextosParticipe socio(const QString &nombre)
{
    // Only the name is given; the other texts stay null strings. fill sets them before t[0] is
    // written, so the order of these lines matters.
    TextosParticipe t;
    t.fill(QString());
    t[0] = nombre;
    return t;
}

} // namespace

class TestPenaDanada : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the syndicate without an extension. The data rows' ".nmp", ".ptc" and ".jrn" are
    // appended to it in refused().
    QString m_raiz;
    QString m_otra; // another syndicate's members, the import's source

    // The four files a refusal must leave as they were. refused() reads them after doing the
    // damage and again at the end.
    QStringList archivos() const
    {
        return {ArchivoCabecera(m_raiz), ArchivoParticipes(m_raiz), ArchivoJornadas(m_raiz),
                m_otra};
    }

private slots:
    // QtTest runs this before each test function and before each data row, so the damage done in
    // one row cannot reach the next.
    void init()
    {
        // This removes the temporary folder itself too, hence the mkpath that follows.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_raiz = m_dir.filePath(QStringLiteral("amigos"));
        m_otra = m_dir.filePath(QStringLiteral("otra.ptc"));
        TextosCabecera t;
        t.fill(QString());
        t[0] = QStringLiteral("AMIGOS");
        t[1] = QStringLiteral("amigos");
        CrearPena(m_raiz, CabeceraDe(t, QStringLiteral("15-16")));
        AbrirParticipes(m_raiz);
        // Ana is added first and Luis second, an order the data rows count on: Ana is record 1 at
        // byte 0, and Luis is record 2, one record length further on.
        for (const QString &n : {QStringLiteral("Ana"), QStringLiteral("Luis")})
            QCOMPARE(AnadirParticipe(m_raiz, QStringLiteral("15-16"), socio(n)), Resultado::Hecho);
        QVERIFY(IntroducirCuotas(m_raiz, QStringLiteral("Ana"), 250, 1, 3, {}));
        PonerCerrada(m_raiz, 2, true);
        // Copied once the members and stakes are in, so the import's source starts sound and with
        // the same layout. The offsets worked out for ".ptc" then serve for "importar" as well.
        QVERIFY(QFile::copy(ArchivoParticipes(m_raiz), m_otra));
    }

    // The baseline for refused(): the files init() makes open without complaint, so an error there
    // comes from the damage written and not from the preparation.
    void soundSyndicateOpens()
    {
        QCOMPARE(LeerCabecera(m_raiz).Nombre.trimmed(), QStringLiteral("AMIGOS"));
        QCOMPARE(AbrirParticipes(m_raiz).size(), 2);
        QVERIFY(LeerJornada(m_raiz, 2).Cerrada);
        QCOMPARE(ListarParticipes(m_otra).size(), 2);
    }

    // A syndicate that lost its jornadas file gets all 70 back with the first one saved.
    void missingJornadasFileIsWrittenWhole()
    {
        QVERIFY(QFile::remove(ArchivoJornadas(m_raiz)));
        RegJornadaPena r;
        r.Jornada = 3;
        r.Importe = 12;
        EscribirJornada(m_raiz, 3, r);
        QCOMPARE(QFileInfo(ArchivoJornadas(m_raiz)).size(), 70 * RegJornadaPena::Longitud);
        QCOMPARE(LeerJornada(m_raiz, 3), r);
        // Jornada 70 was not saved by the test. Reading it back as a default record shows that the
        // gap after jornada 3 was filled with real records.
        QCOMPARE(LeerJornada(m_raiz, 70), RegJornadaPena{});
    }

    // Each row describes one edit to a sound file and a piece of the message it must cause. Edits
    // that keep whole records get past the length check, so they exercise the checks on contents.
    void refused_data()
    {
        QTest::addColumn<QString>("extension"); // ".nmp", ".ptc", ".jrn" or the import's source
        QTest::addColumn<int>("inicio");        // damaged from this byte (negative: from the end)
        QTest::addColumn<QByteArray>("bytes");  // what goes there; empty cuts the file there
        QTest::addColumn<QString>("defecto");

        // Cut before the number, so it matches whichever garbage record is reported first.
        const QString basuraEn = QStringLiteral("el registro ");
        QTest::newRow("miembros: 100 KB de basura")
            << ".ptc" << 0 << randomBytes(100000, 58) << QStringLiteral("no son registros enteros");
        QTest::newRow("miembros: 124 registros de basura")
            << ".ptc" << 0 << randomBytes(124 * RegParticipe::Longitud, 58) << basuraEn;
        QTest::newRow("miembros: cortado")
            << ".ptc" << -100 << QByteArray() << QStringLiteral("no son registros enteros");
        // The stakes start at byte 237 of a member's record, four bytes for each jornada, with the
        // slot numbered like the jornada. 237 + 4 is thus Ana's jornada 1, and the little-endian
        // bytes are 0x7fc00000, a float NaN.
        QTest::newRow("miembros: importe que no es un número")
            << ".ptc" << 237 + 4 << QByteArray("\x00\x00\xc0\x7f", 4) << QStringLiteral("número");
        QTest::newRow("importación: 100 KB de basura")
            << "importar" << 0 << randomBytes(100000, 58)
            << QStringLiteral("no son registros enteros");
        QTest::newRow("importación: 124 registros de basura")
            << "importar" << 0 << randomBytes(124 * RegParticipe::Longitud, 58) << basuraEn;
        // Zero bytes are a whole number of records, so here it is the count of jornadas that gives
        // the file away. The row with 69 whole records tests the same check.
        QTest::newRow("jornadas: vacío")
            << ".jrn" << 0 << QByteArray() << QStringLiteral("tiene 0 jornadas");
        QTest::newRow("jornadas: cortado")
            << ".jrn" << -30 << QByteArray() << QStringLiteral("no son registros enteros");
        QTest::newRow("jornadas: 69 de 70") << ".jrn" << 69 * RegJornadaPena::Longitud
                                            << QByteArray() << QStringLiteral("tiene 69 jornadas");
        // Records are 73 bytes long, so record 5 covers bytes 292 to 364. The 150 bytes written
        // from 300 also spoil records 6 and 7, and the message must name the first of the three.
        QTest::newRow("jornadas: pisado")
            << ".jrn" << 300 << randomBytes(150, 58) << QStringLiteral("el registro 5 ");
        QTest::newRow("jornadas: ni abierta ni cerrada")
            << ".jrn" << 2 * RegJornadaPena::Longitud + 15 << QByteArray("\x07\x00", 2)
            << QStringLiteral("ni Sí ni No");
        // Bytes 5 and 6 of a record hold its jornada number, low byte first. The tenth record then
        // says 4, which disagrees with its place in the file.
        QTest::newRow("jornadas: la 10 dice ser la 4")
            << ".jrn" << 9 * RegJornadaPena::Longitud + 5 << QByteArray("\x04\x00", 2)
            << QStringLiteral("el registro 10 dice ser la jornada 4");
        const int otro = RegParticipe::Longitud;
        const int jugado = 237;
        // The prizes follow the stakes, which take 71 slots of four bytes (0 to 70): 237 + 284 =
        // 521. Adding 3 * 4 to that gives Ana's prize for jornada 3.
        const int obtenido = jugado + 71 * 4;
        const QByteArray infinito("\x00\x00\x80\x7f", 4);
        // Written over Luis's name, which takes 35 characters from byte 5 of the record. "ANA"
        // clashes with "Ana", so names that differ only in case count as the same member.
        QTest::newRow("miembros: un nombre dos veces")
            << ".ptc" << otro + 5 << QByteArray("ANA").leftJustified(35, ' ')
            << QStringLiteral("el apostante ANA está dos veces");
        QTest::newRow("miembros: nombre en blanco")
            << ".ptc" << otro + 5 << QByteArray(35, ' ')
            << QStringLiteral("el registro 2 no tiene nombre de apostante");
        // The bytes are 0xc2c80000, the float -100, placed at 237 + 8: Ana's stake for jornada 2.
        QTest::newRow("miembros: cuota de -100")
            << ".ptc" << jugado + 2 * 4 << QByteArray("\x00\x00\xc8\xc2", 4)
            << QStringLiteral("el apostante Ana tiene un importe imposible en la jornada 2");
        QTest::newRow("miembros: cuota infinita")
            << ".ptc" << otro + jugado + 4 << infinito
            << QStringLiteral("el apostante Luis tiene un importe imposible en la jornada 1");
        QTest::newRow("miembros: premio negativo")
            << ".ptc" << obtenido + 3 * 4 << QByteArray("\x00\x00\x80\xbf", 4)
            << QStringLiteral("importe imposible en la jornada 3");
        QTest::newRow("importación: un nombre dos veces")
            << "importar" << otro + 5 << QByteArray("ana").leftJustified(35, ' ')
            << QStringLiteral("el apostante ana está dos veces");
        const int jrn = RegJornadaPena::Longitud;
        QTest::newRow("jornadas: columnas negativas")
            << ".jrn" << jrn * 2 + 17 << QByteArray("\x00\x00\x00\xc1", 4)
            << QStringLiteral("la jornada 3 tiene una cuenta negativa");
        // Two bytes 0xff are -1 as a signed 16-bit number. The offset 73 * 4 + 25 falls in the
        // fifth record, hence jornada 5 in the message.
        QTest::newRow("jornadas: aciertos negativos")
            << ".jrn" << jrn * 4 + 25 << QByteArray("\xff\xff", 2)
            << QStringLiteral("la jornada 5 tiene una cuenta negativa");
        QTest::newRow("jornadas: importe infinito")
            << ".jrn" << jrn + 21 << infinito
            << QStringLiteral("la jornada 2 tiene un importe imposible");
        QTest::newRow("jornadas: premio menos infinito")
            << ".jrn" << jrn * 5 + 37 << QByteArray("\x00\x00\x80\xff", 4)
            << QStringLiteral("la jornada 6 tiene un importe imposible");
        QTest::newRow("cabecera: a ceros") << ".nmp" << 0 << QByteArray(RegPena::Longitud, '\0')
                                           << QStringLiteral("su nombre reducido no es válido");
        // The short name starts at byte 50 of the header. "otros" is well formed, but the files
        // are called "amigos", and the two must agree.
        QTest::newRow("cabecera: el nombre reducido de otra")
            << ".nmp" << 50 << QByteArray("otros").leftJustified(15, ' ')
            << QStringLiteral("su nombre reducido \"otros\" no es el de sus archivos");
        QTest::newRow("cabecera: vacía")
            << ".nmp" << 0 << QByteArray() << QStringLiteral("0 registros");
        // The edit starts exactly where the one-record header ends, so replace() appends and the
        // file grows to two records.
        QTest::newRow("cabecera: dos")
            << ".nmp" << RegPena::Longitud << QByteArray(RegPena::Longitud, ' ')
            << QStringLiteral("2 registros");
        QTest::newRow("cabecera: basura")
            << ".nmp" << 0 << randomBytes(RegPena::Longitud, 58) << QStringLiteral("control");
    }

    void refused()
    {
        QFETCH(QString, extension);
        QFETCH(int, inicio);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, defecto);
        const QString ruta = extension == QLatin1String("importar") ? m_otra : m_raiz + extension;
        QByteArray contenido = readFile(ruta, "(no existe)");
        // A negative start counts back from the end: -30 on the 5110 bytes of a jornadas file cuts
        // at 5080, inside the last record.
        const qsizetype desde = inicio < 0 ? contenido.size() + inicio : inicio;
        if (bytes.isEmpty())
            contenido.truncate(desde);
        else
            contenido.replace(desde, bytes.size(), bytes);
        {
            // The inner block closes the file here, so its bytes are flushed before anything below
            // reads it.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(contenido), contenido.size());
        }
        // Taken after the damage: the damaged file must also stay byte for byte as it is, neither
        // repaired nor rewritten by a refused call.
        QMap<QString, QByteArray> antes;
        for (const QString &a : archivos())
            antes[a] = readFile(a, "(no existe)");

        const QString prefijo =
            QStringLiteral("El archivo %1 está dañado: ").arg(QDir::toNativeSeparators(ruta));
        // QVERIFY2 returns only from this lambda, so a failed check is recorded and the calls
        // after it still run.
        auto comprobar = [&](const std::function<void()> &f) {
            const QString e = errorDe(f);
            QVERIFY2(e.startsWith(prefijo), qPrintable(e));
            QVERIFY2(e.contains(defecto), qPrintable(e));
        };
        // What opening the syndicate reads, and the changes that read the file first.
        if (extension == QLatin1String(".nmp"))
            comprobar([&] { LeerCabecera(m_raiz); });
        if (extension == QLatin1String(".ptc")) {
            comprobar([&] { AbrirParticipes(m_raiz); });
            // Adding a member has to read the existing ones first, so it meets the damage before
            // it writes. PonerCerrada does the same with the jornadas file below.
            comprobar([&] { AnadirParticipe(m_raiz, QStringLiteral("15-16"), socio("Eva")); });
            comprobar([&] { CalcularInformeApostante(m_raiz, QStringLiteral("Ana")); });
        }
        if (extension == QLatin1String(".jrn")) {
            comprobar([&] { LeerJornada(m_raiz, 1); });
            comprobar([&] { PonerCerrada(m_raiz, 1, true); });
            comprobar([&] { CalcularInformePena(m_raiz); });
        }
        if (extension == QLatin1String("importar"))
            comprobar([&] { ListarParticipes(m_otra); });
        for (const QString &a : archivos())
            QCOMPARE(readFile(a, "(no existe)"), antes[a]);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestPenaDanada)
#include "tst_penadanada.moc"
