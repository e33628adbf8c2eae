/*
 * Checks the counting of hits against a winning column, from the single-bet counter up to whole
 * files of records, JSON and AD243, and then the saving of columns, analyses and peña results.
 * Most counting tests build bets by spoiling a known number of matches of W, so the expected class
 * follows from that number. Each test makes its own Resultado and, where files are needed, its own
 * temporary folder, so the tests share nothing but the constants and helpers at the top. Counts
 * run from 15 hits at index 0 to 9 at index 6; lists hold ordinals of played bets starting at 1
 * and stop at 10 hits.
 */
#include "betfiles/ficherooficial.h"
#include "common/recordfile.h"
#include "common/regpena.h"
#include "platform/error.h"
#include "results/comprobacionaciertos.h"
#include "results/regad243.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace ComprobacionAciertos;

namespace {

// The 14 signs alone. Where W is used instead, the two pleno characters "1M" follow them, and only
// then can a bet reach 15.
const QByteArray W14 = "1X21X21X21X21X";
const QByteArray W = W14 + "1M";

// W with the first m matches changed.
QByteArray fallando(int m)
{
    // A "1" becomes X and anything else becomes 1, so each changed sign is sure to differ from W:
    // fallando(2) begins "X1" where W begins "1X". The result has 14 signs and no pleno, and m
    // must not exceed 14.
    QByteArray b = W14;
    for (int k = 0; k < m; ++k)
        b[k] = b[k] == '1' ? 'X' : '1';
    return b;
}

// Writes a bet file in which the second member of each pair is the record's state; the tests use
// '0' for a played bet and '1' for one that must be skipped. The signs need at least 14 bytes,
// since that many are copied unconditionally.
void escribirJugadas(const QString &ruta, const QList<QPair<QByteArray, char>> &apuestas)
{
    QList<RegColumna> cols;
    for (const auto &[signos, estado] : apuestas) {
        RegColumna c;
        std::memcpy(c.Signos.data(), signos.constData(), 14);
        // Bytes 14 and 15 are the pleno when the text has them; a bare 14-sign bet gets "1M", the
        // pleno of W.
        std::memcpy(c.Pleno.data(), signos.size() >= 16 ? signos.constData() + 14 : "1M", 2);
        c.Estado = estado;
        cols.append(c);
    }
    writeRecords(ruta, cols);
}

// Builds a header record followed by one record per slip. Each b needs 16 bytes, signs and pleno:
// with 14, mid(14, 2) would be empty and the record two bytes short.
QByteArray archivoAd243(int jornada, const QList<QByteArray> &boletos)
{
    QByteArray h = "CXX243" + QByteArray::number(jornada).rightJustified(2, '0');
    h = h.leftJustified(RegAD243::Longitud, ' ');
    for (const QByteArray &b : boletos) {
        // A slip is 10 prefix bytes, the same 14 signs eight times (112 bytes) and one pleno of 2,
        // 124 in all. One entry in boletos therefore stands for eight equal bets.
        QByteArray r = "S12345678T";
        for (int i = 0; i < 8; ++i)
            r += b.left(14);
        r += b.mid(14, 2);
        h += r;
    }
    return h;
}

// The totals in the header stay at 1 however many combinations are passed, so tests with several
// slips have totals that do not match. Texts are pasted in unescaped and must hold no quotes or
// backslashes.
QByteArray archivoJson(const QString &idSorteo, const QStringList &combinaciones)
{
    QByteArray s = "{\"cabecera\":{\"idJuego\":1,\"idSorteo\":\"" + idSorteo.toLatin1() +
                   "\",\"idReceptor\":1,\"totalBoletos\":1,\"totalApuestasSencillas\":1,"
                   "\"importeTotal\":75,\"hash\":\"x\"},\"apuestas\":[";
    for (int i = 0; i < combinaciones.size(); ++i) {
        if (i)
            s += ',';
        s += "{\"seqBoleto\":" + QByteArray::number(i + 1) + ",\"combinacion\":\"" +
             combinaciones[i].toLatin1() +
             "\",\"importe\":75,\"numApuestas\":1,\"tipoSorteo\":1,\"metodo\":1}";
    }
    return s + "]}";
}

// A slip text: "=" and 14 signs separated by "-", one per bet, then the pleno "h-a".
QString combinacion(const QList<QByteArray> &apuestas, const char *pleno)
{
    QString t;
    for (const QByteArray &a : apuestas) {
        t += u'=';
        // The last sign is closed by ";" instead of "-". For W14 and "1M" the whole text is
        // "=1-X-2-...-1-X;1-M".
        for (int k = 0; k < 14; ++k)
            t += QChar(a[k]) + QString(k < 13 ? "-" : ";");
    }
    return t + QChar(pleno[0]) + u'-' + QChar(pleno[1]);
}

} // namespace

