/*
 * Pins the byte layout of fixed-length binary records and the behaviour of the files that hold
 * them. A record type lists its fields once, and encoding and decoding both follow that list:
 * little-endian numbers, two-byte flags, Windows-1252 text padded with blanks. RecordFile treats a
 * file as a run of equal-sized records numbered from 1, while LeerCombinacion and
 * EscribirCombinacion work on a document that starts with one RegCombinacion. The closing tests
 * cover the paths of companion files and the letters that stand for a pair of goals.
 */
#include "common/fieldcodec.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "platform/error.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A test record using every kind of field.
struct Muestra
{
    // The terms follow the order of the fields and add up to 42. The flag counts 2 bytes although
    // bool is smaller in memory, and the table counts 2 bytes for each of its 2 x 3 elements.
    static constexpr int Longitud = 1 + 2 + 4 + 4 + 8 + 2 + 5 + 4 + 2 * 3 * 2;
    quint8 b = 0;
    qint16 i16 = 0;
    qint32 i32 = 0;
    float f = 0;
    double fecha = 0;
    bool flag = false;
    FixedText<5> texto;
    std::array<quint8, 4> bytes{};
    Array2D<qint16, 2, 3> tabla;

    // The order of these calls is the order of the bytes on disk, for reading and writing alike.
    // Moving a line shifts every field between its old and new place, and the offsets checked in
    // fieldCodecLayout with them.
    template <class Io, class R> static void fields(Io &io, R &r)
    {
        io(r.b);
        io(r.i16);
        io(r.i32);
        io(r.f);
        io(r.fecha);
        io(r.flag);
        io(r.texto);
        io(r.bytes);
        io(r.tabla);
    }
};

// Builds one record per letter, filled with that letter, so a file's content shows at once which
// records are left and in what order.
QByteArray records(const QByteArray &letters, int length)
{
    QByteArray out;
    for (char c : letters)
        out += QByteArray(length, c);
    return out;
}

quint8 at(const QByteArray &data, int offset)
{
    // char may be signed, so a byte such as 0xC8 could compare as -56 without the cast.
    return quint8(data[offset]);
}

} // namespace

class TestRecordFiles : public QObject
{
    Q_OBJECT
private slots:
    void fieldCodecLayout()
    {
        Muestra m;
        m.b = 200;
        m.i16 = -2;
        m.i32 = 0x01020304;
        m.f = 1.5f;
        m.fecha = 42237.0;
        m.flag = true;
        m.texto = u"ñé";
        m.bytes = {1, 2, 3, 4};
        m.tabla(1, 0) = 7;
        m.tabla(0, 2) = 9;
        const QByteArray raw = encodeRecord(m);
        QCOMPARE(raw.size(), Muestra::Longitud);
        // 200 is C8, -2 is FE FF and 0x01020304 comes out lowest byte first. The fields follow
        // each other with no alignment gaps: the 16-bit number starts at byte 1 and the 32-bit one
        // at byte 3.
        QCOMPARE(raw.left(7), QByteArray("\xc8\xfe\xff\x04\x03\x02\x01", 7));
        // The explicit length is needed because the bytes begin with NUL, where a plain C string
        // would end.
        QCOMPARE(raw.mid(7, 4), QByteArray("\x00\x00\xc0\x3f", 4));
        double d = 0;
        // Copied out instead of read through a cast pointer, since offset 11 is not aligned for a
        // double.
        std::memcpy(&d, raw.constData() + 11, 8);
        QCOMPARE(d, 42237.0);
        // A true flag is stored as a 16-bit -1, not as 1.
        QCOMPARE(raw.mid(19, 2), QByteArray("\xff\xff", 2));
        // One byte for each character, then blanks up to the width of 5.
        QCOMPARE(raw.mid(21, 5), QByteArray("\xf1\xe9   "));
        QCOMPARE(raw.mid(26, 4), QByteArray("\x01\x02\x03\x04", 4));
        // first index fastest: (1,0) is element 1, (0,2) is element 4
        QCOMPARE(raw.mid(30, 12), QByteArray("\0\0\x07\0\0\0\0\0\x09\0\0\0", 12));

        const Muestra back = decodeRecord<Muestra>(raw);
        QCOMPARE(back.i16, qint16(-2));
        QCOMPARE(back.flag, true);
        QCOMPARE(back.texto.trimmed(), QStringLiteral("ñé"));
        // Encoding the decoded record again covers the fields not compared one by one above.
        QCOMPARE(encodeRecord(back), raw);
    }

