/*
 * Draws replicas of betting slips into a RecordingSurface and compares the recorded operations
 * with expected positions in twips. The tests go from the parts to the whole: the geometry worked
 * out from a calibration, then the outline alone through contorno, then full runs of
 * ImprimirReplicas with column files in a temporary folder. They share the calibration Defecto,
 * from which most expected numbers derive, so a change there shifts them together. Operations are
 * picked by index, which makes the drawing order part of what is checked.
 */
#include "platform/error.h"
#include "printing/geometriareplica.h"
#include "printing/ui/replicaboleto.h"
#include "support/columnas.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The two last values are the margins, 30 mm and 40 mm once through MargenEnTwips. The first two
// are the distances a and b that outlineOnPlainPaper measures between the marks.
const CalibracionReplica Defecto{8335, 4160, 1701, 2268};

// Keeps the order in which the operations were drawn, so an index into the result means the nth of
// that kind on the page.
QList<PrintOp> de(const PrintPage &pagina, PrintOp::Kind kind)
{
    QList<PrintOp> ops;
    for (const PrintOp &op : pagina.ops) {
        if (op.kind == kind)
            ops.append(op);
    }
    return ops;
}

// Writes the start point before the end point without sorting them, so a box drawn from the
// opposite corner gives a different text and fails the comparison.
QString figura(const PrintOp &op)
{
    return QStringLiteral("%1,%2-%3,%4")
        .arg(op.from.x())
        .arg(op.from.y())
        .arg(op.to.x())
        .arg(op.to.y());
}

// The font set here is deliberately unlike the notice's own, which must come out as 9 points and
// not bold whatever was current before.
PrintPage contorno(const ContornoReplica &c)
{
    RecordingSurface s;
    s.setFont(PrintFont{QStringLiteral("Arial"), 14, true});
    ImprimirContornoReplica(s, c);
    // QCOMPARE leaves with a bare return when it fails, which a function returning a PrintPage
    // can't compile, hence the lambda. A failure is recorded, but contorno itself goes on. The
    // check is that the draw style is back at 0 after the frame's lines used 1.
    [&] { QCOMPARE(s.drawStyle(), 0); }();
    s.endDoc();
    // With nothing sent, an empty page comes back, so the callers fail on their size checks
    // instead of reading past the end of a list.
    return s.sent.isEmpty() ? PrintPage() : s.sent.first().first();
}

} // namespace

Q_DECLARE_METATYPE(CalibracionReplica)

class TestReplicaBoleto : public QObject
{
    Q_OBJECT
private slots:
    // The steps are spans divided by gaps: 14 matches leave 13 gaps, and 8 columns of 3 signs make
    // 24 cells with 23 gaps. The row with b 4139 shows that b alone changes pasoY, leaving the
    // origin and pasoX as they were.
    void geometry_data()
    {
        QTest::addColumn<CalibracionReplica>("c");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("antes");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<float>("ch");
        QTest::addColumn<float>("cv");
        QTest::newRow("landscape") << Defecto << false << false << 4018 << 2330
                                   << float(4894 / 23.0) << float(3682 / 13.0);
        // Upright, the axes trade places: the step between matches, 3682 / 13, becomes pasoX and
        // the one between sign cells becomes pasoY.
        QTest::newRow("upright") << Defecto << true << false << 6094 << 2601 << float(3682 / 13.0)
                                 << float(4918 / 23.0);
        QTest::newRow("b 4139") << CalibracionReplica{8335, 4139, 1701, 2268} << false << false
                                << 4018 << 2330 << float(4894 / 23.0) << float(3663 / 13.0);
        // R(4.5) + 2269 = 2273, R(4.5 + 2269) = 2274.
        QTest::newRow("half, margin after")
            << CalibracionReplica{8335, 5, 1701, 2269} << false << false << 4018 << 2269
            << float(4894 / 23.0) << float(4 / 13.0);
        // Halves round to the even number, so the odd margin 2269 matters: 2273.5 goes up to 2274
        // and leaves 5 after the margin is taken off, while 4.5 alone goes down to 4. With an even
        // margin both orders would give 4.
        QTest::newRow("half, margin before")
            << CalibracionReplica{8335, 5, 1701, 2269} << false << true << 4018 << 2269
            << float(4894 / 23.0) << float(5 / 13.0);
    }

