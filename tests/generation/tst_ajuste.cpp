#include "generation/ajuste.h"
#include "platform/error.h"
#include "referencias/crecerconjuntoleyendo.h"
#include "support/columnas.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <set>

namespace {

constexpr char Signos[3] = {'1', 'X', '2'};

QByteArray registro(const QByteArray &signos, const char *pleno = "1M", char estado = '0')
{
    return signos.left(14) + QByteArray(pleno, 2) + estado;
}

// The first `dobles` matches take "1" and "X", the next `triples` all three signs.
PronosticoBase::Marcas base(int dobles, int triples)
{
    PronosticoBase::Marcas m{};
    for (int p = 0; p < 14; ++p) {
        m[p][0] = true;
        m[p][1] = p < dobles + triples;
        m[p][2] = p >= dobles && p < dobles + triples;
    }
    return m;
}

// Every column in base-3 order (columnaNumerada's numbering) but those of `faltan`, played.
void escribirTodasMenos(const QString &ruta, const std::set<int> &faltan)
{
    QByteArray datos;
    datos.reserve(TodasLasColumnas * 17);
    char r[17];
    for (int n = 0; n < TodasLasColumnas; ++n) {
        if (faltan.count(n) == 0) {
            columnaNumerada(n).encodeTo(r);
            datos.append(r, 17);
        }
    }
    writeFile(ruta, datos);
}

// A set of `registros` columns, every seventh excluded by hand.
QByteArray conjuntoConExcluidas(int registros)
{
    QByteArray datos;
    for (int n = 0; n < registros; ++n)
        datos += columnaNumerada(n, n % 7 != 3).encode();
    return datos;
}

int jugadasEn(const QByteArray &datos)
{
    int n = 0;
    for (qsizetype i = 16; i < datos.size(); i += 17)
        n += datos[i] == '0' ? 1 : 0;
    return n;
}

// The growth one column at a time over the bytes in memory, drawing as the program always has:
// match by match, a marked sign among the marked ones by bounded(), none drawn for one mark.
void crecerColumnaAColumna(QByteArray &datos, int anadir, const PronosticoBase::Marcas &marcas,
                           const QByteArray &pleno, QRandomGenerator &azar)
{
    QHash<QByteArray, qsizetype> primero;
    for (qsizetype i = 0; i < datos.size(); i += 17) {
        if (!primero.contains(datos.mid(i, 14)))
            primero.insert(datos.mid(i, 14), i);
    }
    for (int contadas = 0; contadas < anadir;) {
        QByteArray col(14, '1');
        for (int m = 0; m < 14; ++m) {
            QByteArray marcados;
            for (int s = 0; s < 3; ++s) {
                if (marcas[m][s])
                    marcados += Signos[s];
            }
            col[m] = marcados.size() == 1 ? marcados[0]
                                          : marcados[int(azar.bounded(quint32(marcados.size())))];
        }
        const auto donde = primero.constFind(col);
        if (donde == primero.cend()) {
            primero.insert(col, datos.size());
            datos += registro(col, pleno.constData(), '0');
            ++contadas;
        } else if (datos[*donde + 16] == '1') {
            datos[*donde + 16] = '0';
            ++contadas;
        }
    }
}

// 30,000 records of the first ten matches triple (59,049 columns), spread over the base:
// every third excluded, now and then one outside the base or one repeated with the other
// Estado.
QByteArray conjuntoDeDiezTriples()
{
    QByteArray datos;
    for (int i = 0; i < 30'000; ++i) {
        QByteArray s(14, '1');
        for (int m = 0, resto = int(qint64(i) * 7919 % 59'049); m < 10; ++m, resto /= 3)
            s[m] = Signos[resto % 3];
        if (i % 1000 == 999)
            s[12] = 'X';
        const char estado = i % 3 == 0 ? '1' : '0';
        datos += registro(s, "2M", estado);
        if (i % 500 == 7)
            datos += registro(s, "2M", estado == '1' ? '0' : '1');
    }
    return datos;
}

} // namespace

class TestAjuste : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }

private slots:
    void ultimoBoleto_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("una");
        for (int n : {1, 9, 17, 25, 4097})
            QTest::addRow("%d", n) << n << true;
        for (int n : {0, 2, 8, 16, 18, 24, 200})
            QTest::addRow("%d", n) << n << false;
    }
    void ultimoBoleto()
    {
        QFETCH(int, n);
        QFETCH(bool, una);
        QCOMPARE(UnaColumnaEnUltimoBoleto(n), una);
    }

    // Excluded, outside-the-base and repeated records in the file; the reading and the indexed
    // growth must draw the same columns and leave the same bytes.
    void crecerIndexadoIgualQueLeyendo()
    {
        const PronosticoBase::Marcas marcas = base(2, 4);
        QRandomGenerator previa(7);
        QByteArray inicial;
        for (int i = 0; i < 60; ++i) {
            QByteArray s =
                QByteArray::fromStdString(std::string(ColumnaDeLaBase(marcas, previa).data(), 14));
            if (i % 7 == 3)
                s[13] = '2'; // outside the base
            inicial += registro(s, "0M", i % 3 == 0 ? '1' : '0');
            if (i % 11 == 5)
                inicial += registro(s, "0M", '0');
        }
        const qint32 registros = qint32(inicial.size() / 17);
        const qint32 jugadas = jugadasEn(inicial);
        for (quint32 semilla : {1u, 2u, 99u}) {
            writeFile(ruta("a.tmp"), inicial);
            writeFile(ruta("b.tmp"), inicial);
            ConjuntoAjuste a{ruta("a.tmp"), registros, jugadas};
            ConjuntoAjuste b{ruta("b.tmp"), registros, jugadas};
            QRandomGenerator ga(semilla);
            QRandomGenerator gb(semilla);
            QVERIFY(!CrecerConjunto(a, 200, marcas, {'1', '2'}, ga));
            QVERIFY(!CrecerConjuntoLeyendo(b, 200, marcas, {'1', '2'}, gb));
            QCOMPARE(readFile(ruta("a.tmp")), readFile(ruta("b.tmp")));
            QCOMPARE(a.registros, b.registros);
            QCOMPARE(a.jugadas, jugadas + 200);
            QCOMPARE(b.jugadas, a.jugadas);
            QCOMPARE(jugadasEn(readFile(ruta("a.tmp"))), a.jugadas);
            QCOMPARE(ga.generate(), gb.generate());
        }
    }

    void crecerComoColumnaAColumna_data()
    {
        QTest::addColumn<QByteArray>("inicial");
        QTest::addColumn<int>("triples");
        QTest::addColumn<int>("anadir");
        QTest::addColumn<int>("parada"); // 0 none, -1 at the first report, else that many grown
        QByteArray pequeno;
        for (int i = 0; i < 40; ++i) {
            QByteArray s(14, '1');
            for (int m = 0, resto = i * 5; m < 4; ++m, resto /= 3)
                s[m] = Signos[resto % 3];
            pequeno += registro(s, "0M", i % 4 == 1 ? '1' : '0');
        }
        QTest::addRow("a small set") << pequeno << 4 << 45 << 0;
        QTest::addRow("several blocks of each") << conjuntoDeDiezTriples() << 10 << 25'000 << 0;
        QTest::addRow("stopped among the draws")
            << conjuntoDeDiezTriples() << 10 << 25'000 << 12'345;
        QTest::addRow("stopped at the first report") << pequeno << 4 << 45 << -1;
    }
    // The grown file is the one the plain way leaves, byte for byte, with the same draws, the
    // generator's own bounded() one match at a time; the count is reported before the first
    // draw and never falls, and the counts end as the file.
    void crecerComoColumnaAColumna()
    {
        QFETCH(QByteArray, inicial);
        QFETCH(int, triples);
        QFETCH(int, anadir);
        QFETCH(int, parada);
        const PronosticoBase::Marcas marcas = base(0, triples);
        const qint32 jugadas = jugadasEn(inicial);
        QByteArray esperado = inicial;
        QRandomGenerator gm(31);
        crecerColumnaAColumna(esperado,
                              parada > 0   ? parada
                              : parada < 0 ? 0
                                           : anadir,
                              marcas, "1X", gm);

        writeFile(ruta("u.tmp"), inicial);
        ConjuntoAjuste u{ruta("u.tmp"), qint32(inicial.size() / 17), jugadas};
        QRandomGenerator g(31);
        QList<qint32> avisos;
        const bool detenido = CrecerConjunto(u, anadir, marcas, {'1', 'X'}, g, [&](qint32 n) {
            avisos.append(n);
            return parada < 0 || (parada > 0 && n == jugadas + parada);
        });
        QCOMPARE(detenido, parada != 0);
        QCOMPARE(readFile(ruta("u.tmp")), esperado);
        // The generator ends where the plain way leaves it; a stop among the draws may leave
        // it a few draws on.
        if (parada <= 0)
            QCOMPARE(g.generate(), gm.generate());
        QCOMPARE(u.registros, qint32(esperado.size() / 17));
        QCOMPARE(u.jugadas, jugadasEn(esperado));
        QVERIFY(!avisos.isEmpty());
        QCOMPARE(avisos.first(), jugadas);
        QVERIFY(std::is_sorted(avisos.begin(), avisos.end()));
        QCOMPARE(avisos.last(), u.jugadas);
    }

    void crecerVuelveAJugarLaExcluida()
    {
        PronosticoBase::Marcas marcas = base(1, 0); // "1..." and "X1..."
        const QByteArray unos(14, '1');
        QByteArray x = unos;
        x[0] = 'X';
        writeFile(ruta("c.tmp"), registro(unos) + registro(x, "1M", '1'));
        ConjuntoAjuste c{ruta("c.tmp"), 2, 1};
        QRandomGenerator g(3);
        QVERIFY(!CrecerConjunto(c, 1, marcas, {'2', '2'}, g));
        QCOMPARE(readFile(ruta("c.tmp")), registro(unos) + registro(x, "1M", '0'));
        QCOMPARE(c.registros, 2);
        QCOMPARE(c.jugadas, 2);
    }

    void crecerHastaLaBaseEntera()
    {
        const PronosticoBase::Marcas marcas = base(0, 3);
        writeFile(ruta("d.tmp"), registro(QByteArray(14, '1')));
        ConjuntoAjuste d{ruta("d.tmp"), 1, 1};
        QRandomGenerator g(5);
        QVERIFY(!CrecerConjunto(d, 26, marcas, {'0', '0'}, g));
        const QByteArray datos = readFile(ruta("d.tmp"));
        QCOMPARE(datos.size(), 27 * 17);
        std::set<QByteArray> distintas;
        for (qsizetype i = 0; i < datos.size(); i += 17)
            distintas.insert(datos.mid(i, 14));
        QCOMPARE(distintas.size(), size_t(27));
        QCOMPARE(jugadasEn(datos), 27);
        // Nothing left to add: the run ends instead of drawing for ever.
        QVERIFY(!CrecerConjunto(d, 5, marcas, {'0', '0'}, g));
        QCOMPARE(readFile(ruta("d.tmp")), datos);
    }

    void detenerDejaArchivoYCuentasDeAcuerdo()
    {
        const PronosticoBase::Marcas marcas = base(0, 8);
        writeFile(ruta("e.tmp"), registro(QByteArray(14, '1')));
        ConjuntoAjuste e{ruta("e.tmp"), 1, 1};
        QRandomGenerator g(11);
        int llamadas = 0;
        QVERIFY(CrecerConjunto(e, 100, marcas, {'0', '0'}, g,
                               [&](qint32) { return ++llamadas == 10; }));
        QCOMPARE(e.registros, qint32(readFile(ruta("e.tmp")).size() / 17));
        QCOMPARE(e.jugadas, jugadasEn(readFile(ruta("e.tmp"))));
        QVERIFY(e.jugadas <= 11);
    }

    void reducir()
    {
        QByteArray inicial;
        QRandomGenerator previa(1);
        for (int i = 0; i < 40; ++i) {
            QByteArray s(14, '1');
            for (char &c : s)
                c = Signos[previa.bounded(3u)];
            inicial += registro(s, "2M", i < 5 ? '1' : '0');
        }
        writeFile(ruta("f.tmp"), inicial);
        ConjuntoAjuste f{ruta("f.tmp"), 40, 35};
        QRandomGenerator g(8);
        QVERIFY(!ReducirConjunto(f, 18, g));
        const QByteArray datos = readFile(ruta("f.tmp"));
        QCOMPARE(f.jugadas, 17);
        QCOMPARE(jugadasEn(datos), 17);
        QCOMPARE(datos.size(), inicial.size());
        for (qsizetype i = 0; i < datos.size(); i += 17) {
            QCOMPARE(datos.mid(i, 16), inicial.mid(i, 16));
            if (inicial[i + 16] == '1')
                QCOMPARE(datos[i + 16], '1');
        }
        // Stopped after the first draw.
        QVERIFY(ReducirConjunto(f, 5, g, [](qint32) { return true; }));
        QVERIFY(f.jugadas >= 16);
        QCOMPARE(jugadasEn(readFile(ruta("f.tmp"))), f.jugadas);
    }

    void reducirDeUnaPasada_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("quitar");
        QTest::addRow("a few of a small set") << 40 << 3;
        QTest::addRow("most of several blocks") << 20'000 << 15'000;
        QTest::addRow("one of several blocks") << 20'000 << 1;
        QTest::addRow("more than are played") << 30 << 100;
    }
    // Only Estado bytes change, from played to excluded, and exactly as many as asked; the count
    // is reported as the blocks are written, never rising, ending at the count of the file.
    void reducirDeUnaPasada()
    {
        QFETCH(int, registros);
        QFETCH(int, quitar);
        const QByteArray inicial = conjuntoConExcluidas(registros);
        const int jugadas = jugadasEn(inicial);
        writeFile(ruta("r.tmp"), inicial);
        ConjuntoAjuste r{ruta("r.tmp"), registros, jugadas};
        QRandomGenerator g(21);
        QList<qint32> avisos;
        QVERIFY(!ReducirConjunto(r, quitar, g, [&](qint32 n) {
            avisos.append(n);
            return false;
        }));
        const QByteArray datos = readFile(ruta("r.tmp"));
        const int quedan = std::max(jugadas - quitar, 0);
        QCOMPARE(r.jugadas, quedan);
        QCOMPARE(jugadasEn(datos), quedan);
        QCOMPARE(r.registros, registros);
        QCOMPARE(datos.size(), inicial.size());
        for (qsizetype i = 0; i < datos.size(); i += 17) {
            QCOMPARE(datos.mid(i, 16), inicial.mid(i, 16));
            if (datos[i + 16] == '0')
                QCOMPARE(inicial[i + 16], '0');
        }
        QVERIFY(!avisos.isEmpty());
        QCOMPARE(avisos.last(), quedan);
        QVERIFY(std::is_sorted(avisos.rbegin(), avisos.rend()));
    }

    // Each played record is as likely to go as any other, wherever it lies in the file.
    void reducirAlAzar()
    {
        const QByteArray inicial = conjuntoConExcluidas(40);
        const int jugadas = jugadasEn(inicial);
        std::array<int, 40> quitada{};
        std::set<QByteArray> distintas;
        constexpr int Rondas = 2000;
        for (quint32 semilla = 1; semilla <= Rondas; ++semilla) {
            writeFile(ruta("s.tmp"), inicial);
            ConjuntoAjuste c{ruta("s.tmp"), 40, jugadas};
            QRandomGenerator g(semilla);
            QVERIFY(!ReducirConjunto(c, jugadas / 2, g));
            const QByteArray datos = readFile(ruta("s.tmp"));
            distintas.insert(datos);
            for (int n = 0; n < 40; ++n)
                quitada[n] += inicial[n * 17 + 16] == '0' && datos[n * 17 + 16] == '1';
        }
        QVERIFY(distintas.size() > Rondas / 2);
        for (int n = 0; n < 40; ++n) {
            if (inicial[n * 17 + 16] != '0')
                continue;
            const double parte = double(quitada[n]) / Rondas;
            QVERIFY2(parte > 0.42 && parte < 0.58, qPrintable(QString::number(n)));
        }
    }

    // A stop before the writing leaves the file and the counts as they were; one asked once the
    // writing has begun lets the run end whole.
    void reducirDetenido()
    {
        const QByteArray inicial = conjuntoConExcluidas(20'000);
        const int jugadas = jugadasEn(inicial);
        writeFile(ruta("t.tmp"), inicial);
        ConjuntoAjuste t{ruta("t.tmp"), 20'000, jugadas};
        QRandomGenerator g(5);
        QVERIFY(ReducirConjunto(t, 10'000, g, [](qint32) { return true; }));
        QCOMPARE(readFile(ruta("t.tmp")), inicial);
        QCOMPARE(t.jugadas, jugadas);

        int avisos = 0;
        QVERIFY(!ReducirConjunto(t, 10'000, g, [&](qint32 n) {
            ++avisos;
            return n < jugadas;
        }));
        QCOMPARE(t.jugadas, jugadas - 10'000);
        QCOMPARE(jugadasEn(readFile(ruta("t.tmp"))), t.jugadas);
        QVERIFY(avisos > 1);
    }

    // The completion picks only columns the set lacks, and adds nothing to a set holding all.
    void columnaAusente()
    {
        const std::set<int> faltan{0, 2'000'000, TodasLasColumnas - 1};
        escribirTodasMenos(ruta("todas.tmp"), faltan);
        const QByteArray guardada = registro("1X21X21X21X21X", "2M");
        writeFile(ruta("todas.cnd"), guardada);
        QRandomGenerator g(9);
        std::set<QByteArray> anadidas;
        for (size_t k = 0; k < faltan.size(); ++k) {
            const std::optional<RegColumna> c =
                AnadirColumnaAleatoria(ruta("todas.cnd"), ruta("todas.tmp"), g);
            QVERIFY(c);
            QCOMPARE(c->Pleno, (std::array<char, 2>{'2', 'M'}));
            anadidas.insert(QByteArray(c->Signos.data(), 14));
        }
        std::set<QByteArray> esperadas;
        for (int n : faltan)
            esperadas.insert(QByteArray(columnaNumerada(n).Signos.data(), 14));
        QCOMPARE(anadidas, esperadas);

        const QByteArray llena = readFile(ruta("todas.tmp"));
        const QByteArray cnd = readFile(ruta("todas.cnd"));
        QCOMPARE(llena.size(), TodasLasColumnas * 17);
        QCOMPARE(cnd.size(), 4 * 17);
        QVERIFY(!AnadirColumnaAleatoria(ruta("todas.cnd"), ruta("todas.tmp"), g));
        QCOMPARE(readFile(ruta("todas.tmp")), llena);
        QCOMPARE(readFile(ruta("todas.cnd")), cnd);
    }

    void columnaAleatoria()
    {
        const QByteArray previo =
            registro("1X21X21X21X21X", "2M") + registro("11111111111111", "0 ");
        writeFile(ruta("g.cnd"), previo);
        writeFile(ruta("g.tmp"), previo);
        QRandomGenerator g(4);
        QRandomGenerator mismo(4);
        const RegColumna r = *AnadirColumnaAleatoria(ruta("g.cnd"), ruta("g.tmp"), g);
        // A column the set lacks is the plain random one.
        QCOMPARE(r, ColumnaAleatoria(mismo, {'0', ' '}));
        QCOMPARE(r.Pleno, (std::array<char, 2>{'0', ' '}));
        QCOMPARE(r.Estado, '0');
        const QByteArray esperado = previo + r.encode();
        QCOMPARE(readFile(ruta("g.cnd")), esperado);
        QCOMPARE(readFile(ruta("g.tmp")), esperado);
        // Each sign turns up at every match over enough draws.
        std::array<std::set<char>, 14> vistos;
        for (int i = 0; i < 200; ++i) {
            const RegColumna c = ColumnaAleatoria(g, {'1', '1'});
            for (int m = 0; m < 14; ++m)
                vistos[m].insert(c.Signos[m]);
        }
        for (const auto &v : vistos)
            QCOMPARE(v, (std::set<char>{'1', 'X', '2'}));

        writeFile(ruta("h.cnd"), {});
        QVERIFY_THROWS_EXCEPTION(Error, AnadirColumnaAleatoria(ruta("h.cnd"), ruta("h.tmp"), g));
        QVERIFY(!QFile::exists(ruta("h.tmp")));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestAjuste)
#include "tst_ajuste.moc"
