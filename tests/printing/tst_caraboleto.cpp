/*
 * Draws slip columns on a recording surface and compares each text's position, font and content
 * with values worked out here from the slip geometry. The column tests print one column alone,
 * while the later ones run ImprimirTodos on the whole window with column files, a fake printer and
 * prepared answers. Nearly everything relies on the drawing order of a slip's first column:
 * fourteen sign marks, the header, the product line, then two pleno marks. Tests pick texts by
 * these indexes, so a change in that order breaks them even if the page looks the same.
 */
#include "platform/settings.h"
#include "printing/ui/caraboleto.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "support/columnas.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both geometries are built once, at static initialization, before init() first runs. They are
// constants: a test that needs another origin changes its own copy.
const GeometriaBoleto Apaisada =
    GeometriaDeDistancias(OrientacionBoleto::Apaisada, DistanciasLeidas());
const GeometriaBoleto Vertical = GeometriaDeDistancias(
    OrientacionBoleto::Vertical, DistanciasFabrica(OrientacionBoleto::Vertical));

// The sign printed as a mark. A text counts as a mark only when this is its whole content.
const QString Grado = QString(QChar(0xB0));

// Every sign is '1', the first cell, and both pleno values are '0'. A test that changes one sign
// therefore moves one mark and leaves the rest in place.
RegColumna columnaDeUnos()
{
    RegColumna c;
    c.Signos.fill('1');
    c.Pleno = {'0', '0'};
    c.Estado = '0';
    return c;
}

// The text drawings of one column printed alone at its place on a fresh surface.
QList<PrintOp> columnaSola(OrientacionBoleto o, const GeometriaBoleto &g, const RegColumna &c,
                           int k, qint64 boleto = 1, const QString &nombre = "Mi quiniela")
{
    // The 8 point font set here is the one headerAndProductLine expects on the product line; the
    // marks and the header are expected in larger ones.
    RecordingSurface s;
    s.setFont(PrintFont{"Arial", 8, true});
    ImprimirColumnaCara(s, g, o, c, k, boleto, nombre);
    s.endDoc();
    // The list is checked first because first() must not be called on an empty one. The caller
    // then sees zero texts and fails on its own comparison.
    return s.sent.isEmpty() ? QList<PrintOp>() : RecordingSurface::texts(s.sent.first());
}

// The expected values are computed in float and widened. QCOMPARE allows doubles only a tiny
// relative difference, so float rounding in another order can fail. A failure here returns from
// this helper only: the calling test is marked failed but goes on.
void compararPunto(const PrintOp &op, float x, float y)
{
    QCOMPARE(op.from.x(), double(x));
    QCOMPARE(op.from.y(), double(y));
}

const char *nombreOrientacion(OrientacionBoleto o)
{
    return o == OrientacionBoleto::Vertical ? "portrait" : "landscape";
}

// The marks of a page, sign cells decoded back to the slip's column signs (landscape).
QString signosPrimeraColumna(const PrintPage &pagina)
{
    // Reads the first fourteen texts, which are the first column's signs. The distance from the
    // origin in steps is the cell: a mark two steps to the right gives 2, read as '2'. Rounding
    // absorbs the float error. It holds for landscape only, where the sign moves along x.
    QString signos;
    const QList<PrintOp> ops = RecordingSurface::texts({pagina});
    for (int m = 0; m < 14; ++m) {
        const int celda = qRound((ops.at(m).from.x() - Apaisada.origenX) / Apaisada.pasoX);
        signos += QString("1X2").at(celda);
    }
    return signos;
}

// Counts sign and pleno marks alike, so a first column gives 16 and each later column 14.
int marcas(const PrintPage &pagina)
{
    int n = 0;
    for (const PrintOp &op : pagina.ops)
        n += op.kind == PrintOp::Kind::Text && op.text == Grado;
    return n;
}

} // namespace

Q_DECLARE_METATYPE(OrientacionBoleto)