    void geometry()
    {
        QFETCH(CalibracionReplica, c);
        QFETCH(bool, vertical);
        QFETCH(bool, antes);
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(float, ch);
        QFETCH(float, cv);
        const GeometriaBoleto g = GeometriaReplica(
            c, vertical ? DisposicionReplica::Vertical : DisposicionReplica::Apaisada, antes);
        QCOMPARE(g.origenX, qint16(x0));
        QCOMPARE(g.origenY, qint16(y0));
        QCOMPARE(g.pasoX, ch);
        QCOMPARE(g.pasoY, cv);
    }

    // The origin is kept in 16 bits, whose top is 32767. With b 30000 the landscape 29268 still
    // fits and the upright 33032 doesn't, so the same calibration is valid in one layout only.
    void geometryOutOfRange()
    {
        QCOMPARE(MargenEnTwips(30), 1701);
        QCOMPARE(MargenEnTwips(40), 2268);
        QVERIFY(GeometriaReplicaEnRango(Defecto, DisposicionReplica::Vertical));
        // b 30000: landscape Y14 29268, upright X14 33032.
        const CalibracionReplica alto{8335, 30000, 1701, 2268};
        QVERIFY(GeometriaReplicaEnRango(alto, DisposicionReplica::Apaisada));
        QVERIFY(!GeometriaReplicaEnRango(alto, DisposicionReplica::Vertical));
        const CalibracionReplica ancho{200000, 4160, 1701, 2268};
        QVERIFY(!GeometriaReplicaEnRango(ancho, DisposicionReplica::Apaisada));
        // GeometriaReplica throws for a calibration that GeometriaReplicaEnRango refuses, rather
        // than returning wrapped coordinates.
        QVERIFY_THROWS_EXCEPTION(Error, GeometriaReplica(ancho, DisposicionReplica::Apaisada));
    }

    void outlineOnPlainPaper()
    {
        const PrintPage p = contorno({Defecto, 0, true, DisposicionReplica::Apaisada});
        const QList<PrintOp> lineas = de(p, PrintOp::Kind::Line);
        QCOMPARE(lineas.size(), 4);
        for (const PrintOp &l : lineas)
            QCOMPARE(l.drawStyle, 1);
        QCOMPARE(figura(lineas.at(0)), QString("1361,853-10433,853"));
        QCOMPARE(figura(lineas.at(1)), QString("1361,6747-10433,6747"));
        QCOMPARE(figura(lineas.at(2)), QString("1361,853-1361,6747"));
        QCOMPARE(figura(lineas.at(3)), QString("10433,853-10433,6747"));
        const QList<PrintOp> textos = de(p, PrintOp::Kind::Text);
        QCOMPARE(textos.size(), 1);
        QCOMPARE(textos.first().text, QString("Si no imprime en el dorso de los boletos debe "
                                              "recortar por las líneas de puntos"));
        QCOMPARE(textos.first().from, QPointF(2451, 618));
        QCOMPARE(textos.first().font.size, 9.0);
        QVERIFY(!textos.first().font.bold);

        const QList<PrintOp> marcas = de(p, PrintOp::Kind::Box);
        QCOMPARE(marcas.size(), 7);
        for (const PrintOp &m : marcas)
            QCOMPARE(m.drawStyle, 0);
        QCOMPARE(figura(marcas.at(0)), QString("1471,2268-1531,2498"));
        QCOMPARE(figura(marcas.at(4)), QString("1471,4989-1531,5219"));
        // Both corner marks follow from the calibration: the left one ends at the margin 1701, the
        // right one starts at 1701 + 8335 = 10036, and their tops are at 2268 + 4160 = 6428.
        QCOMPARE(figura(marcas.at(5)), QString("1551,6428-1701,6598"));
        QCOMPARE(figura(marcas.at(6)), QString("10036,6428-10186,6598"));
        // Distance a between the facing sides, b from the top of edge mark 1.
        QCOMPARE(marcas.at(6).from.x() - marcas.at(5).to.x(), 8335.0);
        QCOMPARE(marcas.at(5).from.y() - marcas.at(0).from.y(), 4160.0);
    }

