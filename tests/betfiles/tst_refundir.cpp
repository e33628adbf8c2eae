/*
 * Tests Refundir::Ejecutar, which merges several column files into one text file and drops
 * repeated columns. The tests that merge write record files into a shared temporary folder, run
 * with a seeded generator and check the outcome together with the output file. Some of them
 * cancel, stop or fail the merge and check that no output appears or that the earlier one
 * survives. A slow, literal merge serves as the reference for random input, and one test fills
 * Vistas, which tells new columns from repeats, to its limit.
 */
#include "betfiles/refundir.h"
#include "common/recordfile.h"
#include "support/columnas.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <string>

using Refundir::Resultado;

namespace {

// Works on its own copy, so the caller's column keeps its Pleno.
RegColumna conPleno(RegColumna c, char a, char b)
{
    c.Pleno = {a, b};
    return c;
}

// The literal form: every played column compared with every kept one.
QByteArray cuadratico(const QList<QList<RegColumna>> &archivos, qint64 &repetidas)
{
    // Holds first appearances in reading order, which is also the order of the output lines.
    QList<QByteArray> kept;
    // The Pleno comes from the very first column, even when that column is excluded and not
    // written.
    const RegColumna primera = archivos.first().first();
    repetidas = 0;
    for (const auto &a : archivos)
        for (const RegColumna &c : a) {
            // Only Estado '0' takes part; an excluded column is neither kept nor counted as a
            // repeat.
            if (c.Estado != '0')
                continue;
            const QByteArray s(c.Signos.data(), 14);
            if (kept.contains(s))
                ++repetidas;
            else
                kept.append(s);
        }
    // Each line is 14 signs, 2 Pleno characters and CR LF, 18 bytes in all. With nothing kept the
    // result is empty, which the caller uses to skip the round.
    QByteArray out;
    for (const QByteArray &s : kept)
        out += s + QByteArray(primera.Pleno.data(), 2) + "\r\n";
    return out;
}

} // namespace

class TestRefundir : public QObject
{
    Q_OBJECT

private slots:
    void casos_data();
    void casos();
    void plenoNoDejaElArchivoAnterior();
    void archivoVacioEsError();
    void detenerDejaElArchivoAnterior();
    void columnaAnadidaNoRepetida();
    void vistasCompletas();
    void diferencialContraCuadratico();

private:
    QTemporaryDir m_dir;
    QString ruta(const QString &n) const { return m_dir.filePath(n); }
};

void TestRefundir::casos_data()
{
    QTest::addColumn<QList<QList<RegColumna>>>("archivos");
    QTest::addColumn<int>("formato");
    QTest::addColumn<qint64>("columnas");
    QTest::addColumn<qint64>("repetidas");
    QTest::addColumn<int>("agregadas");

    // The same hundred columns twice with different Plenos: only the 14 signs decide a repeat, so
    // the whole second list counts as repeated.
    QList<RegColumna> cien, cienOtroPleno;
    for (int n = 1; n <= 100; ++n) {
        cien.append(conPleno(columnaNumerada(n), '2', 'M'));
        cienOtroPleno.append(conPleno(columnaNumerada(n), '0', '1'));
    }
    QTest::newRow("same 100, other Pleno")
        << QList{cien, cienOtroPleno} << 2 << qint64(100) << qint64(100) << 0;

    // Column 1 returns within its own file: 4 columns read, 1 repeated, 3 kept.
    QList<RegColumna> conRepe{columnaNumerada(1), columnaNumerada(2), columnaNumerada(1)};
    QTest::newRow("repeat inside one")
        << QList{conRepe, QList{columnaNumerada(3)}} << 1 << qint64(3) << qint64(1) << 0;

    // Both ends are included, so n(5, 17) holds 13 columns.
    auto n = [](int desde, int hasta) {
        QList<RegColumna> l;
        for (int i = desde; i <= hasta; ++i)
            l.append(columnaNumerada(i));
        return l;
    };
    // 10 + 13 = 23 columns are read and 5 to 10 repeat, so 17 remain. That is one over a multiple
    // of eight (2 × 8 + 1), and one column is added to make 18. The next two rows, with 16 and 18
    // distinct columns, get none.
    QTest::newRow("17 gives 18") << QList{n(1, 10), n(5, 17)} << 3 << qint64(18) << qint64(6) << 1;
    QTest::newRow("16 none") << QList{n(1, 8), n(9, 16)} << 2 << qint64(16) << qint64(0) << 0;
    QTest::newRow("18 none") << QList{n(1, 9), n(10, 18)} << 2 << qint64(18) << qint64(0) << 0;

    QList<RegColumna> primeraExcluida = n(1, 4);
    // Column 1 is excluded in the first file, so its copy in the second is new and only column 2
    // repeats: 2, 3, 4 and 1 are kept. The excluded column's Pleno, M M, must still be the one
    // asked about.
    primeraExcluida[0] = conPleno(columnaNumerada(1, false), 'M', 'M');
    QTest::newRow("first excluded")
        << QList{primeraExcluida, n(1, 2)} << 2 << qint64(4) << qint64(1) << 0;
}

