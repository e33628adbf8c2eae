// Damaged season files are refused, naming the file, before anything is shown or written.
#include "common/recordfile.h"
#include "platform/folders.h"
#include "season/calendario.h"
#include "season/jornadasquiniela.h"
#include "season/registros.h"
#include "season/resultadosquiniela.h"
#include "season/temporada.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The files init() restores and refused() compares before and after. ArchivoTemporada is not among
// them; only tamanoMaximo writes it here.
const QStringList Archivos = {ArchivoEquipos, ArchivoLiga, ArchivoQuiniela, ArchivoJornadas,
                              ArchivoHistorico};

// Season s of the hundred two-digit ones, "99/00" for 99.
QString temporadaNumero(int s)
{
    // Padding keeps both years at two digits, so 5 gives "05/06"; without the modulo 99 would give
    // "99/100".
    return QStringLiteral("%1/%2")
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg((s + 1) % 100, 2, 10, QLatin1Char('0'));
}

// The largest file of that name the program writes, every record sound: both divisiones full,
// every league and pools jornada there, and a hundred seasons in the files that keep them.
QByteArray mayorArchivo(const QString &archivo)
{
    // Stays empty for a name that matches no branch, which the size check in tamanoMaximo would
    // catch.
    QByteArray bytes;
    if (archivo == ArchivoTemporada) {
        RegTemporada t;
        t.Carpeta = QStringLiteral("Temporada1516");
        bytes = t.encode();
    } else if (archivo == ArchivoEquipos) {
        for (int d = 1; d <= 2; ++d) {
            for (int n = 1; n <= 25; ++n) {
                RegEquipo e;
                e.Temporada = QStringLiteral("15/16");
                // The división is part of the name because a team that appears twice is refused;
                // the longest, "Equipo 2-25", fits the fifteen bytes of the name.
                e.Equipo = QStringLiteral("Equipo %1-%2").arg(d).arg(n);
                e.Division = quint8(d);
                bytes += e.encode();
            }
        }
    } else if (archivo == ArchivoLiga || archivo == ArchivoHistorico) {
        // Both files share one record type and differ only in the seasons they hold: 1152 matches
        // for one, 115200 for a hundred.
        const int temporadas = archivo == ArchivoHistorico ? MaxTemporadas : 1;
        for (int s = 0; s < temporadas; ++s) {
            for (int d = 1; d <= 2; ++d) {
                for (int j = 1; j <= MaxJornadaLiga; ++j) {
                    for (int p = 1; p <= MaxPartidoLiga; ++p)
                        bytes += partidoLiga(temporadaNumero(s), d, j, p, QStringLiteral("L"),
                                             QStringLiteral("V"))
                                     .encode();
                }
            }
        }
    } else if (archivo == ArchivoQuiniela) {
        for (int j = 1; j <= jornadasquiniela::MaxJornadaListada; ++j) {
            for (const RegPartidoQuiniela &p : jornadaQuiniela(j))
                bytes += p.encode();
        }
    } else if (archivo == ArchivoJornadas) {
        for (int s = 0; s < MaxTemporadas; ++s) {
            // Starts at jornada 0, unlike the pools matches above, so each season has 71 records
            // here for 70 jornadas there.
            for (int j = 0; j <= jornadasquiniela::MaxJornadaListada; ++j)
                bytes += jornada(temporadaNumero(s), j, QString()).encode();
        }
    }
    return bytes;
}

// How many records the program reads from the file of that name at `ruta`.
qsizetype leidos(const QString &archivo, const QString &ruta)
{
    // The record type decides the record length and the checks applied, so each name needs its
    // own. The league file and the history share the last line.
    if (archivo == ArchivoTemporada)
        return readRecords<RegTemporada>(ruta).size();
    if (archivo == ArchivoEquipos)
        return readRecords<RegEquipo>(ruta).size();
    if (archivo == ArchivoQuiniela)
        return readRecords<RegPartidoQuiniela>(ruta).size();
    if (archivo == ArchivoJornadas)
        return readRecords<RegJornada>(ruta).size();
    return readRecords<RegPartidoLiga>(ruta).size();
}

} // namespace