class TestComprobacionAciertos : public QObject
{
    Q_OBJECT

private slots:
    void clases_data();
    void clases();
    void contadorIgualAlSencillo();
    void segundaComprobacion();
    void ordinalesJugadas();
    void ordinalesEntreBloques();
    void json_data();
    void json();
    void ordinalesJson();
    void ad243_data();
    void ad243();
    void pareceJson();
    void avance_data();
    void avance();
    void cuentaQuince_data();
    void cuentaQuince();
    void guardarColumna();
    void analisisClaves();
    void analisisModelo();
    void guardarAnalisis();
    void pena();
};

// Each row spoils a set number of matches. A bet with 14 right and the right pleno counts both as
// 15 and as 14, and enters both lists; with another pleno it counts just as 14.
void TestComprobacionAciertos::clases_data()
{
    QTest::addColumn<QByteArray>("apuesta");
    QTest::addColumn<QByteArray>("ganadora");
    QTest::addColumn<QList<qint64>>("cuentas");
    QTest::addColumn<QList<int>>("listas"); // lists (0 = 15 .. 5 = 10) holding ordinal 1
    QTest::newRow("m0 mismo pleno")
        << (W14 + "1M") << W << QList<qint64>{1, 1, 0, 0, 0, 0, 0} << QList<int>{0, 1};
    QTest::newRow("m0 otro pleno")
        << (W14 + "11") << W << QList<qint64>{0, 1, 0, 0, 0, 0, 0} << QList<int>{1};
    QTest::newRow("m1") << fallando(1) << W << QList<qint64>{0, 0, 1, 0, 0, 0, 0} << QList<int>{2};
    QTest::newRow("m2") << fallando(2) << W << QList<qint64>{0, 0, 0, 1, 0, 0, 0} << QList<int>{3};
    QTest::newRow("m3") << fallando(3) << W << QList<qint64>{0, 0, 0, 0, 1, 0, 0} << QList<int>{4};
    QTest::newRow("m4") << fallando(4) << W << QList<qint64>{0, 0, 0, 0, 0, 1, 0} << QList<int>{5};
    // Nine hits are counted at index 6 but have no list, so no ordinal is kept for them.
    QTest::newRow("m5 nueve") << fallando(5) << W << QList<qint64>{0, 0, 0, 0, 0, 0, 1}
                              << QList<int>{};
    QTest::newRow("m6 nada") << fallando(6) << W << QList<qint64>{0, 0, 0, 0, 0, 0, 0}
                             << QList<int>{};
    // A winning column of 14 signs has no pleno to compare, so even a perfect bet stops at 14.
    QTest::newRow("ColG de 14") << (W14 + "1M") << W14 << QList<qint64>{0, 1, 0, 0, 0, 0, 0}
                                << QList<int>{1};
}

void TestComprobacionAciertos::clases()
{
    QFETCH(QByteArray, apuesta);
    QFETCH(QByteArray, ganadora);
    QFETCH(QList<qint64>, cuentas);
    QFETCH(QList<int>, listas);
    // contar reads the pleno from offset 14, so bets from fallando, which are 14 bytes long, are
    // given one first.
    const QByteArray a = apuesta.size() >= 16 ? apuesta : apuesta + "1M";
    Resultado r;
    Contador c(ganadora, r);
    c.contar(a.constData(), a.constData() + 14, 1);
    QCOMPARE(QList<qint64>(r.cuentas.begin(), r.cuentas.end()), cuentas);
    // The ordinal passed was 1, so a list of size 1 holds it and the remaining lists must be
    // empty.
    for (int l = 0; l < NumListas; ++l)
        QCOMPARE(r.listas[std::size_t(l)].size(), listas.contains(l) ? 1u : 0u);
}

