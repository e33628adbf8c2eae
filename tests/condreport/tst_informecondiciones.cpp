/*
 * Builds the conditions report from hand-made data and checks its text, its layout and the window
 * that shows it. The value tests go through construir, which hands InformeCondiciones::Contenido a
 * callback that copies a table's cells just before the table is ended; they then read the copies
 * by title, row and column. The window tests call InformeCondiciones::Mostrar on a simulated main
 * window and look at message boxes, page counts and painted pages, and one test writes a PDF and
 * reads its text back. Windows left open are closed in cleanup.
 */
#include "common/combinacion.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "condreport/ui/informecondiciones.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/principalsimulada.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A table as it stood just before it was ended: where it goes and every cell's text.
struct Tabla
{
    int izquierda = 0;
    int arriba = 0;
    int filas = 0;
    std::vector<QStringList> celdas; // [row][col - 1]

    // Columns count from 1 as in the report, so t(4, 6) reads celdas[4][5]. Row 0 is stored too,
    // which lets a report row serve as the index unchanged.
    QString operator()(int fila, int columna) const { return celdas.at(fila).at(columna - 1); }
};

using Tablas = QMap<QString, Tabla>;

// Runs the whole report into doc and returns its tables by title. The copies do not depend on doc,
// which stays with the caller for page counts. Titles must differ, because a repeated one would
// replace the earlier entry.
Tablas construir(const DatosInforme &datos, ReportDocument &doc)
{
    Tablas tablas;
    InformeCondiciones::Contenido(
        doc, datos, nullptr, [&](const QString &titulo, ReportDocument &d) {
            Tabla t;
            t.izquierda = d.marginLeft();
            t.arriba = int(d.currentY());
            t.filas = d.tableCell(TableProperty::Rows, 0, 0).toInt();
            for (int r = 0; r <= t.filas; ++r) {
                QStringList fila;
                for (int c = 1; c <= d.tableCols(); ++c)
                    fila << d.tableCell(TableProperty::Text, r, c).toString();
                t.celdas.push_back(fila);
            }
            tablas.insert(titulo, t);
        });
    return tablas;
}

Tablas construir(const DatosInforme &datos)
{
    ReportDocument doc;
    return construir(datos, doc);
}

// The value cells of the page-1 tables: (table, first row, first col, last row, last col).
struct Rango
{
    const char *tabla;
    int r1, c1, r2, c2;
};
// Sumas needs three entries because row 16 and the middle cell of row 17 are left out. Parejas and
// Tríos are three blocks side by side, four columns apart, so their values sit in columns 3-4, 7-8
// and 11-12.
const Rango ValoresPagina1[] = {
    {"Quiniela Base", 4, 6, 17, 8}, {"Generales", 2, 2, 4, 3},    {"Seguidos", 2, 2, 5, 3},
    {"Interrupciones", 2, 2, 3, 3}, {"Repeticiones", 2, 2, 3, 5}, {"Sumas", 2, 3, 15, 5},
    {"Sumas", 17, 3, 17, 3},        {"Sumas", 17, 5, 17, 5},      {"Parejas", 2, 3, 4, 4},
    {"Parejas", 2, 7, 4, 8},        {"Parejas", 2, 11, 4, 12},    {"Tríos", 2, 3, 10, 4},
    {"Tríos", 2, 7, 10, 8},         {"Tríos", 2, 11, 10, 12},     {"Comparaciones", 3, 2, 16, 5},
    {"Comparaciones", 3, 7, 10, 7},
};

