/*
 * Compares column generation, coverage reduction and mask-based reduced systems with slow literal
 * versions or results worked out by hand. A test builds marks or a list of columns, gets them into
 * Cmb.tmp, runs a reduction that reads Cmb.tmp and writes Red.tmp, and then checks the bytes. The
 * reduced systems need their steps in order: classify the matches, look up the system by its
 * triples and doubles, build the masks, apply them to the enumerated base. Random cases use fixed
 * seeds, so a failing one comes back on the next run.
 */
#include "conditions/filtrocompilado.h"
#include "generation/cobertura.h"
#include "generation/generacion.h"
#include "generation/sistemaaplicado.h"
#include "platform/error.h"
#include "referencias/condicionar.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <set>

namespace {

// The order matters: index s here is the sign that marcas[m][s] marks, and it is also the order in
// which the enumeration tries the signs of a match.
constexpr char Signos[3] = {'1', 'X', '2'};

// Builds one 17-byte record: 14 signs, 2 bytes of Pleno, 1 of Estado. signos must hold at least 14
// characters and pleno at least 2, because fixed lengths are copied without looking for an end.
// The tests divide file sizes by 17 to count records.
QByteArray registro(const std::string &signos, const char *pleno = "1M", char estado = '0')
{
    QByteArray r(signos.data(), 14);
    r.append(pleno, 2);
    r.append(estado);
    return r;
}

// The generation read literally: 14 nested loops over the marked signs, Condicionar on text.
QByteArray enumeracionLiteral(const PronosticoBase::Marcas &marcas, const EstadoCondiciones *e,
                              RechazosCondiciones &rechazos)
{
    QByteArray salida;
    std::string apu(14, ' ');
    // A std::function rather than a plain auto lambda, because the body calls itself by name. Each
    // level settles one match in the shared apu and goes down to the next, so apu is complete when
    // m reaches 14.
    std::function<void(int)> nivel = [&](int m) {
        // A null e accepts the column without calling Condicionar, which leaves rechazos
        // untouched. That is the reference for a generation without a filter.
        if (m == 14) {
            if (e == nullptr || Condicionar(*e, apu, rechazos))
                salida.append(registro(apu, "2M"));
            return;
        }
        // Signs are tried as 1, X, 2 and the deepest level is the last match, so match 13 changes
        // fastest. The byte comparison with the fast generation depends on this order.
        for (int s = 0; s < 3; ++s) {
            if (marcas[m][s]) {
                apu[std::size_t(m)] = Signos[s];
                nivel(m + 1);
            }
        }
    };
    nivel(0);
    return salida;
}

// Draws one to three marks for each match while keeping the product of the counts within
// maxColumnas, which must be at least 1. No match is left without a mark, since that would make
// the base empty.
PronosticoBase::Marcas baseAleatoria(QRandomGenerator &g, int maxColumnas)
{
    PronosticoBase::Marcas marcas{};
    long long columnas = 1;
    for (int m = 0; m < 14; ++m) {
        int cuantos = 1 + int(g.bounded(3));
        // Stops at 1 at the latest, because columnas is already within the limit. With a limit of
        // 20000, nine triples give 19683; a double would then make 39366, so the matches that
        // follow get a single mark.
        while (columnas * cuantos > maxColumnas)
            --cuantos;
        columnas *= cuantos;
        std::array<int, 3> orden{0, 1, 2};
        // Shuffling the sign indexes and marking the first cuantos picks distinct signs, so a
        // double may be 1X, 12 or X2 and a single mark need not be the 1.
        std::shuffle(orden.begin(), orden.end(), g);
        for (int k = 0; k < cuantos; ++k)
            marcas[m][orden[k]] = true;
    }
    return marcas;
}

// Draws a random set of conditions for the compiled filter and the literal one to agree on. The
// general conditions are on in every state; interruptions, pairs and one group are each switched
// on about half the time.
EstadoCondiciones estadoAleatorio(QRandomGenerator &g)
{
    EstadoCondiciones e;
    e.activas[CondGenerales] = 1;
    e.MaxV = e.MaxX = e.Max2 = 14;
    e.MinXF = quint8(g.bounded(4));
    // Each maximum is its minimum plus a draw, so a range is never inverted: MinXF 3 with a draw
    // of 7 gives 3 to 10.
    e.MaxXF = quint8(e.MinXF + g.bounded(8));
    e.Min2F = quint8(g.bounded(3));
    e.Max2F = quint8(e.Min2F + g.bounded(8));
    e.MinVF = quint8(g.bounded(6));
    e.MaxVF = quint8(e.MinVF + g.bounded(9));
    if (g.bounded(2)) {
        e.activas[CondInterrupciones] = 1;
        e.MinInt = quint8(g.bounded(6));
        // MinInt is at most 5 and MaxInt runs from 6 to 13, so this range cannot be inverted
        // either.
        e.MaxInt = 6 + int(g.bounded(8));
    }
    if (g.bounded(2)) {
        e.activas[CondParejas] = 1;
        // Each pair's limit is set 0, 1 or 2 below maximoIntactoPareja(p), so some pairs keep that
        // value while others are tightened.
        for (int p = 0; p < NumParejas; ++p)
            e.MaxPareja[p] = quint8(maximoIntactoPareja(p) - int(g.bounded(3)));
    }
    if (g.bounded(2)) {
        const int g0 = int(g.bounded(3));
        e.GrupoActivo[g0] = true;
        // The five draws may repeat a match, so the group ends with between one and five matches.
        for (int k = 0; k < 5; ++k)
            e.GrupoPartido(int(g.bounded(14)), g0) = true;
        e.GrupoMax1F[g0] = quint8(1 + g.bounded(4));
        e.GrupoMaxXF[g0] = 4;
        e.GrupoMax2F[g0] = 4;
        e.GrupoMaxVF[g0] = 5;
        MaxGr(e);
    }
    // Taken last, from the state with its conditions and group already filled in.
    e.NCond = NumeroDeCondiciones(e);
    return e;
}

// Fourteen independent draws, so any of the 3^14 columns can come out.
std::string columnaAleatoria(QRandomGenerator &g)
{
    std::string c(14, '1');
    for (char &s : c)
        s = Signos[g.bounded(3)];
    return c;
}

// Returns a column at most `cambios` signs away from base. It may be closer, since a position can
// be drawn twice and the new sign can equal the old one.
std::string cercana(QRandomGenerator &g, const std::string &base, int cambios)
{
    std::string c = base;
    for (int k = 0; k < cambios; ++k)
        c[std::size_t(g.bounded(14))] = Signos[g.bounded(3)];
    return c;
}

// The bytes Red.tmp should hold after a coverage of radius n. The Pleno "0 " has to match the
// {'0', ' '} the callers pass to ReducirConCond, and Estado is the default '0' whatever the input
// records carried.
QByteArray esperadoCobertura(const std::vector<std::string> &entrada, int n)
{
    QByteArray r;
    for (const std::string &c : CoberturaLiteral(entrada, n))
        r.append(registro(c, "0 "));
    return r;
}

} // namespace