void TestComprobacionAciertos::contadorIgualAlSencillo()
{
    // The fixed seed makes a failure repeatable. Odd rounds draw W from the three signs and even
    // rounds also from the blank, which here matches just another blank.
    QRandomGenerator azar(31);
    const char signos[] = "1X2 ";
    for (int prueba = 0; prueba < 2000; ++prueba) {
        QByteArray w(14, ' '), a(16, ' ');
        for (int k = 0; k < 14; ++k) {
            w[k] = signos[azar.bounded(prueba % 2 ? 3 : 4)];
            // Bets near W, so every class is met.
            a[k] = azar.bounded(4) == 0 ? signos[azar.bounded(3)] : w[k];
        }
        // Plain sign-by-sign count of the misses, against which the counter's answer is checked.
        int m = 0;
        for (int k = 0; k < 14; ++k)
            m += a[k] != w[k];
        Resultado r;
        Contador c(w + "11", r);
        const int clase = c.contar(a.constData(), "00", 1);
        // The returned class is the index into the counts: 0 misses give 1 (14 hits), 5 give 6 (9
        // hits), and 6 or more give -1. Index 0 cannot come up because the pleno "00" differs from
        // "11".
        QCOMPARE(clase, m >= 6 ? -1 : m + 1);
    }
}

void TestComprobacionAciertos::segundaComprobacion()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.cnd"), b = dir.filePath("b.cnd");
    // The first file leaves a 14 and a 13 in the result, so after vaciar any leftover would show
    // up in the second check.
    escribirJugadas(a, {{W14, '0'}, {fallando(1), '0'}});
    escribirJugadas(b, {{fallando(4), '0'}});
    Resultado r;
    ContarJugadas(a, W, r);
    QVERIFY(r.hayListas());
    r.vaciar();
    ContarJugadas(b, W, r);
    QCOMPARE(QList<qint64>(r.cuentas.begin(), r.cuentas.end()),
             (QList<qint64>{0, 0, 0, 0, 0, 1, 0}));
    // Ordinals start again at 1 in the second file; they do not go on from the two bets of the
    // first.
    QCOMPARE(r.listas[5], std::vector<qint32>{1});
    QVERIFY(r.listas[1].empty());
}

void TestComprobacionAciertos::ordinalesJugadas()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.red");
    // Records 1 and 3 are unplayed and take no ordinal, so the second record is bet 1 and the
    // fourth is bet 2. The unplayed 14 must not be listed either.
    escribirJugadas(a, {{W14, '1'}, {fallando(1), '0'}, {fallando(2), '1'}, {fallando(2), '0'}});
    Resultado r;
    int llamadas = 0;
    // The callback is required at least once even for four records; how often it comes on larger
    // files is not fixed here.
    ContarJugadas(a, W, r, [&] { ++llamadas; });
    QCOMPARE(r.listas[2], std::vector<qint32>{1});
    QCOMPARE(r.listas[3], std::vector<qint32>{2});
    QVERIFY(r.listas[1].empty());
    QVERIFY(llamadas >= 1);
}