void TestRefundir::casos()
{
    QFETCH(QList<QList<RegColumna>>, archivos);
    QFETCH(int, formato);
    QFETCH(qint64, columnas);
    QFETCH(qint64, repetidas);
    QFETCH(int, agregadas);

    QStringList rutas;
    for (int i = 0; i < archivos.size(); ++i) {
        rutas.append(ruta(QStringLiteral("c%1.cnd").arg(i)));
        writeRecords(rutas.last(), archivos[i]);
    }
    const QString salida = ruta("salida.txt");
    std::array<char, 2> preguntado{};
    Refundir::Avisos avisos;
    // Returning true lets the merge go on; the Pleno it asked about is stored to compare with the
    // output.
    avisos.confirmarPleno = [&](const std::array<char, 2> &p) {
        preguntado = p;
        return true;
    };
    QRandomGenerator azar(7);
    const auto f = ArchivoTxt::Formato(formato);
    const Resultado r = Refundir::Ejecutar(rutas, salida, f, avisos, azar);
    QCOMPARE(int(r.fin), int(Resultado::Fin::Terminado));
    QCOMPARE(r.columnas, columnas);
    QCOMPARE(r.repetidas, repetidas);
    QCOMPARE(r.agregadas, agregadas);
    QCOMPARE(preguntado, archivos.first().first().Pleno);

    const QByteArray bytes = readFile(salida);
    const int largo = ArchivoTxt::LongitudLinea(f);
    // An exact size rules out extra or missing bytes and lets the loop below cut lines at fixed
    // offsets.
    QCOMPARE(bytes.size(), columnas * largo);
    std::set<QByteArray> signos;
    for (qint64 i = 0; i < columnas; ++i) {
        const QByteArray l = bytes.mid(i * largo, largo);
        QCOMPARE(l.mid(14, 2), QByteArray(preguntado.data(), 2));
        QCOMPARE(l.mid(16), ArchivoTxt::Terminador(f));
        // insert reports false for signs already present, so this catches a repeat, the added
        // column included.
        QVERIFY(signos.insert(l.left(14)).second);
    }
}

void TestRefundir::plenoNoDejaElArchivoAnterior()
{
    writeRecords(ruta("a.cnd"), QList{columnaNumerada(1)});
    writeRecords(ruta("b.cnd"), QList{columnaNumerada(2)});
    const QString salida = ruta("previo.txt");
    writeFile(salida, "antes");
    Refundir::Avisos avisos;
    // Refusing the Pleno must end as Cancelado with the old output intact.
    avisos.confirmarPleno = [](const std::array<char, 2> &) { return false; };
    QRandomGenerator azar(1);
    const Resultado r = Refundir::Ejecutar({ruta("a.cnd"), ruta("b.cnd")}, salida,
                                           ArchivoTxt::Formato::EnColumna, avisos, azar);
    QCOMPARE(int(r.fin), int(Resultado::Fin::Cancelado));
    QCOMPARE(readFile(salida), QByteArray("antes"));
    // Only the old file may match, so a leftover temporary file named after the output fails here.
    QCOMPARE(QDir(m_dir.path()).entryList({"previo*"}, QDir::Files).size(), 1);
}

