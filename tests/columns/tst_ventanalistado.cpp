#include "columns/listadocolumnas.h"
#include "columns/ui/ventanalistado.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

QString trabajo(const QString &nombre)
{
    return joinPath(RutaTrabajo(), nombre);
}

QString signos(int n)
{
    return QString::fromLatin1(columnaNumerada(n).Signos.data(), 14);
}

QStringList columna(const Grid &g, int c)
{
    QStringList textos;
    for (int r = 0; r < g.rows(); ++r)
        textos << g.text(r, c);
    return textos;
}

} // namespace

class TestVentanaListado : public QObject
{
    Q_OBJECT

    PrincipalSimulada principal;
    BusyState ocupada;

    VentanaListado *abrir(VentanaListado::Lista lista = VentanaListado::Lista::Condicionadas)
    {
        return VentanaListado::Mostrar(principal, ocupada, lista);
    }

private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(RutaTrabajo())); }

    void cleanup()
    {
        delete VentanaListado::abierta();
        principal.estadoComb.NumRegCnd = 0;
        principal.estadoComb.NumRegRed = 0;
    }

    void scale_data()
    {
        QTest::addColumn<float>("tasi");
        QTest::addColumn<int>("fh");
        QTest::addColumn<int>("maximo");
        QTest::newRow("empty") << 0.0f << 1 << 0;
        QTest::newRow("51") << 51.0f << 1 << 51;
        QTest::newRow("32,766") << 32766.0f << 1 << 32766;
        QTest::newRow("32,767") << 32767.0f << 2 << 16384;
        QTest::newRow("4,782,969") << 4782969.0f << 146 << 32761;
        QTest::newRow("32,767,000") << 32767000.0f << 0 << 0;
    }

    void scale()
    {
        QFETCH(float, tasi);
        QFETCH(int, fh);
        QFETCH(int, maximo);
        const auto e = escalaListado(tasi);
        QCOMPARE(e.has_value(), fh > 0);
        if (e) {
            QCOMPARE(int(e->FH), fh);
            QCOMPARE(e->maximo, maximo);
        }
    }

    void pageStart()
    {
        QCOMPARE(inicioPagina(0, 1, 51), 1);
        QCOMPARE(inicioPagina(1, 1, 51), 1);
        QCOMPARE(inicioPagina(2, 1, 51), 2);
        QCOMPARE(inicioPagina(51, 1, 51), 51);
        QCOMPARE(inicioPagina(16384, 2, 32767), 32767);
        QCOMPARE(inicioPagina(3, 2, 32767), 6);
        QCOMPARE(inicioPagina(0, 1, 0), 1);
    }

    void opensOnTheFirstFiftyWithExcludedInRed()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 51, {2, 51});
        principal.estadoComb.NumRegCnd = 51;
        VentanaListado *w = abrir();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->objectName(), QString("Form6"));
        QCOMPARE(w->windowTitle(), QString("Corvanta [Listado de Apuestas]"));
        QCOMPARE(control<QLabel>(w, "Label1")->text(), QString("Apuestas Condicionadas"));
        QCOMPARE(w->Tasi, 51.0f);
        QCOMPARE(int(w->FH), 1);
        QCOMPARE(control<QScrollBar>(w, "VScroll1")->minimum(), 0);
        QCOMPARE(control<QScrollBar>(w, "VScroll1")->maximum(), 51);
        const Grid &g = *control<Grid>(w, "MSFlexGrid1");
        QCOMPARE(g.rows(), 50);
        QCOMPARE(g.text(0, 0), QString("1"));
        QCOMPARE(g.text(49, 0), QString("50"));
        QCOMPARE(g.text(1, 1), signos(2));
        QCOMPARE(g.cellForeColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(g.cellForeColor(1, 0), g.foreColor());
        QCOMPARE(g.cellForeColor(0, 1), g.foreColor());
        QCOMPARE(g.colWidth(0), 2000);
        QCOMPARE(g.colWidth(1), 5700 - 2010);

        // Values 0 and 1 both start at record 1; the last shows the last record alone.
        control<QScrollBar>(w, "VScroll1")->setValue(2);
        QCOMPARE(g.text(0, 0), QString("2"));
        QCOMPARE(g.rows(), 50);
        control<QScrollBar>(w, "VScroll1")->setValue(1);
        QCOMPARE(g.text(0, 0), QString("1"));
        control<QScrollBar>(w, "VScroll1")->setValue(0);
        QCOMPARE(g.text(0, 0), QString("1"));
        control<QScrollBar>(w, "VScroll1")->setValue(51);
        QCOMPARE(columna(g, 0), QStringList{"51"});
        QCOMPARE(g.cellForeColor(0, 1), QColor(255, 0, 0));
    }

    void pagesNumberWithThousands()
    {
        escribirColumnas(trabajo("Red.tmp"), 1003);
        principal.estadoComb.NumRegRed = 1003;
        VentanaListado *w = abrir(VentanaListado::Lista::Reducidas);
        QVERIFY(w);
        control<QScrollBar>(w, "VScroll1")->setValue(999);
        QCOMPARE(columna(*control<Grid>(w, "MSFlexGrid1"), 0),
                 QStringList({"999", "1.000", "1.001", "1.002", "1.003"}));
        QCOMPARE(control<Grid>(w, "MSFlexGrid1")->text(1, 1), signos(1000));
    }

    void emptySet()
    {
        principal.estadoComb.NumRegCnd = 0;
        VentanaListado *w = abrir();
        QVERIFY(w);
        QCOMPARE(control<Grid>(w, "MSFlexGrid1")->rows(), 0);
        QCOMPARE(w->Tasi, 0.0f);
        QCOMPARE(int(w->FH), 1);
        QCOMPARE(control<QScrollBar>(w, "VScroll1")->maximum(), 0);
    }

    void secondEntryReusesTheWindow()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 60);
        writeRecords(trabajo("Red.tmp"), QList<RegColumna>{columnaNumerada(7), columnaNumerada(9)});
        principal.estadoComb.NumRegCnd = 60;
        principal.estadoComb.NumRegRed = 2;
        VentanaListado *w = abrir();
        control<QScrollBar>(w, "VScroll1")->setValue(30);
        VentanaListado *r = abrir(VentanaListado::Lista::Reducidas);
        QCOMPARE(r, w);
        QCOMPARE(control<QLabel>(w, "Label1")->text(), QString("Apuestas Reducidas"));
        QCOMPARE(w->Tasi, 2.0f);
        QCOMPARE(control<QScrollBar>(w, "VScroll1")->maximum(), 2);
        QCOMPARE(columna(*control<Grid>(w, "MSFlexGrid1"), 1), QStringList({signos(7), signos(9)}));
        // Later pages follow the title.
        control<QScrollBar>(w, "VScroll1")->setValue(2);
        QCOMPARE(columna(*control<Grid>(w, "MSFlexGrid1"), 1), QStringList{signos(9)});
        int ventanas = 0;
        for (QWidget *v : QApplication::topLevelWidgets())
            ventanas += v->objectName() == QLatin1String("Form6");
        QCOMPARE(ventanas, 1);
    }

    void busyMainWindowOpensNothing()
    {
        principal.ocupadaPrincipal = true;
        QVERIFY(!abrir());
        principal.ocupadaPrincipal = false;
        QVERIFY(!VentanaListado::abierta());
    }

    void missingFileIsNotShown()
    {
        QFile::remove(trabajo("Red.tmp"));
        principal.estadoComb.NumRegRed = 5;
        FakeUi ui;
        QVERIFY(!abrir(VentanaListado::Lista::Reducidas));
        QVERIFY(!VentanaListado::abierta());
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: "));
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        QVERIFY(!ocupada.isBusy());
    }

    void printAsksAboveFiveHundred()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 501);
        principal.estadoComb.NumRegCnd = 501;
        VentanaListado *w = abrir();
        RecordingSurface surface;
        FakeUi ui;
        ui.answer(Answer::No);
        control<QPushButton>(w, "Command2")->click();
        QCOMPARE(ui.boxes.size(), 1);
        const Message &m = ui.boxes[0].message;
        QCOMPARE(m.text,
                 QString("La combinación tiene 501 columnas. ¿Desea no obstante imprimirlas?"));
        QCOMPARE(m.icon, Icon::Question);
        QCOMPARE(m.buttons, Buttons::YesNo);
        QCOMPARE(m.defaultAnswer, Answer::No);
        QVERIFY(surface.sent.isEmpty());
    }

    void printsHeadingAndBody()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 500, {3});
        principal.estadoComb.NumRegCnd = 500;
        principal.estadoComb.setNombre("Mi peña");
        principal.jornada.jornada = "12";
        QImage icono(32, 32, QImage::Format_ARGB32);
        icono.fill(Qt::blue);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icono)));
        VentanaListado *w = abrir();
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        control<QPushButton>(w, "Command2")->click();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(surface.sent.size(), 1);
        QCOMPARE(surface.paperCode, 9);
        QCOMPARE(surface.orientationCode, 1);
        const PrintDocument &doc = surface.sent[0];
        QVERIFY(doc.size() > 1);
        QCOMPARE(doc[0].ops[0].kind, PrintOp::Kind::Picture);
        QCOMPARE(doc[0].ops[0].from, QPointF(1500, 600));

        const QList<PrintOp> t = RecordingSurface::texts(doc);
        QCOMPARE(t.size(), 3 + 500);
        QCOMPARE(t[0].text, QString("Corvanta"));
        QCOMPARE(t[0].from, QPointF(2000, 600));
        QCOMPARE(t[0].font, (PrintFont{"Arial", 16, true, true, true}));
        QCOMPARE(t[1].text, QString("Apuestas Condicionadas"));
        QCOMPARE(t[1].from, QPointF(1500, 1000));
        QCOMPARE(t[1].font, (PrintFont{"Courier New", 16, true, false, false}));
        QCOMPARE(t[2].text, QString("Jornada12, Mi peña"));
        QCOMPARE(t[2].font, (PrintFont{"Courier New", 12, true, false, false}));
        QCOMPARE(t[2].from.x(), 1500.0);
        QVERIFY(t[2].from.y() > 1000);
        const double linea = t[3].from.y() - t[2].from.y() - 200;
        QVERIFY(linea > 0);
        for (int n = 1; n <= 500; ++n) {
            const PrintOp &o = t[2 + n];
            QCOMPARE(o.text, signos(n));
            QCOMPARE(o.from.x(), 2200.0);
            QCOMPARE(o.font, (PrintFont{"Courier New", 12, false, false, false}));
        }
        // The body goes on at the top of the next page; the heading is not repeated.
        QCOMPARE(doc[1].ops[0].from.y(), 0.0);
        QCOMPARE(doc[1].ops[0].from.x(), 2200.0);
        QVERIFY(!surface.autoPageBreak());
        QApplication::setWindowIcon(QIcon());
    }

    void printErrorShowsNoIcon()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 3);
        principal.estadoComb.NumRegCnd = 3;
        VentanaListado *w = abrir();
        principal.estadoComb.NumRegCnd = 4; // the file is one record short now
        RecordingSurface surface;
        FakeUi ui;
        control<QPushButton>(w, "Command2")->click();
        QVERIFY(surface.sent.isEmpty());
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(!w->ocupada());
    }
};

CORVANTA_TEST_MAIN(TestVentanaListado)
#include "tst_ventanalistado.moc"