    void outlineLowerHalfAndUpright()
    {
        const PrintPage arriba = contorno({Defecto, 0, true, DisposicionReplica::Apaisada});
        const PrintPage abajo = contorno({Defecto, 7900, true, DisposicionReplica::Apaisada});
        QCOMPARE(abajo.ops.size(), arriba.ops.size());
        // The offset moves everything down by 7900 and nothing sideways. Texts are compared by
        // their start point only.
        for (qsizetype i = 0; i < abajo.ops.size(); ++i) {
            QCOMPARE(abajo.ops.at(i).from, arriba.ops.at(i).from + QPointF(0, 7900));
            if (abajo.ops.at(i).kind != PrintOp::Kind::Text)
                QCOMPARE(abajo.ops.at(i).to, arriba.ops.at(i).to + QPointF(0, 7900));
        }

        const PrintPage vertical = contorno({Defecto, 0, false, DisposicionReplica::Vertical});
        QCOMPARE(vertical.ops.size(), 7);
        QStringList figuras;
        for (const PrintOp &m : vertical.ops) {
            QCOMPARE(m.kind, PrintOp::Kind::Box);
            figuras << figura(m);
        }
        // These are the landscape marks turned: x becomes 8300 - y and y becomes x - 1350. Mark 1,
        // from 1471,2268, thus starts at 6032,121. The five edge marks run from right to left,
        // while the last two are written with the smaller x first.
        QCOMPARE(figuras,
                 (QStringList{"6032,121-5802,181", "4672,121-4442,181", "4331,121-4101,181",
                              "3991,121-3761,181", "3311,121-3081,181", "1702,201-1872,351",
                              "1702,8686-1872,8836"}));

        // Without the frame, the dotted lines and the cutting notice both go, and only the seven
        // marks remain.
        const PrintPage dorso = contorno({Defecto, 0, false, DisposicionReplica::Apaisada});
        QCOMPARE(dorso.ops.size(), 7);
        QCOMPARE(de(dorso, PrintOp::Kind::Box).size(), 7);
    }

    void twoASheet()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        QList<RegColumna> columnas = escribirColumnas(ruta, 24);
        columnas[0].Signos[0] = ' ';
        columnas[0].Pleno = {' ', 'M'};
        writeRecords(ruta, columnas);

        RecordingSurface s;
        TrabajoReplica t;
        t.contorno.calibracion = Defecto;
        // Starts on the lower half on purpose: the run must place each slip by its turn on the
        // sheet, not by this value, and must leave the caller's copy unchanged.
        t.contorno.desplazamiento = 7900;
        t.dosPorHoja = true;
        t.geometria = GeometriaReplica(Defecto, DisposicionReplica::Apaisada);
        int pasos = 0;
        {
            PrintJob trabajo(s);
            ImprimirReplicas(s, ConjuntoJugado{ruta, 24, 24}, 1, 3, t,
                             QStringLiteral("Quiniela larga"), [&pasos] { ++pasos; });
            trabajo.end();
        }
        QCOMPARE(t.contorno.desplazamiento, qint16(7900));
        // Three slips at two a sheet fill two pages, yet the step callback runs once.
        QCOMPARE(pasos, 1);
        QCOMPARE(s.sent.size(), 1);
        const PrintDocument &doc = s.sent.first();
        QCOMPARE(doc.size(), 2);
        // Seven marks a slip: slips 1 and 2 share the first page and slip 3 is alone on the
        // second, back in the upper half.
        QCOMPARE(de(doc.at(0), PrintOp::Kind::Box).size(), 14);
        QCOMPARE(de(doc.at(1), PrintOp::Kind::Box).size(), 7);
        QCOMPARE(de(doc.at(0), PrintOp::Kind::Box).at(7).from.y(), 2268.0 + 7900);
        QCOMPARE(de(doc.at(1), PrintOp::Kind::Box).at(0).from.y(), 2268.0);