void TestRefundir::archivoVacioEsError()
{
    writeRecords(ruta("lleno.cnd"), QList{columnaNumerada(1)});
    // Opening for writing creates the file with no bytes; the temporary QFile closes it at the end
    // of the statement.
    QFile(ruta("vacio.cnd")).open(QIODevice::WriteOnly);
    QRandomGenerator azar(1);
    const QString salida = ruta("vacio.txt");
    QVERIFY_THROWS_EXCEPTION(Error,
                             Refundir::Ejecutar({ruta("lleno.cnd"), ruta("vacio.cnd")}, salida,
                                                ArchivoTxt::Formato::EnColumna, {}, azar));
    QVERIFY(!QFile::exists(salida));
    // Nothing collected at all: every column excluded.
    writeRecords(ruta("excl.cnd"), QList{columnaNumerada(1, false)});
    // excl2.cnd is not written until the next step, so this call meets a missing file.
    QVERIFY_THROWS_EXCEPTION(Error,
                             Refundir::Ejecutar({ruta("excl.cnd"), ruta("excl2.cnd")}, salida,
                                                ArchivoTxt::Formato::EnColumna, {}, azar));
    writeRecords(ruta("excl2.cnd"), QList{columnaNumerada(2, false)});
    // Now both files exist, but neither holds an included column.
    QVERIFY_THROWS_EXCEPTION(Error,
                             Refundir::Ejecutar({ruta("excl.cnd"), ruta("excl2.cnd")}, salida,
                                                ArchivoTxt::Formato::EnColumna, {}, azar));
    QVERIFY(!QFile::exists(salida));
}

void TestRefundir::detenerDejaElArchivoAnterior()
{
    QList<RegColumna> muchas;
    for (int n = 0; n < 5000; ++n)
        muchas.append(columnaNumerada(n));
    writeRecords(ruta("m1.cnd"), muchas);
    writeRecords(ruta("m2.cnd"), muchas);
    const QString salida = ruta("detenido.txt");
    writeFile(salida, "previo");
    Refundir::Avisos avisos;
    // Returning true stops the merge, here once the first argument is 1.
    avisos.avance = [](int f, qint64, qint64) { return f == 1; };
    QRandomGenerator azar(1);
    const Resultado r = Refundir::Ejecutar({ruta("m1.cnd"), ruta("m2.cnd")}, salida,
                                           ArchivoTxt::Formato::Continuo, avisos, azar);
    QCOMPARE(int(r.fin), int(Resultado::Fin::Detenido));
    QCOMPARE(readFile(salida), QByteArray("previo"));
}

void TestRefundir::columnaAnadidaNoRepetida()
{
    // Nine columns in both files leave remainder 1: for every seed the drawn column is new.
    QList<RegColumna> nueve;
    for (int n = 0; n < 9; ++n)
        nueve.append(columnaNumerada(n));
    writeRecords(ruta("n1.cnd"), nueve);
    writeRecords(ruta("n2.cnd"), nueve);
    for (quint32 semilla = 0; semilla < 20; ++semilla) {
        QRandomGenerator azar(semilla);
        const QString salida = ruta("nueve.txt");
        // With empty Avisos nobody confirms the Pleno, and the merge still finishes.
        const Resultado r = Refundir::Ejecutar({ruta("n1.cnd"), ruta("n2.cnd")}, salida,
                                               ArchivoTxt::Formato::Continuo, {}, azar);
        QCOMPARE(r.columnas, 10);
        QCOMPARE(r.agregadas, 1);
        const QByteArray b = readFile(salida);
        std::set<QByteArray> s;
        // Continuo lines have no terminator and start every 16 bytes: 14 signs and 2 Pleno
        // characters. A drawn column equal to one of the nine would leave the set at 9.
        for (int i = 0; i < 10; ++i)
            s.insert(b.mid(i * 16, 14));
        QCOMPARE(int(s.size()), 10);
    }
}