// A set of several of the reader's blocks, unplayed records among them: each hit keeps the
// ordinal the played records give it, on both sides of every block boundary.
void TestComprobacionAciertos::ordinalesEntreBloques()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.cnd");
    QList<QPair<QByteArray, char>> apuestas;
    std::vector<qint32> catorce, trece;
    qint32 ordinal = 0;
    // 20000 records span two full blocks of 8192 and part of a third. One record in seven is
    // unplayed, so position and ordinal drift apart: index 8192 holds a 14 whose ordinal is 8193 -
    // 1170 = 7023.
    for (int i = 0; i < 20000; ++i) {
        const char estado = i % 7 == 3 ? '1' : '0';
        // Hits near the boundaries at 8192 and 16384 records, and one at the very end.
        const int resto = i % 8192;
        const bool borde = resto <= 1 || resto >= 8190 || i == 19999;
        // Away from the boundaries a bet has 7 misses and falls in no class, so the lists hold
        // just the boundary hits, 14s at even indexes and 13s at odd ones.
        const QByteArray signos = !borde ? fallando(7) : i % 2 ? fallando(1) : W14;
        apuestas.append({signos, estado});
        // An unplayed hit is left out of the expected lists: index 8193 would be a 13, but 8193 %
        // 7 is 3.
        if (estado != '0')
            continue;
        ++ordinal;
        if (borde)
            (i % 2 ? trece : catorce).push_back(ordinal);
    }
    escribirJugadas(a, apuestas);
    Resultado r;
    ContarJugadas(a, W, r);
    QCOMPARE(r.listas[1], catorce);
    QCOMPARE(r.listas[2], trece);
    QCOMPARE(r.cuentas[1] + r.cuentas[2], qint64(catorce.size() + trece.size()));
    // No bet has exactly 9 hits, so a count here would mean signs were compared out of place.
    QCOMPARE(r.cuentas[6], 0);
}

// The files are checked as jornada 12 of 2026. The jornada outranks an unreadable year: "abcd/013"
// is reported as another jornada with a format warning, and just "abcd/012", where the jornada
// agrees, ends in an error.
void TestComprobacionAciertos::json_data()
{
    QTest::addColumn<QString>("idSorteo");
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("aviso");
    QTest::addColumn<bool>("error");
    QTest::newRow("jornada 12") << "2026/012" << int(EstadoArchivo::Correcto) << false << false;
    QTest::newRow("otro año") << "2025/012" << int(EstadoArchivo::OtraFecha) << false << false;
    QTest::newRow("otra jornada") << "2026/013" << int(EstadoArchivo::OtraJornada) << false
                                  << false;
    QTest::newRow("letras, otra jornada")
        << "abcd/013" << int(EstadoArchivo::OtraJornada) << true << false;
    // The 0 is a filler: when error is true, json() replaces it with AnioIncorrecto.
    QTest::newRow("letras, misma jornada") << "abcd/012" << 0 << true << true;
}

void TestComprobacionAciertos::json()
{
    QFETCH(QString, idSorteo);
    QFETCH(int, estado);
    QFETCH(bool, aviso);
    QFETCH(bool, error);
    const QByteArray bytes = archivoJson(idSorteo, {combinacion({W14}, "1M")});
    Resultado r;
    if (error)
        estado = int(EstadoArchivo::AnioIncorrecto);
    const ComprobacionJson c = ContarJson(bytes, 12, 2026, W, r);
    QCOMPARE(int(c.estado), estado);
    QCOMPARE(c.avisoFormato, aviso);
    // The file holds one perfect bet, so a 15 is counted if the file is accepted, and nothing is
    // counted in any other state.
    QCOMPARE(r.cuentas[0], estado == int(EstadoArchivo::Correcto) ? 1 : 0);
}

void TestComprobacionAciertos::ordinalesJson()
{
    // Slip 1 with 3 bets, an empty slip, slip 3 with one bet: ordinals 1..4.
    const QByteArray bytes =
        archivoJson("2026/012", {combinacion({fallando(6), fallando(1), fallando(6)}, "00"),
                                 QString(), combinacion({W14}, "1M")});
    Resultado r;
    QCOMPARE(ContarJson(bytes, 12, 2026, W, r).estado, EstadoArchivo::Correcto);
    // The 13 is the second bet of slip 1. The empty slip takes no ordinal, so the bet of slip 3 is
    // number 4 and, being a 15, is listed under 15 and 14 alike.
    QCOMPARE(r.listas[2], std::vector<qint32>{2});
    QCOMPARE(r.listas[0], std::vector<qint32>{4});
    QCOMPARE(r.listas[1], std::vector<qint32>{4});
    // Empty input is accepted as a correct file without bets.
    Resultado vacio;
    QCOMPARE(ContarJson(QByteArray(), 12, 2026, W, vacio).estado, EstadoArchivo::Correcto);
    QCOMPARE(vacio.cuentas[1], 0);
}