    void fixedTextNulVersusBlank()
    {
        // A field that was never assigned holds NUL bytes, whereas one assigned an empty text
        // holds blanks. The two give different bytes on disk, so assigning u"" to a field is not
        // the same as leaving it alone.
        FixedText<3> never;
        QVERIFY(never.isNull());
        QCOMPARE(never.text(), QString(3, QChar(0)));
        FixedText<3> empty(u"");
        QVERIFY(!empty.isNull());
        QCOMPARE(QByteArray(empty.data(), 3), QByteArray("   "));
        QCOMPARE(empty.trimmed(), QString());
        QVERIFY(never.text() != QStringLiteral("cnd"));
    }

    void fixedTextCutsWindows1252Names()
    {
        FixedText<15> name(u"1ª Peña Cádiz Ñandú");
        // The fifteenth byte is the Ñ; "andú" is cut off. Because each character takes one byte
        // here, a cut cannot split one. The literal is broken after \xf1 and \xe1 because the a
        // and d that follow are hex digits and would be taken into the escape.
        QCOMPARE(QByteArray(name.data(), 15), QByteArray("1\xaa Pe\xf1"
                                                         "a C\xe1"
                                                         "diz \xd1"));
        QCOMPARE(name.text(), QStringLiteral("1ª Peña Cádiz Ñ"));
        FixedText<15> padded(u"  Cádiz ");
        QCOMPARE(padded.trimmed(), QStringLiteral("Cádiz"));
    }