void TestRefundir::vistasCompletas()
{
    // All 3^14 columns kept: the merge must not wait for a new one that cannot exist.
    Refundir::Vistas vistas;
    char signos[14];
    for (qint64 i = 0; i < Refundir::Vistas::Combinaciones; ++i) {
        // Writes i in base 3 with the last sign as the lowest digit, so no combination comes
        // twice: 5 is 12 in base 3 and gives twelve 1s, then X and 2.
        qint64 v = i;
        for (int k = 13; k >= 0; --k, v /= 3)
            signos[k] = "1X2"[v % 3];
        if (vistas.completas() || !vistas.anadir(signos))
            QFAIL("a new column was taken for a repeat");
    }
    QVERIFY(vistas.completas());
    // signos still holds the last combination, all 2s, which must be refused. Signs with a foreign
    // character lie outside the 3^14, so they are still accepted once and refused the second time.
    QVERIFY(!vistas.anadir(signos));
    QVERIFY(vistas.anadir("1X2?1X21X21X21"));
    QVERIFY(!vistas.anadir("1X2?1X21X21X21"));
}

void TestRefundir::diferencialContraCuadratico()
{
    QRandomGenerator azar(12345);
    static constexpr char signos[] = {'1', 'X', '2'};
    for (int vuelta = 0; vuelta < 30; ++vuelta) {
        QList<QList<RegColumna>> archivos;
        QStringList rutas;
        const int nArchivos = 2 + azar.bounded(3);
        for (int a = 0; a < nArchivos; ++a) {
            QList<RegColumna> l;
            const int n = 1 + azar.bounded(60);
            for (int i = 0; i < n; ++i) {
                RegColumna c;
                // Few distinct signs so repeats are common; now and then a foreign character.
                for (int m = 0; m < 14; ++m)
                    c.Signos[std::size_t(m)] = m < 11 ? '1' : signos[azar.bounded(3)];
                // Eleven signs are fixed at 1 and three vary, which gives 27 combinations, or 54
                // with the foreign first sign.
                if (azar.bounded(10) == 0)
                    c.Signos[0] = '?';
                c.Pleno = {'1', '2'};
                c.Estado = azar.bounded(5) == 0 ? '1' : '0';
                l.append(c);
            }
            archivos.append(l);
            rutas.append(ruta(QStringLiteral("d%1.cnd").arg(a)));
            writeRecords(rutas.last(), l);
        }
        qint64 repetidas = 0;
        const QByteArray esperado = cuadratico(archivos, repetidas);
        // Ejecutar throws when nothing is kept, as archivoVacioEsError checks, so such a round is
        // skipped.
        if (esperado.isEmpty())
            continue;
        // A separate generator, so that the merge's draws do not shift the input data of later
        // rounds.
        QRandomGenerator otro(vuelta);
        const Resultado r =
            Refundir::Ejecutar(rutas, ruta("d.txt"), ArchivoTxt::Formato::EnColumna, {}, otro);
        QCOMPARE(r.repetidas, repetidas);
        const QByteArray hecho = readFile(ruta("d.txt"));
        // An added column goes after the kept ones, so the reference must be an exact prefix,
        // followed by 18 bytes for each added column.
        QCOMPARE(hecho.left(esperado.size()), esperado);
        QCOMPARE(hecho.size(), esperado.size() + r.agregadas * 18);
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestRefundir)
#include "tst_refundir.moc"
