/*
 * Checks that a saved combination survives a round trip and that a failed save or open leaves
 * things as they were. Guardar writes a fixed-length ".tqr" record and, beside it, ".cnd" and
 * ".red" column files taken from the work files Cmb.tmp and Red.tmp; Abrir goes the other way and
 * fills an EstadoCondiciones. The helpers build a full state, a full contents and column files,
 * and the tests alter one part of them and compare records, bytes or error messages. init() gives
 * each test row its own work and document folders, so no file passes from one row to the next.
 */
#include "app/documento.h"
#include "app/recientes.h"
#include "common/regcolumna.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Documento;

namespace {

// n columns, the ones at the positions listed excluded by hand.
QByteArray columnas(int n, const QList<int> &excluidas = {}, char primerSigno = '1')
{
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        // Each record is 17 bytes: 14 signs, two goals and the mark, '1' for excluded and '0' for
        // played. Sign m comes from (i >> m) % 3, so column 5 has '2' in the second match, 'X' in
        // the third and '1' from there on. Columns may repeat: 0 and 1 differ only in the first
        // match, which is overwritten below, so they end up the same.
        RegColumna c;
        for (int m = 0; m < 14; ++m)
            c.Signos[m] = "1X2"[(i >> m) % 3];
        // One first sign for the whole file works as a tag: when a test writes one set with '1'
        // and another with 'X' or '2', the bytes tell which of them ended up in a file.
        c.Signos[0] = primerSigno;
        c.Pleno = {'0', 'M'};
        c.Estado = excluidas.contains(i) ? '1' : '0';
        out += c.encode();
    }
    return out;
}

// Every condition kind set, consistent with what an open gives back: the unsaved values follow
// the saved ones the way the window keeps them.
EstadoCondiciones condicionesCompletas()
{
    // The round trip test compares this whole state with the one an open gives back, so a value
    // set here that the record does not hold, or that the open derives differently, makes that
    // test fail.
    EstadoCondiciones e;
    e.activas = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    e.MaxV = 9, e.MaxVF = 8, e.MaxX = 6, e.MaxXF = 5, e.Max2 = 4, e.Max2F = 3;
    e.MinV = 2, e.MinVF = 3, e.MinX = 1, e.MinXF = 2, e.Min2 = 0, e.Min2F = 1;
    e.Min1S = 1, e.MinXS = 0, e.Min2S = 0, e.MinVS = 1, e.Min1SF = 2, e.MinXSF = 1;
    e.Min2SF = 1, e.MinVSF = 2, e.Max1S = 9, e.MaxXS = 5, e.Max2S = 4, e.MaxVS = 7;
    e.Max1SF = 6, e.MaxXSF = 3, e.Max2SF = 2, e.MaxVSF = 5;
    e.MinInt = 2;
    e.MaxInt = 9;
    e.MinIntC = 1;
    e.MaxIntC = 4;
    for (int p = 0; p < NumParejas; ++p) {
        e.MinPareja[p] = quint8(p % 3);
        // Taken from the untouched maximum of the pair instead of a fixed number, so each value
        // stays within its own pair's limit and still differs from a pair nobody changed.
        e.MaxPareja[p] = quint8(maximoIntactoPareja(p) - 1);
    }
    for (int t = 0; t < NumTrios; ++t) {
        e.MinTrio[t] = quint8(t % 2);
        e.MaxTrio[t] = quint8(maximoIntactoTrio(t) - t % 3);
    }
    for (int g : {0, 3, 49}) {
        e.GrupoActivo[g] = true;
        // Group 0 gets matches 0, 3, 6, 9 and 12; group 3 gets 3, 6, 9 and 12; group 49 gets 4, 7,
        // 10 and 13. With four or five matches in each, the maxima below, 4 at the most, can be
        // reached.
        for (int m = g % 5; m < 14; m += 3)
            e.GrupoPartido(m, g) = true;
        e.GrupoMin1[g] = 1, e.GrupoMax1[g] = 4, e.GrupoMinX[g] = 0, e.GrupoMaxX[g] = 3;
        e.GrupoMin2[g] = 0, e.GrupoMax2[g] = 2, e.GrupoMinV[g] = 0, e.GrupoMaxV[g] = 4;
        e.GrupoMin1F[g] = 2, e.GrupoMax1F[g] = 3, e.GrupoMinXF[g] = 1, e.GrupoMaxXF[g] = 2;
        e.GrupoMin2F[g] = 1, e.GrupoMax2F[g] = 1, e.GrupoMinVF[g] = 1, e.GrupoMaxVF[g] = 3;
    }
    // The highest index in use, not a count: three groups are active, but the last is 49. MaxAGrup
    // below follows the same rule, with 7 for groups 1 and 7.
    e.MaxGrup = 49;
    e.TolGrupos = 1;
    for (int g : {1, 7}) {
        e.AciertoActivo[g] = true;
        e.AciertoSignos(2, g) = {'1', ' ', '2'};
        e.AciertoSignos(9, g) = {' ', 'X', ' '};
        e.AciertoMax[g] = 2;
        e.FalloMax[g] = 2;
        e.AciertoMinF[g] = 1, e.AciertoMaxF[g] = 2, e.FalloMinF[g] = 0, e.FalloMaxF[g] = 1;
    }
    e.MaxAGrup = 7;
    e.TolAciertos = 2;
    for (int m = 0; m < 14; ++m) {
        for (int s = 0; s < 3; ++s) {
            // Gives 10, 30 and 50 for the first match and 23, 43 and 63 for the last, so an
            // exchange of matches or signs in the record shows up. The grid and the value in force
            // are set alike, as they are after an open.
            e.PorcSignosRejilla(m, s) = quint8(10 + m + 20 * s);
            e.PorcSignos(m, s) = e.PorcSignosRejilla(m, s);
        }
    }
    e.SumaMin = 300;
    e.SumaMax = 520;
    // Lengths of the four match lists. Positions within a list count from 1, so list 0 uses places
    // 1 to 3 and its place 0 stays unset. The record has the two indices the other way round:
    // CompPartidos(position, list).
    e.CompNum = {3, 2, 0, 1};
    e.CompPartidos[0][1] = 1, e.CompPartidos[0][2] = 5, e.CompPartidos[0][3] = 14;
    e.CompPartidos[1][1] = 2, e.CompPartidos[1][2] = 3;
    e.CompPartidos[3][1] = 7;
    e.CompActiva[0] = 1, e.CompSigno1[0] = 1, e.CompCol1[0] = 1, e.CompOperador[0] = 4;
    e.CompSigno2[0] = 2, e.CompCol2[0] = 2;
    e.N1R = 2, e.NXR = 3, e.N2R = 0, e.NVR = 4;
    e.Max1R = 1, e.MaxXR = 2, e.Max2R = 0, e.MaxVR = 3;
    // Has to come last: the count is worked out from the conditions set above.
    e.NCond = NumeroDeCondiciones(e);
    return e;
}

