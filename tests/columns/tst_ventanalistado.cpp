/*
 * Opens the listing of bets over record files of numbered columns and checks which records the
 * grid shows, how the bar and keys move through them, and what goes to the printer. A column's
 * signs follow from its number, so the expected text of a row can be worked out again from the
 * record number it shows. A test writes the file and sets the matching count in estadoComb before
 * calling abrir, because the window needs both. The window, the main window double and the busy
 * state outlive a single test, so cleanup deletes the window and zeroes the counts. Printing goes
 * to a RecordingSurface, or to a PDF file where a real printer object is needed.
 */
#include "columns/listadocolumnas.h"
#include "columns/ui/ventanalistado.h"
#include "platform/folders.h"
#include "platform/ui/grid.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printer.h"
#include "support/columnas.h"
#include "support/control.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/midjobcheck.h"
#include "support/principalsimulada.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Listado = VentanaListado::Controles;
using Avance = JobProgress::Controls;

namespace {

QString trabajo(const QString &nombre)
{
    return joinPath(RutaTrabajo(), nombre);
}

// Printers the print system lists only after half a second.
class ImpresorasLentas : public FakePrinters
{
public:
    using FakePrinters::FakePrinters;
    // The sleep blocks the calling thread, which gives the print time to put up its progress
    // window before it knows its pages.
    QStringList names() const override
    {
        QThread::msleep(500);
        return FakePrinters::names();
    }
};

// Notes, for each box, whether a progress window was open and whether it showed.
class UiQueVe : public FakeUi
{
public:
    // One entry per box, in the order the boxes open, so last() belongs to the latest question. A
    // progress window can exist and be hidden, which is why open and visible are kept apart.
    QList<bool> progresoAbierto;
    QList<bool> progresoVisible;
    Answer showMessage(QWidget *parent, const Message &message) override
    {
        // Noted before the box is passed on, so the entry describes the screen at the moment the
        // question appears.
        progresoAbierto << (JobProgress::shown() != nullptr);
        progresoVisible << (JobProgress::shown() && JobProgress::shown()->isVisible());
        return FakeUi::showMessage(parent, message);
    }
};

// The text the grid or the printout must show for column n. The length is given as 14, one
// character per sign.
QString signos(int n)
{
    return QString::fromLatin1(columnaNumerada(n).Signos.data(), 14);
}

// Reads the rows the grid holds, including those below the visible part; aLaVista is the one that
// keeps to what can be seen.
QStringList columna(const Grid &g, int c)
{
    QStringList textos;
    for (int r = 0; r < g.rows(); ++r)
        textos << g.text(r, c);
    return textos;
}

// The number of the first record the page shows, or -1 unless its rows show consecutive
// records each holding its own column (record n holds columnaNumerada(n - 1)).
qint64 primeroConsecutivo(const Grid &g)
{
    // An empty grid leaves this at -1, the same answer as a page with a gap.
    qint64 primero = -1;
    for (int r = 0; r < g.rows(); ++r) {
        // Numbers above 999 carry dots, which toLongLong would reject: "2.100.000" becomes
        // 2100000.
        const qint64 n = g.text(r, 0).remove(u'.').toLongLong();
        if (r == 0)
            primero = n;
        // The n - 1 fits files made by escribirPrimerasColumnas. Those made by escribirColumnas
        // hold column n in record n, so this helper does not suit them.
        if (n != primero + r || g.text(r, 1) != signos(int(n - 1)))
            return -1;
    }
    return primero;
}

// The record numbers of the rows the grid shows whole, top to bottom: what the player sees.
QList<qint64> aLaVista(const Grid &g)
{
    QList<qint64> vistos;
    for (int r = 0; r < g.rows(); ++r) {
        // The whole cell must lie inside the viewport, so a last row cut by the lower edge does
        // not count as seen.
        if (g.viewport()->rect().contains(g.visualRect(g.model()->index(r, 0))))
            vistos << g.text(r, 0).remove(u'.').toLongLong();
    }
    return vistos;
}

// A key as the player presses it: to the control that has the focus.
void pulsar(Qt::Key tecla)
{
    // There is no focus widget while the application has no active window, so tests that press
    // keys first wait for the window to become active.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), tecla);
}

// Clicks the centre of one part of the bar (arrow, trough or thumb), located through the style
// because sizes vary between platforms.
void clicEn(QScrollBar *barra, QStyle::SubControl parte)
{
    QTest::mouseClick(barra, Qt::LeftButton, {}, scrollBarPartCenter(barra, parte));
}

} // namespace

