/*
 * Drives the slip viewer through its own controls and checks what the grid, labels, message boxes,
 * preview and print surface receive. A test writes its played document with documentoJugado, opens
 * the window with abrir, moves the bar or clicks a button, and compares the result with the
 * columns that columnaNumerada gives for the record numbers expected. The tests share one
 * principal: init restores most of its state before each test and cleanup deletes the windows,
 * because Mostrar hands back a window that is already open.
 */
#include "columns/ui/ventanaverquinielas.h"
#include "platform/ui/grid.h"
#include "platform/ui/previewwindow.h"
#include "support/control.h"
#include "support/documentojugado.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using VerQuinielas = VentanaVerQuinielas::Controles;

namespace {

QString signo(int n, int m)
{
    return QString(QChar(columnaNumerada(n).Signos[m]));
}

// Joins the two Pleno characters with a hyphen, the form the window's label uses: 'M' and '0' give
// "M-0".
QString pleno(int n)
{
    const RegColumna c = columnaNumerada(n);
    return QString(QChar(c.Pleno[0])) + u'-' + QChar(c.Pleno[1]);
}

// The record numbers of the columns shown, by their signs (0 for an empty grid column).
QList<int> mostradas(const Grid &g, int registros)
{
    QList<int> numeros;
    for (int c = 1; c <= 8; ++c) {
        QString s;
        for (int m = 0; m < 14; ++m)
            s += g.text(m, c);
        // Zero also stands for a text that matches none of the first registros columns, so a wrong
        // column in the grid cannot pass for a record.
        int encontrada = 0;
        for (int n = 1; n <= registros && !s.isEmpty(); ++n) {
            // The length is given because exactly 14 signs are compared, with no reliance on a
            // terminator after them.
            if (QString::fromLatin1(columnaNumerada(n).Signos.data(), 14) == s)
                encontrada = n;
        }
        numeros << encontrada;
    }
    return numeros;
}

} // namespace

class TestVentanaVerQuinielas : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    PrincipalSimulada principal;

    VentanaVerQuinielas *abrir() { return VentanaVerQuinielas::Mostrar(principal); }