ContenidoCombinacion contenidoCompleto()
{
    ContenidoCombinacion c;
    c.nombre = QStringLiteral("Jornada doce");
    c.jornada = QStringLiteral("12");
    c.alDirecto = 144; // two triples and four doubles
    c.dobles = 4;
    c.triples = 2;
    // Two fewer than the 40 records given below in NumRegCnd: the round trip test writes 40
    // columns with two of them excluded, and excluded columns stay in the file without being
    // counted as played.
    c.condicionadas = 38;
    // One place for each reduction level, starting with the 13, so the third is the 11. No more
    // than one may hold a count, since a record with two reduced levels is refused on opening.
    c.reducidas = {std::nullopt, std::nullopt, qint64(9), std::nullopt};
    for (int m = 0; m < 14; ++m) {
        // Matches 0 and 1 end up with three signs, 2 to 5 with two and the other eight with one,
        // which agrees with the 2 triples, 4 doubles and 144 bets above. Match 4, for example,
        // starts at 4 % 3 = 1 and takes signs 1 and 2.
        c.marcas[m][m % 3] = true;
        if (m < 6)
            c.marcas[m][(m + 1) % 3] = true;
        if (m < 2)
            c.marcas[m][(m + 2) % 3] = true;
    }
    c.pleno15Base = QStringLiteral("2M");
    c.CombPorcentajes = 1;
    for (int m = 0; m < 14; ++m)
        c.PorcentajesQP(m, 1) = quint8(30 + m);
    c.NumColPorcentajes = 77;
    c.NumRegCnd = 40;
    c.NumRegRed = 9;
    return c;
}

// One contradiction put into an otherwise sound record: `cambiar` alters the record and `defecto`
// is the middle of the error message expected, or "" when the document must still open. The
// lambdas capture nothing, which is what lets them convert to plain function pointers.
struct CasoConcordancia
{
    const char *nombre;
    void (*cambiar)(RegCombinacion &);
    const char *defecto;
};

// Groups are numbered from 0 in the record and from 1 in the messages, so index 3 is reported as
// "grupo 4". The indices 3 and 7 used here are groups that condicionesCompletas() makes active;
// moving those means revising these cases too.
const CasoConcordancia CasosConcordancia[] = {
    {"mínimo de Generales sobre su máximo", [](RegCombinacion &r) { r.MinXF = 9, r.MaxXF = 3; },
     "el mínimo de las Equis elegidas de 'Generales' (9) es mayor que su máximo (3)"},
    {"dos niveles reducidos", [](RegCombinacion &r) { r.Al13 = 5, r.Al11 = 9; },
     "guarda columnas reducidas al 13 y al 11 a la vez"},
    {"seguidos posibles", [](RegCombinacion &r) { r.MinVS = 8, r.MaxVS = 7; },
     "el mínimo de los 'V' seguidos posibles de 'Seguidos' (8) es mayor que su máximo (7)"},
    {"interrupciones", [](RegCombinacion &r) { r.MinInt = 5, r.MaxInt = 4; },
     "el mínimo de 'Interrupciones' (5) es mayor que su máximo (4)"},
    {"trío", [](RegCombinacion &r) { r.MinTrios[5] = 3, r.MaxTrios[5] = 2; },
     "el mínimo del trío 1X2 de 'Tríos' (3) es mayor que su máximo (2)"},
    {"grupo posible", [](RegCombinacion &r) { r.GrupoMinX[3] = 4, r.GrupoMaxX[3] = 3; },
     "el mínimo de los 'X' posibles del grupo 4 de 'Grupos' (4) es mayor que su máximo (3)"},
    {"fallos de un grupo", [](RegCombinacion &r) { r.FalloMinF[7] = 2, r.FalloMaxF[7] = 1; },
     "el mínimo de los fallos elegidos del grupo 8 de 'Aciertos' (2) es mayor que su máximo (1)"},
    {"sumas", [](RegCombinacion &r) { r.SumaMin = 600, r.SumaMax = 500; },
     "el mínimo de 'Sumas' (600) es mayor que su máximo (500)"},
    // The basic quick window stores "no maximum" as 14.
    {"sin máximo de interrupciones", [](RegCombinacion &r) { r.MaxInt = 14, r.MaxIntC = 14; }, ""},
    // A change of the base may leave a group's chosen range empty.
    {"grupo elegido vacío", [](RegCombinacion &r) { r.GrupoMin1F[3] = 3, r.GrupoMax1F[3] = 2; },
     ""},
};

} // namespace