class TestCaraBoleto : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clears the stored orientation, distances and printer, so that no test starts from what
        // another saved, such as the "Vertical" of questionEveryRunAndCancel.
        for (const char *clave :
             {"Imp", "HX0", "HY0", "HX14", "HY14", "VX0", "VY0", "VX14", "VY14", "Impresora"})
            Settings::remove(Settings::kMainApp, "Valores", clave);
    }

    void signMarks_data()
    {
        QTest::addColumn<OrientacionBoleto>("o");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        // Takes the outer columns and matches with all three signs: 2 x 2 x 2 x 3 = 24 rows. An
        // error in a step size shows most at the far end, where it has added up.
        for (const OrientacionBoleto o : {OrientacionBoleto::Apaisada, OrientacionBoleto::Vertical})
            for (const int k : {1, 8})
                for (const int m : {1, 14})
                    for (const int s : {0, 1, 2})
                        QTest::addRow("%s k=%d m=%d s=%d", nombreOrientacion(o), k, m, s)
                            << o << k << m << s;
    }

    void signMarks()
    {
        QFETCH(OrientacionBoleto, o);
        QFETCH(int, k);
        QFETCH(int, m);
        QFETCH(int, s);
        RegColumna c = columnaDeUnos();
        c.Signos[size_t(m - 1)] = "1X2"[s];
        const QList<PrintOp> ops =
            columnaSola(o, o == OrientacionBoleto::Vertical ? Vertical : Apaisada, c, k);
        // Only the first column of a slip brings the header, the product line and the two pleno
        // marks, hence 14 + 4 = 18 texts against 14.
        QCOMPARE(ops.size(), k == 1 ? 18 : 14);
        const PrintOp &marca = ops.at(m - 1);
        QCOMPARE(marca.text, Grado);
        QCOMPARE(marca.font, (PrintFont{"Arial", 14, true}));
        if (o == OrientacionBoleto::Apaisada) {
            const GeometriaBoleto &g = Apaisada;
            // The column offset and the sign offset are added in two float steps. A single sum
            // could round differently and fail the near-exact comparison.
            float x = float(g.origenX) + float(3 * (k - 1)) * g.pasoX;
            x = x + float(s) * g.pasoX;
            compararPunto(marca, x, float(g.origenY) + float(m - 1) * g.pasoY);
        } else {
            const GeometriaBoleto &g = Vertical;
            // In portrait the axes change places: columns and signs run down the page, and matches
            // run from right to left. Match 14 sits at origenX and match 1 thirteen steps to its
            // right.
            float y = float(g.origenY) + float(3 * (k - 1)) * g.pasoY;
            y = y + float(s) * g.pasoY;
            compararPunto(marca, float(g.origenX) + float(14 - m) * g.pasoX, y);
        }
        // The last mark of slip 1 in landscape is the test print's second "X".
        if (o == OrientacionBoleto::Apaisada && k == 8 && m == 14 && s == 2) {
            // Column 8 with sign "2" is 3 x 7 + 2 = 23 steps from the origin, and match 14 is 13
            // steps down. With the default distances that is 2340 + 4882 = 7222 and 1040 + 3727 =
            // 4767.
            QCOMPARE(qRound(marca.from.x()), 7222);
            QCOMPARE(qRound(marca.from.y()), 4767);
        }
    }

    void plenoMarks_data()
    {
        QTest::addColumn<OrientacionBoleto>("o");
        QTest::addColumn<int>("g");
        for (const OrientacionBoleto o : {OrientacionBoleto::Apaisada, OrientacionBoleto::Vertical})
            for (int g = 0; g <= 3; ++g)
                QTest::addRow("%s g=%d", nombreOrientacion(o), g) << o << g;
    }

    void plenoMarks()
    {
        QFETCH(OrientacionBoleto, o);
        QFETCH(int, g);
        RegColumna c = columnaDeUnos();
        // The visitor gets the mirrored value, so the two marks never share an offset and a swap
        // would be noticed. For g = 1 the local side is '1' and the visitor '2'; for g = 3 they
        // are 'M' and '0'.
        c.Pleno = {"012M"[g], "012M"[3 - g]};
        const GeometriaBoleto &geo = o == OrientacionBoleto::Vertical ? Vertical : Apaisada;
        const QList<PrintOp> ops = columnaSola(o, geo, c, 1);
        // Indexes 16 and 17 follow the fourteen signs, the header and the product line.
        const PrintOp &local = ops.at(16);
        const PrintOp &visitante = ops.at(17);
        QCOMPARE(local.text, Grado);
        QCOMPARE(visitante.font, (PrintFont{"Arial", 14, true}));
        if (o == OrientacionBoleto::Apaisada) {
            // The pleno row lies one step below match 14. The local values take cells 7 to 10 and
            // the visitor's 20 to 23, so g = 1 gives cells 8 and 22.
            float x = float(geo.origenX) + 7 * geo.pasoX;
            x = x + float(g) * geo.pasoX;
            const float y = float(geo.origenY) + 14 * geo.pasoY;
            compararPunto(local, x, y);
            x = float(geo.origenX) + 20 * geo.pasoX;
            x = x + float(3 - g) * geo.pasoX;
            compararPunto(visitante, x, y);
        } else {
            const float x = float(geo.origenX) - geo.pasoX; // 275 - 284: clamped
            // Makes sure the row really reaches the case where the computed x is negative and the
            // mark is expected at 0.
            QVERIFY(x < 0);
            compararPunto(local, 0, float(geo.origenY) + float(7 + g) * geo.pasoY);
            compararPunto(visitante, 0, float(geo.origenY) + float(20 + 3 - g) * geo.pasoY);
        }
    }

    void headerAndProductLine_data()
    {
        QTest::addColumn<OrientacionBoleto>("o");
        QTest::addColumn<int>("x0");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<qint64>("boleto");
        QTest::addColumn<QString>("cabecera");
        QTest::newRow("landscape") << OrientacionBoleto::Apaisada << 2340 << "Mi quiniela"
                                   << qint64(1) << "Mi quiniela Nº 1";
        // The name is cut to 12 characters, which drops the final "b", and the slip number gets a
        // thousands dot.
        QTest::newRow("13 characters, slip 1234")
            << OrientacionBoleto::Apaisada << 2340 << "Jornada 14 ab" << qint64(1234)
            << "Jornada 14 a Nº 1.234";
        QTest::newRow("portrait") << OrientacionBoleto::Vertical << 275 << "Mi quiniela"
                                  << qint64(7) << "Mi quiniela Nº 7";
        // The header starts 200 left of the origin, so 100 gives -100. It is expected as it is,
        // unlike the pleno marks, which are held at 0.
        QTest::newRow("portrait, X0 below 200, not clamped")
            << OrientacionBoleto::Vertical << 100 << "Mi quiniela" << qint64(7)
            << "Mi quiniela Nº 7";
    }

    void headerAndProductLine()
    {
        QFETCH(OrientacionBoleto, o);
        QFETCH(int, x0);
        QFETCH(QString, nombre);
        QFETCH(qint64, boleto);
        QFETCH(QString, cabecera);
        // A copy, because the origin is replaced by the row's x0 and the shared geometry must stay
        // as it was.
        GeometriaBoleto g = o == OrientacionBoleto::Vertical ? Vertical : Apaisada;
        g.origenX = qint16(x0);
        const QList<PrintOp> ops = columnaSola(o, g, columnaDeUnos(), 1, boleto, nombre);
        const PrintOp &cab = ops.at(14);
        const PrintOp &producto = ops.at(15);
        QCOMPARE(cab.text, cabecera);
        QCOMPARE(cab.font, (PrintFont{"Arial", 12, true}));
        QVERIFY(producto.text.startsWith("Corvanta ("));
        QCOMPARE(producto.font, (PrintFont{"Arial", 8, true}));

        // A second surface measures the header in its own font, since the product line is placed
        // by the header's height in landscape and by its width in portrait.
        RecordingSurface medida;
        medida.setFont(PrintFont{"Arial", 12, true});
        if (o == OrientacionBoleto::Apaisada) {
            compararPunto(cab, float(x0 + 600), 125);
            compararPunto(producto, float(x0 + 600), float(125 + medida.textHeight()) - 40);
        } else {
            const float y = float(g.origenY) + 24 * g.pasoY + 20;
            compararPunto(cab, float(x0 - 200), y);
            // The header begins at x0 - 200, so adding its full width to x0 leaves a gap of 200
            // between the header's end and the product line.
            compararPunto(producto, float(x0) + float(medida.textWidth(cabecera)), y + 60);
        }
    }

    void ranges_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<QList<int>>("excluidas");
        QTest::addColumn<int>("lim1");
        QTest::addColumn<int>("lim2");
        QTest::addColumn<QList<int>>("boletos"); // the header number of every page
        // A page has 16 marks for its first column and 14 for each further one, so a full slip of
        // eight has 16 + 7 x 14 = 114.
        QTest::addColumn<QList<int>>("marcasPagina");
        QTest::addColumn<int>("primera"); // record of the first column printed
        QTest::newRow("9 played, all")
            << 9 << QList<int>{} << 1 << 2 << QList<int>{1, 2} << QList<int>{16 + 7 * 14, 16} << 1;
        QTest::newRow("16 played, no blank third page")
            << 16 << QList<int>{} << 1 << 2 << QList<int>{1, 2}
            << QList<int>{16 + 7 * 14, 16 + 7 * 14} << 1;
        QTest::newRow("equal limits")
            << 24 << QList<int>{} << 2 << 2 << QList<int>{2} << QList<int>{16 + 7 * 14} << 9;
        // Without records 2 and 5, slip 1 takes 1, 3, 4 and 6 to 10. Slip 2 is left with 11 and
        // 12: it starts at record 11 and has 16 + 14 = 30 marks.
        QTest::newRow("excluded leave no gap")
            << 12 << QList<int>{2, 5} << 2 << 2 << QList<int>{2} << QList<int>{16 + 14} << 11;
        QTest::newRow("from 0") << 10 << QList<int>{} << 0 << 1 << QList<int>{1}
                                << QList<int>{16 + 7 * 14} << 1;
        // Ten columns fill two slips, so a range from 3 sends no document at all. The 0 for
        // "primera" is not read, as the test returns before using it.
        QTest::newRow("above the last")
            << 10 << QList<int>{} << 3 << 9 << QList<int>{} << QList<int>{} << 0;
    }

    void ranges()
    {
        QFETCH(int, registros);
        QFETCH(QList<int>, excluidas);
        QFETCH(int, lim1);
        QFETCH(int, lim2);
        QFETCH(QList<int>, boletos);
        QFETCH(QList<int>, marcasPagina);
        QFETCH(int, primera);

        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, registros, excluidas);
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirBoletos ventana(
            {[&] {
                 return ConjuntoJugado{ruta, registros, registros - int(excluidas.size())};
             },
             [] { return QString("Mi quiniela"); }});
        // The answer is set beforehand because the question is asked inside ImprimirTodos.
        ui.answer(Answer::Ok);
        ventana.ImprimirTodos(lim1, lim2);
        QVERIFY(!ventana.ocupada());
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.text,
                 QString("Por favor introduzca en la impresora boletos de quiniela con su lado "
                         "ancho al frente, con el partido uno arriba."));
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QCOMPARE(ui.boxes[0].message.buttons, Buttons::OkCancel);

        if (boletos.isEmpty()) {
            QVERIFY(superficie.sent.isEmpty());
            return;
        }
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent.first();
        QCOMPARE(doc.size(), boletos.size());
        for (qsizetype p = 0; p < doc.size(); ++p) {
            QCOMPARE(marcas(doc.at(p)), marcasPagina.at(p));
            QCOMPARE(RecordingSurface::texts({doc.at(p)}).at(14).text,
                     QString("Mi quiniela Nº %1").arg(boletos.at(p)));
        }
        // Page and mark counts alone would not reveal a slip that starts at the wrong record; the
        // signs of the first column do.
        const RegColumna esperada = columnaNumerada(primera);
        QCOMPARE(signosPrimeraColumna(doc.first()),
                 QString::fromLatin1(esperada.Signos.data(), 14));
    }

    void questionEveryRunAndCancel()
    {
        QTemporaryDir dir;
        const QString cnd = dir.filePath("q.cnd");
        const QString red = dir.filePath("q.red");
        escribirColumnas(cnd, 8);
        escribirColumnas(red, 16);
        bool condicionada = true;
        FakePrinters impresoras({"Casa"}, "Casa");
        // Saved before the window is built, since its orientation is checked straight after
        // construction.
        Settings::save(Settings::kMainApp, "Valores", "Imp", "Vertical");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirBoletos ventana(
            {[&] {
                 return condicionada ? ConjuntoJugado{cnd, 8, 8} : ConjuntoJugado{red, 16, 16};
             },
             [] { return QString("Q"); }});
        QCOMPARE(ventana.orientacion(), OrientacionBoleto::Vertical);
        ui.answer(Answer::Cancel);
        ventana.ImprimirTodos(1, 2);
        QVERIFY(superficie.sent.isEmpty());
        QVERIFY(!ventana.ocupada());

        // The set played at the moment of the run.
        condicionada = false;
        // The window now gets the second set from the same callable. Its 16 columns make two
        // pages, where the first set's 8 would make one, so the page count tells which set was
        // used.
        ui.answer(Answer::Ok);
        ventana.ImprimirTodos(1, 2);
        QCOMPARE(ui.texts().size(), 2);
        QCOMPARE(ui.texts().at(1),
                 QString("Por favor introduzca en la impresora boletos de quiniela con su lado "
                         "estrecho al frente, con los nombres de los equipos arriba."));
        QCOMPARE(superficie.sent.size(), 1);
        QCOMPARE(superficie.sent.first().size(), 2);
    }

    void errorAbortsTheJob()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 10); // the count says 20: the reading fails on slip 2
        FakePrinters impresoras({"Casa"}, "Casa");
        RecordingSurface superficie;
        FakeUi ui;
        VentanaImprimirBoletos ventana({[&] {
                                            return ConjuntoJugado{ruta, 20, 20};
                                        },
                                        [] { return QString("Q"); }});
        ui.answer(Answer::Ok);
        ventana.ImprimirTodos(1, 3);
        QCOMPARE(ui.boxes.size(), 2);
        // Box 0 is the paper question. Only the start of the error is compared, because the file
        // lies in a temporary directory whose name changes.
        QVERIFY(ui.boxes[1].message.text.startsWith("Error: El archivo "));
        QCOMPARE(ui.boxes[1].message.icon, Icon::Information);
        // Slip 1 had all its columns available, yet nothing is sent: a failure on a later slip
        // discards the whole job, not just the failing page.
        QVERIFY(superficie.sent.isEmpty());
        QCOMPARE(superficie.page(), 1); // the next job starts afresh
        QVERIFY(!ventana.ocupada());
    }
};

CORVANTA_TEST_MAIN(TestCaraBoleto)
#include "tst_caraboleto.moc"