// Works on a copy of the shipped season in m_dir. Each refused row damages one file at a byte
// position computed from the record layout, then checks the message and that nothing was written;
// tamanoMaximo tests the size limits instead.
class TestTemporadaDanada : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString ruta(const QString &archivo) const { return m_dir.filePath(archivo); }

private slots:
    // Qt Test runs this before each test function and each data row, so the damage of one row
    // never reaches the next.
    void init()
    {
        for (const QString &a : Archivos) {
            // QFile::copy does not overwrite, so the old file has to go first.
            QFile::remove(ruta(a));
            // The shipped season, with its league results as the history too.
            const QString origen = QStringLiteral(CORVANTA_SOURCE_DIR "/resources/temporada/") +
                                   (a == ArchivoHistorico ? ArchivoLiga : a);
            QVERIFY(QFile::copy(origen, ruta(a)));
            // The copy takes the permissions of its source, which may be read-only, while the
            // tests must rewrite it.
            QFile::setPermissions(ruta(a), QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    void shippedSeasonOpens()
    {
        // The rows below count on these sizes: 34 jornadas of 15 matches make 510 pools records,
        // and the history ends at record 842.
        QCOMPARE(jornadasquiniela::jornadasGuardadas(m_dir.path()).size(), 34);
        QCOMPARE(readRecords<RegJornada>(ruta(ArchivoJornadas)).size(), 34);
        QCOMPARE(readRecords<RegPartidoLiga>(ruta(ArchivoHistorico)).size(), 842);
        QCOMPARE(readRecords<RegEquipo>(ruta(ArchivoEquipos)).size(), 42);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("inicio");       // damaged from this byte (negative: from the end)
        QTest::addColumn<QByteArray>("bytes"); // what goes there; empty cuts the file there
        QTest::addColumn<QString>("defecto");

        // The jornada is the first byte of a pools record. At 51 * 100 this hits record 101, the
        // eleventh of jornada 7 (records 91 to 105), so jornada 7 is seen to end after 10 matches.
        const QByteArray j36(1, char(36));
        for (const QString &a :
             {ArchivoLiga, ArchivoQuiniela, ArchivoJornadas, ArchivoHistorico, ArchivoEquipos}) {
            // Records are 51, 22 or 85 bytes long, so losing seven bytes always leaves the last
            // one incomplete.
            QTest::addRow("%s cortado", qPrintable(a))
                << a << -7 << QByteArray() << QStringLiteral("no son registros enteros");
            // The size stays the same, so only the content can give it away. Byte 300 falls inside
            // record 6 of the 51-byte files, record 14 of Jornadas and record 4 of Nomeq. What
            // fails first depends on the bytes, so only the start of the text is asked for.
            QTest::addRow("%s pisado", qPrintable(a))
                << a << 300 << randomBytes(200, 58) << QStringLiteral("el registro ");
        }
        // Zero bytes are still a whole number of records, so an empty file needs a check of its
        // own.
        for (const QString &a : {ArchivoLiga, ArchivoQuiniela, ArchivoJornadas, ArchivoHistorico})
            QTest::addRow("%s vacío", qPrintable(a))
                << a << 0 << QByteArray() << QStringLiteral("está vacío");
        // A jornada byte overwritten in the middle of jornada 7 would list a jornada 36.
        QTest::newRow("Jquin: una jornada 36 entre los partidos de otra")
            << ArchivoQuiniela << 51 * 100 << j36
            << QStringLiteral("la jornada 7 tiene 10 partidos de 15");
        // Every jornada whole: the rows shown are its records in file order.
        QTest::newRow("Jquin: la última jornada sin su Pleno")
            << ArchivoQuiniela << -51 << QByteArray()
            << QStringLiteral("la jornada 34 tiene 14 partidos de 15");
        // Byte 11 of a pools record is the match number, and 51 * 3 skips three records to reach
        // the fourth.
        QTest::newRow("Jquin: partido 0")
            << ArchivoQuiniela << 51 * 3 + 11 << QByteArray(1, '\0')
            << QStringLiteral("el registro 4 es el partido 0 de la jornada 1, donde va el "
                              "partido 4");
        // Number 3 is valid in itself but stands where match 2 belongs, so the range check alone
        // would let it through.
        QTest::newRow("Jquin: un partido antes de su sitio")
            << ArchivoQuiniela << 51 + 11 << QByteArray(1, char(3))
            << QStringLiteral("el registro 2 es el partido 3");
        // Record 21 is match 6 of jornada 2; 16 is one past the last match.
        QTest::newRow("Jquin: partido 16")
            << ArchivoQuiniela << 51 * 20 + 11 << QByteArray(1, char(16))
            << QStringLiteral("es el partido 16");
        // Same byte as two rows above, but with a number already seen in the jornada, which has
        // its own message.
        QTest::newRow("Jquin: un partido dos veces en su jornada")
            << ArchivoQuiniela << 51 + 11 << QByteArray(1, char(1))
            << QStringLiteral("el partido 1 de la jornada 1 está repetido");
        // One past the last jornada listed, 70.
        QTest::newRow("Jquin: jornada 71")
            << ArchivoQuiniela << 0 << QByteArray(1, char(71)) << QStringLiteral("jornada 71");
        // A Jornadas record has 22 bytes: the season in the first five, the jornada at byte 5 and
        // the fifteen signs at bytes 7 to 21. Here record 2 takes the jornada of record 1.
        QTest::newRow("Jornadas: jornada 1 dos veces")
            << ArchivoJornadas << 22 + 5 << QByteArray(1, char(1))
            << QStringLiteral("la jornada 1 de 15/16 está repetida");
        // Byte 9 is the third sign of record 4.
        QTest::newRow("Jornadas: signo que no existe")
            << ArchivoJornadas << 22 * 3 + 9 << QByteArray("Z") << QStringLiteral("signo");
        // In a league record the división is byte 16 and the match number byte 17, not byte 11 as
        // in the pools. Record 2 becomes a second match 1.
        QTest::newRow("Jlig2: partido repetido")
            << ArchivoLiga << 51 + 17 << QByteArray(1, char(1))
            << QStringLiteral("el partido 1 de la jornada 1 de 1ª de 15/16 está repetido");
        QTest::newRow("Jlig2: división 3")
            << ArchivoLiga << 16 << QByteArray(1, char(3)) << QStringLiteral("división 3");
        // Values each in its range that the program never writes.
        const QByteArray masInfinito("\0\0\0\0\0\0\xf0\x7f", 8);
        // Little-endian doubles with all exponent bits set and no fraction; only the sign bit in
        // the last byte differs. The explicit length is needed because a C string would end at the
        // first zero byte.
        const QByteArray menosInfinito("\0\0\0\0\0\0\xf0\xff", 8);
        // The first byte of record 8, its jornada.
        QTest::newRow("Jlig2: jornada 250")
            << ArchivoLiga << 51 * 7 << QByteArray(1, char(250)) << QStringLiteral("jornada 250");
        // Byte 48 holds a goal count, and 255 is the most one byte can hold.
        QTest::newRow("Jlig2: 255 goles") << ArchivoLiga << 51 * 3 + 48 << QByteArray(1, char(255))
                                          << QStringLiteral("255 goles");
        QTest::newRow("Jlig2: partido 99") << ArchivoLiga << 51 * 3 + 17 << QByteArray(1, char(99))
                                           << QStringLiteral("partido 99");
        // The date is the eight-byte double at byte 3. An infinite one is still a well-formed
        // number, so it has to be refused explicitly.
        QTest::newRow("Jlig2: fecha infinita")
            << ArchivoLiga << 51 * 5 + 3 << masInfinito << QStringLiteral("fecha imposible");
        // The sign is byte 50, the last of the record. A Pleno letter has no place in a league
        // match.
        QTest::newRow("Jlig2: un signo de Pleno")
            << ArchivoLiga << 51 * 5 + 50 << QByteArray("C") << QStringLiteral("signo");
        // The history has the layout of the league file, so the same offsets apply: this is the
        // date of record 10.
        QTest::newRow("Hist: fecha menos infinito")
            << ArchivoHistorico << 51 * 9 + 3 << menosInfinito << QStringLiteral("fecha imposible");
        QTest::newRow("Hist: partido 99")
            << ArchivoHistorico << 17 << QByteArray(1, char(99)) << QStringLiteral("partido 99");
        // Which signs are valid depends on the match: letters belong to the Pleno only. The next
        // row is the reverse, a plain 1 in record 15, the Pleno of jornada 1.
        QTest::newRow("Jquin: una letra de Pleno en el partido 1")
            << ArchivoQuiniela << 50 << QByteArray("A")
            << QStringLiteral("registro 1 tiene un signo");
        QTest::newRow("Jquin: un signo en el Pleno")
            << ArchivoQuiniela << 51 * 14 + 50 << QByteArray("1")
            << QStringLiteral("registro 15 tiene un signo");
        // In a pools record byte 19 is the división and byte 17 the league jornada, so offsets
        // from the league rows cannot be reused here.
        QTest::newRow("Jquin: división 9")
            << ArchivoQuiniela << 51 * 2 + 19 << QByteArray(1, char(9))
            << QStringLiteral("división 9");
        QTest::newRow("Jquin: jornada de Liga 200")
            << ArchivoQuiniela << 51 * 2 + 17 << QByteArray(1, char(200))
            << QStringLiteral("jornada de Liga 200");
        // The date sits at byte 3 in pools records too; this is record 17.
        QTest::newRow("Jquin: fecha infinita")
            << ArchivoQuiniela << 51 * 16 + 3 << masInfinito << QStringLiteral("fecha imposible");
        // Byte 7 is the first sign of the column, where a Pleno letter is not allowed.
        QTest::newRow("Jornadas: una letra de Pleno en el partido 1")
            << ArchivoJornadas << 7 << QByteArray("H") << QStringLiteral("signo");
        // Byte 21 is the fifteenth sign, that of the Pleno, here in record 2.
        QTest::newRow("Jornadas: un signo en el Pleno")
            << ArchivoJornadas << 22 + 21 << QByteArray("X") << QStringLiteral("signo");
        // A team record has the season in bytes 0 to 4, the name in 5 to 19 and the división at
        // byte 20; 85 * 6 reaches record 7.
        QTest::newRow("Nomeq: división 9")
            << ArchivoEquipos << 85 * 6 + 20 << QByteArray(1, char(9))
            << QStringLiteral("registro 7 es de la división 9");
        // The whole third record is zeroed, and the división is the defect reported.
        QTest::newRow("Nomeq: registro a ceros")
            << ArchivoEquipos << 85 * 2 << QByteArray(85, '\0')
            << QStringLiteral("registro 3 es de la división 0");
        // Blanks over all fifteen bytes of the name; the división after it stays valid.
        QTest::newRow("Nomeq: nombre en blanco") << ArchivoEquipos << 85 + 5 << QByteArray(15, ' ')
                                                 << QStringLiteral("registro 2 no tiene nombre");
        // Record 1's name and división over record 2's.
        const QByteArray equipos =
            readFile(QStringLiteral(CORVANTA_SOURCE_DIR "/resources/temporada/Nomeq.rar"));
        // Sixteen bytes are the fifteen of the name and the one of the división. The name in the
        // message comes from the shipped file itself, without its padding.
        QTest::newRow("Nomeq: un equipo dos veces")
            << ArchivoEquipos << 85 + 5 << equipos.mid(5, 16)
            << QStringLiteral("el equipo %1 está dos veces")
                   .arg(QString::fromLatin1(equipos.mid(5, 15)).trimmed());
        // The third character of the name in record 5.
        QTest::newRow("Nomeq: nombre con un salto de línea")
            << ArchivoEquipos << 85 * 4 + 7 << QByteArray("\n") << QStringLiteral("control");
        // A record of another kind would be skipped by the views, or shift every row after it.
        const QString sinMarcaQuiniela =
            QStringLiteral("el registro %1 no tiene la marca \"14\" de un partido de Quiniela");
        // The mark is the two characters at bytes 1 and 2 of the record. Each row fills %1 with
        // the record number, counted from 1.
        const QString sinMarcaLiga =
            QStringLiteral("el registro %1 no tiene la marca \"15\" de un partido de Liga");
        // Only the second digit changes, which turns the mark into the valid one of a league
        // match: being a known mark is not enough.
        QTest::newRow("Jquin: la marca 14 del registro 1 cambiada a 15")
            << ArchivoQuiniela << 2 << QByteArray("5") << sinMarcaQuiniela.arg(1);
        QTest::newRow("Jquin: marca XX")
            << ArchivoQuiniela << 51 * 7 + 1 << QByteArray("XX") << sinMarcaQuiniela.arg(8);
        QTest::newRow("Jquin: marca a ceros")
            << ArchivoQuiniela << 51 * 20 + 1 << QByteArray(2, '\0') << sinMarcaQuiniela.arg(21);
        // The last record begins 51 bytes before the end, so its mark is at -50.
        QTest::newRow("Jquin: la marca del último registro")
            << ArchivoQuiniela << -50 << QByteArray("41") << sinMarcaQuiniela.arg(510);
        QTest::newRow("Jlig2: marca 14")
            << ArchivoLiga << 51 * 4 + 1 << QByteArray("14") << sinMarcaLiga.arg(5);
        QTest::newRow("Hist: la marca del último registro en blanco")
            << ArchivoHistorico << -50 << QByteArray("  ") << sinMarcaLiga.arg(842);
    }

    void refused()
    {
        QFETCH(QString, archivo);
        QFETCH(int, inicio);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, defecto);
        QByteArray contenido = readFile(ruta(archivo), "(no existe)");
        // A negative inicio counts back from the end: -7 drops the last seven bytes.
        const qsizetype desde = inicio < 0 ? contenido.size() + inicio : inicio;
        // Overwriting keeps the file size, so those rows test the content checks and not the
        // length.
        if (bytes.isEmpty())
            contenido.truncate(desde);
        else
            contenido.replace(desde, bytes.size(), bytes);
        writeFile(ruta(archivo), contenido);
        // Taken after the damage is written, so the comparison at the end covers the damaged file
        // as well as the sound ones.
        QMap<QString, QByteArray> antes;
        for (const QString &a : Archivos)
            antes[a] = readFile(ruta(a), "(no existe)");

        const QString prefijo = QStringLiteral("El archivo %1 está dañado: ")
                                    .arg(QDir::toNativeSeparators(ruta(archivo)));
        // A failed QVERIFY2 returns from this lambda only, so the remaining readers are still
        // tried.
        auto comprobar = [&](const std::function<void()> &f) {
            const QString e = errorDe(f);
            QVERIFY2(e.startsWith(prefijo), qPrintable(e));
            QVERIFY2(e.contains(defecto), qPrintable(e));
        };
        // Each file through a reader the program opens it with, and a write that reads it first.
        if (archivo == ArchivoQuiniela || archivo == ArchivoJornadas) {
            jornadasquiniela::DatosJornada datos;
            datos.jornada = 69;
            comprobar(
                [&] { jornadasquiniela::agregarJornadaQuiniela(m_dir.path(), "15/16", datos); });
        }
        if (archivo == ArchivoQuiniela)
            comprobar([&] { jornadasquiniela::jornadasGuardadas(m_dir.path()); });
        if (archivo == ArchivoLiga) {
            // MaxJornada only reads the file, while adding a league jornada would also write it;
            // both must give the same refusal.
            comprobar([&] { MaxJornada(m_dir.path()); });
            comprobar(
                [&] { calendario::agregarJornadaLiga(m_dir.path(), "15/16", 40, 2, {}, {}); });
        }
        if (archivo == ArchivoJornadas)
            comprobar([&] { readRecords<RegJornada>(ruta(archivo)); });
        if (archivo == ArchivoHistorico)
            comprobar([&] { readRecords<RegPartidoLiga>(ruta(archivo)); });
        if (archivo == ArchivoEquipos)
            comprobar([&] { readRecords<RegEquipo>(ruta(archivo)); });
        // All five files are compared, because a write that failed halfway could have changed one
        // that was not damaged.
        for (const QString &a : Archivos)
            QCOMPARE(readFile(ruta(a), "(no existe)"), antes[a]);
    }

    // Each file opens at the largest size the program writes it. One record more, or the tens of
    // megabytes of a file no program of ours made, is refused from the size alone, before a byte
    // is read: the reader here may not read that file at all.
    void tamanoMaximo_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<qint64>("maximo");
        // The ll suffix gives the literal the type of the qint64 column, which Qt Test requires of
        // row values.
        QTest::newRow("Tempor") << ArchivoTemporada << RegTemporada::Longitud << 1ll;
        // Twenty-five teams in each of two divisiones.
        QTest::newRow("Nomeq") << ArchivoEquipos << RegEquipo::Longitud << 50ll;
        QTest::newRow("Jlig2") << ArchivoLiga << RegPartidoLiga::Longitud << 1152ll;
        QTest::newRow("Hist") << ArchivoHistorico << RegPartidoLiga::Longitud << 115200ll;
        // Seventy jornadas of fifteen matches; Jornadas below has 71 records for each of a hundred
        // seasons.
        QTest::newRow("Jquin") << ArchivoQuiniela << RegPartidoQuiniela::Longitud << 1050ll;
        QTest::newRow("Jornadas") << ArchivoJornadas << RegJornada::Longitud << 7100ll;
    }

    void tamanoMaximo()
    {
        QFETCH(QString, archivo);
        QFETCH(int, longitud);
        QFETCH(qint64, maximo);
        const QByteArray mayor = mayorArchivo(archivo);
        // Checks the generated file first: with fewer records, reading it would say nothing about
        // the limit.
        QCOMPARE(mayor.size(), maximo * longitud);
        writeFile(ruta(archivo), mayor);
        QCOMPARE(leidos(archivo, ruta(archivo)), maximo);

        QTemporaryDir ajena(ComoUsuarioComun::plantillaCarpeta(QStringLiteral("corvanta-grande")));
        QVERIFY(ajena.isValid());
        ComoUsuarioComun::abrir(ajena.path(), false);
        const QString grande = ajena.filePath(archivo);
        // Just one record too many, then a huge file: for 85-byte records that is exactly a
        // million. The division rounds down, so the size below is always a whole number of records
        // and the incomplete-record check cannot be what refuses it.
        for (qint64 registros : {maximo + 1, qint64(85'000'000 / longitud)}) {
            QFile f(grande);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(f.resize(registros * longitud)); // a hole: no byte written
            f.close();
            ComoUsuarioComun::ceder(grande);
            // Write permission only. A reader that tried to open the file would get a different
            // error from the one compared below.
            QVERIFY(QFile::setPermissions(grande, QFile::WriteOwner));
            QString error;
            {
                // The inner block limits the life of usuario to the read under test; the
                // comparison comes after it.
                ComoUsuarioComun usuario;
                QVERIFY(usuario.activo());
                error = errorDe([&] { leidos(archivo, grande); });
            }
            // Compared in full, unlike in refused(), since both the count found and the limit must
            // be right.
            QCOMPARE(error, QStringLiteral("El archivo %1 está dañado: tiene %2 registros y no "
                                           "puede tener más de %3.")
                                .arg(QDir::toNativeSeparators(grande))
                                .arg(registros)
                                .arg(maximo));
        }
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestTemporadaDanada)
#include "tst_temporadadanada.moc"
