#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

// The rows a grid draws down one line of pixels at x, from the top: each row's colour (set
// in `colores`, the row's index) and how many pixels of it show. Grid lines and the blank
// below the rows are passed over.
QList<QPair<int, int>> filasDibujadas(Grid &grid, const QMap<QRgb, int> &colores, int x)
{
    const QImage foto = grid.viewport()->grab().toImage();
    QList<QPair<int, int>> filas;
    int anterior = -1;
    for (int y = 0; y < foto.height(); ++y) {
        const auto fila = colores.constFind(foto.pixel(x, y) | 0xff000000u);
        if (fila == colores.constEnd()) {
            anterior = -1;
            continue;
        }
        if (*fila == anterior)
            ++filas.last().second;
        else
            filas.append({*fila, 1});
        anterior = *fila;
    }
    return filas;
}

// A sign grid as a window governs it: "1", "X" or "2" fills a row and moves down, anything else
// is refused with a message; the last row takes two goals, a third empties it, other keys do
// nothing there.
struct QuinielaTecleada
{
    Grid grid;
    explicit QuinielaTecleada(int filas)
    {
        grid.setRows(filas);
        grid.setCols(2);
        QObject::connect(&grid, &Grid::keyTyped, &grid, [this](const QString &t) {
            const int fila = grid.currentRow();
            const QString tecla = t.toUpper();
            // C marks the cell, or unmarks it, in colour only; U goes to the first row; R drops
            // the first row and adds an empty one at the end: the count and the current cell
            // stay, the rows move under it.
            if (tecla == u"C") {
                const bool marcada = grid.cellForeColor(fila, 1) == QColor(Qt::red);
                grid.setCellForeColor(fila, 1, marcada ? QColor(Qt::black) : QColor(Qt::red));
                return;
            }
            if (tecla == u"U") {
                grid.setCurrentCell(0, 1);
                return;
            }
            if (tecla == u"R") {
                grid.removeRow(0);
                grid.insertRow(grid.rowCount());
                return;
            }
            if (fila < grid.rows() - 1) {
                if (!QStringLiteral("1X2").contains(tecla)) {
                    Messages::information(&grid, QStringLiteral("Sólo 1, X o 2"));
                    return;
                }
                grid.setText(fila, 1, tecla);
                grid.setCurrentCell(fila + 1, 1);
                return;
            }
            const QString pleno = grid.text(fila, 1);
            if (QStringLiteral("012M").contains(tecla))
                grid.setText(fila, 1, pleno.size() < 2 ? pleno + tecla : QString());
        });
        grid.resize(200, 300);
        grid.show();
        grid.setCurrentCell(0, 1);
    }
    QStringList textos() const
    {
        QStringList t;
        for (int fila = 0; fila < grid.rows(); ++fila)
            t << grid.text(fila, 1) + u'/' + grid.cellForeColor(fila, 1).name();
        return t << QString::number(grid.currentRow());
    }
};

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void textMatrixAndFixedCells()
    {
        Grid grid;
        grid.setRows(3);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setText(0, 1, "1");
        grid.setText(2, 3, "X");
        grid.setText(5, 5, "fuera"); // outside: ignored
        QCOMPARE(grid.text(0, 1), QString("1"));
        QCOMPARE(grid.text(2, 3), QString("X"));
        QCOMPARE(grid.text(1, 1), QString());
        QCOMPARE(grid.text(5, 5), QString());

        // captions look fixed and cannot be selected, other cells can
        QCOMPARE(grid.cellBackColor(0, 2), grid.fixedBackColor());
        QCOMPARE(grid.cellBackColor(2, 0), grid.fixedBackColor());
        QCOMPARE(grid.cellBackColor(1, 1), grid.backColor());
        QVERIFY(!(grid.item(0, 2)->flags() & Qt::ItemIsSelectable));

        // growing keeps the texts and gives the new caption cells their look
        grid.setRows(5);
        grid.setCols(6);
        QCOMPARE(grid.text(2, 3), QString("X"));
        QCOMPARE(grid.cellBackColor(4, 0), grid.fixedBackColor());
        QCOMPARE(grid.cellBackColor(0, 5), grid.fixedBackColor());
        grid.setFixedRows(0);
        QCOMPARE(grid.cellBackColor(0, 5), grid.backColor());
        QVERIFY(grid.item(0, 5)->flags() & Qt::ItemIsSelectable);

        grid.setCurrentRow(3);
        grid.setCurrentCol(2);
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.currentColumn(), 2);

        grid.clearTexts();
        QCOMPARE(grid.text(2, 3), QString());
        QCOMPARE(grid.cellBackColor(4, 0), grid.fixedBackColor());
    }

    void colourBoldAlignmentAndWidths()
    {
        Grid grid;
        grid.setRows(15);
        grid.setCols(6);
        grid.setCellBackColor(14, 2, colorFromBgr(0x80FFFF));
        grid.setCellForeColor(3, 2, colorFromBgr(0x0080FF));
        grid.setCellBold(14, 2, true);
        QCOMPARE(grid.cellBackColor(14, 2), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(colorToBgr(grid.cellForeColor(3, 2)), 0x0080FFu);
        QVERIFY(grid.cellBold(14, 2));
        QVERIFY(!grid.cellBold(3, 2));

        grid.setText(0, 3, "x");
        grid.setColAlignment(3, Qt::AlignCenter);
        QCOMPARE(grid.cellAlignment(0, 3), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(grid.cellAlignment(9, 3), Qt::Alignment(Qt::AlignCenter)); // set later
        grid.setText(9, 3, "2");
        QCOMPARE(grid.cellAlignment(9, 3), Qt::Alignment(Qt::AlignCenter));

        grid.setColWidth(1, 2465);
        grid.setColWidth(5, 0);
        QCOMPARE(grid.colWidth(1), 2465);
        QCOMPARE(grid.columnWidth(1), twipsToPixels(2465));
        QVERIFY(grid.isColumnHidden(5));
        grid.setRowHeightTwips(0, 300);
        QCOMPARE(grid.rowHeightTwips(0), 300);
        QCOMPARE(grid.rowHeight(0), twipsToPixels(300));
    }

    // A grid given a font of its own draws its cells in it, bold ones too, a cell's own font
    // aside, and its rows fit it once asked; a height for n whole rows holds n of them with the
    // frame.
    void rowsFitTheGridsFont()
    {
        Grid grid;
        grid.setCols(1);
        grid.setRows(3);
        grid.setText(0, 0, "1");
        const QFont grande(QStringLiteral("Courier New"), 20);
        const QFont propia(QStringLiteral("Arial"), 8, QFont::Bold);
        grid.setFont(grande);
        grid.setCellFont(1, 0, propia);
        QCOMPARE(grid.cellFont(0, 0), grid.font());
        QCOMPARE(grid.cellFont(2, 0), grid.font());
        QCOMPARE(grid.cellFont(1, 0), propia);
        grid.setCellBold(2, 0, true);
        QFont negrita = grande;
        negrita.setBold(true);
        QCOMPARE(grid.cellFont(2, 0), negrita);
        QVERIFY(grid.rowHeight(0) < QFontMetrics(grande).height());

        grid.fitRowsToFont();
        for (int f = 0; f < grid.rows(); ++f)
            QCOMPARE(grid.rowHeight(f), QFontMetrics(grid.font()).height() + 4);
        grid.resize(100, grid.heightForRows(2));
        QCOMPARE(grid.maximumViewportSize().height(), 2 * grid.rowHeight(0));
    }

    // Columns given in twips end where the running sum of their twips ends, so rounding never
    // piles up; columns that fill the grid's outer width fit inside its frame and vertical scroll
    // bar, the widest giving up the pixels; wider ones scroll. Reads give back the twips set.
    void columnWidthsFromTwips_data()
    {
        QTest::addColumn<QList<int>>("twips");
        QTest::addColumn<int>("gridTwips");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fitsView");
        QTest::newRow("the grid's whole width")
            << QList<int>{2430 - 3 * 285, 285, 285, 285} << 2430 << 3 << true;
        QTest::newRow("thirds of a pixel") << QList<int>{217, 217, 217} << 3000 << 3 << false;
        QTest::newRow("beside a vertical scroll bar")
            << QList<int>{2000, 3700} << 5700 << 60 << true;
        QTest::newRow("wider than the grid") << QList<int>{1500, 1500, 1500} << 3000 << 3 << false;
    }

    void columnWidthsFromTwips()
    {
        QFETCH(QList<int>, twips);
        QFETCH(int, gridTwips);
        QFETCH(int, rows);
        QFETCH(bool, fitsView);
        Grid grid;
        grid.setRows(rows);
        grid.setCols(int(twips.size()));
        grid.resize(twipsToPixels(gridTwips), 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, kLongWaitMs));
        int total = 0;
        for (int c = 0; c < twips.size(); ++c) {
            grid.setColWidth(c, twips[c]);
            total += twips[c];
        }
        int pixels = 0;
        for (int c = 0; c < twips.size(); ++c) {
            QCOMPARE(grid.colWidth(c), twips[c]);
            pixels += grid.columnWidth(c);
        }
        if (fitsView)
            QCOMPARE(pixels, grid.viewport()->width());
        else
            QCOMPARE(pixels, twipsToPixels(total));
    }

    void rowsFromTabbedText()
    {
        Grid grid;
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setRows(1);
        grid.setColAlignment(2, Qt::AlignCenter);
        grid.addItem("1.000\t1000\t8\t15");
        grid.addItem("2\t2\t1\t14\textra");
        grid.addItem("3");
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.text(1, 0), QString("1.000"));
        QCOMPARE(grid.text(1, 3), QString("15"));
        QCOMPARE(grid.text(2, 3), QString("14"));
        QCOMPARE(grid.text(3, 0), QString("3"));
        QCOMPARE(grid.text(3, 1), QString());
        QCOMPARE(grid.cellAlignment(2, 2), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(grid.cellBackColor(2, 0), grid.backColor());
    }

    void numericSortBelowTheHeader()
    {
        Grid grid;
        grid.setCols(4);
        grid.setRows(1);
        grid.setFixedRows(1);
        grid.setText(0, 0, "Boleto");
        // Key columns 1 and 2; texts compare by value, not as text ("999" < "1000" < "2" as text).
        const QStringList rows{"999\t999\t3\ta", "1.000\t1000\t1\tb", "2\t2\t8\tc",
                               "2\t2\t1\td",     "2\t2\t1\te",        "x\t\t5\tf"};
        for (const QString &r : rows)
            grid.addItem(r);
        grid.setCellForeColor(2, 3, Qt::red);
        grid.sortNumeric(1, 2);
        QStringList order;
        for (int r = 1; r < grid.rows(); ++r)
            order << grid.text(r, 3);
        QCOMPARE(order, QStringList({"f", "d", "e", "c", "a", "b"}));
        QCOMPARE(grid.text(0, 0), QString("Boleto"));
        QCOMPARE(grid.cellForeColor(6, 3), QColor(Qt::red)); // the cell moved with its row
        QCOMPARE(grid.text(6, 0), QString("1.000"));
    }

    void mergedEqualCellsInAFixedRow()
    {
        Grid grid;
        grid.setRows(3);
        grid.setCols(6);
        grid.setFixedRows(1);
        grid.setMergeRow(0, true);
        for (int c = 1; c <= 4; ++c)
            grid.setText(0, c, "Col. 1");
        grid.setText(0, 5, "otra");
        QCOMPARE(grid.columnSpan(0, 1), 4);
        QCOMPARE(grid.columnSpan(0, 0), 1);
        QCOMPARE(grid.columnSpan(0, 5), 1);
        grid.setText(0, 3, "Col. 2");
        QCOMPARE(grid.columnSpan(0, 1), 2);
        QCOMPARE(grid.columnSpan(0, 3), 1);
        QCOMPARE(grid.columnSpan(0, 4), 1);
        grid.setText(1, 1, "a");
        grid.setText(1, 2, "a");
        QCOMPARE(grid.columnSpan(1, 1), 1); // only the merging row merges
        grid.setMergeRow(0, false);
        QCOMPARE(grid.columnSpan(0, 1), 1);
    }

    // A text an input method commits leaves the grid, and the messages, as its keys do, however
    // long and however it repeats.
    void commitAsKeys_data()
    {
        QTest::addColumn<QString>("texto");
        QString azar;
        quint32 semilla = 7;
        for (int i = 0; i < 3000; ++i) {
            semilla = semilla * 1103515245u + 12345u;
            azar += QStringLiteral("1X2a0M").at(int((semilla >> 16) % 6));
        }
        QTest::newRow("signs, then the Pleno's cycle") << QString(30001, QLatin1Char('1'));
        QTest::newRow("a repeated stretch") << QStringLiteral("1X2a").repeated(2500);
        QTest::newRow("keys that do nothing, then a goal")
            << QStringLiteral("111110") + QString(50, QLatin1Char('a')) + QStringLiteral("M");
        QTest::newRow("refused, each told") << QString(40, QLatin1Char('a')) + QStringLiteral("2");
        QTest::newRow("no repeats") << azar;
        QTest::newRow("ends at a line break") << QStringLiteral("12\n12");
        QTest::newRow("a colour that comes and goes") << QStringLiteral("1") + QString(9, u'c');
        QTest::newRow("rows that move up") << QStringLiteral("1X2u") + QString(3, u'r');
    }

    void commitAsKeys()
    {
        QFETCH(QString, texto);
        FakeUi ui;
        QuinielaTecleada porTeclas(6);
        for (const QChar c : texto) {
            if (!c.isPrint())
                break;
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&porTeclas.grid, &tecla);
        }
        const QStringList avisos = ui.texts();

        QuinielaTecleada comprometida(6);
        QInputMethodEvent fin;
        fin.setCommitString(texto);
        QCoreApplication::sendEvent(&comprometida.grid, &fin);
        QCOMPARE(comprometida.textos(), porTeclas.textos());
        QCOMPARE(ui.texts().mid(avisos.size()), avisos);
    }

    void mouseAndKeySignals()
    {
        Grid grid;
        grid.setRows(4);
        grid.setCols(3);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, kLongWaitMs));
        grid.setCurrentCell(1, 1);
        QSignalSpy pressed(&grid, &Grid::mousePressed);
        QSignalSpy clicked(&grid, &Grid::cellClicked);
        QSignalSpy typed(&grid, &Grid::keyTyped);

        const QPoint cell32 = grid.visualRect(grid.model()->index(3, 2)).center();
        QTest::mousePress(grid.viewport(), Qt::RightButton, {}, cell32);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed[0][0].toInt(), 3);
        QCOMPARE(pressed[0][1].toInt(), 2);
        QCOMPARE(pressed[0][2].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(grid.currentRow(), 1); // the right button leaves the current cell

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell32);
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.currentColumn(), 2);
        QCOMPARE(clicked.size(), 1);

        // A typed key never sends the cursor to a row whose text starts with it.
        grid.setText(0, 2, "2");
        grid.setText(1, 2, "X2");
        QTest::keyClick(&grid, Qt::Key_2);
        QCOMPARE(typed.size(), 1);
        QCOMPARE(typed[0][0].toString(), QString("2"));
        QTest::keyClicks(&grid, "x ");
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.currentColumn(), 2);

        // Keys that move or copy type nothing; Backspace and Delete come as they erase.
        typed.clear();
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&grid, Qt::Key_Escape);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(typed.size(), 0);
        QTest::keyClick(&grid, Qt::Key_5, Qt::KeypadModifier);
        QTest::keyClick(&grid, Qt::Key_Backspace);
        QCOMPARE(typed.size(), 2);
        QCOMPARE(typed[0][0].toString(), QString("5"));
    }

    // A click on a heading row makes no heading current for the keys: Up and Down go on from
    // the first row below the headings.
    void headingRowsNeverCurrent_data()
    {
        QTest::addColumn<int>("cabecera");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("fila");
        for (int cabecera : {0, 1}) {
            const QByteArray n = QByteArray::number(cabecera);
            QTest::newRow("cabecera " + n + ", arriba") << cabecera << int(Qt::Key_Up) << 2;
            QTest::newRow("cabecera " + n + ", abajo") << cabecera << int(Qt::Key_Down) << 2;
            QTest::newRow("cabecera " + n + ", izquierda") << cabecera << int(Qt::Key_Left) << 2;
            QTest::newRow("cabecera " + n + ", fin") << cabecera << int(Qt::Key_End) << 2;
        }
    }
    void headingRowsNeverCurrent()
    {
        QFETCH(int, cabecera);
        QFETCH(int, tecla);
        QFETCH(int, fila);
        Grid grid;
        grid.setRows(8);
        grid.setCols(4);
        grid.setFixedRows(2);
        grid.resize(300, 250);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, kLongWaitMs));
        grid.setCurrentCell(4, 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(cabecera, 2)).center());
        QTest::keyClick(&grid, Qt::Key(tecla));
        QCOMPARE(grid.currentRow(), fila);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.currentRow(), 2);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentRow(), 3);
    }

    void checkBoxCells()
    {
        Grid grid;
        grid.setRows(3);
        grid.setCols(2);
        grid.setFixedRows(1);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, kLongWaitMs));
        grid.setCellCheckable(1, 0);
        grid.setCellCheckable(2, 0, true);
        QVERIFY(!grid.cellChecked(1, 0));
        QVERIFY(grid.cellChecked(2, 0));
        grid.setCellChecked(1, 1, true); // not a check box: nothing
        QVERIFY(!grid.cellChecked(1, 1));

        // The indicator sits at the left of the cell.
        const QRect r = grid.visualRect(grid.model()->index(1, 0));
        const QPoint indicador(r.left() + 8, r.center().y());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, indicador);
        QVERIFY(grid.cellChecked(1, 0));
        grid.setCurrentCell(2, 0);
        QTest::keyClick(&grid, Qt::Key_Space);
        QVERIFY(!grid.cellChecked(2, 0));
        grid.setCellChecked(2, 0, true);
        QVERIFY(grid.cellChecked(2, 0));
    }

    // However the grid is scrolled down (the wheel, the arrow keys, Page Down, the scroll bar's
    // arrow, a new row made current), its fixed row stays at the top and only whole rows show:
    // below the fixed row the rows follow in order, each drawn at its full height, and nothing of
    // a row cut by the bottom edge shows. The mouse finds the fixed row where it is drawn.
    void fixedRowsStayAndRowsShowWhole()
    {
        QWidget ventana;
        auto *grid = new Grid(&ventana);
        grid->setGeometry(0, 0, 300, 203);
        grid->setRows(31);
        grid->setCols(3);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        for (int c = 0; c < 3; ++c)
            grid->setColWidth(c, 1300);
        QMap<QRgb, int> colores;
        auto pintar = [&](int fila) {
            const QColor color =
                fila == 0 ? QColor(255, 255, 0) : QColor::fromHsv((fila * 11) % 360, 255, 200);
            colores.insert(color.rgb(), fila);
            for (int c = 0; c < grid->cols(); ++c)
                grid->setCellBackColor(fila, c, color);
        };
        for (int r = 0; r < grid->rows(); ++r)
            pintar(r);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        grid->setFocus();
        grid->setCurrentCell(1, 2);
        const int alto = grid->rowHeight(1);
        QVERIFY((grid->viewport()->height() - grid->rowHeight(0)) % alto != 0);

        // The first row drawn below the fixed one; what is wrong goes to `fallo`.
        QString fallo;
        auto revisar = [&](const char *como, bool conActual = true) {
            QApplication::processEvents();
            const QString donde =
                QString::fromLatin1(como) +
                QStringLiteral(" en %1: ").arg(grid->verticalScrollBar()->value());
            int primera = -1;
            for (int col = 0; col < 2 && fallo.isEmpty(); ++col) {
                const QRect celda = grid->visualRect(grid->model()->index(0, col));
                const auto filas = filasDibujadas(*grid, colores, celda.center().x());
                if (filas.size() < 2 || filas.first() != qMakePair(0, grid->rowHeight(0) - 1)) {
                    fallo = donde + QStringLiteral("sin la fila fija arriba");
                    break;
                }
                for (qsizetype i = 1; i < filas.size() && fallo.isEmpty(); ++i)
                    if (filas[i].second != alto - 1 ||
                        (i > 1 && filas[i].first != filas[i - 1].first + 1))
                        fallo = donde + QStringLiteral("la fila %1 se ve con %2 píxeles")
                                            .arg(filas[i].first)
                                            .arg(filas[i].second);
                if (conActual && std::none_of(filas.cbegin(), filas.cend(), [&](const auto &f) {
                        return f.first == grid->currentRow();
                    }))
                    fallo = donde + QStringLiteral("la fila actual no se ve");
                primera = filas[1].first;
            }
            return primera;
        };
        QCOMPARE(revisar("al abrir"), 1);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        QWheelEvent rueda(QPointF(100, 100), grid->viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &rueda);
        QVERIFY(revisar("rueda", false) > 1);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // Down to the last row and back up, a key at a time, the current row always in view.
        grid->setCurrentCell(1, 2);
        for (int i = 0; i < grid->rows(); ++i) {
            QTest::keyClick(grid, Qt::Key_Down);
            revisar("abajo");
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        QCOMPARE(grid->currentRow(), grid->rows() - 1);
        for (int i = 2; i < grid->rows(); ++i) {
            QTest::keyClick(grid, Qt::Key_Up);
            revisar("arriba");
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClick(grid, Qt::Key_PageDown);
        QVERIFY(revisar("avance de página") > 1);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // The mouse reaches the fixed row where it is drawn; a click on the blank below the
        // rows brings in the row it hides.
        QSignalSpy pulsadas(grid, &Grid::mousePressed);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(100, 2));
        QCOMPARE(pulsadas.last().at(0).toInt(), 0);
        grid->verticalScrollBar()->setValue(0);
        grid->setCurrentCell(1, 2);
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, {},
            QPoint(grid->columnViewportPosition(2) + 10, grid->viewport()->height() - 2));
        QVERIFY(pulsadas.last().at(0).toInt() > 0);
        QCOMPARE(grid->currentRow(), pulsadas.last().at(0).toInt());
        QTRY_VERIFY_WITH_TIMEOUT(grid->verticalScrollBar()->value() > 0,
                                 kLongWaitMs); // as the view scrolls to it
        QVERIFY(revisar("pulsación abajo") > 1);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));

        // The click made the fixed cell current: the cell the keys left, again.
        grid->setCurrentCell(1, 2);
        QScrollBar *barra = grid->verticalScrollBar();
        barra->setValue(0);
        const QPoint flecha = scrollBarPartCenter(barra, QStyle::SC_ScrollBarAddLine);
        while (barra->value() < barra->maximum()) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, flecha);
            revisar("flecha", false);
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }

        // A row added and made current, as a window does with what the player just added.
        barra->setValue(0);
        grid->setRows(grid->rows() + 1);
        pintar(grid->rows() - 1);
        grid->setCurrentCell(grid->rows() - 1, 2);
        QVERIFY(revisar("fila nueva") > 1);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // The left arrow walked back from the last column brings each cell out from under the
    // fixed column; Tab moves on to the next control.
    void keysKeepTheCurrentCellClearOfTheFixedColumns()
    {
        QWidget ventana;
        auto *grid = new Grid(&ventana);
        auto *siguiente = new QPushButton(QStringLiteral("Siguiente"), &ventana);
        grid->setGeometry(0, 0, 300, 150);
        siguiente->setGeometry(0, 160, 100, 30);
        grid->setRows(4);
        grid->setCols(20);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setColWidth(0, 2000);
        for (int c = 1; c < grid->cols(); ++c) {
            grid->setColWidth(c, 900);
            for (int r = 0; r < grid->rows(); ++r)
                grid->setText(r, c, QString::number(c));
        }
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        grid->setFocus();
        grid->setCurrentCell(2, 19);
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        for (int col = 18; col >= 1; --col) {
            QTest::keyClick(grid, Qt::Key_Left);
            QCOMPARE(grid->currentColumn(), col);
            const QRect celda = grid->visualItemRect(grid->item(2, col));
            QVERIFY2(celda.left() >= grid->columnWidth(0), qPrintable(QString::number(col)));
            QVERIFY(celda.right() < grid->viewport()->width());
        }
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(siguiente->hasFocus());
    }

    // The paging keys on a grid of any size under its fixed rows: none, a few that all show,
    // and a long list. The current row never lands on a fixed row, Ctrl+End and Ctrl+Home
    // reach the last and first rows below them, the paging keys stop there, and the row reached
    // always shows whole below the fixed rows.
    void pagingKeysOnAnySize_data()
    {
        QTest::addColumn<int>("fijas");
        QTest::addColumn<int>("filas");
        QTest::newRow("sin filas") << 1 << 0;
        QTest::newRow("todas a la vista") << 1 << 3;
        QTest::newRow("dos fijas, todas a la vista") << 2 << 4;
        QTest::newRow("larga") << 1 << 20000;
        QTest::newRow("dos fijas, larga") << 2 << 20000;
    }
    void pagingKeysOnAnySize()
    {
        QFETCH(int, fijas);
        QFETCH(int, filas);
        QWidget ventana;
        auto *grid = new Grid(&ventana);
        grid->setGeometry(0, 0, 300, 203);
        grid->setRows(fijas + filas);
        grid->setCols(3);
        grid->setFixedRows(fijas);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana, kLongWaitMs));
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        const int ultima = fijas + filas - 1;
        const auto pulsar = [&](Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
            QTest::keyClick(grid, tecla, modificadores);
            const int fila = grid->currentRow();
            const QString donde = QKeySequence(tecla | modificadores).toString() +
                                  QStringLiteral(": fila ") + QString::number(fila);
            if (filas == 0) {
                QVERIFY2(fila < fijas, qPrintable(donde));
                return;
            }
            QVERIFY2(fila >= fijas && fila <= ultima, qPrintable(donde));
            const QRect celda = grid->visualRect(grid->model()->index(fila, 1));
            int cabecera = 0;
            for (int r = 0; r < fijas; ++r)
                cabecera += grid->rowHeight(r);
            QVERIFY2(celda.top() >= cabecera && celda.bottom() < grid->viewport()->height(),
                     qPrintable(donde));
        };
        pulsar(Qt::Key_PageDown, {});
        pulsar(Qt::Key_PageDown, {});
        pulsar(Qt::Key_End, Qt::ControlModifier);
        if (filas > 0)
            QCOMPARE(grid->currentRow(), ultima);
        pulsar(Qt::Key_PageDown, {});
        if (filas > 0)
            QCOMPARE(grid->currentRow(), ultima);
        pulsar(Qt::Key_PageUp, {});
        pulsar(Qt::Key_Home, Qt::ControlModifier);
        if (filas > 0)
            QCOMPARE(grid->currentRow(), fijas);
        pulsar(Qt::Key_PageUp, {});
        pulsar(Qt::Key_Up, {});
        if (filas > 0) {
            QCOMPARE(grid->currentRow(), fijas);
            QCOMPARE(grid->verticalScrollBar()->value(), 0);
        }
        // Rows that all show: a page reaches the last one from the first.
        if (filas > 0 && filas <= 4) {
            pulsar(Qt::Key_PageDown, {});
            QCOMPARE(grid->currentRow(), ultima);
        }
    }

    // The scroll bar's arrows, a drag of its thumb and the wheel move the columns past the
    // fixed one a whole column at a time: the first of them always starts right at the fixed
    // column's edge, however wide each is, and the last one is reached whole.
    void sidewaysScrollingStopsAtWholeColumns()
    {
        QWidget ventana;
        auto *grid = new Grid(&ventana);
        grid->setGeometry(0, 0, 300, 150);
        grid->setRows(3);
        grid->setCols(12);
        grid->setFixedCols(1);
        grid->setColWidth(0, 1500);
        for (int c = 1; c < grid->cols(); ++c)
            grid->setColWidth(c, 700 + 130 * c);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana, kLongWaitMs));
        QScrollBar *barra = grid->horizontalScrollBar();
        QVERIFY(barra->isVisible());
        const int borde = grid->columnWidth(0);
        auto entera = [&] {
            const int primera = grid->leftCol();
            return primera > 0 && grid->columnViewportPosition(primera) == borde;
        };
        const QPoint flecha = scrollBarPartCenter(barra, QStyle::SC_ScrollBarAddLine);
        QList<int> primeras;
        while (barra->value() < barra->maximum()) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, flecha);
            QVERIFY2(entera(), qPrintable(QString::number(barra->value())));
            primeras << grid->leftCol();
        }
        // One column a click, up to the last column shown whole.
        QCOMPARE(primeras.first(), 2);
        for (qsizetype i = 1; i < primeras.size(); ++i)
            QCOMPARE(primeras[i], primeras[i - 1] + 1);
        const int ultima = grid->cols() - 1;
        QVERIFY(grid->columnViewportPosition(ultima) + grid->columnWidth(ultima) <=
                grid->viewport()->width());

        // The wheel, back towards the start.
        QWheelEvent rueda(QPointF(150, 50), grid->viewport()->mapToGlobal(QPointF(150, 50)),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(barra, &rueda);
        QVERIFY(entera());
        QVERIFY(grid->leftCol() < primeras.last());

        // A drag of the thumb to an in-between spot.
        const QPoint pulgar = scrollBarPartCenter(barra, QStyle::SC_ScrollBarSlider);
        QTest::mousePress(barra, Qt::LeftButton, {}, pulgar);
        QTest::mouseMove(barra, pulgar - QPoint(23, 0));
        QVERIFY(entera());
        QTest::mouseRelease(barra, Qt::LeftButton, {}, pulgar - QPoint(23, 0));
        QVERIFY(entera() || barra->value() == 0);
    }
};

CORVANTA_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