using namespace corvanta;

// The slots share one temporary directory and reuse the names Cmb.tmp and Red.tmp. Each slot
// writes the files it reads, so none depends on what an earlier one left behind.
class TestGeneracion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString ruta(const char *nombre) const { return m_dir.filePath(QString::fromLatin1(nombre)); }

private slots:
    // The filter compiled from a state must keep the same columns as Condicionar on text, in the
    // same order, and count the same rejections.
    void generacionIgualALaLiteral()
    {
        QRandomGenerator g(20261214);
        for (int caso = 0; caso < 25; ++caso) {
            const auto marcas = baseAleatoria(g, 20000);
            // Cases 0, 5, 10, 15 and 20 run without conditions. The state is drawn for them too,
            // so the sequence of the generator does not depend on this choice.
            const bool conCondiciones = caso % 5 != 0;
            const EstadoCondiciones e = estadoAleatorio(g);
            RechazosCondiciones literal;
            const QByteArray esperado =
                enumeracionLiteral(marcas, conCondiciones ? &e : nullptr, literal);
            RechazosCondiciones rapido;
            const FiltroCompilado filtro(e);
            const ResultadoTrabajo r = GenerarColumnas(
                marcas, {'2', 'M'}, conCondiciones ? &filtro : nullptr, rapido, ruta("Cmb.tmp"));
            QCOMPARE(readFile(ruta("Cmb.tmp")), esperado);
            QCOMPARE(r.escritas, qint64(esperado.size() / 17));
            // Equal files are not enough: a column refused for a different reason would leave the
            // same bytes but different counts. Both counters start fresh in each case.
            QVERIFY(rapido == literal);
            QVERIFY(!r.detenido);
        }
    }

    void ordenDeLaEnumeracion()
    {
        PronosticoBase::Marcas marcas{};
        for (auto &m : marcas)
            m[0] = true;
        // Match 0 takes 1 and 2, the last match X and 2: 2 × 2 = 4 columns. The last match runs
        // through its signs before the first one moves.
        marcas[0][2] = true;
        // Assigning the whole array also clears the 1 that the loop above marked.
        marcas[13] = {false, true, true};
        RechazosCondiciones rechazos;
        const ResultadoTrabajo r =
            GenerarColumnas(marcas, {'1', 'M'}, nullptr, rechazos, ruta("Cmb.tmp"));
        QCOMPARE(r.hechos, qint64(4));
        QCOMPARE(readFile(ruta("Cmb.tmp")),
                 registro("1111111111111X") + registro("11111111111112") +
                     registro("2111111111111X") + registro("21111111111112"));
        QVERIFY(rechazos == RechazosCondiciones{});
    }

    void generacionDetenidaDejaElPrefijo()
    {
        PronosticoBase::Marcas marcas{};
        for (auto &m : marcas)
            m = {true, false, false};
        // m[marcas.data()] means the same as marcas.data()[m], since a built-in subscript on a
        // pointer takes its operands either way. Matches 8 to 13 become triples, giving 3^6 = 729
        // columns.
        for (int m = 8; m < 14; ++m)
            m[marcas.data()] = {true, true, true};
        RechazosCondiciones rechazos;
        GenerarColumnas(marcas, {'0', '0'}, nullptr, rechazos, ruta("Cmb.tmp"));
        const QByteArray completo = readFile(ruta("Cmb.tmp"));
        QCOMPARE(completo.size(), 729 * 17);
        int llamadas = 0;
        // With 100 as the last argument and a stop at the third call, 3 × 100 = 300 columns are
        // written. They must be the first 300 of the full run made above.
        const ResultadoTrabajo r = GenerarColumnas(
            marcas, {'0', '0'}, nullptr, rechazos, ruta("Cmb.tmp"),
            [&](qint64, qint64) { return ++llamadas == 3; }, 100);
        QVERIFY(r.detenido);
        QCOMPARE(r.escritas, qint64(300));
        QCOMPARE(readFile(ruta("Cmb.tmp")), completo.left(300 * 17));
    }

    // mas is true when a and b differ in more than n matches, so a distance of exactly n is still
    // false. In the last row X2X2 against 1111 gives 4 differences and the final X agrees, so n =
    // 4 yields false.
    void difiereMas_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("mas");
        QTest::newRow("iguales") << "11111111111111"
                                 << "11111111111111" << 1 << false;
        QTest::newRow("una al 13") << "11111111111111"
                                   << "1111111111111X" << 1 << false;
        QTest::newRow("dos al 13") << "11111111111111"
                                   << "111111111111XX" << 1 << true;
        QTest::newRow("dos al 12") << "11111111111111"
                                   << "111111111111X2" << 2 << false;
        QTest::newRow("tres al 12") << "11111111111111"
                                    << "11111111111X22" << 2 << true;
        QTest::newRow("cuatro al 10") << "X2X2111111111X"
                                      << "1111111111111X" << 4 << false;
    }

    void difiereMas()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, n);
        QFETCH(bool, mas);
        QCOMPARE(DifiereMas(a.toStdString(), b.toStdString(), n), mas);
    }

    void ejemploAl11()
    {
        // With radius 3 the first column is kept and covers the second, 2 signs away. The third is
        // 4 signs from the first, so it is kept as well. It is only 2 from the second, but that
        // does not count, because the second was itself dropped.
        const std::vector<std::string> entrada = {"11111111111111", "111111111111XX",
                                                  "1111111111XXXX"};
        const auto r = CoberturaLiteral(entrada, 3);
        QCOMPARE(r, (std::vector<std::string>{"11111111111111", "1111111111XXXX"}));
        QByteArray cmb;
        for (const auto &c : entrada)
            cmb.append(registro(c));
        writeFile(ruta("Cmb.tmp"), cmb);
        const ResultadoTrabajo t =
            ReducirConCond(ruta("Cmb.tmp"), 3, 3, ruta("Red.tmp"), {'0', ' '});
        QCOMPARE(t.escritas, qint64(2));
        QCOMPARE(readFile(ruta("Red.tmp")), esperadoCobertura(entrada, 3));
    }

    // Shuffled sets with duplicates and excluded columns, dense enough for every radius to
    // cover; also a record that is not 14 signs, which the literal passes serve.
    void coberturaIgualALaLiteral()
    {
        QRandomGenerator g(42);
        for (int caso = 0; caso < 24; ++caso) {
            // The radius cycles through 1 to 4, six cases for each.
            const int n = 1 + caso % 4;
            std::vector<std::string> entrada;
            const std::string centro = columnaAleatoria(g);
            const int cuantas = 200 + int(g.bounded(1500));
            for (int i = 0; i < cuantas; ++i) {
                // About one entry in ten repeats an earlier one; the others lie within 7 signs of
                // a common centre, close enough together for even small radii to drop some.
                if (!entrada.empty() && g.bounded(10) == 0)
                    entrada.push_back(entrada[g.bounded(quint32(entrada.size()))]);
                else
                    entrada.push_back(cercana(g, centro, 1 + int(g.bounded(7))));
            }
            std::shuffle(entrada.begin(), entrada.end(), g);
            if (caso % 6 == 5)
                entrada[entrada.size() / 2][3] = caso % 2 ? ' ' : 'x';
            QByteArray cmb;
            // About a quarter of the records carry Estado '1', yet the expected result is computed
            // from the whole of entrada: the reduction must treat excluded columns like the others
            // and write its own Pleno in place of "21".
            for (const auto &c : entrada)
                cmb.append(registro(c, "21", g.bounded(4) == 0 ? '1' : '0'));
            writeFile(ruta("Cmb.tmp"), cmb);
            const ResultadoTrabajo t = ReducirConCond(ruta("Cmb.tmp"), qint64(entrada.size()), n,
                                                      ruta("Red.tmp"), {'0', ' '});
            const QByteArray esperado = esperadoCobertura(entrada, n);
            QCOMPARE(readFile(ruta("Red.tmp")), esperado);
            QCOMPARE(t.escritas, qint64(esperado.size() / 17));
            QVERIFY(!t.detenido);
        }
    }

    void coberturaDetenidaDejaElPrefijo()
    {
        QRandomGenerator g(7);
        std::vector<std::string> entrada;
        QByteArray cmb;
        for (int i = 0; i < 5000; ++i) {
            entrada.push_back(columnaAleatoria(g));
            cmb.append(registro(entrada.back()));
        }
        writeFile(ruta("Cmb.tmp"), cmb);
        // The literal result for the full input is the reference: a stopped run must have written
        // its beginning, with nothing out of order.
        const QByteArray completo = esperadoCobertura(entrada, 2);
        int llamadas = 0;
        const ResultadoTrabajo t =
            ReducirConCond(ruta("Cmb.tmp"), 5000, 2, ruta("Red.tmp"), {'0', ' '},
                           [&](qint64, qint64) { return ++llamadas == 10; });
        QVERIFY(t.detenido);
        const QByteArray parcial = readFile(ruta("Red.tmp"));
        QCOMPARE(parcial.size(), int(t.escritas) * 17);
        // Makes sure the stop fell midway. With nothing written, or everything, the prefix check
        // below would prove little.
        QVERIFY(t.escritas > 0 && parcial.size() < completo.size());
        QCOMPARE(parcial, completo.left(parcial.size()));
    }

    void cmbMasCortoQueLaCuenta()
    {
        // The file holds one record while the call announces two, which must raise an Error rather
        // than reduce what there is.
        writeFile(ruta("Cmb.tmp"), registro("11111111111111"));
        QVERIFY_THROWS_EXCEPTION(
            Error, ReducirConCond(ruta("Cmb.tmp"), 2, 1, ruta("Red.tmp"), {'0', ' '}));
    }

    // columnas is the number of columns left after the reduction. In the first row 4 triples and 3
    // doubles give 81 × 8 = 648 columns, and 72 remain. Several rows mix triples, doubles and
    // single marks, so the masks must follow the matches and not fixed positions.
    void sistemas_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QList<int>>("signos"); // marked signs per match
        QTest::addColumn<int>("columnas");
        QTest::newRow("4 triples 3 dobles al 13")
            << 13 << QList<int>{3, 3, 2, 3, 1, 2, 3, 1, 2, 1, 1, 1, 1, 1} << 72;
        QTest::newRow("3 triples 2 dobles al 13")
            << 13 << QList<int>{3, 2, 3, 1, 1, 2, 3, 1, 1, 1, 1, 1, 1, 1} << 20;
        QTest::newRow("11 triples al 12")
            << 12 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1} << 729;
        QTest::newRow("12 triples al 12")
            << 12 << QList<int>{3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 1} << 2187;
        QTest::newRow("6 triples 3 dobles al 12")
            << 12 << QList<int>{3, 3, 3, 2, 3, 3, 2, 3, 2, 1, 1, 1, 1, 1} << 76;
        QTest::newRow("7 triples 3 dobles al 12")
            << 12 << QList<int>{3, 3, 3, 2, 3, 3, 2, 3, 2, 3, 1, 1, 1, 1} << 228;
        QTest::newRow("2 triples 10 dobles al 11")
            << 11 << QList<int>{2, 2, 2, 3, 2, 2, 2, 3, 2, 2, 2, 2, 1, 1} << 56;
        QTest::newRow("4 triples 9 dobles al 11")
            << 11 << QList<int>{3, 2, 3, 2, 2, 3, 2, 2, 2, 3, 2, 2, 2, 1} << 176;
        QTest::newRow("8 triples 3 dobles al 11")
            << 11 << QList<int>{3, 3, 3, 3, 2, 3, 3, 2, 3, 3, 2, 1, 1, 1} << 144;
        QTest::newRow("5 triples 8 dobles al 11")
            << 11 << QList<int>{3, 2, 3, 2, 2, 3, 2, 2, 3, 2, 2, 3, 2, 1} << 192;
        QTest::newRow("11 triples al 11")
            << 11 << QList<int>{3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 1, 1} << 432;
        QTest::newRow("9 triples 3 dobles al 11")
            << 11 << QList<int>{3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 2, 3, 1, 1} << 330;
        // -1 stands for no count given here: the test then requires an extended system and takes
        // the number from apuestas.
        QTest::newRow("ampliado 9 triples al 11")
            << 11 << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1} << -1;
    }

    // The reduced count, the copy from the enumerated base and the guarantee: every column of the
    // base lies within 14 - level of a reduced one.
    void sistemas()
    {
        QFETCH(int, nivel);
        QFETCH(QList<int>, signos);
        QFETCH(int, columnas);
        PronosticoBase::Marcas marcas{};
        for (int m = 0; m < 14; ++m) {
            // Marks the first signs[m] signs, so a double is 1X here. The other kinds of double
            // are tried in mascarasDeDobles and tablaIgualALaLiteral.
            for (int s = 0; s < signos[m]; ++s)
                marcas[m][s] = true;
        }
        const ClasificacionBase c = ClasificarPartidos(marcas, nullptr);
        const SistemaReducido *s = BuscarSistemaReducido(nivel, c.triples, c.dobles);
        QVERIFY(s != nullptr);
        if (columnas < 0) {
            QVERIFY(s->ampliado);
            columnas = int(s->apuestas(c.triples, c.dobles));
        }
        QCOMPARE(s->apuestas(c.triples, c.dobles), qlonglong(columnas));
        RechazosCondiciones rechazos;
        // The masks only select records from Cmb.tmp, so the whole base must be enumerated first.
        // A count equal to columnas then shows that the columns the system calls for were found in
        // it.
        const ResultadoTrabajo gen =
            GenerarColumnas(marcas, {'1', '2'}, nullptr, rechazos, ruta("Cmb.tmp"));
        const ResultadoTrabajo red = AplicarMascaras(ruta("Cmb.tmp"), gen.escritas,
                                                     ConstruirMascaras(*s, c), ruta("Red.tmp"));
        QCOMPARE(red.escritas, qint64(columnas));
        const QByteArray reducido = readFile(ruta("Red.tmp"));
        QCOMPARE(reducido.size(), columnas * 17);
        // The allowed distance is 14 minus the level: 1 at level 13, 3 at level 11. The balls
        // around all the reduced columns must be marked before any column of the base is looked
        // up.
        Cobertura bolas(14 - nivel);
        for (qsizetype i = 0; i < reducido.size(); i += 17)
            bolas.marcarBola(CodigoColumna(reducido.constData() + i));
        const QByteArray todo = readFile(ruta("Cmb.tmp"));
        for (qsizetype i = 0; i < todo.size(); i += 17)
            QVERIFY(bolas.cubierta(CodigoColumna(todo.constData() + i)));
    }

    void mascarasDeDobles()
    {
        PronosticoBase::Marcas marcas{};
        for (auto &m : marcas)
            m[0] = true;
        marcas[2] = {true, true, false};
        marcas[5] = {false, true, true};
        marcas[9] = {true, false, true};
        const ClasificacionBase c = ClasificarPartidos(marcas, nullptr);
        // The type tells which double it is: 1 for 1X, 2 for 12, 3 for X2.
        QCOMPARE(c.tipo[2], 1);
        QCOMPARE(c.tipo[5], 3);
        QCOMPARE(c.tipo[9], 2);
        const SistemaReducido *s = BuscarSistemaReducido(13, 0, 3);
        QVERIFY(s != nullptr);
        const auto mascaras = ConstruirMascaras(*s, c);
        // The first mask takes the lower sign of each double and the second the higher one; a
        // space leaves the match free. Any of the 8 combinations of three doubles agrees with one
        // of the two masks in at least two, so it lies within 1 sign.
        QCOMPARE(mascaras, (std::vector<std::string>{"  1  X   1    ", "  X  2   2    "}));
    }

    void seleccionDePartidos()
    {
        PronosticoBase::Marcas marcas{};
        for (auto &m : marcas)
            m[0] = true;
        std::array<bool, 14> elegidos{};
        for (int m : {0, 1, 2, 3, 4}) {
            marcas[m] = {true, true, true};
            // Five matches are triples but just the first three are chosen for the reduction. The
            // classification must count those three and give type 0 to the other two.
            elegidos[m] = m < 3;
        }
        const ClasificacionBase c = ClasificarPartidos(marcas, &elegidos);
        QCOMPARE(c.triples, 3);
        QCOMPARE(c.tipo[3], 0);
        const SistemaReducido *s = BuscarSistemaReducido(13, c.triples, c.dobles);
        QVERIFY(s != nullptr);
        RechazosCondiciones rechazos;
        const ResultadoTrabajo gen =
            GenerarColumnas(marcas, {'1', '2'}, nullptr, rechazos, ruta("Cmb.tmp"));
        // The base still has all five triples, 3^5 = 243 columns. The masks leave matches 3 and 4
        // free, so each of the 5 combinations kept for the chosen three appears with 3 × 3 = 9
        // endings: 45.
        QCOMPARE(gen.escritas, qint64(243));
        const ResultadoTrabajo red = AplicarMascaras(ruta("Cmb.tmp"), gen.escritas,
                                                     ConstruirMascaras(*s, c), ruta("Red.tmp"));
        QCOMPARE(red.escritas, qint64(45));
    }

    // Records with Estado "1", with foreign characters and in any order: the lookup picks what
    // the literal test picks, and the copies carry their own Pleno with Estado "0".
    void tablaIgualALaLiteral()
    {
        QRandomGenerator g(99);
        for (const SistemaReducido &s : SistemasReducidos()) {
            PronosticoBase::Marcas marcas{};
            std::array<int, 14> orden{};
            for (int m = 0; m < 14; ++m)
                orden[m] = m;
            std::shuffle(orden.begin(), orden.end(), g);
            const int t = s.bases.front().tMin;
            // Capped so that triples and doubles together fit in the 14 matches.
            const int d = std::min(s.bases.front().dMin, 14 - t);
            for (int i = 0; i < 14; ++i) {
                // Going through the shuffled order scatters the triples, doubles and single marks,
                // so the masks are tried at positions that change from system to system.
                auto &m = marcas[orden[i]];
                if (i < t)
                    m = {true, true, true};
                else if (i < t + d)
                    m = std::array<std::array<bool, 3>, 3>{{{true, true, false},
                                                            {true, false, true},
                                                            {false, true, true}}}[g.bounded(3)];
                else
                    m[g.bounded(3)] = true;
            }
            const auto mascaras = ConstruirMascaras(s, ClasificarPartidos(marcas, nullptr));
            const TablaMascaras tabla(mascaras);
            QByteArray cmb, esperado;
            for (int i = 0; i < 3000; ++i) {
                std::string c = columnaAleatoria(g);
                // Even records are given the signs of a mask at its fixed matches, because purely
                // random columns could match so seldom that the hits would go almost untested.
                if (i % 2 == 0)
                    for (int p = 0; p < 14; ++p)
                        if (mascaras[i % mascaras.size()][p] != ' ')
                            c[p] = mascaras[i % mascaras.size()][p];
                // The foreign character may fall on a fixed match, which spoils the hit, or on a
                // free one, which should not matter. The literal test decides which.
                if (i % 97 == 0)
                    c[g.bounded(14)] = '?';
                const QByteArray reg = registro(c, "M2", i % 3 == 0 ? '1' : '0');
                cmb.append(reg);
                const int literal = PrimeraMascaraLiteral(reg.constData(), mascaras);
                QCOMPARE(tabla.buscar(reg.constData()), literal);
                // A negative index means no mask fits. One record in three has Estado '1' and is
                // still expected in the output, copied with its Pleno "M2" and Estado '0'.
                if (literal >= 0)
                    esperado.append(registro(c, "M2", '0'));
            }
            writeFile(ruta("Cmb.tmp"), cmb);
            AplicarMascaras(ruta("Cmb.tmp"), 3000, mascaras, ruta("Red.tmp"));
            QCOMPARE(readFile(ruta("Red.tmp")), esperado);
        }
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it for the
// slots to be found and run.
CORVANTA_TEST_GUILESS_MAIN(TestGeneracion)
#include "tst_generacion.moc"