    // The comparisons the readers make on every record say what comparing the decoded text
    // would, blanks, NULs and the bytes of no Windows-1252 character included.
    void fixedTextComparesAsItsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("other");
        QTest::newRow("same") << QByteArray("15/16") << QStringLiteral("15/16");
        QTest::newRow("other text") << QByteArray("15/16") << QStringLiteral("15/17");
        QTest::newRow("shorter") << QByteArray("15/16") << QStringLiteral("15/1");
        // The whole text keeps its outer blanks and the trimmed one drops them, so this row and
        // the next give opposite answers for textIs and trimmedIs.
        QTest::newRow("padded") << QByteArray(" Oso ") << QStringLiteral("Oso");
        QTest::newRow("padded whole") << QByteArray(" Oso ") << QStringLiteral(" Oso ");
        QTest::newRow("blanks") << QByteArray("     ") << QString();
        QTest::newRow("NULs") << QByteArray(5, '\0') << QString();
        QTest::newRow("NULs as text") << QByteArray(5, '\0') << QString(5, QChar(0));
        QTest::newRow("NUL kept") << QByteArray("ab\0  ", 5) << QStringLiteral("ab") + QChar(0);
        QTest::newRow("euro") << QByteArray("\x80 1  ") << QStringLiteral("€ 1");
        // Byte 80 is the euro sign in Windows-1252 but U+0080 in Latin-1. A comparison that just
        // widened the bytes would match this row and miss the one above.
        QTest::newRow("euro as Latin-1") << QByteArray("\x80 1  ") << QStringLiteral("\u0080 1");
        QTest::newRow("undefined byte") << QByteArray("\x81") + "    " << QStringLiteral("\u0081");
        QTest::newRow("Ñ") << QByteArray("\xd1u   ") << QStringLiteral("Ñu");
    }
    void fixedTextComparesAsItsText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, other);
        FixedText<5> field;
        // Copies exactly five bytes, so every row has to supply at least that many. Going through
        // data() puts in bytes that assigning a text might not produce.
        std::memcpy(field.data(), bytes.constData(), 5);
        // The table has no expected result: the answer is whatever comparing the decoded text
        // gives, and the direct comparison has to agree with it.
        QCOMPARE(field.textIs(other), field.text() == other);
        QCOMPARE(field.trimmedIs(other), field.trimmed() == other);
    }

    void countsWholeRecordsOnly_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("records");
        QTest::newRow("two whole") << 170 << 2;
        // 85 + 42 bytes: the 42 left over do not count as a record.
        QTest::newRow("one and a half") << 127 << 1;
        QTest::newRow("almost two") << 169 << 1;
        QTest::newRow("less than one") << 84 << 0;
        QTest::newRow("empty") << 0 << 0;
    }
    void countsWholeRecordsOnly()
    {
        QFETCH(int, bytes);
        // Within this method the name hides the helper function records().
        QFETCH(int, records);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nomeq.rar"));
        QByteArray data(bytes, 'x');
        // The bytes vary so that a record read from a wrong offset is noticed. The second record
        // starts at 85 * 7 = 595, which wraps to 83, while the first starts with 0.
        for (int i = 0; i < bytes; ++i)
            data[i] = char(i * 7);
        writeFile(path, data);
        RecordFile file(path, 85);
        QCOMPARE(file.count(), records);
        QCOMPARE(file.readAll().size(), records);
        QCOMPARE(RecordFile::records(data, 85), file.readAll());
        // The raw read includes the incomplete tail that the record reads leave out.
        QCOMPARE(file.readBytes(), data);
        // The same bytes cut into 17-byte records: 127 gives 7 and drops the last 8 bytes.
        QCOMPARE(decodeRecords<RegColumna>(data).size(), bytes / RegColumna::Longitud);
        // Numbers start at 1, so this is the first one past the end. With 127 bytes it is record
        // 2, which is there only in part and is refused as well.
        QVERIFY_THROWS_EXCEPTION(Error, file.read(records + 1));
    }

    void readingMissingFileCreatesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Jlig2.rar"));
        RecordFile file(path, 51);
        // A file that does not exist counts as empty; asking for a particular record is still an
        // error.
        QCOMPARE(file.count(), 0);
        QVERIFY(file.readAll().isEmpty());
        QVERIFY_THROWS_EXCEPTION(Error, file.read(1));
        QVERIFY(readRecords<RegColumna>(path).isEmpty());
        // Checked last, after every kind of read has had its chance to create the file.
        QVERIFY(!QFile::exists(path));
    }

    void appendWriteAndRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cmb.tmp"));
        RecordFile file(path, 4);
        file.append("aaaa");
        file.append("bbbb");
        // Writing at one past the count extends the file, just as append does; the next line
        // overwrites a record in place.
        file.write(3, "cccc");
        file.write(2, "BBBB");
        QCOMPARE(readFile(path), QByteArray("aaaaBBBBcccc"));
        QCOMPARE(file.read(2), QByteArray("BBBB"));
        // With three records, number 5 would leave a gap at 4. Number 0 and a record of the wrong
        // length are refused too, and the file must be unchanged after all three.
        QVERIFY_THROWS_EXCEPTION(Error, file.write(5, "eeee"));
        QVERIFY_THROWS_EXCEPTION(Error, file.read(0));
        QVERIFY_THROWS_EXCEPTION(Error, file.write(1, "xy"));
        QCOMPARE(readFile(path), QByteArray("aaaaBBBBcccc"));

        // a partial trailing record is replaced by the next append
        writeFile(path, "aaaabb");
        file.append("cccc");
        QCOMPARE(readFile(path), QByteArray("aaaacccc"));
    }

    void deleteByCopyKeepsOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nomeq.rar"));
        const QString temp = dir.filePath(QStringLiteral("Nomeq2.rar"));
        writeFile(path, records("abcde", 85));
        RecordFile file(path, 85);
        // The function given says which records stay, not which go: true for 1, 3 and 5 leaves
        // "ace". Its argument is the record number, counted from 1.
        file.removeRecords([](qint64 n) { return n != 2 && n != 4; }, temp);
        QCOMPARE(readFile(path), records("ace", 85));
        // Numbers refer to the file as it is now, so 1 is the "a" that moved nowhere, and "ce"
        // remains.
        file.removeRecord(1, temp);
        QCOMPARE(readFile(path), records("ce", 85));
        QVERIFY(!QFile::exists(temp));
        // The working copy must not be left beside the data, under the name given or another.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Nomeq.rar"});
    }

    void failedDeleteKeepsOriginal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cmb.tmp"));
        writeFile(path, records("ab", 17));
        RecordFile file(path, 17);
        // The folder "missing" does not exist, so the working copy cannot be created. The function
        // would drop every record, so any step taken on the original before that failure would
        // show.
        const QString temp = dir.filePath(QStringLiteral("missing/Cmb2.tmp"));
        QVERIFY_THROWS_EXCEPTION(Error, file.removeRecords([](qint64) { return false; }, temp));
        QCOMPARE(readFile(path), records("ab", 17));
    }

    void columnRecord()
    {
        const QByteArray raw("1X21X21X21X2111M0");
        // Signos is indexed from 0, so Signos[1] is the second byte. Pleno starts at byte 14,
        // which puts the M of byte 15 at Pleno[1].
        const RegColumna c = RegColumna::decode(raw);
        QCOMPARE(c.Signos[1], 'X');
        QCOMPARE(c.Pleno[1], 'M');
        QVERIFY(c.jugada());
        QCOMPARE(c.encode(), raw);
        // Only the last byte differs from the record above: jugada() is true with '0' and false
        // with '1'.
        QVERIFY(!RegColumna::decode(QByteArray("1X21X21X21X2111M1")).jugada());
        QVERIFY_THROWS_EXCEPTION(Error, RegColumna::decode(QByteArray("1X2")));
        // One byte short of the 5189 a combination takes. A record that is cut off is refused
        // instead of being filled up.
        QVERIFY_THROWS_EXCEPTION(Error, RegCombinacion::decode(QByteArray(5188, '\0')));
        QCOMPARE(RegColumna().encode(), QByteArray(17, '\0'));
    }

    void combinationOffsets()
    {
        // Sets fields at both ends of the tables, mostly to distinct values, and then looks for
        // each at a fixed offset. A field added, dropped, resized or moved shifts what follows it,
        // so a failing line points close to the change. The numbers are there to be recognised in
        // the bytes and need not make sense together.
        RegCombinacion r;
        r.NombreComb = u"Jornada ñ";
        r.Jornada = 70;
        r.AlDirecto = 4782969;
        r.Al11 = -1;
        r.Marcas(13, 2) = 1;
        r.Marcas(0, 1) = 1;
        r.Activas[10] = 1;
        r.Pleno = u"M2";
        r.MaxV = 11;
        r.Min2F = 12;
        r.Min1S = 13;
        r.MaxVSF = 14;
        r.MaxInt = 21;
        r.MinInt = 22;
        // The order differs between these tables: the maxima come first for the nine pairs (142,
        // then 151), the minima first for the 27 trios (160, then 187).
        r.MaxParejas[0] = 31;
        r.MinParejas[8] = 32;
        r.MinTrios[0] = 41;
        r.MaxTrios[26] = 42;
        r.GrupoActivo[49] = true;
        r.GrupoPartido(13, 49) = true;
        r.GrupoPartido(1, 0) = true;
        r.MaxGrup = 49;
        r.TolGrupos = 3;
        r.GrupoMinV[0] = 51;
        r.GrupoMax2F[49] = 52;
        r.AciertoActivo[0] = true;
        r.AciertoSignos(2, 1) = u"1 2";
        r.MaxAGrup = 5;
        r.AciertoMax[0] = 61;
        r.FalloMaxF[49] = 62;
        r.PorcSignos(13, 2) = 71;
        r.SumaMax = 300;
        r.SumaMin = -2;
        r.CompNum = {3, 0, 0, 14};
        r.CompPartidos(1, 0) = 5;
        r.CompPartidos(14, 3) = 14;
        r.CompActiva[7] = 1;
        r.CompCol2[7] = 4;
        r.N1R = 81;
        r.MaxVR = 82;
        r.Dobles = 6;
        r.Triples = 7;
        r.Al10 = 1000;
        r.MaxIntC = 9;
        r.MinIntC = 2;
        r.CombPorcentajes = 1;
        r.PorcentajesQP(0, 0) = 91;
        r.NumColPorcentajes = 123456;

        const QByteArray raw = r.encode();
        QCOMPARE(raw.size(), 5189);
        QCOMPARE(raw.left(15), QByteArray("Jornada \xf1      "));
        QCOMPARE(at(raw, 15), quint8(70));
        // Three bytes after Jornada belong to no field set here and stay zero; without them
        // everything from AlDirecto on would move.
        QCOMPARE(raw.mid(16, 3), QByteArray(3, '\0'));
        // 4782969 is 0x0048FB79, stored lowest byte first.
        QCOMPARE(raw.mid(19, 4), QByteArray("\x79\xfb\x48\x00", 4));
        QCOMPARE(raw.mid(35, 4), QByteArray("\xff\xff\xff\xff"));
        // Tables are stored with the first index running fastest: Marcas(13, 2) is element 13 + 15
        // * 2 = 43, so it lies at byte 82.
        QCOMPARE(at(raw, 39 + 13 + 15 * 2), quint8(1));
        QCOMPARE(at(raw, 39 + 0 + 15 * 1), quint8(1));
        QCOMPARE(at(raw, 99 + 10), quint8(1));
        QCOMPARE(raw.mid(110, 2), QByteArray("M2"));
        QCOMPARE(at(raw, 112), quint8(11));
        QCOMPARE(at(raw, 123), quint8(12));
        QCOMPARE(at(raw, 124), quint8(13));
        QCOMPARE(at(raw, 139), quint8(14));
        QCOMPARE(at(raw, 140), quint8(21));
        QCOMPARE(at(raw, 141), quint8(22));
        QCOMPARE(at(raw, 142), quint8(31));
        QCOMPARE(at(raw, 159), quint8(32));
        QCOMPARE(at(raw, 160), quint8(41));
        QCOMPARE(at(raw, 213), quint8(42));
        QCOMPARE(raw.mid(214 + 98, 2), QByteArray("\xff\xff"));
        // GrupoPartido starts at 314 with 14 flags of two bytes per group: (13, 49) is element 13
        // + 14 * 49 = 699, and 314 + 2 * 699 = 1712, the last flag before MaxGrup.
        QCOMPARE(raw.mid(1712, 2), QByteArray("\xff\xff"));
        QCOMPARE(raw.mid(314 + 2, 2), QByteArray("\xff\xff"));
        QCOMPARE(at(raw, 1714), quint8(49));
        QCOMPARE(at(raw, 1715), quint8(3));
        QCOMPARE(at(raw, 1716), quint8(51));
        QCOMPARE(at(raw, 2515), quint8(52));
        QCOMPARE(raw.mid(2516, 2), QByteArray("\xff\xff"));
        // Each element is a text of 3 bytes, and (2, 1) is element 2 + 14. The first element was
        // never assigned, so the next line finds NULs there and not blanks.
        QCOMPARE(raw.mid(2616 + 3 * (2 + 14), 3), QByteArray("1 2"));
        QCOMPARE(raw.mid(2616, 3), QByteArray(3, '\0'));
        QCOMPARE(at(raw, 4716), quint8(5));
        QCOMPARE(at(raw, 4718), quint8(61));
        QCOMPARE(at(raw, 4967), quint8(62));
        QCOMPARE(at(raw, 4968 + 13 + 28), quint8(71));
        // 300 is 0x012C and -2 is FE FF: these two are signed 16-bit numbers among single bytes.
        QCOMPARE(raw.mid(5010, 4), QByteArray("\x2c\x01\xfe\xff"));
        QCOMPARE(raw.mid(5014, 4), QByteArray("\x03\x00\x00\x0e", 4));
        QCOMPARE(at(raw, 5019), quint8(5));
        // The first index runs from 0 to 14 here, so the last element is 5018 + 14 + 15 * 3 =
        // 5077.
        QCOMPARE(at(raw, 5077), quint8(14));
        QCOMPARE(at(raw, 5085), quint8(1));
        QCOMPARE(at(raw, 5125), quint8(4));
        QCOMPARE(at(raw, 5126), quint8(81));
        QCOMPARE(at(raw, 5133), quint8(82));
        QCOMPARE(at(raw, 5134), quint8(6));
        QCOMPARE(at(raw, 5135), quint8(7));
        QCOMPARE(raw.mid(5136, 4), QByteArray("\xe8\x03\x00\x00", 4));
        QCOMPARE(at(raw, 5140), quint8(9));
        QCOMPARE(at(raw, 5141), quint8(2));
        QCOMPARE(at(raw, 5142), quint8(1));
        QCOMPARE(at(raw, 5143), quint8(91));
        QCOMPARE(raw.mid(5185, 4), QByteArray("\x40\xe2\x01\x00", 4));

        const RegCombinacion back = RegCombinacion::decode(raw);
        QVERIFY(back == r);
        QCOMPARE(back.encode(), raw);
    }

    void arbitraryBytesSurviveDecodeEncode()
    {
        // Left uninitialized because the loop below fills every byte.
        QByteArray raw(RegCombinacion::Longitud, Qt::Uninitialized);
        quint32 seed = 12345;
        for (char &c : raw) {
            // Unsigned arithmetic wraps, and the seed is fixed, so every run tests the same bytes.
            seed = seed * 1103515245 + 12345;
            c = char((seed >> 16) & 0xff);
        }
        // flags are -1/0 only in real files
        RegCombinacion r = RegCombinacion::decode(raw);
        // A flag becomes a bool, so two random bytes other than 0 or -1 cannot come back as they
        // were. The first encoding settles them, and from then on the bytes must no longer change.
        const QByteArray once = r.encode();
        QCOMPARE(RegCombinacion::decode(once).encode(), once);
        // The three stretches compared with the original leave out 214 to 1713 and 2516 to 2615,
        // the tables of flags. Bytes 16 to 18, which no field shows, have to survive too.
        QCOMPARE(once.left(214), raw.left(214));
        QCOMPARE(once.mid(1714, 2516 - 1714), raw.mid(1714, 2516 - 1714));
        QCOMPARE(once.mid(2616), raw.mid(2616));
    }

    void readModifyWriteKeepsUnsetBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Prueba.tqr"));
        // Stands for a document that already holds values the edit below does not touch, followed
        // by bytes beyond the record.
        QByteArray old(RegCombinacion::Longitud, '\0');
        old[104] = 7;         // Activas 5
        old[105] = 8;         // Activas 6
        old[39 + 2 + 45] = 9; // Marcas(2, 3)
        old[5018] = 4;        // list A element 0
        old[5018 + 4] = 11;   // list A elements 4 and 5, past the new count
        old[5018 + 5] = 12;
        old.append("tail");
        writeFile(path, old);

        // The function receives the record as read from the file and changes it in place; the
        // result goes back over the first 5189 bytes. Starting from an empty record instead would
        // wipe the old values checked below.
        EscribirCombinacion(path, [](RegCombinacion &r) {
            r.NombreComb = u"Nueva";
            r.CompNum[0] = 3;
            for (int i = 1; i <= 3; ++i)
                r.CompPartidos(i, 0) = quint8(i);
        });
        const QByteArray now = readFile(path);
        QCOMPARE(now.size(), old.size());
        QCOMPARE(now.mid(16, 3), QByteArray(3, '\0'));
        QCOMPARE(at(now, 104), quint8(7));
        QCOMPARE(at(now, 105), quint8(8));
        QCOMPARE(at(now, 39 + 2 + 45), quint8(9));
        // Elements 1 to 3 are new. Element 0 and elements 4 and 5, past the count of 3, keep their
        // old bytes.
        QCOMPARE(now.mid(5018, 6), QByteArray("\x04\x01\x02\x03\x0b\x0c"));
        QCOMPARE(now.right(4), QByteArray("tail"));

        const auto read = LeerCombinacion(path);
        QVERIFY(read.has_value());
        QCOMPARE(read->NombreComb.trimmed(), QStringLiteral("Nueva"));
    }

    void newAndDamagedDocuments()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("Nueva.tqr"));
        // No file, or an empty one, gives no value and no error, so a caller can tell a new
        // document from a damaged one, which throws.
        QVERIFY(!LeerCombinacion(missing).has_value());
        QVERIFY(!QFile::exists(missing));
        // Writing, unlike reading, creates the file, at its full length even though one field is
        // set.
        EscribirCombinacion(missing, [](RegCombinacion &r) { r.Jornada = 3; });
        QCOMPARE(readFile(missing).size(), 5189);
        QCOMPARE(readFile(missing).mid(16, 3), QByteArray(3, '\0'));

        const QString empty = dir.filePath(QStringLiteral("Vacia.tqr"));
        writeFile(empty, {});
        QVERIFY(!LeerCombinacion(empty).has_value());

        const QString cut = dir.filePath(QStringLiteral("Cortada.tqr"));
        writeFile(cut, QByteArray(100, 'x'));
        QVERIFY_THROWS_EXCEPTION(Error, LeerCombinacion(cut));
        // A damaged document is refused before anything is written: its 100 bytes stay as they
        // were.
        QVERIFY_THROWS_EXCEPTION(
            Error, EscribirCombinacion(cut, [](RegCombinacion &r) { r.Jornada = 1; }));
        QCOMPARE(readFile(cut), QByteArray(100, 'x'));
    }

    void companionFiles_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("cnd");
        QTest::addColumn<QString>("red");
        QTest::newRow("plain") << "/d/Jornada 5.tqr"
                               << "/d/Jornada 5.cnd"
                               << "/d/Jornada 5.red";
        // Only the last extension is replaced; the dot inside the name stays.
        QTest::newRow("dots in name") << "/d/a.b.tqr"
                                      << "/d/a.b.cnd"
                                      << "/d/a.b.red";
        QTest::newRow("upper case") << "/d/X.TQR"
                                    << "/d/X.cnd"
                                    << "/d/X.red";
        QTest::newRow("other extension") << "/d/notas.txt"
                                         << ""
                                         << "";
        QTest::newRow("no extension") << "/d/abcdefg"
                                      << ""
                                      << "";
        QTest::newRow("folder named tqr") << "/d/x.tqr/"
                                          << ""
                                          << "";
        QTest::newRow("only extension") << "/d/.tqr"
                                        << ""
                                        << "";
    }
    void companionFiles()
    {
        QFETCH(QString, document);
        QFETCH(QString, cnd);
        QFETCH(QString, red);
        // Empty columns mark a name that must be refused, by both functions alike.
        if (cnd.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Error, RutaCnd(document));
            QVERIFY_THROWS_EXCEPTION(Error, RutaRed(document));
        } else {
            QCOMPARE(RutaCnd(document), cnd);
            QCOMPARE(RutaRed(document), red);
        }
    }

    void plenoCodes_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("visitante");
        QTest::addColumn<QString>("codigo");
        const QString goals = QStringLiteral("012M");
        for (int h = 0; h < 4; ++h) {
            for (int a = 0; a < 4; ++a) {
                // The letter counts through the 16 pairs with the visitor's goals fastest: "2" and
                // "M" are h = 2 and a = 3, and 4 * 2 + 3 = 11 steps after A is L.
                const QString code(QChar(u'A' + 4 * h + a));
                QTest::addRow("%s", qPrintable(code))
                    << QString(goals[h]) << QString(goals[a]) << code;
            }
        }
    }
    void plenoCodes()
    {
        QFETCH(QString, local);
        QFETCH(QString, visitante);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoGoles(local, visitante), codigo);
        QCOMPARE(GolesDeCodigo(codigo), local + visitante);
    }

    void plenoCodesOutsideTable()
    {
        // M is both a goal and a code: as a code it stands for M-0, the thirteenth pair.
        QCOMPARE(CodigoGoles("M", "0"), QStringLiteral("M"));
        QCOMPARE(GolesDeCodigo("M"), QStringLiteral("M0"));
        QCOMPARE(CodigoGoles("2", "X"), QString());
        QCOMPARE(CodigoGoles("", ""), QString());
        // Lower case is not accepted here, so a goal must already be a capital M.
        QCOMPARE(CodigoGoles("m", "0"), QString());
        QCOMPARE(CodigoGoles("10", "0"), QString());
        QCOMPARE(CodigoGoles(" ", "0"), QString());
        QCOMPARE(GolesDeCodigo("a"), QString());
        // The codes end at P, so Q is the first letter outside.
        QCOMPARE(GolesDeCodigo("Q"), QString());
        QCOMPARE(GolesDeCodigo(""), QString());
        QCOMPARE(GolesDeCodigo("AB"), QString());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestRecordFiles)
#include "tst_recordfiles.moc"