class TestDocumento : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both folders are set by init() and lie under m_dir, which removes them all when the test
    // object goes.
    QString m_trabajo;
    QString m_docs;

    QString cmb() const { return m_trabajo + QStringLiteral("/Cmb.tmp"); }
    QString red() const { return m_trabajo + QStringLiteral("/Red.tmp"); }
    QString doc(const QString &nombre) const { return m_docs + u'/' + nombre; }

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one. The
    // counter is static, so the folders are 1, 2, 3 and so on, and a row never finds the files of
    // an earlier one.
    void init()
    {
        QVERIFY(m_dir.isValid());
        static int n = 0;
        const QString base = m_dir.filePath(QString::number(++n));
        m_trabajo = base + QStringLiteral("/trabajo");
        m_docs = base + QStringLiteral("/docs");
        QVERIFY(QDir().mkpath(m_trabajo));
        QVERIFY(QDir().mkpath(m_docs));
        // precio() stores a price of its own, and settings outlive the folders. Without this, the
        // tests that expect the default of 0.75 would depend on the order in which they run.
        Settings::remove(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                         QStringLiteral("PrecioApu15"));
    }

    void guardarYAbrirDevuelvenLoMismo()
    {
        const EstadoCondiciones condiciones = condicionesCompletas();
        const ContenidoCombinacion contenido = contenidoCompleto();
        writeFile(cmb(), columnas(40, {3, 17}));
        writeFile(red(), columnas(9, {}, 'X'));
        const QString a = doc(QStringLiteral("a.tqr"));
        Guardar(a, contenido, condiciones, m_trabajo);

        QCOMPARE(QFileInfo(a).size(), qint64(RegCombinacion::Longitud));
        QCOMPARE(readFile(doc(QStringLiteral("a.cnd"))), readFile(cmb()));
        QCOMPARE(readFile(doc(QStringLiteral("a.red"))), readFile(red()));
        const RegCombinacion r = LeerDocumento(a);
        // The name field has a fixed width of 15: the 12 characters of the name come back followed
        // by three blanks.
        QCOMPARE(r.NombreComb.text(), QStringLiteral("Jornada doce   "));
        QCOMPARE(r.Jornada, quint8(12));
        QVERIFY(r.Juega.isNull());
        QCOMPARE(r.Activas[CondGrupos], quint8(0)); // never written
        QCOMPARE(r.Marcas(0, 3), quint8(0));

        // Open into the state "new" leaves, with other work files in place.
        writeFile(cmb(), columnas(5));
        // Different counts from the saved files, 5 and 2 instead of 40 and 9, so the comparisons
        // below pass only if the open really replaced both work files.
        writeFile(red(), columnas(2));
        EstadoCondiciones abiertas;
        const DocumentoAbierto d = Abrir(a, abiertas, m_trabajo);
        QCOMPARE(abiertas, condiciones);
        QCOMPARE(d.contenido, contenido);
        // 40 records less the two excluded. The third level is the one with a count, hence the
        // index 2 in `reduce`, and the price is for the 9 reduced columns, 6.75, not for the 38
        // conditioned ones.
        QCOMPARE(d.NumColCnd, 38);
        QCOMPARE(d.NumColRed, 9);
        QCOMPARE(d.reduce, std::optional<int>(2));
        QVERIFY(d.hayReducidas);
        QCOMPARE(d.precio, 9 * 0.75);
        QCOMPARE(readFile(cmb()), readFile(doc(QStringLiteral("a.cnd"))));
        QCOMPARE(readFile(red()), readFile(doc(QStringLiteral("a.red"))));

        // Saving what was opened gives the same files again.
        const QString b = doc(QStringLiteral("b.tqr"));
        Guardar(b, d.contenido, abiertas, m_trabajo);
        QCOMPARE(readFile(b), readFile(a));
        QCOMPARE(readFile(doc(QStringLiteral("b.cnd"))), readFile(doc(QStringLiteral("a.cnd"))));
        QCOMPARE(readFile(doc(QStringLiteral("b.red"))), readFile(doc(QStringLiteral("a.red"))));
    }

    void guardarConservaLoQueNoEscribe()
    {
        const QString a = doc(QStringLiteral("a.tqr"));
        RegCombinacion previo;
        previo.Juega.assign(u"red");
        previo.Activas[CondGrupos] = 1;
        previo.CompNum[0] = 5;
        // The earlier list A holds matches 9 to 13 in places 1 to 5. The new one has three
        // matches, 1, 5 and 14, so the save overwrites places 1 to 3 and leaves the 12 and the 13
        // in places 4 and 5. The flag and the raw text in Juega are likewise kept from the record
        // already on disk.
        for (int i = 1; i <= 5; ++i)
            previo.CompPartidos(i, 0) = quint8(i + 8);
        writeFile(a, previo.encode());

        ContenidoCombinacion c = contenidoCompleto();
        EstadoCondiciones e = condicionesCompletas(); // list A of 3 matches
        Guardar(a, c, e, m_trabajo);
        const RegCombinacion r = LeerDocumento(a);
        QCOMPARE(QByteArray(r.Juega.data(), 3), QByteArray("red"));
        QCOMPARE(r.Activas[CondGrupos], quint8(1));
        QCOMPARE(r.CompPartidos(3, 0), quint8(14));
        QCOMPARE(r.CompPartidos(4, 0), quint8(12));
        QCOMPARE(r.CompPartidos(5, 0), quint8(13));

        // With the kept values already in the file, saving the same contents again must not change
        // a byte.
        const QByteArray antes = readFile(a);
        Guardar(a, c, e, m_trabajo);
        QCOMPARE(readFile(a), antes);

        // Saved over with save as: a fresh record.
        Guardar(a, c, e, m_trabajo, true);
        QVERIFY(LeerDocumento(a).Juega.isNull());
        QCOMPARE(LeerDocumento(a).CompPartidos(4, 0), quint8(0));
    }

    void abrirCuentaLasJugadas()
    {
        // 2,400 conditioned columns, 16 of them excluded by hand.
        QList<int> excluidas;
        // Positions 0, 150 and so on up to 2250, all within the 2400 records, so 2384 remain
        // played.
        for (int i = 0; i < 16; ++i)
            excluidas.append(i * 150);
        const QString a = doc(QStringLiteral("grande.tqr"));
        ContenidoCombinacion c = contenidoCompleto();
        c.condicionadas = 2384;
        c.reducidas = {};
        c.NumRegCnd = 2400;
        writeFile(cmb(), columnas(2400, excluidas));
        Guardar(a, c, EstadoCondiciones(), m_trabajo);
        QVERIFY(!QFileInfo::exists(doc(QStringLiteral("grande.red"))));

        // The open has to create the conditioned work file here, not just overwrite one, and has
        // to remove a reduced one that belongs to other work.
        QFile::remove(cmb());
        writeFile(red(), columnas(3));
        EstadoCondiciones e;
        const DocumentoAbierto d = Abrir(a, e, m_trabajo);
        QCOMPARE(d.contenido.NumRegCnd, 2400);
        QCOMPARE(d.NumColCnd, 2384);
        QCOMPARE(d.contenido.condicionadas, std::optional<qint64>(2384));
        QCOMPARE(QFileInfo(cmb()).size(), qint64(2400 * 17));
        // Without a ".red" nothing counts as reduced and the previous reduced work file goes.
        QCOMPARE(d.contenido.NumRegRed, 0);
        QVERIFY(!d.hayReducidas);
        QVERIFY(!QFileInfo::exists(red()));
        QCOMPARE(d.reduce, std::nullopt);
    }

    // The counts shown are those of the column files, and so is the price; a stored count whose
    // file is missing shows nothing, and the work file of the previous document goes.
    void cuentasDeLosArchivos_data()
    {
        QTest::addColumn<qint32>("condicionadas"); // stored
        QTest::addColumn<qint32>("al13");          // stored
        QTest::addColumn<int>("enCnd");            // columns of the ".cnd"; -1: no file
        QTest::addColumn<int>("enRed");            // columns of the ".red"; -1: no file
        QTest::addColumn<qint64>("muestraCnd");    // -1: nothing shown
        QTest::addColumn<qint64>("muestraAl13");   // -1: nothing shown
        QTest::addColumn<double>("precio");
        // 3^14, the number of different columns that 14 matches with three signs can give: a
        // stored count that is in range but far from what the column files hold.
        const qint32 todas = 4782969;
        // The file wins over the stored count: 7 columns are shown and priced, 5.25 in all,
        // whatever the record says.
        QTest::newRow("al 13 guardado sobre un .red de 7")
            << 38 << todas << 40 << 7 << 40ll << 7ll << 7 * 0.75;
        QTest::newRow("condicionadas sin .cnd") << todas << 0 << -1 << -1 << -1ll << -1ll << 0.0;
        QTest::newRow("al 13 sin .red") << 38 << 9 << 40 << -1 << 40ll << -1ll << 40 * 0.75;
        // An empty ".red" is not the same as a missing one: its empty work file is still created,
        // but with no level stored nothing shows as reduced and the price goes by the 40
        // conditioned columns.
        QTest::newRow("un .red vacío sin nivel guardado")
            << 38 << 0 << 40 << 0 << 40ll << -1ll << 30.0;
    }

    void cuentasDeLosArchivos()
    {
        QFETCH(qint32, condicionadas);
        QFETCH(qint32, al13);
        QFETCH(int, enCnd);
        QFETCH(int, enRed);
        QFETCH(qint64, muestraCnd);
        QFETCH(qint64, muestraAl13);
        QFETCH(double, precio);
        const QString a = doc(QStringLiteral("a.tqr"));
        // The record is built and written directly, without Guardar, so its stored counts can
        // disagree with the column files beside it.
        RegCombinacion r = RegistroDeCombinacion({}, contenidoCompleto(), EstadoCondiciones());
        r.Condicionadas = condicionadas;
        r.Al13 = al13;
        // contenidoCompleto() stores 9 columns at the 11. Left in place next to a count at the 13,
        // it would make two reduced levels, and the open would refuse the document before any
        // count was compared.
        r.Al11 = 0;
        writeFile(a, r.encode());
        if (enCnd >= 0)
            writeFile(doc(QStringLiteral("a.cnd")), columnas(enCnd));
        if (enRed >= 0)
            writeFile(doc(QStringLiteral("a.red")), columnas(enRed, {}, 'X'));
        // The previous document's work files.
        writeFile(cmb(), columnas(3, {}, '2'));
        writeFile(red(), columnas(2, {}, '2'));

        EstadoCondiciones e;
        const DocumentoAbierto d = Abrir(a, e, m_trabajo);
        const auto mostrado = [](qint64 n) {
            return n < 0 ? std::nullopt : std::optional<qint64>(n);
        };
        QCOMPARE(d.contenido.condicionadas, mostrado(muestraCnd));
        QCOMPARE(d.contenido.reducidas[0], mostrado(muestraAl13));
        QCOMPARE(d.contenido.reducidas[2], std::nullopt);
        QCOMPARE(d.precio, precio);
        QCOMPARE(d.hayCondicionadas, enCnd >= 0);
        QCOMPARE(d.reduce, muestraAl13 < 0 ? std::nullopt : std::optional<int>(0));
        QCOMPARE(d.contenido.NumRegCnd, std::max(enCnd, 0));
        QCOMPARE(d.contenido.NumRegRed, std::max(enRed, 0));
        QCOMPARE(readFile(cmb()), enCnd < 0 ? QByteArray() : columnas(enCnd));
        // The bytes alone cannot tell a missing file from an empty one, since both read as
        // nothing; the last row, with its empty ".red", needs this second check on the reduced
        // file.
        QCOMPARE(QFileInfo::exists(cmb()), enCnd >= 0);
        QCOMPARE(readFile(red()), enRed < 0 ? QByteArray() : columnas(enRed, {}, 'X'));
        QCOMPARE(QFileInfo::exists(red()), enRed >= 0);
    }

    void guardarAntesDeGenerarQuitaLasColumnas()
    {
        const QString a = doc(QStringLiteral("a.tqr"));
        writeFile(cmb(), columnas(40));
        writeFile(red(), columnas(9));
        Guardar(a, contenidoCompleto(), EstadoCondiciones(), m_trabajo);
        QVERIFY(QFileInfo::exists(doc(QStringLiteral("a.cnd"))));

        // The work files are still there, 40 and 9 columns long. What decides whether a column
        // file goes beside the document is the count in the contents: with none, the files of the
        // earlier save are deleted.
        ContenidoCombinacion sinColumnas = contenidoCompleto();
        sinColumnas.condicionadas.reset();
        sinColumnas.reducidas = {};
        Guardar(a, sinColumnas, EstadoCondiciones(), m_trabajo);
        QVERIFY(!QFileInfo::exists(doc(QStringLiteral("a.cnd"))));
        QVERIFY(!QFileInfo::exists(doc(QStringLiteral("a.red"))));
        const RegCombinacion r = LeerDocumento(a);
        QCOMPARE(r.Condicionadas, 0);
        QCOMPARE(r.Al11, 0);

        // A count shown with no records behind it gives an empty column file.
        ContenidoCombinacion vacia = sinColumnas;
        // Zero is a count and differs from no count at all: the ".cnd" is created, and it is empty
        // even though Cmb.tmp still holds 40 columns.
        vacia.condicionadas = 0;
        vacia.NumRegCnd = 0;
        Guardar(a, vacia, EstadoCondiciones(), m_trabajo);
        QCOMPARE(QFileInfo(doc(QStringLiteral("a.cnd"))).size(), qint64(0));
    }

    // Each row makes the second save fail for a different reason: a folder standing where the
    // ".red" has to go, a maximum of 300 that does not fit in a byte, or a value the record needs
    // left empty.
    void unFalloDejaElJuegoAnterior_data()
    {
        QTest::addColumn<QString>("fallo");
        QTest::newRow("el .red no se puede escribir") << QStringLiteral("red");
        QTest::newRow("un valor no cabe en su byte") << QStringLiteral("byte");
        QTest::newRow("sin jornada") << QStringLiteral("jornada");
        QTest::newRow("sin apuestas al directo") << QStringLiteral("directo");
    }

    void unFalloDejaElJuegoAnterior()
    {
        QFETCH(QString, fallo);
        const QString a = doc(QStringLiteral("a.tqr"));
        ContenidoCombinacion c = contenidoCompleto();
        c.reducidas = {};
        writeFile(cmb(), columnas(40));
        Guardar(a, c, EstadoCondiciones(), m_trabajo);
        const QByteArray tqr = readFile(a);
        const QByteArray cnd = readFile(doc(QStringLiteral("a.cnd")));

        ContenidoCombinacion nuevo = contenidoCompleto();
        nuevo.nombre = QStringLiteral("Otra");
        EstadoCondiciones e;
        // Tagged with '2' and shorter than the first set, so a ".cnd" replaced before the failure
        // would not match the bytes read above.
        writeFile(cmb(), columnas(12, {}, '2'));
        writeFile(red(), columnas(9));
        if (fallo == QLatin1String("red"))
            QVERIFY(QDir().mkdir(doc(QStringLiteral("a.red"))));
        else if (fallo == QLatin1String("byte"))
            e.MaxInt = 300;
        else if (fallo == QLatin1String("jornada"))
            nuevo.jornada.clear();
        else
            nuevo.alDirecto.reset();

        QVERIFY_THROWS_EXCEPTION(Error, Guardar(a, nuevo, e, m_trabajo));
        QCOMPARE(readFile(a), tqr);
        QCOMPARE(readFile(doc(QStringLiteral("a.cnd"))), cnd);
        // Only files are listed, so the folder called a.red in the first row does not appear; what
        // this rules out is a temporary file left behind by the failed save.
        QCOMPARE(QDir(m_docs).entryList(QDir::Files), QStringList({"a.cnd", "a.tqr"}));
    }

    void documentosRechazados_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("existe");
        QTest::newRow("no existe") << QByteArray() << false;
        QTest::newRow("vacío") << QByteArray() << true;
        QTest::newRow("corto") << QByteArray(RegCombinacion::Longitud - 1, 'a') << true;
        // A file is taken for a document only if its length is exactly that of one record; one
        // byte less or 17 more is enough to refuse it.
        QTest::newRow("largo") << QByteArray(RegCombinacion::Longitud + 17, 'a') << true;
    }

    void documentosRechazados()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, existe);
        const QString a = doc(QStringLiteral("otro.tqr"));
        if (existe)
            writeFile(a, contenido);
        writeFile(cmb(), columnas(3));
        writeFile(doc(QStringLiteral("otro.cnd")), columnas(7));

        // Filled in beforehand, so a state that was merely reset by the failed open would be
        // noticed as well as one partly loaded.
        EstadoCondiciones e = condicionesCompletas();
        try {
            Abrir(a, e, m_trabajo);
            QFAIL("opened");
        } catch (const Error &error) {
            QVERIFY(error.description().contains(QDir::toNativeSeparators(a)));
        }
        // Trying to open a missing document must not create it.
        QCOMPARE(QFileInfo::exists(a), existe);
        QCOMPARE(e, condicionesCompletas());
        QCOMPARE(readFile(cmb()), columnas(3));
    }

    // The open itself refuses a damaged column file: the work files and the conditions stay,
    // even when the other column file was sound and read first.
    void columnasDanadas_data()
    {
        QTest::addColumn<QByteArray>("cnd");
        QTest::addColumn<QByteArray>("redDoc");
        QTest::addColumn<QString>("danado");
        QTest::addColumn<QString>("defecto");
        // 288 records are 4896 bytes, and the three loose ones added in the first row make 4899.
        // That row has both defects, and the message expected is the one about the length, so the
        // length is reported ahead of the bad sign.
        QByteArray conZ = columnas(288);
        conZ[0] = 'Z';
        QTest::newRow(".red con una Z y 3 bytes sueltos")
            << columnas(40) << conZ + "1X2" << QStringLiteral("b.red")
            << QStringLiteral("sus 4899 bytes no son registros enteros de 17 bytes");
        QTest::newRow(".red con una Z")
            << columnas(40) << conZ << QStringLiteral("b.red")
            << QStringLiteral("la columna 1 tiene un signo que no es 1, X ni 2");
        QByteArray ultimaSinMarca = columnas(9000);
        // The last byte of the file, which is the mark of column 9000. This sets the mark to
        // neither '0' nor '1' and shows that the check reaches the very end; messages number
        // columns from 1.
        ultimaSinMarca[9000 * 17 - 1] = ' ';
        QTest::newRow("la última de 9000 sin marca")
            << ultimaSinMarca << columnas(5) << QStringLiteral("b.cnd")
            << QStringLiteral("la columna 9000 no está ni jugada ni excluida");
    }

    void columnasDanadas()
    {
        QFETCH(QByteArray, cnd);
        QFETCH(QByteArray, redDoc);
        QFETCH(QString, danado);
        QFETCH(QString, defecto);
        const QString b = doc(QStringLiteral("b.tqr"));
        RegCombinacion r = RegistroDeCombinacion({}, contenidoCompleto(), condicionesCompletas());
        writeFile(b, r.encode());
        writeFile(doc(QStringLiteral("b.cnd")), cnd);
        writeFile(doc(QStringLiteral("b.red")), redDoc);
        writeFile(cmb(), columnas(3, {}, '2'));
        writeFile(red(), columnas(2, {}, '2'));

        const QString esperado = QStringLiteral("El archivo %1 está dañado: %2.")
                                     .arg(QDir::toNativeSeparators(doc(danado)), defecto);
        // The check on its own and the real open must refuse the same file with the same words.
        // The state is made anew in each round, so what one leaves cannot hide what the other
        // does.
        for (bool soloComprobar : {true, false}) {
            EstadoCondiciones e;
            try {
                if (soloComprobar)
                    ComprobarDocumento(b);
                else
                    Abrir(b, e, m_trabajo);
                QFAIL("opened");
            } catch (const Error &error) {
                QCOMPARE(error.description(), esperado);
            }
            QCOMPARE(e, EstadoCondiciones());
        }
        QCOMPARE(readFile(cmb()), columnas(3, {}, '2'));
        QCOMPARE(readFile(red()), columnas(2, {}, '2'));
        // A sound ".cnd" with a damaged ".red" must not leave a half-done copy in the work folder
        // either, under any name.
        QCOMPARE(QDir(m_trabajo).entryList(QDir::Files), QStringList({"Cmb.tmp", "Red.tmp"}));
    }

    // A Pleno al 15 is two goals, or two blanks while the base has none: one goal alone is the
    // result of no match.
    void plenoDeLasColumnas_data()
    {
        QTest::addColumn<QByteArray>("pleno");
        QTest::addColumn<bool>("sano");
        QTest::newRow("dos goles") << QByteArray("1M") << true;
        QTest::newRow("en blanco") << QByteArray("  ") << true;
        QTest::newRow("sin gol visitante") << QByteArray("1 ") << false;
        QTest::newRow("sin gol local") << QByteArray(" M") << false;
    }

    void plenoDeLasColumnas()
    {
        QFETCH(QByteArray, pleno);
        QFETCH(bool, sano);
        const QString b = doc(QStringLiteral("b.tqr"));
        writeFile(b,
                  RegistroDeCombinacion({}, contenidoCompleto(), condicionesCompletas()).encode());
        QByteArray cnd = columnas(40);
        // Skips 38 whole records and the 14 signs of the next, byte 660, and so reaches the two
        // goals of column 39. The replacement has two bytes as well, which keeps the records
        // aligned. The other columns keep their "0M", so a blank pair is accepted even among
        // columns that have goals.
        cnd.replace(17 * 38 + 14, 2, pleno);
        writeFile(doc(QStringLiteral("b.cnd")), cnd);
        writeFile(doc(QStringLiteral("b.red")), columnas(9));
        QCOMPARE(errorDe([&] { ComprobarDocumento(b); }),
                 sano ? QString()
                      : QStringLiteral("El archivo %1 está dañado: la columna 39 tiene un Pleno al "
                                       "15 que no es válido.")
                            .arg(QDir::toNativeSeparators(doc(QStringLiteral("b.cnd")))));
    }

    void precio_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<qint64>("condicionadas");
        QTest::addColumn<qint64>("al12");
        QTest::addColumn<double>("precio");
        // The reduced columns set the price when there are any: 150 at 0.75 are 112.5. With none,
        // the 2400 conditioned ones do, for 1800.
        QTest::newRow("reducidas antes que condicionadas") << "" << 2400ll << 150ll << 112.5;
        QTest::newRow("sin reducción") << "" << 2400ll << 0ll << 1800.0;
        QTest::newRow("precio con coma") << "0,50" << 10ll << 0ll << 5.0;
        QTest::newRow("precio ilegible") << "caro" << 10ll << 0ll << 7.5;
        // The stored price is read as every price box reads an amount; no amount is 0,75.
        QTest::newRow("precio con punto") << "0.5" << 10ll << 0ll << 5.0;
        QTest::newRow("precio con exponente") << "1e3" << 10ll << 0ll << 7.5;
        QTest::newRow("precio negativo") << "-1" << 10ll << 0ll << 7.5;
        QTest::newRow("precio cero") << "0" << 10ll << 0ll << 7.5;
    }

    void precio()
    {
        QFETCH(QString, ajuste);
        QFETCH(qint64, condicionadas);
        QFETCH(qint64, al12);
        QFETCH(double, precio);
        if (!ajuste.isEmpty())
            Settings::save(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                           QStringLiteral("PrecioApu15"), ajuste);
        std::array<std::optional<qint64>, NumNiveles> reducidas{};
        // The second place is the level of the 12. With 0 it is left without a value, which means
        // there is no reduction, not a reduction of no columns.
        if (al12 > 0)
            reducidas[1] = al12;
        QCOMPARE(PrecioCombinacion(PrecioApuesta(), condicionadas, reducidas), precio);
    }

    void nombres_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("con extensión") << "/d/Prueba.tqr"
                                       << "/d/Prueba.tqr"
                                       << "Prueba";
        QTest::newRow("sin extensión") << "/d/Prueba"
                                       << "/d/Prueba.tqr"
                                       << "Prueba";
        // The extension is recognised in either case and kept as typed. Any other is taken as part
        // of the name, so "a.txt" becomes "a.txt.tqr" and the document is called "a.txt".
        QTest::newRow("en mayúsculas") << "/d/P.TQR"
                                       << "/d/P.TQR"
                                       << "P";
        QTest::newRow("otra extensión") << "/d/a.txt"
                                        << "/d/a.txt.tqr"
                                        << "a.txt";
    }

    void nombres()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, ruta);
        QFETCH(QString, nombre);
        QCOMPARE(ConExtension(tecleada), ruta);
        QCOMPARE(NombreDocumento(ruta), nombre);
        // Both spellings of the extension are four characters long, so what remains is the path
        // without it; the column file takes ".cnd" in lower case even next to a ".TQR".
        QCOMPARE(RutaCnd(ruta), ruta.chopped(4) + QStringLiteral(".cnd"));
    }

    void copiarCondiciones()
    {
        EstadoCondiciones origen = condicionesCompletas();
        origen.MinInt = 0;
        origen.MaxInt = 5;
        origen.MaxPareja[4] = 12; // XX
        origen.NXR = 3;
        origen.MaxXR = 2;
        RegCombinacion r = RegistroDeCombinacion({}, contenidoCompleto(), origen);
        r.Jornada = 40; // another jornada is copied all the same
        r.Activas[CondTrios] = 0;

        EstadoCondiciones destino;
        // Values of kinds that are not copied, set so that the copy can be seen to leave them
        // alone.
        destino.activas[CondGenerales] = 1;
        destino.activas[CondSumas] = 1;
        destino.SumaMin = 100;
        destino.MaxV = 11;
        destino.GrupoActivo[2] = true;
        const EstadoCondiciones antes = destino;
        CopiarCondiciones(r, destino);

        QCOMPARE(destino.MinInt, quint8(0));
        QCOMPARE(destino.MaxInt, 5);
        QCOMPARE(destino.MaxPareja, origen.MaxPareja);
        QCOMPARE(destino.MinPareja, origen.MinPareja);
        QCOMPARE(destino.MinTrio, origen.MinTrio);
        QCOMPARE(destino.MaxTrio, origen.MaxTrio);
        QCOMPARE(destino.NXR, quint8(3));
        QCOMPARE(destino.MaxXR, quint8(2));
        QCOMPARE(destino.NVR, origen.NVR);
        QCOMPARE(destino.MaxIntC, origen.MaxIntC);
        QCOMPARE(destino.MinIntC, origen.MinIntC);
        // Positions 2, 3, 4, 9 and 10 come from the source, where 4 was switched off above. The
        // ones at 0 and 7 are the destination's own, and those the source has at 1, 5 and 8 are
        // not brought over.
        QCOMPARE(destino.activas, (std::array<quint8, 11>{1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1}));
        // The other kinds keep their values and activation.
        QCOMPARE(destino.SumaMin, antes.SumaMin);
        QCOMPARE(destino.MaxV, antes.MaxV);
        QCOMPARE(destino.GrupoActivo, antes.GrupoActivo);
        // One more than the six flags set; the destination also has a group active. Switching off
        // the five copied kinds below takes away the four that were on and leaves 3, so the count
        // is worked out again on each copy.
        QCOMPARE(destino.NCond, 7);

        // All five kinds inactive in the source untick their boxes.
        RegCombinacion inactiva = r;
        for (int i : {2, 3, 4, 9, 10})
            inactiva.Activas[i] = 0;
        CopiarCondiciones(inactiva, destino);
        QCOMPARE(destino.NCond, 3);
    }

    // Values that each lie in their range but contradict each other: refused with what is wrong,
    // before anything changes. The program itself writes the accepted ones.
    void valoresQueNoConcuerdan_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("defecto"); // empty: the document opens
        // The row carries the position in the table, and the test looks up the function there, so
        // the function pointer does not have to be a test column.
        for (int i = 0; i < int(std::size(CasosConcordancia)); ++i)
            QTest::newRow(CasosConcordancia[i].nombre)
                << i << QString::fromUtf8(CasosConcordancia[i].defecto);
    }

    void valoresQueNoConcuerdan()
    {
        QFETCH(int, caso);
        QFETCH(QString, defecto);
        RegCombinacion r = RegistroDeCombinacion({}, contenidoCompleto(), condicionesCompletas());
        CasosConcordancia[caso].cambiar(r);
        const QString a = doc(QStringLiteral("a.tqr"));
        writeFile(a, r.encode());
        writeFile(doc(QStringLiteral("a.cnd")), columnas(7));
        writeFile(cmb(), columnas(3));
        EstadoCondiciones e;
        // For the accepted cases it is enough that the open does not throw.
        if (defecto.isEmpty()) {
            Abrir(a, e, m_trabajo);
            return;
        }
        try {
            Abrir(a, e, m_trabajo);
            QFAIL("opened");
        } catch (const Error &error) {
            QCOMPARE(error.description(), QStringLiteral("El archivo %1 está dañado: %2.")
                                              .arg(QDir::toNativeSeparators(a), defecto));
        }
        QCOMPARE(e, EstadoCondiciones());
        QCOMPARE(readFile(cmb()), columnas(3));
    }

    void valoresFueraDeRangoNoSeCargan()
    {
        RegCombinacion r = RegistroDeCombinacion({}, contenidoCompleto(), condicionesCompletas());
        // Groups go from 0 to 49, so 50 is the first index out of range.
        r.MaxGrup = 50;
        const QString a = doc(QStringLiteral("a.tqr"));
        writeFile(a, r.encode());
        writeFile(doc(QStringLiteral("a.cnd")), columnas(7));
        writeFile(cmb(), columnas(3));
        EstadoCondiciones e;
        QVERIFY_THROWS_EXCEPTION(Error, Abrir(a, e, m_trabajo));
        QCOMPARE(e, EstadoCondiciones());
        QCOMPARE(readFile(cmb()), columnas(3));

        // Put back in range so that the flag of 2 is the only fault left. CopiarCondiciones checks
        // the record itself, since here it gets one that no open has gone through.
        r.MaxGrup = 49;
        r.Activas[CondParejas] = 2;
        const EstadoCondiciones antes = condicionesCompletas();
        e = antes;
        QVERIFY_THROWS_EXCEPTION(Error, CopiarCondiciones(r, e));
        QCOMPARE(e, antes);
    }

    void copiarCondicionesRechazaArchivosAjenos()
    {
        const QString ajeno = doc(QStringLiteral("ajeno.tqr"));
        writeFile(ajeno, QByteArray(100, 'x'));
        QVERIFY_THROWS_EXCEPTION(Error, LeerDocumento(ajeno));
        QVERIFY_THROWS_EXCEPTION(Error, LeerDocumento(doc(QStringLiteral("falta.tqr"))));
        // Reading a missing document must not leave an empty one in its place.
        QVERIFY(!QFileInfo::exists(doc(QStringLiteral("falta.tqr"))));
    }

    void nuevaBorraSoloCmb()
    {
        writeFile(cmb(), columnas(3));
        writeFile(red(), columnas(2));
        BorrarTrabajo(m_trabajo);
        QVERIFY(!QFileInfo::exists(cmb()));
        QVERIFY(QFileInfo::exists(red()));
        // A second call finds nothing to delete and must not fail.
        BorrarTrabajo(m_trabajo);
    }

    void listaReciente()
    {
        using Lista = std::array<QString, 3>;
        // The list has three places, so three insertions at the front push out whatever it held
        // before, and the test does not depend on stored settings.
        Recientes::Poner(QStringLiteral("C"));
        Recientes::Poner(QStringLiteral("B"));
        Recientes::Poner(QStringLiteral("A"));
        QCOMPARE(Recientes::Leer(), (Lista{"A", "B", "C"}));
        // Places count from 1: raising the first changes nothing, while raising the third moves it
        // to the front and shifts the other two down by one.
        Recientes::Subir(1);
        QCOMPARE(Recientes::Leer(), (Lista{"A", "B", "C"}));
        Recientes::Subir(3);
        QCOMPARE(Recientes::Leer(), (Lista{"C", "A", "B"}));
        Recientes::Subir(2);
        QCOMPARE(Recientes::Leer(), (Lista{"A", "C", "B"}));
        // Putting a name in does not look for it in the list: the A already there moves to second
        // place, C to third, and B drops off the end. To move an existing entry up without
        // repeating it there is Subir.
        Recientes::Poner(QStringLiteral("A"));
        QCOMPARE(Recientes::Leer(), (Lista{"A", "A", "C"}));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDocumento)
#include "tst_documento.moc"