// Every kind ticked, every limit narrowed, groups and lists filled.
EstadoCondiciones todoActivo()
{
    EstadoCondiciones c;
    c.activas.fill(1);
    // The members of a pair must differ to be seen: valoresGeneralesEInterrupciones expects 8
    // against 5 to print the 5 of MaxXF, while the equal V pairs there print nothing.
    c.MinX = 0;
    c.MaxX = 8;
    c.MinXF = 1;
    c.MaxXF = 5;
    c.MaxInt = 9;
    c.MinInt = 2;
    c.Max1R = 3;
    c.N1R = 2;
    c.MinPareja.fill(1);
    c.MaxPareja.fill(2);
    c.MinTrio.fill(1);
    c.MaxTrio.fill(2);
    c.CompNum = {14, 3, 0, 14};
    for (int l = 0; l < 4; ++l)
        for (int i = 1; i <= 14; ++i)
            c.CompPartidos[l][i] = quint8(i);
    c.CompActiva.fill(1);
    c.CompSigno1.fill(1);
    c.CompCol1.fill(2);
    c.CompOperador.fill(3);
    c.CompSigno2.fill(3);
    c.CompCol2.fill(4);
    // The highest index, 9, equals MaxGrup and MaxAGrup below. A lower maximum would drop that
    // group from the list, as happens to group 12 in comparacionesGruposYAciertos.
    for (int g : {0, 5, 9}) {
        c.GrupoActivo[g] = true;
        c.AciertoActivo[g] = true;
        c.GrupoPartido(0, g) = true;
        c.AciertoSignos(0, g) = {'1', ' ', ' '};
    }
    c.MaxGrup = 9;
    c.MaxAGrup = 9;
    return c;
}

QImage pagina(const ReportDocument &doc, int n)
{
    QImage image(doc.pageWidth() / 10, doc.pageHeight() / 10, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Without the fill, areas the page leaves unpainted could
    // differ between two equal pages.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    doc.paintPage(painter, n);
    return image;
}

// Writes one encoded RegColumna per entry. An entry needs at least 14 bytes, the signs; a
// fifteenth, if present, becomes Estado, which is '0' otherwise. If the file cannot be opened,
// QVERIFY returns from this helper alone, so the calling test records the failure but goes on.
void escribirColumnas(const QString &ruta, const QList<QByteArray> &signos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QByteArray &s : signos) {
        RegColumna r;
        std::copy_n(s.constData(), 14, r.Signos.begin());
        r.Pleno = {'0', '0'};
        r.Estado = s.size() > 14 ? s[14] : '0';
        f.write(r.encode());
    }
}