void TestComprobacionAciertos::ad243_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("mensaje");
    // The wrong-length message ends in a full stop and the wrong-header one does not, so the
    // common text is kept without it.
    const QString sinPunto =
        QStringLiteral("El archivo que se quiere importar no es un archivo AD243 o es erróneo");
    // 125 is one byte more than the 124 that a slip record built by archivoAd243 takes.
    QTest::newRow("125 bytes") << QByteArray(125, 'C') << int(EstadoArchivo::Ad243Longitud)
                               << (sinPunto + ".");
    QByteArray d = archivoAd243(7, {});
    d[0] = 'D';
    QTest::newRow("cabecera D") << d << int(EstadoArchivo::Ad243Cabecera) << sinPunto;
    QTest::newRow("jornada 07") << archivoAd243(7, {W}) << int(EstadoArchivo::Correcto)
                                << QString();
    QTest::newRow("otra jornada") << archivoAd243(8, {W}) << int(EstadoArchivo::Ad243Jornada)
                                  << QStringLiteral("El archivo no corresponde a la Jornada nº 7");
}

void TestComprobacionAciertos::ad243()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, estado);
    QFETCH(QString, mensaje);
    Resultado r;
    const EstadoArchivo e = ContarAD243(bytes, 7, W, r);
    QCOMPARE(int(e), estado);
    QCOMPARE(Mensaje(e, "7"), mensaje);
    // The accepted file has one slip of eight equal bets, each a 15. A rejected file must leave
    // the counts at zero.
    QCOMPARE(r.cuentas[0], e == EstadoArchivo::Correcto ? 8 : 0);
}

void TestComprobacionAciertos::pareceJson()
{
    // Leading blanks and line ends are skipped, then either an opening brace or bracket is enough.
    // AD243 text and empty input are not JSON.
    QVERIFY(PareceJson(" \r\n{"));
    QVERIFY(PareceJson("["));
    QVERIFY(!PareceJson("C  243"));
    QVERIFY(!PareceJson(""));
    // Record 3's bets take ordinals 9..16 whatever record 2 holds.
    Resultado r;
    // The first slip misses six matches in its eight bets: they are in no list but still use up
    // ordinals 1 to 8, so the 12-hit bets of the next slip start at 9.
    QCOMPARE(ContarAD243(archivoAd243(7, {fallando(6) + "00", fallando(2) + "00"}), 7, W, r),
             EstadoArchivo::Correcto);
    QCOMPARE(r.listas[3], (std::vector<qint32>{9, 10, 11, 12, 13, 14, 15, 16}));
}

// The counts here are cumulative and say what a bet can still reach: blank matches of the winning
// column count as hits. With two matches known and both missed, at most 12 is possible, so boxes
// 12 to 9 get one each and boxes 14 and 13 none.
void TestComprobacionAciertos::avance_data()
{
    QTest::addColumn<QByteArray>("ganadora");
    QTest::addColumn<QByteArray>("apuesta");
    QTest::addColumn<QList<qint64>>("cuentas"); // boxes 14 .. 9
    QByteArray dos(14, ' ');
    dos[0] = W14[0];
    dos[1] = W14[1];
    QTest::newRow("1 y 2 fallados") << dos << fallando(2) << QList<qint64>{0, 0, 1, 1, 1, 1};
    // With nothing known yet, each bet may still reach 14 and is counted in the six boxes.
    QTest::newRow("todo en blanco")
        << QByteArray(14, ' ') << fallando(6) << QList<qint64>{1, 1, 1, 1, 1, 1};
    QTest::newRow("6 fallos") << W14 << fallando(6) << QList<qint64>{0, 0, 0, 0, 0, 0};
    QTest::newRow("5 fallos") << W14 << fallando(5) << QList<qint64>{0, 0, 0, 0, 0, 1};
}

void TestComprobacionAciertos::avance()
{
    QFETCH(QByteArray, ganadora);
    QFETCH(QByteArray, apuesta);
    QFETCH(QList<qint64>, cuentas);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("a.cnd");
    // The second record matches W14 but is unplayed; if it were counted, rows such as "6 fallos"
    // would no longer be zero.
    escribirJugadas(ruta, {{apuesta, '0'}, {W14, '1'}});
    std::array<qint64, NumClases> c{};
    Avance(ruta, ganadora, c);
    // The first box, for 15, is left out of the comparison.
    QCOMPARE(QList<qint64>(c.begin() + 1, c.end()), cuentas);
}