        const QList<PrintOp> textos = de(doc.at(0), PrintOp::Kind::Text);
        const GeometriaBoleto &g = t.geometria;
        // The blank sign of match 1 in the cell of "1".
        QCOMPARE(textos.at(0).from, QPointF(g.origenX, g.origenY));
        QCOMPARE(textos.at(0).font, (PrintFont{"Arial", 14, true}));
        // Then the notice, header, product line and the pleno " " and "M".
        QCOMPARE(textos.at(15).text, QString("Quiniela lar Nº 1"));
        QCOMPARE(textos.at(15).from, QPointF(4618, 1418));
        QCOMPARE(textos.at(15).font, (PrintFont{"Arial", 11, false}));
        QCOMPARE(textos.at(16).text, LineaProducto());
        QCOMPARE(textos.at(16).font.size, 8.0);
        QCOMPARE(textos.at(16).from.x(), 4618.0);
        // Summed in float and only then widened, because a sum in double would differ by more than
        // QCOMPARE tolerates. The pleno takes the row just below the 14 matches, which are rows 0
        // to 13.
        QCOMPARE(textos.at(17).from, QPointF(double(float(g.origenX) + 7 * g.pasoX),
                                             double(float(g.origenY) + 14 * g.pasoY)));
        QCOMPARE(textos.at(18).from.x(), double(float(g.origenX) + 23 * g.pasoX));
        // Index 9 is the tenth column: slip 1 takes the first eight, so this is the second of slip
        // 2, three cells to the right of the first.
        QCOMPARE(textos.at(18).from.y(), textos.at(17).from.y());
        // Column 2 of slip 2, lower half: match 1 of column 2 of that slip.
        const RegColumna &c10 = columnas.at(9);
        bool hallada = false;
        for (const PrintOp &op : textos) {
            const double x =
                double(float(g.origenX) + float(3 + DesplazamientoSigno(c10.Signos[0])) * g.pasoX);
            if (op.from == QPointF(x, double(float(g.origenY) + 7900.0f)))
                hallada = true;
        }
        QVERIFY(hallada);
    }

    void uprightRunAndShortSlip()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("q.cnd");
        escribirColumnas(ruta, 12, {2});
        RecordingSurface s;
        TrabajoReplica t;
        t.contorno.calibracion = Defecto;
        t.contorno.marco = false;
        t.contorno.disposicion = DisposicionReplica::Vertical;
        t.geometria = GeometriaReplica(Defecto, DisposicionReplica::Vertical);
        {
            PrintJob trabajo(s);
            // Slips 2 to 9 are asked for, but 11 played columns fill only two, so the run must
            // stop at slip 2 without blank pages.
            ImprimirReplicas(s, ConjuntoJugado{ruta, 12, 11}, 2, 9, t, QStringLiteral("Q"), {});
            trabajo.end();
        }
        // Slip 2 holds played columns 9 to 11 (records 10 to 12): no page break after it.
        QCOMPARE(s.sent.size(), 1);
        QCOMPARE(s.sent.first().size(), 1);
        const QList<PrintOp> textos = RecordingSurface::texts(s.sent.first());
        // Three columns of 14 signs, plus the header, the product line and the two signs of the
        // pleno. There is no notice, as marco is off, so the header moves up to index 14.
        QCOMPARE(textos.size(), 3 * 14 + 4);
        const GeometriaBoleto &g = t.geometria;
        QCOMPARE(textos.at(0).from.x(), double(float(g.origenX) - g.pasoX));
        QCOMPARE(textos.at(14).text, QString("Q Nº 2"));
        QCOMPARE(textos.at(14).from, QPointF(6094 - 4160, 7670));
        QCOMPARE(textos.at(15).text, u' ' + LineaProducto());
        QCOMPARE(textos.at(15).from.y(), 7730.0);
        // Upright, matches advance to the left: match 1 is one step from the origin, and the
        // pleno, 14 rows on, is 15 steps away.
        QCOMPARE(textos.at(16).from.x(), double(float(g.origenX) - 15 * g.pasoX));
        QCOMPARE(t.contorno.desplazamiento, qint16(0));
    }
};

CORVANTA_TEST_MAIN(TestReplicaBoleto)
#include "tst_replicaboleto.moc"