// A window that deletes itself on close does so through a posted DeferredDelete event. Sending
// those events here destroys such windows at once, before the next test opens its own.
void cerrarTodas()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestInformeCondiciones : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { cerrarTodas(); }

    // Pins the fixed geometry. The buttons are 435 apart and 325 high, which leaves gaps of 110,
    // and their left edge, 10560, lies beyond the preview, which ends at 120 + 9375 = 9495.
    void descriptor()
    {
        const PreviewDescriptor d = InformeCondiciones::descriptor();
        QCOMPARE(d.caption, QStringLiteral("Corvanta [Condiciones]"));
        QCOMPARE(d.objectName, QStringLiteral("Form47"));
        QCOMPARE(d.helpContext, 410);
        QVERIFY(!d.modal);
        QCOMPARE(d.window, QSize(13230, 9525));
        QCOMPARE(d.preview, QRect(120, 120, 9375, 9255));
        QCOMPARE(d.buttonsLeft, 10560);
        QCOMPARE(d.buttonTops, (std::array<int, 3>{7965, 8400, 8835}));
        QCOMPARE(d.button, QSize(1455, 325));
    }

    void mismaDisposicionYValoresSoloSiActivos()
    {
        DatosInforme vacio;
        vacio.condiciones.MaxInt = 13;
        ReportDocument docVacio;
        const Tablas nada = construir(vacio, docVacio);
        DatosInforme lleno;
        lleno.condiciones = todoActivo();
        ReportDocument docLleno;
        const Tablas todo = construir(lleno, docLleno);

        QCOMPARE(nada.keys(), todo.keys());
        QCOMPARE(nada.size(), 11);
        for (const QString &t : nada.keys()) {
            // These two tables grow with the number of groups listed, so their row counts may
            // differ between the reports.
            if (t == QLatin1String("Grupos") || t == QLatin1String("Aciertos"))
                continue;
            QCOMPARE(nada[t].izquierda, todo[t].izquierda);
            QCOMPARE(nada[t].arriba, todo[t].arriba);
            QCOMPARE(nada[t].filas, todo[t].filas);
        }
        QCOMPARE(nada["Generales"].arriba, nada["Quiniela Base"].arriba);
        QCOMPARE(nada["Generales"].izquierda, 7255);
        QCOMPARE(nada["Sumas"].izquierda, 1200);
        QCOMPARE(nada["Parejas"].izquierda, 4190);
        QCOMPARE(nada["Parejas"].arriba, nada["Sumas"].arriba);
        QCOMPARE(nada["Comparaciones"].izquierda, 1200);
        QCOMPARE(docVacio.pageCount(), 2);
        QVERIFY(docVacio.isEnded());

        int llenas = 0;
        for (const Rango &r : ValoresPagina1) {
            const QString t = QString::fromUtf8(r.tabla);
            for (int f = r.r1; f <= r.r2; ++f)
                for (int c = r.c1; c <= r.c2; ++c) {
                    // A percentage without data prints as 0 and not as a blank, so this table has
                    // its own expected value.
                    const bool porcentaje = t == QLatin1String("Quiniela Base");
                    QVERIFY2(porcentaje ? nada[t](f, c) == QLatin1String("0")
                                        : nada[t](f, c).isEmpty(),
                             qPrintable(QStringLiteral("%1 (%2, %3)").arg(t).arg(f).arg(c)));
                    llenas += !todo[t](f, c).isEmpty();
                }
        }
        // The ranges cover 248 cells, of which Quiniela Base supplies at most 42, so passing 100
        // needs values from the condition tables too.
        QVERIFY(llenas > 100);
        // Labels stay whatever the state.
        QCOMPARE(nada["Sumas"](15, 1), QStringLiteral("14"));
        QCOMPARE(nada["Tríos"](10, 10), QStringLiteral("222"));
        QCOMPARE(nada["Comparaciones"](2, 7), QStringLiteral("Condiciones"));
        QCOMPARE(nada["Grupos"].filas, 5);
        QCOMPARE(nada["Grupos"](1, 4), QStringLiteral("0"));
        QCOMPARE(nada["Aciertos"].filas, 5);
    }

    // Shows which limits get printed. The X maxima are 8 and 5, and the cell holds the 5 of MaxXF.
    // Both V pairs are equal, 2 and 2, 10 and 10, and that row stays empty although the kind is
    // ticked. Seguidos behaves the same way: 6 against 4 prints 4.
    void valoresGeneralesEInterrupciones()
    {
        DatosInforme d;
        EstadoCondiciones &c = d.condiciones;
        c.activas[CondGenerales] = 1;
        c.MinV = c.MinVF = 2;
        c.MaxV = c.MaxVF = 10;
        c.MaxX = 8;
        c.MaxXF = 5;
        c.activas[CondInterrupciones] = 1;
        c.MinInt = 0;
        c.MaxInt = 13;
        c.activas[CondIntConsecutivas] = 1;
        c.MinIntC = 0;
        c.MaxIntC = 13;
        c.activas[CondSeguidos] = 1;
        c.Max1S = 6;
        c.Max1SF = 4;
        Tablas t = construir(d);
        QCOMPARE(t["Generales"](3, 3), QStringLiteral("5 "));
        QCOMPARE(t["Generales"](2, 2), QString());
        QCOMPARE(t["Generales"](2, 3), QString());
        QCOMPARE(t["Generales"](3, 2), QString());
        QCOMPARE(t["Seguidos"](2, 3), QStringLiteral("4"));
        // The range 0 to 13 prints nothing in row 2 but is written out in row 3, so the two rows
        // do not share one rule.
        QCOMPARE(t["Interrupciones"](2, 2), QString());
        QCOMPARE(t["Interrupciones"](2, 3), QString());
        QCOMPARE(t["Interrupciones"](3, 2), QStringLiteral("0 "));
        QCOMPARE(t["Interrupciones"](3, 3), QStringLiteral("13 "));

        // Narrowing to 2 and 9 makes row 2 appear. Row 3 goes blank because its kind is unticked,
        // although MinIntC and MaxIntC still hold 0 and 13.
        c.MinInt = 2;
        c.MaxInt = 9;
        c.activas[CondIntConsecutivas] = 0;
        t = construir(d);
        QCOMPARE(t["Interrupciones"](2, 2), QStringLiteral("2 "));
        QCOMPARE(t["Interrupciones"](2, 3), QStringLiteral("9 "));
        QCOMPARE(t["Interrupciones"](3, 2), QString());
        QCOMPARE(t["Interrupciones"](3, 3), QString());
    }

    void valoresRepeticionesYSumas()
    {
        DatosInforme d;
        EstadoCondiciones &c = d.condiciones;
        c.activas[CondRepeticiones] = 1;
        c.NXR = 2;
        c.MaxXR = 1;
        c.N1R = 3; // a run length without a maximum shows nothing
        c.activas[CondSumas] = 1;
        // PorcSignos counts match and sign from 0, while the table has match 1 in row 2 and the
        // first sign in column 3: (0, 0) lands in cell (2, 3) and (13, 2) in (15, 5).
        c.PorcSignos(0, 0) = 50;
        c.PorcSignos(13, 2) = 0;
        c.SumaMin = 0;
        c.SumaMax = 700;
        const Tablas t = construir(d);
        const Tabla &r = t["Repeticiones"];
        QCOMPARE((QStringList{r(2, 2), r(2, 3), r(2, 4), r(2, 5)}), (QStringList{"", "2", "", ""}));
        QCOMPARE((QStringList{r(3, 2), r(3, 3), r(3, 4), r(3, 5)}), (QStringList{"", "1", "", ""}));
        const Tabla &s = t["Sumas"];
        for (int f = 2; f <= 15; ++f)
            for (int col = 3; col <= 5; ++col)
                QVERIFY(!s(f, col).isEmpty());
        QCOMPARE(s(2, 3), QStringLiteral("50"));
        QCOMPARE(s(15, 5), QStringLiteral("0"));
        QCOMPARE(s(17, 3), QStringLiteral("0"));
        QCOMPARE(s(17, 5), QStringLiteral("700"));
    }

    // A maximum prints when it is below the largest count its pair or trio can reach. The loops
    // put the maxima at that top, and the lines after them change a few.
    void valoresParejasYTrios()
    {
        DatosInforme d;
        EstadoCondiciones &c = d.condiciones;
        c.activas[CondParejas] = 1;
        c.activas[CondTrios] = 1;
        for (int p = 0; p < NumParejas; ++p)
            c.MaxPareja[p] = quint8(maximoIntactoPareja(p));
        for (int i = 0; i < NumTrios; ++i)
            c.MaxTrio[i] = quint8(maximoIntactoTrio(i));
        // Pair i goes to row 2 + i % 3 of block i / 3, so pair 4 is in row 3 of the second block,
        // with its maximum in column 8. Trios use nine rows per block: 13 goes to row 6, column 8,
        // and 26 to row 10, column 12.
        c.MaxPareja[4] = 13; // XX: compared with 13
        c.MaxPareja[0] = 12; // 11
        c.MaxPareja[1] = 6;  // 1X below 7
        c.MinPareja[0] = 13;
        c.MaxTrio[13] = 6; // XXX
        c.MaxTrio[1] = 6;  // 11X at its top
        // A maximum of 0 is a real limit and prints as 0; a blank would read as no limit.
        c.MaxTrio[26] = 0; // 222
        const Tablas t = construir(d);
        const Tabla &p = t["Parejas"];
        QCOMPARE(p(3, 8), QString());            // XX 13
        QCOMPARE(p(2, 4), QStringLiteral("12")); // 11
        QCOMPARE(p(2, 3), QStringLiteral("13"));
        QCOMPARE(p(3, 4), QStringLiteral("6")); // 1X
        QCOMPARE(p(3, 3), QString());
        const Tabla &tr = t["Tríos"];
        QCOMPARE(tr(6, 6), QStringLiteral("XXX"));
        QCOMPARE(tr(6, 8), QStringLiteral("6"));
        QCOMPARE(tr(3, 4), QString());
        QCOMPARE(tr(10, 12), QStringLiteral("0"));
        QCOMPARE(tr(11, 2), QString());
    }

    // Puts one comparison and a few groups at chosen indexes and checks the rows they reach. Group
    // and match indexes count from 0 but print from 1: group 2 shows as 3, and matches 0, 3 and 8
    // as 1-4-9.
    void comparacionesGruposYAciertos()
    {
        DatosInforme d;
        EstadoCondiciones &c = d.condiciones;
        c.activas[CondComparaciones] = 1;
        c.CompNum = {3, 0, 0, 0};
        c.CompPartidos[0][1] = 2;
        c.CompPartidos[0][2] = 5;
        c.CompPartidos[0][3] = 11;
        c.CompPartidos[2][1] = 9; // beyond list C's count
        // Comparison 2 prints in row 5, since the first one has row 3. Its codes 2, 1, 2, 3 and 3
        // come out as X, A, <=, 2 and C.
        c.CompActiva[2] = 1;
        c.CompSigno1[2] = 2;
        c.CompCol1[2] = 1;
        c.CompOperador[2] = 2;
        c.CompSigno2[2] = 3;
        c.CompCol2[2] = 3;
        c.GrupoActivo[2] = c.GrupoActivo[6] = true;
        c.GrupoActivo[12] = true; // above MaxGrup: not listed
        c.MaxGrup = 6;
        for (int m : {0, 3, 8})
            c.GrupoPartido(m, 2) = true;
        // This pair differs, so the 2 of GrupoMaxXF is printed in column 7. In the hits below both
        // maxima are 5, and the columns after the matches stay empty.
        c.GrupoMaxX[2] = 4;
        c.GrupoMaxXF[2] = 2;
        c.AciertoActivo[0] = true;
        c.AciertoSignos(4, 0) = {'1', ' ', '2'};
        c.AciertoMax[0] = 5;
        c.AciertoMaxF[0] = 5;
        c.TolAciertos = 3;
        const Tablas t = construir(d);

        const Tabla &k = t["Comparaciones"];
        QCOMPARE((QStringList{k(3, 2), k(4, 2), k(5, 2), k(6, 2)}),
                 (QStringList{"2", "5", "11", ""}));
        QCOMPARE(k(3, 4), QString());
        QCOMPARE(k(5, 7), QStringLiteral("  Nº de X de A   <=   Nº de 2 de C"));
        for (int f : {3, 4, 6, 7, 8, 9, 10})
            QCOMPARE(k(f, 7), QString());

        const Tabla &g = t["Grupos"];
        // Groups are listed from row 5, so two of them take rows 5 and 6 and row 7 stays empty.
        QCOMPARE(g.filas, 7);
        QCOMPARE(g(5, 2), QStringLiteral("3"));
        QCOMPARE(g(5, 3), QStringLiteral("1-4-9"));
        QCOMPARE(g(5, 6), QString());
        QCOMPARE(g(5, 7), QStringLiteral("2"));
        QCOMPARE(g(6, 2), QStringLiteral("7"));
        QCOMPARE(g(6, 3), QString());
        QCOMPARE(g(7, 2), QString());

        const Tabla &a = t["Aciertos"];
        QCOMPARE(a.filas, 6);
        QCOMPARE(a(1, 13), QStringLiteral("3"));
        QCOMPARE(a(5, 2), QStringLiteral("1"));
        QCOMPARE(a(5, 7), QStringLiteral("12"));
        for (int col = 3; col <= 20; ++col) {
            if (col != 7)
                QCOMPARE(a(5, col), QString());
        }
    }

    // Counts the signs in Cmb.tmp and prints them as percentages of NumColCnd. Match 1 has 3, 3
    // and 4 among 10 columns, hence 30, 30 and 40; match 2 has the first sign in all ten, hence
    // 100, 0 and 0.
    void baseYPorcentajes()
    {
        QTemporaryDir dir;
        DatosInforme d;
        d.carpetaTrabajo = dir.path();
        d.archivoCombinacion = dir.filePath(QStringLiteral("a.tqr"));
        EscribirCombinacion(d.archivoCombinacion, [](RegCombinacion &r) { r.Juega = u"cnd"; });
        // Match 1: 3 "1", 3 "X", 4 "2"; match 2 "1" alone; one column excluded by hand.
        QList<QByteArray> cols;
        for (const char *s : {"11", "11", "11", "X1", "X1", "X1", "21", "21", "21", "21"})
            cols << QByteArray(s) + QByteArray(12, '1');
        // The fifteenth byte sets Estado to '1', which takes the column out of the count. If it
        // were counted, match 2 would no longer show 0 for the 2.
        cols << QByteArray("X2") + QByteArray(12, '1') + '1';
        escribirColumnas(dir.filePath(QStringLiteral("Cmb.tmp")), cols);
        d.NumRegCnd = 11;
        d.NumColCnd = 10;
        d.filas[0].numero = QStringLiteral("1");
        d.filas[0].equipos = QStringLiteral("Local - Visitante");
        d.filas[0].signos = {true, true, true};
        d.filas[14].numero = QStringLiteral("15");
        d.filas[14].equipos = QStringLiteral("A - B");
        d.filas[14].golLocal = QStringLiteral("2");
        d.filas[14].golVisitante = QStringLiteral("M");
        const Tablas t = construir(d);
        const Tabla &b = t["Quiniela Base"];
        QCOMPARE((QStringList{b(4, 1), b(4, 2), b(4, 3), b(4, 4), b(4, 5)}),
                 (QStringList{"1", " Local - Visitante", "1", "X", "2"}));
        QCOMPARE((QStringList{b(4, 6), b(4, 7), b(4, 8)}), (QStringList{"30", "30", "40"}));
        QCOMPARE((QStringList{b(5, 6), b(5, 7), b(5, 8)}), (QStringList{"100", "0", "0"}));
        QCOMPARE((QStringList{b(18, 1), b(18, 2), b(18, 3), b(18, 4), b(18, 5)}),
                 (QStringList{"15", " A - B", "2", "-", "M"}));
        QCOMPARE(b(3, 7), QStringLiteral("  X "));
    }

    // Throws from the callback, which runs while its table is still open. The Error must come out
    // of Contenido and leave the table open, the document not ended and one page made.
    void errorEnMedioDeUnaTabla()
    {
        ReportDocument doc;
        QVERIFY_THROWS_EXCEPTION(
            Error, InformeCondiciones::Contenido(doc, DatosInforme{}, nullptr,
                                                 [](const QString &t, ReportDocument &) {
                                                     if (t == QLatin1String("Seguidos"))
                                                         throw Error(QStringLiteral("roto"));
                                                 }));
        QVERIFY(doc.tableOpen());
        QVERIFY(!doc.isEnded());
        QCOMPARE(doc.pageCount(), 1);
    }

    // Counted columns with no played count stop the build in "Quiniela Base" with one box.
    void ventanaConErrorDeDivision()
    {
        FakeUi ui;
        PrincipalSimulada p;
        QTemporaryDir dir;
        p.estadoComb.ArchivoCombinacion = dir.filePath(QStringLiteral("a.tqr"));
        EscribirCombinacion(p.estadoComb.ArchivoCombinacion,
                            [](RegCombinacion &r) { r.Juega = u"cnd"; });
        // Mostrar looks for the columns in RutaTrabajo() and not in the test's temporary folder,
        // so that path has to exist before the file is written.
        QDir().mkpath(RutaTrabajo());
        escribirColumnas(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp")), {QByteArray(14, '1')});
        p.estadoComb.NumRegCnd = 1;
        p.estadoComb.NumColCnd = 0;
        // A failed build does not lose the window: it is returned, no longer busy, with the one
        // page begun.
        PreviewWindow *w = InformeCondiciones::Mostrar(p);
        QVERIFY(w);
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.text, QStringLiteral("Error: División por cero"));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QCOMPARE(w->document().pageCount(), 1);
        QVERIFY(!w->isBusy());
    }

    // The general data fail on their own: one box, and the report is still built whole.
    void documentoIlegibleNoParaElInforme()
    {
        FakeUi ui;
        PrincipalSimulada p;
        QTemporaryDir dir;
        p.estadoComb.ArchivoCombinacion = dir.filePath(QStringLiteral("corto.tqr"));
        writeFile(p.estadoComb.ArchivoCombinacion, "abc");
        PreviewWindow *w = InformeCondiciones::Mostrar(p);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(w->document().pageCount(), 2);
    }

    // Mostrar returns a window that is still open without rebuilding its document. Conditions
    // changed in the meantime reach the page once that window has been destroyed and a new one
    // opened.
    void reabrirMantieneElDocumento()
    {
        FakeUi ui;
        PrincipalSimulada p;
        PreviewWindow *w = InformeCondiciones::Mostrar(p);
        QCOMPARE(w->objectName(), QStringLiteral("Form47"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta [Condiciones]"));
        const QImage antes = pagina(w->document(), 1);

        p.estadoCond.activas[CondGenerales] = 1;
        p.estadoCond.MaxX = 8;
        p.estadoCond.MaxXF = 5;
        QCOMPARE(InformeCondiciones::Mostrar(p), w);
        QCOMPARE(pagina(w->document(), 1), antes);

        // QPointer turns null when the window is destroyed. Comparing raw pointers would prove
        // nothing, since a new window may get the old address.
        QPointer<PreviewWindow> cerrada(w);
        w->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(cerrada.isNull());
        PreviewWindow *nueva = InformeCondiciones::Mostrar(p);
        QVERIFY(pagina(nueva->document(), 1) != antes);
        QVERIFY(ui.boxes.isEmpty());
    }

    // Sends the report through a real PDF file and back. It needs the pdftotext program: if that
    // cannot start, waitForFinished returns false and the test fails.
    void pdfReal()
    {
        DatosInforme d;
        d.jornada = QStringLiteral("12");
        d.fecha = QStringLiteral("08/11/2015");
        d.nombre = QStringLiteral("Prueba");
        d.condiciones = todoActivo();
        ReportDocument doc;
        InformeCondiciones::Contenido(doc, d, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        writeReportPdf(doc, pdf);
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdfinfo.waitForFinished(kLongWaitMs));
        const QString texto = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        // pdftotext ends a page with a form feed, so the split leaves an empty last part that has
        // to be skipped.
        const QStringList paginas = texto.split(QChar(u'\f'), Qt::SkipEmptyParts);
        QCOMPARE(paginas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(paginas[i].contains(
                QRegularExpression(QStringLiteral("Jornada:\\s+12\\s+Fecha:\\s+08/11/2015"))));
            QVERIFY(
                paginas[i].contains(QRegularExpression(QStringLiteral("Página\\s+%1").arg(i + 1))));
        }
        QVERIFY(paginas[0].contains(QStringLiteral("Quiniela Base")));
        QVERIFY(paginas[0].contains(QStringLiteral("Corvanta - Condiciones de la Combinación")));
        QVERIFY(paginas[1].contains(QStringLiteral("Grupos")));
    }
};

CORVANTA_TEST_MAIN(TestInformeCondiciones)
#include "tst_informecondiciones.moc"