// The number of 15s comes from the number of 14s and the pleno: while the pleno cell is blank or
// has one goal only, the 14s count as possible 15s. Once it is complete they count in full if it
// equals the base pleno "1M", and not at all otherwise.
void TestComprobacionAciertos::cuentaQuince_data()
{
    QTest::addColumn<qint64>("catorce");
    QTest::addColumn<QString>("celda");
    QTest::addColumn<QString>("plenoW");
    QTest::addColumn<qint64>("quince");
    QTest::newRow("sin catorce") << qint64(0) << ""
                                 << "" << qint64(0);
    QTest::newRow("pleno abierto") << qint64(5) << " "
                                   << "" << qint64(5);
    QTest::newRow("un gol") << qint64(5) << "1"
                            << "" << qint64(5);
    QTest::newRow("igual a la base") << qint64(5) << "1 M"
                                     << "1M" << qint64(5);
    QTest::newRow("distinto de la base") << qint64(5) << "2 2"
                                         << "22" << qint64(0);
}

void TestComprobacionAciertos::cuentaQuince()
{
    QFETCH(qint64, catorce);
    QFETCH(QString, celda);
    QFETCH(QString, plenoW);
    QFETCH(qint64, quince);
    QCOMPARE(CuentaQuince(catorce, celda, plenoW, "1M"), quince);
    QCOMPARE(TextoCuenta(0), QStringLiteral("0 "));
}

void TestComprobacionAciertos::guardarColumna()
{
    QTemporaryDir dir;
    QList<RegPartidoQuiniela> partidos;
    // Jornadas 4 and 5 with 15 matches each, so match p of jornada 5 is at index 15 + p - 1.
    // Jornada 4 is there to show that saving 5 leaves it alone.
    for (int j : {4, 5}) {
        for (int p = 1; p <= 15; ++p) {
            RegPartidoQuiniela r;
            r.Jornada = quint8(j);
            r.Marca = MarcaQuiniela;
            r.Partido = quint8(p);
            r.Signo = p < 15 ? u"1" : u"F";
            partidos.append(r);
        }
    }
    writeRecords(dir.filePath(ArchivoQuiniela), partidos);
    RegJornada a, b;
    a.Temporada = u"25/26";
    a.Jornada = 5;
    a.Columna = u"11111111111111F";
    // Same jornada in another season, stored first, so a search by jornada alone would change the
    // wrong record.
    b = a;
    b.Temporada = u"24/25";
    writeRecords(dir.filePath(ArchivoJornadas), QList<RegJornada>{b, a});

    std::array<QString, 15> celdas;
    for (int k = 0; k < 14; ++k)
        celdas[std::size_t(k)] = QString(QChar(W14[k]));
    celdas[14] = "M M";
    // The returned column has 16 characters, with both goals of the pleno, while the stored one
    // has 15: "MM" is kept as the single sign P, and ColGDe turns it back.
    QCOMPARE(GuardarColumna(dir.path(), "25/26", 5, celdas), QString(W14 + "MM"));
    QByteArray col;
    QVERIFY(LeerColumna(dir.path(), "25/26", 5, col));
    QCOMPARE(col, W14 + "P");
    QCOMPARE(ColGDe(col), QString(W14 + "MM"));
    auto leidos = readRecords<RegPartidoQuiniela>(dir.filePath(ArchivoQuiniela));
    QCOMPARE(leidos[14 + 15].Signo.text(), QStringLiteral("P"));
    QCOMPARE(leidos[14].Signo.text(), QStringLiteral("F")); // jornada 4 untouched
    QCOMPARE(readRecords<RegJornada>(dir.filePath(ArchivoJornadas))[0], b);

    // A blank match and an open pleno: blanks in both files, ColG of 14.
    celdas[3] = " ";
    celdas[14] = "1";
    // The blank match keeps its position, so the column still has 14 signs; the incomplete pleno
    // is left out altogether.
    QCOMPARE(GuardarColumna(dir.path(), "25/26", 5, celdas).size(), 14);
    QVERIFY(LeerColumna(dir.path(), "25/26", 5, col));
    QCOMPARE(col[3], ' ');
    QCOMPARE(col[14], ' ');
    leidos = readRecords<RegPartidoQuiniela>(dir.filePath(ArchivoQuiniela));
    QCOMPARE(leidos[15 + 3].Signo.text(), QStringLiteral(" "));
    QCOMPARE(leidos[15 + 14].Signo.text(), QStringLiteral(" "));
    // A NUL in the stored column reads as unknown.
    QByteArray conNul = W14 + QByteArray(1, '\0');
    a.Columna = QString::fromLatin1(conNul);
    writeRecords(dir.filePath(ArchivoJornadas), QList<RegJornada>{a});
    QVERIFY(LeerColumna(dir.path(), "25/26", 5, col));
    QCOMPARE(col, W14 + " ");
    // No record exists for jornada 6, so the read reports failure.
    QVERIFY(!LeerColumna(dir.path(), "25/26", 6, col));
}

