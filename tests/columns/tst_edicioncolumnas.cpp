/*
 * Checks the editing of a combination's column set, which is kept in two files, a working one and
 * the saved one. Adding a column, excluding by criterion, playing all again and changing one state
 * must reach both, with equal states in each while the saved file holds on to its own Pleno
 * values. State '0' means played and '1' excluded. The rest covers the duplicate search, the
 * counting rule behind the criteria, and the page and scroll arithmetic for long lists.
 */
#include "columns/edicioncolumnas.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "support/columnas.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// signos must hold at least 14 characters and pleno two, as both are copied by fixed length.
RegColumna columnaDe(const char *signos, char estado = '0', const char *pleno = "00")
{
    RegColumna c;
    std::memcpy(c.Signos.data(), signos, 14);
    c.Pleno = {pleno[0], pleno[1]};
    c.Estado = estado;
    return c;
}

QList<RegColumna> leer(const QString &ruta)
{
    return readRecords<RegColumna>(ruta);
}

} // namespace

class TestEdicionColumnas : public QObject
{
    Q_OBJECT
private slots:
    void duplicate()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("c.cnd");
        const auto columnas = escribirColumnas(ruta, 20, {15});
        // Same signs as column 12, another Pleno al 15: still a duplicate.
        RegColumna c = columnas[11];
        c.Pleno = {'M', 'M'};
        // The search compares the 14 signs alone. Index 11 is reported as column 12.
        Duplicada d = buscarDuplicada(ruta, c.Signos);
        QCOMPARE(d.numero, 12);
        QVERIFY(!d.excluida);
        QCOMPARE(textoDuplicada(d),
                 QStringLiteral("Esta columna ya está incluida en la combinación, columna 12"));
        d = buscarDuplicada(ruta, columnas[14].Signos);
        QCOMPARE(d.numero, 15);
        QVERIFY(d.excluida);
        QCOMPARE(textoDuplicada(d),
                 QStringLiteral("Esta columna ya está incluida en la combinación, columna 15, "
                                "aunque está excluida manualmente. Puede anular la exclusión."));
        // Number 0 means no match; real columns start at 1.
        QCOMPARE(buscarDuplicada(ruta, columnaNumerada(21).Signos).numero, 0);
    }

    void append()
    {
        QTemporaryDir dir;
        const ArchivosConjunto a{dir.filePath("Cmb.tmp"), dir.filePath("c.cnd")};
        escribirColumnas(a.trabajo, 3);
        auto guardadas = escribirColumnas(a.guardado, 3);
        const RegColumna nueva = columnaDe("1111111111111X", '0', "21");
        anadirColumna(a, nueva);
        const auto t = leer(a.trabajo);
        const auto g = leer(a.guardado);
        QCOMPARE(t.size(), 4);
        QCOMPARE(t.last(), nueva);
        QCOMPARE(g.size(), 4);
        QCOMPARE(g.last().Signos, nueva.Signos);
        // The saved file takes the new signs but repeats the Pleno of its previous record, while
        // the working file keeps the "21" given.
        QCOMPARE(g.last().Pleno, guardadas.last().Pleno);
        QCOMPARE(g.last().Estado, '0');
    }

    void appendFailureRestoresWorkFile()
    {
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full");
        QTemporaryDir dir;
        // /dev/full refuses writes for lack of space, so the append fails on the saved file, and
        // the working one must end up as it was.
        const ArchivosConjunto a{dir.filePath("Cmb.tmp"), QStringLiteral("/dev/full")};
        escribirColumnas(a.trabajo, 3);
        // Raw bytes rather than records, so a partial record left at the end would show too.
        const QByteArray antes = [&] {
            QFile f(a.trabajo);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY_THROWS_EXCEPTION(Error, anadirColumna(a, columnaNumerada(9)));
        QFile f(a.trabajo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
    }

    void cumple_data()
    {
        QTest::addColumn<QString>("apu");
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("lim");
        QTest::addColumn<int>("signo");
        QTest::addColumn<bool>("sigue");
        const int unos = int(Cuenta::Unos), equis = int(Cuenta::Equis), doses = int(Cuenta::Doses),
                  variantes = int(Cuenta::Variantes);
        // sigue is true when the column stays in play. Operator 0 drops counts above lim, 1 counts
        // below it, 2 counts equal to it; five ones pass "Más 5", six don't.
        QTest::newRow("Más 5 Unos, 5") << "11111XXXXX2222" << 0 << 5 << unos << true;
        QTest::newRow("Más 5 Unos, 6") << "111111XXXX2222" << 0 << 5 << unos << false;
        QTest::newRow("Menos 3 Equis, 2") << "1111111111XX22" << 1 << 3 << equis << false;
        QTest::newRow("Menos 3 Equis, 3") << "111111111XXX22" << 1 << 3 << equis << true;
        QTest::newRow("Igual 0 Doses, none") << "1111111111XXXX" << 2 << 0 << doses << false;
        QTest::newRow("Igual 0 Doses, one") << "1111111111XXX2" << 2 << 0 << doses << true;
        // Variantes are signs other than 1: 14 - 3 = 11 is above 10 and goes, while four ones
        // leave exactly 10, which stays.
        QTest::newRow("Más 10 Variantes, 3 unos")
            << "111XXXXXXX2222" << 0 << 10 << variantes << false;
        QTest::newRow("Más 10 Variantes, 4 unos")
            << "1111XXXXXX2222" << 0 << 10 << variantes << true;
        // No count can exceed 14 or fall below 0, so these two limits drop nothing.
        QTest::newRow("Más 14 Unos") << "11111111111111" << 0 << 14 << unos << true;
        QTest::newRow("Menos 0 Equis") << "11111111111111" << 1 << 0 << equis << true;
    }

    void cumple()
    {
        QFETCH(QString, apu);
        QFETCH(int, op);
        QFETCH(int, lim);
        QFETCH(int, signo);
        QFETCH(bool, sigue);
        QCOMPARE(Cumple(apu.toLatin1().constData(), op, lim, Cuenta(signo)), sigue);
    }

    // The word-at-a-time count against a plain one, on random columns and every criterion.
    void cumpleDifferential()
    {
        // The fixed seed gives the same columns on each run, so a failure can be repeated.
        QRandomGenerator azar(28);
        static constexpr char signos[] = {'1', 'X', '2'};
        for (int i = 0; i < 3000; ++i) {
            // Filled to 17 though just 14 count, so a word-sized read that included the extra
            // signs would give a wrong total.
            char apu[17];
            for (char &c : apu)
                c = signos[azar.bounded(3)];
            for (int s = 0; s < 4; ++s) {
                // Variantes, s = 3, has no sign of its own: ones are counted, then subtracted from
                // 14.
                const char buscado = s == 1 ? 'X' : s == 2 ? '2' : '1';
                int k = int(std::count(apu, apu + 14, buscado));
                if (s == 3)
                    k = 14 - k;
                for (int op = 0; op < 3; ++op) {
                    for (int lim = 0; lim <= 14; ++lim) {
                        const bool esperado = op == 0 ? k <= lim : op == 1 ? k >= lim : k != lim;
                        QCOMPARE(Cumple(apu, op, lim, Cuenta(s)), esperado);
                    }
                }
            }
        }
    }

    void excludeAndPlayAll()
    {
        QTemporaryDir dir;
        const ArchivosConjunto a{dir.filePath("Cmb.tmp"), dir.filePath("c.cnd")};
        escribirColumnas(a.trabajo, 200, {7});
        escribirColumnas(a.guardado, 200, {7});
        // Más 4 Unos: columns with 5 or more "1" go; column 7 stays excluded whatever it holds.
        qint64 esperadas = 0;
        // Column 7 was excluded beforehand, so it isn't counted even if it passes the criterion.
        for (int n = 1; n <= 200; ++n) {
            const RegColumna c = columnaNumerada(n);
            if (n != 7 && Cumple(c.Signos.data(), 0, 4, Cuenta::Unos))
                ++esperadas;
        }
        int pasos = 0;
        // Returns the columns still in play, not the number removed.
        const qint64 p = eliminarPorCriterio(a, 0, 4, Cuenta::Unos, [&] { ++pasos; });
        QCOMPARE(p, esperadas);
        QVERIFY(pasos >= 1);
        QCOMPARE(contarJugadas(a.trabajo), esperadas);
        const auto t = leer(a.trabajo);
        const auto g = leer(a.guardado);
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(t[i].Estado, g[i].Estado);
            // Just the state may change in the saved file; each record keeps its Pleno.
            QCOMPARE(g[i].Pleno, columnaNumerada(i + 1).Pleno);
        }
        QCOMPARE(t[6].Estado, '1');

        // Earlier exclusions are lifted too, so column 7 is back among the 200.
        QCOMPARE(jugarTodas(a), 200);
        QCOMPARE(contarJugadas(a.trabajo), 200);
        for (const RegColumna &c : leer(a.guardado))
            QCOMPARE(c.Estado, '0');

        // Columns count from 1: 200 is index 199, the last record, and 201 must throw.
        cambiarEstado(a, 200, '1');
        QCOMPARE(leer(a.trabajo)[199].Estado, '1');
        QCOMPARE(leer(a.guardado)[199].Estado, '1');
        QVERIFY_THROWS_EXCEPTION(Error, cambiarEstado(a, 201, '1'));
    }

    void emptySet()
    {
        QTemporaryDir dir;
        const ArchivosConjunto a{dir.filePath("Cmb.tmp"), dir.filePath("c.cnd")};
        writeRecords(a.trabajo, QList<RegColumna>{});
        writeRecords(a.guardado, QList<RegColumna>{});
        // An empty set gives 0 and the file gains no bytes.
        QCOMPARE(eliminarPorCriterio(a, 2, 0, Cuenta::Doses), 0);
        QCOMPARE(QFileInfo(a.trabajo).size(), 0);
        QCOMPARE(leerPagina(a.trabajo, 1, 10).size(), 0);
    }

    void pages_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<int>("paso");
        QTest::addColumn<qint64>("maximo");
        QTest::newRow("0") << qint64(0) << 1 << qint64(0);
        QTest::newRow("25") << qint64(25) << 1 << qint64(25);
        QTest::newRow("32766") << qint64(32766) << 1 << qint64(32766);
        // The step grows so that the maximum stays within 32766, and the division rounds up: 32767
        // / 2 gives 16384.
        QTest::newRow("32767") << qint64(32767) << 2 << qint64(16384);
        QTest::newRow("40001") << qint64(40001) << 2 << qint64(20001);
        // A step of 145 would still give 32986; 146 brings it down to 32761.
        QTest::newRow("3^14") << qint64(4782969) << 146 << qint64(32761);
    }

    void pages()
    {
        QFETCH(qint64, n);
        QFETCH(int, paso);
        QFETCH(qint64, maximo);
        QCOMPARE(pasoEscrol(n), paso);
        QCOMPARE(maximoEscrol(n, paso), maximo);
    }

    void page()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("Cmb.tmp");
        const auto columnas = escribirColumnas(ruta, 25);
        // A page of 10 from record 20 runs out at 25, so six come back.
        const auto pagina = leerPagina(ruta, 20, 10);
        QCOMPARE(pagina.size(), 6);
        QCOMPARE(pagina.first(), columnas[19]);
        QCOMPARE(pagina.last(), columnas[24]);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestEdicionColumnas)
#include "tst_edicioncolumnas.moc"