// The members are shared by the test methods of the one object, so what a test changes in
// principal stays for the next unless cleanup resets it.
class TestVentanaListado : public QObject
{
    Q_OBJECT

    PrincipalSimulada principal;
    // Lent to the window on opening. It must be free again after a failed opening, which
    // missingFileIsNotShown checks.
    BusyState ocupada;

    // Returns null when the window refuses to open or its file fails. With a listing already open
    // it returns that same window, loaded again with the list asked for.
    VentanaListado *abrir(VentanaListado::Lista lista = VentanaListado::Lista::Condicionadas)
    {
        return VentanaListado::Mostrar(principal, ocupada, lista);
    }

private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(RutaTrabajo())); }

    void cleanup()
    {
        // Deleting null is harmless, so this also serves tests that opened nothing. Without it the
        // next abrir would reuse the old window and its position.
        delete VentanaListado::abierta();
        principal.estadoComb.NumRegCnd = 0;
        principal.estadoComb.NumRegRed = 0;
    }

    void opensOnTheFirstFiftyWithExcludedInRed()
    {
        // Columns 2 and 51 are excluded: one is on the first page and the other just past it, so
        // the step to the second page has to bring new red into view.
        escribirColumnas(trabajo("Cmb.tmp"), 51, {2, 51});
        principal.estadoComb.NumRegCnd = 51;
        VentanaListado *w = abrir();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->objectName(), QString("Form6"));
        QCOMPARE(w->windowTitle(), QString("Corvanta [Listado de Apuestas]"));
        QCOMPARE(control(w, Listado::etiquetaTitulo)->text(), QString("Apuestas Condicionadas"));
        QScrollBar *barra = control(w, Listado::barraDesplazamiento);
        const Grid &g = *control(w, Listado::rejillaApuestas);
        // How many rows fit depends on the font and the screen, so the figure is taken from the
        // grid and the rest is worked out from it. The grid loads up to 50 rows but shows fewer.
        const int filas = aLaVista(g).size();
        QVERIFY(filas > 10 && filas < 50);
        QCOMPARE(barra->pageStep(), filas);
        QCOMPARE(barra->minimum(), 0);
        // The bar stops where the last record sits on the lowest visible row. With 20 rows in view
        // the maximum is 31, and position 31 shows records 32 to 51.
        QCOMPARE(barra->maximum(), 51 - filas);
        QCOMPARE(g.rows(), 50);
        QCOMPARE(g.text(0, 0), QString("1"));
        QCOMPARE(g.text(49, 0), QString("50"));
        QCOMPARE(g.text(1, 1), signos(2));
        QCOMPARE(g.cellForeColor(1, 1), QColor(255, 0, 0));
        // Only the signs turn red; the number beside them keeps the normal colour.
        QCOMPARE(g.cellForeColor(1, 0), g.foreColor());
        QCOMPARE(g.cellForeColor(0, 1), g.foreColor());
        QCOMPARE(g.colWidth(0), 2000);
        QCOMPARE(g.colWidth(1), 5700 - 2010);

        // A page further on holds 50 rows from the bar's record.
        barra->setValue(1);
        QCOMPARE(g.rows(), 50);
        QCOMPARE(g.text(0, 0), QString("2"));
        QCOMPARE(g.text(49, 0), QString("51"));
        QCOMPARE(g.cellForeColor(0, 1), QColor(255, 0, 0));
        QCOMPARE(g.cellForeColor(49, 1), QColor(255, 0, 0));
        // The end of the bar fills the rows in view with the last records.
        barra->setValue(barra->maximum());
        QCOMPARE(aLaVista(g).first(), 52 - filas);
        QCOMPARE(aLaVista(g).last(), 51);
        barra->setValue(0);
        QCOMPARE(g.text(0, 0), QString("1"));
    }

    void walkingByPagesShowsEveryRecordOnce_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("sobran"); // records past a whole number of pages
        for (const char *como : {"keys in the grid", "keys on the bar", "clicks on the bar"}) {
            QTest::addRow("%s, whole pages", como) << como << 0;
            QTest::addRow("%s, a last page short", como) << como << 7;
        }
    }
    // PageDown through the set and PageUp back show each record once: each page starts right
    // after the rows last seen. Only where the set ends part way through a page does the last
    // step stop short, at the bar's end, to fill the rows in view with the last records.
    void walkingByPagesShowsEveryRecordOnce()
    {
        QFETCH(QString, como);
        QFETCH(int, sobran);
        // Opened empty first, because the number of rows in view is needed to decide how many
        // records make whole pages. The file is then written and a second abrir loads it into the
        // same window.
        principal.estadoComb.NumRegCnd = 0;
        VentanaListado *w = abrir();
        QVERIFY(QTest::qWaitForWindowActive(w, kLongWaitMs));
        QScrollBar *barra = control(w, Listado::barraDesplazamiento);
        Grid &g = *control(w, Listado::rejillaApuestas);
        const int filas = barra->pageStep();
        // With 20 rows in view this is 800 records, or 807 with a short last page.
        const int registros = 40 * filas + sobran;
        escribirPrimerasColumnas(trabajo("Cmb.tmp"), registros);
        principal.estadoComb.NumRegCnd = registros;
        QCOMPARE(abrir(), w);

        // The player takes the grid by its lowest row, or the bar by its thumb.
        if (como == "keys in the grid") {
            // Two pixels above the lower edge may fall on a row that is cut off. Clicking it must
            // not scroll the grid by itself, and the check below that the page still starts at
            // record 1 would catch that.
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                              QPoint(g.viewport()->width() / 2, g.viewport()->height() - 2));
            QCOMPARE(QApplication::focusWidget(), &g);
        } else {
            clicEn(barra, QStyle::SC_ScrollBarSlider);
            QCOMPARE(QApplication::focusWidget(), barra);
        }
        const auto paginar = [&](bool adelante) {
            if (como == "clicks on the bar")
                clicEn(barra, adelante ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
            else
                pulsar(adelante ? Qt::Key_PageDown : Qt::Key_PageUp);
        };

        QList<qint64> pagina = aLaVista(g);
        QCOMPARE(pagina.size(), filas);
        QCOMPARE(pagina.first(), 1);
        QList<qint64> vistos = pagina;
        for (int paso = 1;; ++paso) {
            // Forty-odd steps are enough, so this bound only stops a bar that never comes to rest.
            QVERIFY(paso < 100);
            paginar(true);
            const QList<qint64> nueva = aLaVista(g);
            // A page that no longer changes means the bar has reached its end.
            if (nueva == pagina)
                break;
            QCOMPARE(nueva.size(), filas);
            QCOMPARE(primeroConsecutivo(g), nueva.first());
            if (nueva.last() != registros || sobran == 0) {
                QCOMPARE(nueva.first(), pagina.last() + 1);
            } else {
                // With 20 rows and 807 records, the page before ends at 800 and the last one shows
                // 788 to 807, so it starts at 801 - 13. Those 13 repeated records are taken off
                // the end of vistos before the page is added, which keeps one entry per record.
                QCOMPARE(nueva.first(), pagina.last() + 1 - (filas - sobran));
                vistos.remove(vistos.size() - (filas - sobran), filas - sobran);
            }
            vistos += nueva;
            pagina = nueva;
        }
        QCOMPARE(vistos.size(), registros);
        for (int n = 0; n < registros; ++n)
            QCOMPARE(vistos[n], n + 1);

        // Back to the start the same way.
        for (int paso = 1; pagina.first() > 1; ++paso) {
            QVERIFY(paso < 100);
            paginar(false);
            const QList<qint64> nueva = aLaVista(g);
            QCOMPARE(nueva.size(), filas);
            // Paging back from a short end arrives at record 1 with a partial step, as from a page
            // starting at 8, so that page overlaps the one after it and is left out of the check.
            if (nueva.first() != 1 || sobran == 0)
                QCOMPARE(nueva.last(), pagina.first() - 1);
            pagina = nueva;
        }
        QCOMPARE(pagina.first(), 1);
    }

    // Above two million records the bar still reaches every record: the keys and the bar's
    // arrows move a record, its pages follow each other with no gap, the ends are one key away,
    // and the thumb dragged anywhere shows the records of its place.
    void bigSetReachesEveryRecord()
    {
        constexpr int Registros = 2'100'000;
        escribirPrimerasColumnas(trabajo("Cmb.tmp"), Registros);
        principal.estadoComb.NumRegCnd = Registros;
        VentanaListado *w = abrir();
        QVERIFY(QTest::qWaitForWindowActive(w, kLongWaitMs));
        QScrollBar *barra = control(w, Listado::barraDesplazamiento);
        Grid &g = *control(w, Listado::rejillaApuestas);
        const int filas = barra->pageStep();
        QCOMPARE(g.rows(), 50);
        // The first record is number 1 while the bar stands at 0; the same difference of one
        // applies to the thumb position below.
        QCOMPARE(primeroConsecutivo(g), 1);

        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          g.visualRect(g.model()->index(0, 1)).center());
        QCOMPARE(QApplication::focusWidget(), &g);
        // The key moves the page itself by a record, not just the current cell within the loaded
        // rows.
        pulsar(Qt::Key_Down);
        QCOMPARE(primeroConsecutivo(g), 2);
        QCOMPARE(aLaVista(g).first(), 2);
        pulsar(Qt::Key_Up);
        QCOMPARE(primeroConsecutivo(g), 1);
        // Two hundred pages checked one by one: rounding in the bar's position would show up as a
        // gap or a repeat.
        for (qint64 esperado = 1 + filas; esperado <= 1 + 200 * filas; esperado += filas) {
            pulsar(Qt::Key_PageDown);
            QCOMPARE(primeroConsecutivo(g), esperado);
            QCOMPARE(aLaVista(g).first(), esperado);
        }
        // The arrow moves a single record, so the page no longer starts on a multiple of filas
        // plus one; the trough click after it must keep that offset.
        clicEn(barra, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(primeroConsecutivo(g), 2 + 200 * filas);
        clicEn(barra, QStyle::SC_ScrollBarAddPage);
        QCOMPARE(primeroConsecutivo(g), 2 + 201 * filas);

        // The thumb dragged to the middle.
        const QPoint asa = scrollBarPartCenter(barra, QStyle::SC_ScrollBarSlider);
        // Press, move and release are sent separately, since a click would not drag the thumb.
        QTest::mousePress(barra, Qt::LeftButton, {}, asa);
        QTest::mouseMove(barra, QPoint(asa.x(), barra->height() / 2));
        QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(asa.x(), barra->height() / 2));
        QCOMPARE(QApplication::focusWidget(), barra);
        const int valor = barra->value();
        // Where the thumb lands depends on its size and the style, so the position only has to
        // fall between 525.000 and 1.575.000. From there on the records are checked exactly
        // against that position.
        QVERIFY2(valor > Registros / 4 && valor < Registros * 3 / 4,
                 qPrintable(QString::number(valor)));
        QCOMPARE(primeroConsecutivo(g), valor + 1);
        for (int k = 1; k <= 40; ++k) {
            pulsar(Qt::Key_PageDown);
            QCOMPARE(primeroConsecutivo(g), valor + 1 + filas * k);
        }

        pulsar(Qt::Key_End);
        QCOMPARE(aLaVista(g).last(), Registros);
        // The last page holds just the rows in view, ending at the last record, so the final
        // number is in row filas - 1.
        QCOMPARE(primeroConsecutivo(g), Registros - filas + 1);
        QCOMPARE(g.text(filas - 1, 0), QString("2.100.000"));
        for (int k = 1; k <= 40; ++k) {
            clicEn(barra, QStyle::SC_ScrollBarSubPage);
            QCOMPARE(primeroConsecutivo(g), Registros - filas + 1 - filas * k);
        }
        clicEn(barra, QStyle::SC_ScrollBarSubLine);
        QCOMPARE(primeroConsecutivo(g), Registros - filas + 1 - filas * 40 - 1);

        // From the grid again: its own rows never scroll out from under the bar.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          g.visualRect(g.model()->index(3, 1)).center());
        QCOMPARE(QApplication::focusWidget(), &g);
        pulsar(Qt::Key_Home);
        QCOMPARE(primeroConsecutivo(g), 1);
        QCOMPARE(aLaVista(g).first(), 1);
        pulsar(Qt::Key_End);
        QCOMPARE(aLaVista(g).last(), Registros);
    }

    void pagesNumberWithThousands()
    {
        escribirColumnas(trabajo("Red.tmp"), 1003);
        principal.estadoComb.NumRegRed = 1003;
        VentanaListado *w = abrir(VentanaListado::Lista::Reducidas);
        QVERIFY(w);
        QScrollBar *barra = control(w, Listado::barraDesplazamiento);
        barra->setValue(barra->maximum());
        const QStringList numeros = columna(*control(w, Listado::rejillaApuestas), 0);
        // From the last position there are fewer than 50 records left, so the grid has as many
        // rows as fit in view.
        QCOMPARE(numeros.size(), barra->pageStep());
        // The first number is still below 1.000 and has no dot; the four after 999 show where the
        // separator begins.
        QCOMPARE(numeros.first(), QString::number(1004 - barra->pageStep()));
        QCOMPARE(numeros.mid(numeros.size() - 4),
                 QStringList({"1.000", "1.001", "1.002", "1.003"}));
        QCOMPARE(control(w, Listado::rejillaApuestas)->text(numeros.size() - 4, 1), signos(1000));
    }

    void emptySet()
    {
        principal.estadoComb.NumRegCnd = 0;
        VentanaListado *w = abrir();
        QVERIFY(w);
        QCOMPARE(control(w, Listado::rejillaApuestas)->rows(), 0);
        QCOMPARE(control(w, Listado::barraDesplazamiento)->maximum(), 0);
    }

    // The two lists hold different columns, 1 to 60 and 101 to 152, so the text of a row tells
    // which file it was read from.
    void secondEntryReusesTheWindow()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 60);
        QList<RegColumna> reducidas;
        for (int n = 101; n <= 152; ++n)
            reducidas.append(columnaNumerada(n));
        writeRecords(trabajo("Red.tmp"), reducidas);
        principal.estadoComb.NumRegCnd = 60;
        principal.estadoComb.NumRegRed = 52;
        VentanaListado *w = abrir();
        // Moves the bar away from 0, so that the check for 0 after the second entry proves it was
        // reset.
        control(w, Listado::barraDesplazamiento)->setValue(10);
        VentanaListado *r = abrir(VentanaListado::Lista::Reducidas);
        QCOMPARE(r, w);
        QCOMPARE(control(w, Listado::etiquetaTitulo)->text(), QString("Apuestas Reducidas"));
        QCOMPARE(control(w, Listado::barraDesplazamiento)->value(), 0);
        QCOMPARE(control(w, Listado::barraDesplazamiento)->maximum(),
                 52 - control(w, Listado::barraDesplazamiento)->pageStep());
        QCOMPARE(control(w, Listado::rejillaApuestas)->text(0, 1), signos(101));
        // Later pages follow the title.
        control(w, Listado::barraDesplazamiento)->setValue(2);
        QCOMPARE(control(w, Listado::rejillaApuestas)->text(0, 1), signos(103));
        QCOMPARE(control(w, Listado::rejillaApuestas)->text(49, 1), signos(152));
        QCOMPARE(ventanasVisibles<VentanaListado>().size(), 1);
    }

    void busyMainWindowOpensNothing()
    {
        // The busy main window refuses the opening before a window is created, so abierta() must
        // stay null.
        principal.ocupadaPrincipal = true;
        QVERIFY(!abrir());
        principal.ocupadaPrincipal = false;
        QVERIFY(!VentanaListado::abierta());
    }

    void missingFileIsNotShown()
    {
        // The count says five records but the file is gone, so the failure comes while the window
        // loads. It must leave one message, no window and a free busy state.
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
        // One above the limit. The next test prints 500 and must see no question.
        escribirColumnas(trabajo("Cmb.tmp"), 501);
        principal.estadoComb.NumRegCnd = 501;
        VentanaListado *w = abrir();
        RecordingSurface surface;
        FakeUi ui;
        ui.answer(Answer::No);
        control(w, Listado::botonImprimir)->click();
        QCOMPARE(ui.boxes.size(), 1);
        const Message &m = ui.boxes[0].message;
        QCOMPARE(m.text,
                 QString("La combinación tiene 501 columnas. ¿Desea no obstante imprimirlas?"));
        QCOMPARE(m.icon, Icon::Question);
        QCOMPARE(m.buttons, Buttons::YesNo);
        QCOMPARE(m.defaultAnswer, Answer::No);
        // Answering No must stop the print before a document reaches the printer.
        QVERIFY(surface.sent.isEmpty());
    }

    void printsHeadingAndBody()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 500, {3});
        principal.estadoComb.NumRegCnd = 500;
        principal.estadoComb.setNombre("Mi peña");
        principal.jornada.jornada = "12";
        // The heading starts with the application's icon, so one is set here for the picture to
        // exist. It belongs to the whole application and is taken off at the end of the test.
        QImage icono(32, 32, QImage::Format_ARGB32);
        icono.fill(Qt::blue);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icono)));
        VentanaListado *w = abrir();
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        control(w, Listado::botonImprimir)->click();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(surface.sent.size(), 1);
        QCOMPARE(surface.paperCode, 9);
        QCOMPARE(surface.orientationCode, 1);
        const PrintDocument &doc = surface.sent[0];
        QVERIFY(doc.size() > 1);
        QCOMPARE(doc[0].ops[0].kind, PrintOp::Kind::Picture);
        QCOMPARE(doc[0].ops[0].from, QPointF(1500, 600));

        const QList<PrintOp> t = RecordingSurface::texts(doc);
        // Three heading texts and then one text per column. Column 3 is excluded and still
        // printed, so the count stays at 500.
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
        // The distance from the last heading line to the first column, less a gap of 200, is the
        // line height. It varies with the font metrics, so it only has to be positive.
        const double linea = t[3].from.y() - t[2].from.y() - 200;
        QVERIFY(linea > 0);
        for (int n = 1; n <= 500; ++n) {
            // Texts 0 to 2 are the heading, so column 1 is text 3.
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

    // Above 200 pages the print asks again with the pages it takes, the count of the pages
    // then drawn; "&Detener" between pages drops the job and says so.
    void longPrintAsksPagesAndStops()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 15000);
        principal.estadoComb.NumRegCnd = 15000;
        VentanaListado *w = abrir();
        w->show();
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        ui.answer(Answer::Yes).answer(Answer::Yes);
        control(w, Listado::botonImprimir)->click();
        QCOMPARE(surface.sent.size(), 1);
        // The true number of pages is only known from the document drawn, so it is taken from
        // there and then compared with the number the question announced.
        const qint64 paginas = surface.sent[0].size();
        QVERIFY(paginas > 200);
        QCOMPARE(RecordingSurface::texts(surface.sent[0]).size(), 3 + 15000);
        QCOMPARE(
            ui.texts(),
            (QStringList{
                "La combinación tiene 15.000 columnas. ¿Desea no obstante "
                "imprimirlas?",
                QStringLiteral("Se van a imprimir %1 páginas. ¿Desea continuar?").arg(paginas)}));
        QCOMPARE(ui.boxes[1].message.defaultAnswer, Answer::Yes);

        ui.answer(Answer::Yes).answer(Answer::No);
        control(w, Listado::botonImprimir)->click();
        // No to the second question sends nothing, so the surface still holds just the first
        // document; the two new boxes bring the total to four.
        QCOMPARE(surface.sent.size(), 1);
        QCOMPARE(ui.boxes.size(), 4);

        ui.answer(Answer::Yes).answer(Answer::Yes);
        int paginaAlParar = 0;
        // The first function says when a print is under way and the second then presses the stop
        // button from inside the job, which a plain call after click() could not do, because
        // click() returns only when the print is over.
        const MidJobCheck enMedio([] { return JobProgress::shown() != nullptr; },
                                  [&] {
                                      paginaAlParar = surface.page();
                                      pulsarBoton(*JobProgress::shown(), Avance::stopButton);
                                  });
        control(w, Listado::botonImprimir)->click();
        // Without this the checks below could pass on a print that was never interrupted.
        QVERIFY(enMedio.ran());
        // The stop has to fall between pages: at least one page begun and some still to come.
        QVERIFY(paginaAlParar >= 1 && paginaAlParar < paginas);
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QCOMPARE(surface.sent.size(), 1);
        // A stopped print must free the window as a finished one does, or it could not print
        // again.
        QVERIFY(!w->ocupada());
        QVERIFY(!surface.autoPageBreak());
    }

    // A printer slow to answer keeps the progress window up before the print knows its pages:
    // "¿Desea continuar?" then never stands over it and its "Detener".
    void preguntaSinTaparDetener()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 15000);
        principal.estadoComb.NumRegCnd = 15000;
        VentanaListado *w = abrir();
        w->show();
        ImpresorasLentas impresoras({"Casa"}, "Casa");
        QTemporaryDir dir;
        // currentPrinter gives a reference, so these settings outlast this block and the file name
        // is reset at the end. Sending the output to a PDF makes an unwanted print visible as a
        // file.
        QPrinter &impresora = currentPrinter();
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(dir.filePath("lista.pdf"));
        UiQueVe ui;
        // Yes to the number of columns and No to the number of pages, so the print ends at the
        // question under test.
        ui.answer(Answer::Yes).answer(Answer::No);
        control(w, Listado::botonImprimir)->click();
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY2(ui.texts().last().startsWith("Se van a imprimir "), qPrintable(ui.texts().last()));
        // The progress window must be open by now, or the test would not reach the case it is
        // about, but it has to be hidden while the question is up.
        QVERIFY(ui.progresoAbierto.last());
        QVERIFY2(!ui.progresoVisible.last(), "the question stood over the progress window");
        QVERIFY(!QFile::exists(dir.filePath("lista.pdf")));
        QVERIFY(!w->ocupada());
        impresora.setOutputFileName(QString());
    }

    void printErrorShowsNoIcon()
    {
        escribirColumnas(trabajo("Cmb.tmp"), 3);
        principal.estadoComb.NumRegCnd = 3;
        VentanaListado *w = abrir();
        // Raised only after opening, so that the window loads its three records without error and
        // the failure comes from reading the fourth during the print.
        principal.estadoComb.NumRegCnd = 4; // the file is one record short now
        RecordingSurface surface;
        FakeUi ui;
        control(w, Listado::botonImprimir)->click();
        QVERIFY(surface.sent.isEmpty());
        QCOMPARE(ui.boxes.size(), 1);
        // A failed print shows a box without an icon, unlike a failed opening, which uses the
        // information icon.
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(!w->ocupada());
    }
};

CORVANTA_TEST_MAIN(TestVentanaListado)
#include "tst_ventanalistado.moc"