void TestComprobacionAciertos::analisisClaves()
{
    DatosAnalisis d;
    d.jornada = 5;
    // Failed rows are matched to blocks by their label. These five rows fail six blocks, since
    // both 10 and 11 are marked; with "Aciertos nº 2" further down, 11 fails and 10 does not. The
    // two kinds of interruptions must also stay apart, as blocks 2 and 3.
    d.filasFallos = {"Quiniela Base", "Cond. Generales", "Interrupciones consecutivas",
                     "Grupos de Aciertos", "Eliminadas"};
    const RegAnalisis r = ComponerAnalisis(d);
    // Failures are recorded even though the analysis does not count as conditioned.
    QCOMPARE(r.Condicionada, false);
    QCOMPARE(r.Resultado[0].text(), QStringLiteral("Fallada   "));
    QCOMPARE(r.Resultado[1].text(), QStringLiteral("Fallado   "));
    QCOMPARE(r.Resultado[2].text(), QStringLiteral("No jugado "));
    QCOMPARE(r.Resultado[3].text(), QStringLiteral("Fallado   "));
    QCOMPARE(r.Resultado[10].text(), QStringLiteral("Fallado   "));
    QCOMPARE(r.Resultado[11].text(), QStringLiteral("Fallado   "));
    QCOMPARE(r.Resultado[12].text(), QStringLiteral("Fallado   "));
    DatosAnalisis t;
    t.filasFallos = {"Interrupciones totales", "Aciertos nº 2"};
    const RegAnalisis s = ComponerAnalisis(t);
    QCOMPARE(s.Resultado[2].text(), QStringLiteral("Fallado   "));
    QCOMPARE(s.Resultado[3].text(), QStringLiteral("No jugado "));
    QCOMPARE(s.Resultado[10].text(), QStringLiteral("No jugado "));
    QCOMPARE(s.Resultado[11].text(), QStringLiteral("Fallado   "));
    // With no failed row for the base, block 0 reads "Acertada", in the feminine, padded to ten
    // characters.
    QCOMPARE(s.Resultado[0].text(), QStringLiteral("Acertada  "));
}

void TestComprobacionAciertos::analisisModelo()
{
    DatosAnalisis d;
    d.jornada = 9;
    // 600 columns left of 1000 means that conditions removed some, so the record is marked as
    // conditioned. Two reduction entries are filled, yet one flag alone may be set: Al11, with 40
    // columns, not 20, 45 or 600.
    d.alDirecto = 1000;
    d.condicionadas = 600;
    d.reducidas[2] = 40;
    d.reducidas[3] = 20;
    d.check1[0] = d.check1[10] = true;
    d.NumRegRed = 45;
    d.NumColRed = 40;
    // Each count equals its own index, so a shift would be noticed: 14 hits must take index 1 and
    // 9 hits index 6.
    d.cuentas = {0, 1, 2, 3, 4, 5, 6};
    RegAnalisis r = ComponerAnalisis(d);
    QVERIFY(r.Condicionada);
    QCOMPARE(r.Columnas, 40);
    QVERIFY(r.Al11 && !r.Al10 && !r.Al13 && !r.Al12);
    QCOMPARE(r.Aciertos14, 1);
    QCOMPARE(r.Aciertos9, 6);
    QCOMPARE(r.Resultado[1].text(), QStringLiteral("Acertado  "));
    QCOMPARE(r.Resultado[3].text(), QStringLiteral("Acertado  "));
    QCOMPARE(r.Resultado[12].text(), QStringLiteral("Jugado    "));
    // Unconditioned keeps "No jugado" whatever the boxes show.
    d.condicionadas = 1000;
    d.reducidas = {};
    r = ComponerAnalisis(d);
    QVERIFY(!r.Condicionada);
    QCOMPARE(r.Columnas, 1000);
    QCOMPARE(r.Resultado[1].text(), QStringLiteral("No jugado "));
}