private slots:
    void init()
    {
        // The combination's file path is not reset here and survives from the previous test, so a
        // test that needs no document must clear it itself.
        principal.estadoComb.NumRegCnd = principal.estadoComb.NumColCnd = 0;
        principal.estadoComb.NumRegRed = principal.estadoComb.NumColRed = 0;
        principal.jornada = {};
        // arg replaces both %1 marks at once, so m = 0 gives "Local1 - Visitante1".
        for (int m = 0; m < 14; ++m)
            principal.jornada.partidos[m] = QStringLiteral("Local%1 - Visitante%1").arg(m + 1);
        principal.jornada.jornada = "12";
        principal.jornada.fecha = "13/12/2015";
        principal.estadoComb.setNombre("Mi peña");
    }

    void cleanup()
    {
        // The preview is a top-level window of its own, so it is looked for as well. Deleting both
        // kinds leaves nothing open for the next test's Mostrar to bring forward.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<VentanaVerQuinielas *>(w) || qobject_cast<PreviewWindow *>(w))
                delete w;
    }

    void opensOnSlipOneBesideTheMatches()
    {
        // Record 3 excluded: slip 1 holds records 1, 2, 4..9; 19 played make 3 slips.
        documentoJugado(principal.estadoComb, dir.path(), true, 20, {3});
        VentanaVerQuinielas *w = abrir();
        QVERIFY(w);
        QVERIFY(!w->isModal());
        QCOMPARE(w->objectName(), QString("Form13"));
        QCOMPARE(w->windowTitle(), QString("Corvanta [Ver Quinielas]"));
        const Grid &g = *control(w, VerQuinielas::rejillaBoleto);
        QCOMPARE(g.rows(), 14);
        QCOMPARE(g.cols(), 9);
        QCOMPARE(g.text(0, 0), QString("Local1 - Visitante1"));
        QCOMPARE(g.text(13, 0), QString("Local14 - Visitante14"));
        // The names column takes what the eight sign columns leave: 8 * 230 = 1840, so 4935 - 1840
        // = 3095.
        QCOMPARE(g.colWidth(0), 4935 - 1840);
        QCOMPARE(g.colWidth(8), 230);
        QCOMPARE(g.cellAlignment(3, 4), Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
        QCOMPARE(g.cellBackColor(0, 0), QColor(255, 128, 0));
        QCOMPARE(g.cellBackColor(4, 0), QColor(255, 192, 128));
        QCOMPARE(g.cellBackColor(10, 5), QColor(193, 202, 253));
        QCOMPARE(g.cellBackColor(11, 8), QColor(220, 232, 254));
        QCOMPARE(w->numBoletos(), 3);
        QCOMPARE(control(w, VerQuinielas::barraBoletos)->minimum(), 1);
        QCOMPARE(control(w, VerQuinielas::barraBoletos)->maximum(), 3);
        QCOMPARE(control(w, VerQuinielas::barraBoletos)->value(), 1);
        QCOMPARE(mostradas(g, 20), QList<int>({1, 2, 4, 5, 6, 7, 8, 9}));
        // The pleno of the slip's first column, not of the last one placed.
        QCOMPARE(control(w, VerQuinielas::etiquetaPleno)->text(), pleno(1));
        QCOMPARE(control(w, VerQuinielas::etiquetaNumeroBoleto)->text(), QString("1 "));
        QCOMPARE(VentanaVerQuinielas::Mostrar(principal), w); // brought forward, not refilled

        // Slips 1 and 2 use up 16 of the 19 played columns, so slip 3 gets the last three and its
        // other five grid columns must be emptied.
        control(w, VerQuinielas::barraBoletos)->setValue(3);
        QCOMPARE(mostradas(g, 20), QList<int>({18, 19, 20, 0, 0, 0, 0, 0}));
        QCOMPARE(control(w, VerQuinielas::etiquetaPleno)->text(), pleno(18));
        QCOMPARE(control(w, VerQuinielas::etiquetaNumeroBoleto)->text(), QString("3 "));
        QVERIFY(!g.isHidden());
        // Going back from a short slip to a full one shows that a fill can move backwards and that
        // the emptied grid columns are used again.
        control(w, VerQuinielas::barraBoletos)->setValue(2);
        QCOMPARE(mostradas(g, 20), QList<int>({10, 11, 12, 13, 14, 15, 16, 17}));
    }

    void followsJuegaEveryFill()
    {
        // Nine columns of the other set, none excluded, make one full slip and a second with
        // record 9 alone.
        documentoJugado(principal.estadoComb, dir.path(), false, 9);
        VentanaVerQuinielas *w = abrir();
        QCOMPARE(w->numBoletos(), 2);
        control(w, VerQuinielas::barraBoletos)->setValue(2);
        QCOMPARE(mostradas(*control(w, VerQuinielas::rejillaBoleto), 9),
                 QList<int>({9, 0, 0, 0, 0, 0, 0, 0}));
        // The document now plays the conditioned set: the next fill reads it.
        documentoJugado(principal.estadoComb, dir.path(), true, 16, {1});
        // The bar stands at 2, so setting 1 is a real change and causes a fill. With record 1
        // excluded, slip 1 starts at record 2.
        control(w, VerQuinielas::barraBoletos)->setValue(1);
        QCOMPARE(mostradas(*control(w, VerQuinielas::rejillaBoleto), 16),
                 QList<int>({2, 3, 4, 5, 6, 7, 8, 9}));
    }

    void scrollReachesEverySlip()
    {
        // 262145 records make 32768 full slips and one more with a single column. Slip number
        // 32769 is beyond a signed 16-bit integer, whose limit is 32767.
        const int registros = 32768 * 8 + 1;
        documentoJugado(principal.estadoComb, dir.path(), true, registros);
        VentanaVerQuinielas *w = abrir();
        QCOMPARE(w->numBoletos(), 32769);
        QCOMPARE(control(w, VerQuinielas::barraBoletos)->maximum(), 32769);
        control(w, VerQuinielas::barraBoletos)->setValue(32769);
        // The last slip is checked by its signs directly, since mostradas would have to try up to
        // 262145 generated columns for each grid column.
        QCOMPARE(control(w, VerQuinielas::rejillaBoleto)->text(0, 1), signo(registros, 0));
        QCOMPARE(control(w, VerQuinielas::rejillaBoleto)->text(0, 2), QString());
        QCOMPARE(control(w, VerQuinielas::etiquetaNumeroBoleto)->text(), QString("32.769 "));
        QCOMPARE(control(w, VerQuinielas::etiquetaPleno)->text(), pleno(registros));
    }

    void noPlayedColumn()
    {
        documentoJugado(principal.estadoComb, dir.path(), true, 2, {1, 2});
        VentanaVerQuinielas *w = abrir();
        QCOMPARE(w->numBoletos(), 0);
        // With no slip at all the number still reads 1, while the pleno and the sign columns stay
        // empty and the match names are kept.
        QCOMPARE(control(w, VerQuinielas::etiquetaNumeroBoleto)->text(), QString("1 "));
        QCOMPARE(control(w, VerQuinielas::etiquetaPleno)->text(), QString());
        // The parentheses matter: QList<int>(8, 0) is eight zeros, whereas braces would make a
        // list of the two values 8 and 0.
        QCOMPARE(mostradas(*control(w, VerQuinielas::rejillaBoleto), 2), QList<int>(8, 0));
        QCOMPARE(control(w, VerQuinielas::rejillaBoleto)->text(5, 0),
                 QString("Local6 - Visitante6"));
    }

    void noDocumentShowsTheMatchesAndAnError()
    {
        principal.estadoComb.ArchivoCombinacion.clear();
        // The fake must exist before abrir, because the error box comes up while the window is
        // opening.
        FakeUi ui;
        VentanaVerQuinielas *w = abrir();
        QVERIFY(w);
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith("Error: "));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QCOMPARE(control(w, VerQuinielas::rejillaBoleto)->text(0, 0),
                 QString("Local1 - Visitante1"));
    }

    void failedRefillHidesTheGrid()
    {
        documentoJugado(principal.estadoComb, dir.path(), true, 16);
        VentanaVerQuinielas *w = abrir();
        // The file goes after a good opening, so the error can only come from the fill that the
        // bar starts.
        QFile::remove(RutaCnd(principal.estadoComb.ArchivoCombinacion));
        FakeUi ui;
        control(w, VerQuinielas::barraBoletos)->setValue(2);
        QCOMPARE(ui.boxes.size(), 1);
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(control(w, VerQuinielas::rejillaBoleto)->isHidden());
        // The number label keeps the last slip that was filled, although the bar was moved to 2.
        QCOMPARE(control(w, VerQuinielas::etiquetaNumeroBoleto)->text(), QString("1 "));
    }

    void printsTheSlipShown()
    {
        documentoJugado(principal.estadoComb, dir.path(), true, 20, {3});
        VentanaVerQuinielas *w = abrir();
        control(w, VerQuinielas::barraBoletos)->setValue(3);
        FakePrinters printers({"Casa"}, "Casa");
        RecordingSurface surface;
        FakeUi ui;
        control(w, VerQuinielas::botonImprimirUna)->click();
        QCOMPARE(ui.boxes.size(), 0);
        QCOMPARE(surface.sent.size(), 1);
        QCOMPARE(surface.paperCode, 9);
        QCOMPARE(surface.orientationCode, 1);
        // The indexes below follow this order: 0 to 3 heading, 4 to 17 names, 18 to 59 signs, 60
        // the pleno line.
        const QList<PrintOp> t = RecordingSurface::texts(surface.sent[0]);
        // Heading (4), 14 names, 3 columns of 14 signs, the pleno line.
        QCOMPARE(t.size(), 4 + 14 + 3 * 14 + 1);
        QCOMPARE(t[0].text, QString("Corvanta"));
        QCOMPARE(t[0].from, QPointF(1000, 500));
        QCOMPARE(t[0].font, (PrintFont{"Arial", 16, true, true, true}));
        QCOMPARE(t[1].text, QString("JORNADA 12,  Fecha 13/12/2015"));
        QCOMPARE(t[1].from, QPointF(1000, 900));
        QCOMPARE(t[1].font, (PrintFont{"Arial", 12, true, false, false}));
        QCOMPARE(t[2].text, QString("Mi peña"));
        QCOMPARE(t[2].from.x(), 1000.0);
        QCOMPARE(t[2].font.size, 11.0);
        QCOMPARE(t[3].text, QString("Quiniela Nº3 "));
        QCOMPARE(t[3].from, QPointF(1000, 2100));
        QCOMPARE(t[3].font, (PrintFont{"Courier New", 11, true, false, true}));
        // The top of the table is read from the first name printed, and the later positions are
        // derived from it, so no exact height is fixed here.
        const double arriba = t[4].from.y();
        QVERIFY(arriba > 2100 + 200);
        for (int r = 0; r < 14; ++r) {
            QCOMPARE(t[4 + r].text, control(w, VerQuinielas::rejillaBoleto)->text(r, 0));
            QCOMPARE(t[4 + r].from.x(), 1000.0);
            QCOMPARE(t[4 + r].font, (PrintFont{"Courier New", 11, false, false, false}));
        }
        // The distance between the first two names is the row height that every sign must keep to
        // stay level with its match.
        const double linea = t[5].from.y() - t[4].from.y();
        const int registros[] = {18, 19, 20};
        for (int k = 0; k < 3; ++k) {
            for (int m = 0; m < 14; ++m) {
                // Signs are printed column by column, not row by row: k = 1, m = 0 is t[32], the
                // first sign of record 19, at x 5400.
                const PrintOp &o = t[18 + 14 * k + m];
                QCOMPARE(o.text, signo(registros[k], m));
                QCOMPARE(o.from, QPointF(5000 + 400 * k, arriba + m * linea));
            }
        }
        const PrintOp &ultima = t.last();
        QCOMPARE(ultima.text, "Pleno al 15: " + pleno(18));
        // The pleno line stands 200 below the place where a fifteenth row would begin.
        QCOMPARE(ultima.from, QPointF(1000, arriba + 14 * linea + 200));
        QVERIFY(ultima.font.bold);
    }

    void printErrorShowsTheInformationIcon()
    {
        documentoJugado(principal.estadoComb, dir.path(), true, 8);
        VentanaVerQuinielas *w = abrir();
        FakePrinters none;
        FakeUi ui;
        control(w, VerQuinielas::botonImprimirUna)->click();
        QCOMPARE(ui.texts(), QStringList{"Error: No hay ninguna impresora disponible."});
        QCOMPARE(ui.boxes[0].message.icon, Icon::Information);
        // A failed print must also leave the busy state, not only show its message.
        QVERIFY(!w->ocupada());
    }

    void verTodasShowsThePreview()
    {
        documentoJugado(principal.estadoComb, dir.path(), true, 8);
        VentanaVerQuinielas *w = abrir();
        control(w, VerQuinielas::botonVerTodas)->click();
        // The click returns nothing, so the preview has to be found among the top-level windows.
        PreviewWindow *visor = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<PreviewWindow *>(v))
                visor = p;
        QVERIFY(visor);
        QCOMPARE(visor->objectName(), QString("Form50"));
        QCOMPARE(visor->windowTitle(), QString("Corvanta [Visor de Quinielas]"));
        QVERIFY(!visor->isModal());
        QCOMPARE(visor->descriptor().helpContext, 1042);
        QCOMPARE(visor->document().pageCount(), 1);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
CORVANTA_TEST_MAIN(TestVentanaVerQuinielas)
#include "tst_ventanaverquinielas.moc"