void TestComprobacionAciertos::guardarAnalisis()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("Rean.rar");
    RegAnalisis r;
    int guardado = 0;
    // Jornada 5 is saved twice, and Columnas carries the number of the save. The third save must
    // replace the first in place, leaving two records in their original order, the first with 3
    // columns.
    for (int j : {5, 3, 5}) {
        r.Jornada = qint16(j);
        r.Columnas = ++guardado;
        GuardarAnalisis(ruta, r);
    }
    const auto leidos = readRecords<RegAnalisis>(ruta);
    QCOMPARE(leidos.size(), 2);
    QCOMPARE(leidos[0].Jornada, 5);
    QCOMPARE(leidos[0].Columnas, 3);
    QCOMPARE(leidos[1].Jornada, 3);
}

void TestComprobacionAciertos::pena()
{
    QTemporaryDir dir;
    const QString nmp = dir.filePath("Amigos.nmp");
    const QString jrn = dir.filePath("Amigos.jrn");
    QList<QByteArray> registros;
    for (int i = 0; i < 70; ++i) {
        QByteArray b(RegJornadaPena::Longitud, '\0');
        // Neighbouring records get different bytes, so a write to the wrong record or offset shows
        // up in the comparisons below.
        for (int k = 0; k < b.size(); ++k)
            b[k] = char((k * 7 + i) % 251);
        registros.append(b);
    }
    RecordFile(jrn, RegJornadaPena::Longitud).writeAll(registros);
    // The path given is the .nmp, but what changes is the .jrn of the same base name. 32767 is the
    // largest count that fits its 16-bit field.
    CopiarAPena(nmp, 12, {1, 2, 3, 4, 5, 32767});
    const QList<QByteArray> despues = RecordFile(jrn, RegJornadaPena::Longitud).readAll();
    for (int i = 0; i < 70; ++i) {
        if (i != 11) {
            QCOMPARE(despues[i], registros[i]);
            continue;
        }
        // Jornada 12 is the record at index 11. Just bytes 25 to 36 may change, six counts of 2
        // bytes; those before and after keep their old values.
        QCOMPARE(despues[i].left(25), registros[i].left(25));
        QCOMPARE(despues[i].mid(37), registros[i].mid(37));
        const RegJornadaPena r = RegJornadaPena::decode(despues[i]);
        QCOMPARE(r.Acertadas, (std::array<qint16, 6>{1, 2, 3, 4, 5, 32767}));
    }
    // In turn: a wrong extension, a base name with no .jrn file, a jornada past the 70 records,
    // and a count one above the 16-bit limit.
    QVERIFY_THROWS_EXCEPTION(Error, CopiarAPena(dir.filePath("Amigos.txt"), 12, {}));
    QVERIFY_THROWS_EXCEPTION(Error, CopiarAPena(dir.filePath("Otra.nmp"), 12, {}));
    QVERIFY_THROWS_EXCEPTION(Error, CopiarAPena(nmp, 71, {}));
    QVERIFY_THROWS_EXCEPTION(Error, CopiarAPena(nmp, 12, {32768, 0, 0, 0, 0, 0}));
    // The failed calls must leave the file as it was, with nothing half written.
    QCOMPARE(RecordFile(jrn, RegJornadaPena::Longitud).readAll(), despues);
}

CORVANTA_TEST_GUILESS_MAIN(TestComprobacionAciertos)
#include "tst_comprobacionaciertos.moc"
