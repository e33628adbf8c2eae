/*
 * Checks a report document that is built by calls in order: startDoc, settings and paragraphs,
 * tables between startTable and endTable, then endDoc. Table cells are set and read back while the
 * table is open, and endTable lays it out and moves the current Y. Results are checked in three
 * ways: by reading properties and positions, by painting a page to an image and sampling colours,
 * and by writing a PDF and finding its words. Document measures are in twips, so they are divided
 * by 20 to compare with the PDF's points.
 */
#include "platform/error.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The slip table of the played-columns preview, filled with signs.
void slipTable(ReportDocument &doc, int number)
{
    doc.startTable();
    doc.setTablePenWidth(50);
    doc.addTable(QStringLiteral("^280|^280|^280|^280|^280|^280|^280|^280"), QStringLiteral(" "), {},
                 0xFFC0C0u);
    doc.setTableBorder(TableBorder::Grid);
    // The long form takes first row, first column, last row, last column and value; the short form
    // takes one row, one column and value. Row 0 is the heading.
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, 8, 270);
    // The count is set through cell 0, 0 and leaves out row 0. It must come before the cells of
    // rows 1 to 15 are filled, because setting a row past the count throws.
    doc.setTableCell(TableProperty::Rows, 0, 0, 15);
    // The heading text covers columns 1 to 7, so column 8 of row 0 stays a cell of its own, which
    // the colour test samples.
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 7);
    doc.setTableCell(TableProperty::Align, 0, 1, 7);
    doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Quin. nº %1").arg(number));
    doc.setTableCell(TableProperty::BackColor, 1, 1, 4, 8, 0xACDAFFu);
    doc.setTableCell(TableProperty::BackColor, 5, 1, 8, 8, 0xD5FFFFu);
    doc.setTableCell(TableProperty::BackColor, 9, 1, 11, 8, 0xACDAFFu);
    doc.setTableCell(TableProperty::BackColor, 12, 1, 14, 8, 0xD5FFFFu);
    doc.setTableCell(TableProperty::BackColor, 15, 1, 15, 8, 0xACDAFFu);
    // This replaces the 280 of the format string, so column 8 starts 7 * 260 twips from the left
    // of the table.
    doc.setTableCell(TableProperty::ColWidth, 1, 1, 15, 8, 260);
    doc.setTableCell(TableProperty::FontName, 1, 1, 15, 8, QStringLiteral("Arial Narrow"));
    // Cycles through the three signs: row 1 column 1 takes index 2, "2", and row 1 column 2 takes
    // index 0, "1".
    for (int c = 1; c <= 8; ++c)
        for (int m = 1; m <= 14; ++m)
            doc.setTableCell(TableProperty::Text, m, c, QStringLiteral("1X2").mid((m + c) % 3, 1));
    doc.setTableCell(TableProperty::Text, 15, 1, QStringLiteral("2"));
    doc.setTableCell(TableProperty::Text, 15, 2, QStringLiteral("M"));
}

// The scale is pixels per twip: at 0.1 one pixel stands for 10 twips. The fill is needed because a
// new QImage has undefined content.
QImage render(const ReportDocument &doc, int page, double scale)
{
    QImage image(int(doc.pageWidth() * scale), int(doc.pageHeight() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    doc.paintPage(painter, page);
    return image;
}

} // namespace

class TestReportDocument : public QObject
{
    Q_OBJECT
private slots:
    void formatString()
    {
        ReportDocument doc;
        doc.startDoc();
        doc.setTextAlign(ReportAlign::Center);
        doc.startTable();
        // Columns are parted by bars, each with an optional alignment sign and a width. The last
        // has no sign and must read back as None, not as the Center set for the document.
        doc.addTable(QStringLiteral(">410|<2825|^310|^310|^310|>570|>570|>570|30"),
                     QStringLiteral(" "), {}, 0x80FFFFu);
        QCOMPARE(doc.tableCols(), 9);
        const QList<int> widths{410, 2825, 310, 310, 310, 570, 570, 570, 30};
        const QList<ReportAlign> aligns{
            ReportAlign::Right,  ReportAlign::Left,   ReportAlign::Center,
            ReportAlign::Center, ReportAlign::Center, ReportAlign::Right,
            ReportAlign::Right,  ReportAlign::Right,  ReportAlign::None};
        for (int c = 1; c <= 9; ++c) {
            QCOMPARE(doc.tableCell(TableProperty::ColWidth, 0, c).toInt(), widths[c - 1]);
            QCOMPARE(doc.tableCell(TableProperty::Align, 0, c).toInt(), int(aligns[c - 1]));
        }
        // No body text was given, so the table has its heading and no body rows.
        QCOMPARE(doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 0);
        doc.setTableCell(TableProperty::Align, 0, 9, 8);
        // The new value applies to the one cell named; column 2 keeps the alignment from the
        // format.
        QCOMPARE(doc.tableCell(TableProperty::Align, 0, 9).toInt(), 8);
        QCOMPARE(doc.tableCell(TableProperty::Align, 0, 2).toInt(), int(ReportAlign::Left));

        ReportDocument bad;
        bad.startTable();
        // The first column is valid and the second starts with an unknown sign, so one bad column
        // makes the whole format fail.
        QVERIFY_THROWS_EXCEPTION(Error, bad.addTable(QStringLiteral("<10|x20"), {}, {}));
    }

    void fontsResolveToInstalledFamilies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Arial Narrow") << "Arial Narrow"
                                      << "Liberation Sans Narrow";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
    }

    void fontsResolveToInstalledFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(ReportDocument::resolveFamily(name), family);
        // QFontInfo tells the family really used, so the test also fails when the family is not
        // installed and Qt puts another in its place.
        QCOMPARE(QFontInfo(QFont(family)).family(), family);
    }

    void slipTableCellsAndRows()
    {
        ReportDocument doc;
        doc.startDoc();
        doc.setFontSize(8);
        slipTable(doc, 1);
        QCOMPARE(doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 15);
        QCOMPARE(doc.tableCell(TableProperty::Text, 0, 1).toString(), QStringLiteral("Quin. nº 1"));
        QCOMPARE(doc.tableCell(TableProperty::Text, 15, 2).toString(), QStringLiteral("M"));
        QCOMPARE(doc.tableCell(TableProperty::Text, 15, 3).toString(), QString());
        // A range from column 0 starts at the first column.
        doc.setTableCell(TableProperty::Text, 15, 0, 15, 1, 7);
        QCOMPARE(doc.tableCell(TableProperty::Text, 15, 1).toString(), QStringLiteral("7"));
        // Past the last body row until the count is raised.
        QVERIFY_THROWS_EXCEPTION(Error, doc.setTableCell(TableProperty::Text, 16, 1, 1));
        // A refused range must not add rows, which is why the count is read again and must still
        // be 15.
        QVERIFY_THROWS_EXCEPTION(
            Error, doc.setTableCell(TableProperty::BackColor, 16, 1, 16, 8, 0x0000FFu));
        QCOMPARE(doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 15);
        QVERIFY_THROWS_EXCEPTION(Error,
                                 doc.setTableCell(TableProperty::ColSpan, 1, 9, 2)); // column 9
        doc.setTableCell(TableProperty::Rows, 0, 0, 16);
        doc.setTableCell(TableProperty::BackColor, 16, 1, 16, 8, 0x0000FFu);
        doc.setTableCell(TableProperty::Text, 16, 8, QStringLiteral("Z"));
        QCOMPARE(doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 16);
        QCOMPARE(doc.tableCell(TableProperty::Text, 16, 8).toString(), QStringLiteral("Z"));
        // Taken before endTable, since that call moves the current Y to below the table.
        const double top = doc.currentY();
        doc.endTable();
        const int h = doc.fontHeight();
        // Row 0 has the 270 it was given, and the 16 body rows, which were given no height, take
        // one font height each.
        QCOMPARE(doc.currentY(), top + 270 + 16 * h);
        QVERIFY(!doc.tableOpen());

        // The colours land in the right rows: sample the middle of column 8.
        const double scale = 0.1;
        const QImage image = render(doc, 1, scale);
        // Seven columns of 260 and 40 twips more give a point inside column 8, near its left edge.
        const int x = int((doc.marginLeft() + 7 * 260 + 40) * scale);
        auto at = [&](int row) {
            // Half a row below the top of the wanted body row, with row 1 starting right under the
            // 270 of the heading.
            const double y = top + 270 + (row - 1) * h + h / 2;
            return image.pixelColor(x, int(y * scale));
        };
        // Colours are given with red in the lowest byte: 0xACDAFF has red FF, green DA and blue
        // AC, which is 255, 218, 172. The sampled rows fall in five differently set ranges, and
        // the last check takes the heading.
        QCOMPARE(at(1), QColor(255, 218, 172));
        QCOMPARE(at(6), QColor(255, 255, 213));
        QCOMPARE(at(10), QColor(255, 218, 172));
        QCOMPARE(at(13), QColor(255, 255, 213));
        QCOMPARE(at(16), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(x, int((top + 100) * scale)), QColor(192, 192, 255));
    }

    void tableRowHeightFollowsTheFont()
    {
        ReportDocument doc;
        doc.startDoc();
        doc.setFontSize(10);
        const int h10 = doc.fontHeight();
        doc.setFontSize(20);
        // The two sizes must differ clearly in height, or the sum at the end would hold even if
        // the heading ignored its own size.
        QVERIFY(doc.fontHeight() > h10 * 3 / 2);
        doc.setFontSize(10);
        doc.startTable();
        doc.addTable(QStringLiteral("<2000"), QStringLiteral(" "), {});
        doc.setTableCell(TableProperty::Rows, 0, 0, 2);
        doc.setTableCell(TableProperty::FontSize, 0, 1, 20);
        doc.setTableCell(TableProperty::RowSetting, 2, 1, true);
        const double top = doc.currentY();
        doc.endTable();
        // Set after endTable just to read the height of a 20 point line. The sum expects the
        // heading at that height and both body rows at the 10 point one, so RowSetting on row 2
        // must not change its height.
        doc.setFontSize(20);
        QCOMPARE(doc.currentY(), top + doc.fontHeight() + 2 * h10);
    }

    void paragraphLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        // An empty paragraph still takes one line.
        QTest::newRow("blank") << QString() << 1;
        QTest::newRow("short with blanks") << QStringLiteral("  Jornada: 12    Fecha: ") << 1;
        // The carriage return and line feed together are one break, so this gives two lines and
        // not three.
        QTest::newRow("line break") << QStringLiteral("uno\r\ndos") << 2;
        QTest::newRow("too wide") << QStringLiteral("palabra ").repeated(20).trimmed() << 2;
    }

    void paragraphLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        ReportDocument doc;
        doc.startDoc();
        doc.setFontSize(10);
        doc.paragraph(text);
        // The paragraph is the first thing in the document, so the distance from the top margin is
        // its number of lines times the font height.
        QCOMPARE(doc.currentY(), double(doc.marginTop() + lines * doc.fontHeight()));
    }

    void misuseThrows()
    {
        ReportDocument doc;
        doc.startDoc();
        // With no table open, both setting and reading a cell throw.
        QVERIFY_THROWS_EXCEPTION(Error, doc.setTableCell(TableProperty::Text, 1, 1, "x"));
        QVERIFY_THROWS_EXCEPTION(Error, doc.tableCell(TableProperty::Text, 0, 1));
        doc.startTable();
        // Line breaks in the body text part the rows, so "a\nb" makes two rows without setting the
        // count, and row 3 is out of range.
        doc.addTable(QStringLiteral("<100"), {}, QStringLiteral("a\nb"));
        QCOMPARE(doc.tableCell(TableProperty::Rows, 0, 0).toInt(), 2);
        QCOMPARE(doc.tableCell(TableProperty::Text, 2, 1).toString(), QStringLiteral("b"));
        QVERIFY_THROWS_EXCEPTION(Error, doc.setTableCell(TableProperty::Text, 3, 1, "x"));
        // The range runs backwards, from row 2 to row 1, and is refused even though both rows
        // exist.
        QVERIFY_THROWS_EXCEPTION(Error, doc.setTableCell(TableProperty::Text, 2, 1, 1, 1, "x"));
    }

    // Everything placed, read back from the PDF: points = twips / 20.
    void placementThroughPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
        ReportDocument doc;
        doc.startDoc();
        doc.setMarginLeft(1200);
        doc.setMarginTop(1400);
        // Nothing has been drawn yet, so moving the top margin moves the current Y with it.
        QCOMPARE(doc.currentY(), 1400.0);
        // The bars part left, centre and right. Two of them before the text put it at the right,
        // and %d becomes the page number.
        doc.setFooter(QStringLiteral("||Página %d"));
        doc.setHeader(QStringLiteral("Izquierda||Derecha"));
        doc.setHeaderFont(QStringLiteral("Arial"), 9);
        doc.setFontSize(10);
        doc.paragraph(QStringLiteral("Titulo"));
        QCOMPARE(doc.currentY(), 1400.0 + doc.fontHeight());
        doc.paragraph({});
        const int h = doc.fontHeight();
        QCOMPARE(doc.currentY(), 1400.0 + 2 * h);

        // 900 is a quarter turn, in tenths of a degree. The angle and the size are put back
        // afterwards, or the tables and paragraphs below would take them.
        doc.setTextAngle(900);
        doc.setCurrentX(500);
        doc.setCurrentY(15300);
        doc.setFontSize(8);
        doc.text(QStringLiteral("Vertical"));
        doc.setTextAngle(0);
        doc.setFontSize(10);

        doc.setCurrentY(3000);
        // The table starts at the left margin in force, so this moves the table alone; the margin
        // goes back to 1200 before the next paragraph.
        doc.setMarginLeft(4190);
        doc.startTable();
        doc.addTable(QStringLiteral("<1500|>1500"), QStringLiteral(" "), {}, 0x80FFFFu);
        doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, 2, 400);
        doc.setTableCell(TableProperty::Rows, 0, 0, 3);
        doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Cabecera"));
        doc.setTableCell(TableProperty::Text, 1, 1, QStringLiteral("Izq"));
        doc.setTableCell(TableProperty::Text, 1, 2, QStringLiteral("Der"));
        doc.setTableCell(TableProperty::Text, 3, 1, QStringLiteral("Tercera"));
        doc.endTable();
        // The heading's 400 plus three rows of one font height, counted from 3000.
        QCOMPARE(doc.currentY(), 3000.0 + 400 + 3 * h);
        doc.setMarginLeft(1200);
        doc.paragraph(QStringLiteral("Debajo"));

        // A long table continues on the next page under row 0.
        doc.setCurrentY(12000);
        doc.startTable();
        doc.addTable(QStringLiteral("<3000"), QStringLiteral("Larga"), {});
        doc.setTableCell(TableProperty::Rows, 0, 0, 40);
        for (int r = 1; r <= 40; ++r)
            doc.setTableCell(TableProperty::Text, r, 1, QStringLiteral("F%1").arg(r));
        doc.endTable();
        doc.endDoc();
        QCOMPARE(doc.pageCount(), 2);

        writeReportPdf(doc, pdf);
        int pages = 0;
        const QList<Word> words = pdfWords(pdf, &pages);
        QCOMPARE(pages, doc.pageCount());
        const double tol = 1.5;

        // Paragraph at the margin, the table at its margin and Y.
        const Word title = find(words, QStringLiteral("Titulo")).value(0);
        QVERIFY(qAbs(title.box.left() - 1200 / 20.0) < tol);
        QVERIFY(qAbs(title.box.top() - 1400 / 20.0) < tol);
        const Word izq = find(words, QStringLiteral("Izq")).value(0);
        // Text keeps 40 twips from the cell's edge. On the left that is (4190 + 40) / 20 = 211.5
        // points, and for the right-aligned column (4190 + 3000 - 40) / 20 = 357.5.
        QVERIFY2(qAbs(izq.box.left() - (4190 + 40) / 20.0) < tol,
                 qPrintable(QString::number(izq.box.left())));
        QVERIFY(qAbs(izq.box.top() - (3000 + 400) / 20.0) < tol);
        const Word der = find(words, QStringLiteral("Der")).value(0);
        QVERIFY(qAbs(der.box.right() - (4190 + 3000 - 40) / 20.0) < tol);
        const Word tercera = find(words, QStringLiteral("Tercera")).value(0);
        QVERIFY(qAbs(tercera.box.top() - (3000 + 400 + 2 * h) / 20.0) < tol);
        const Word debajo = find(words, QStringLiteral("Debajo")).value(0);
        QVERIFY(qAbs(debajo.box.top() - (3000 + 400 + 3 * h) / 20.0) < tol);
        QVERIFY(qAbs(debajo.box.left() - 1200 / 20.0) < tol);

        // The footer on every page, right-aligned, with its number.
        const QList<Word> numbers = find(words, QStringLiteral("1")) + find(words, "2");
        const QList<Word> footers = find(words, QStringLiteral("Página"));
        QCOMPARE(footers.size(), 2);
        for (int page = 1; page <= 2; ++page) {
            bool seen = false;
            for (const Word &w : numbers) {
                if (w.page == page && qAbs(w.box.top() - footers[page - 1].box.top()) < tol) {
                    QCOMPARE(w.text, QString::number(page));
                    // The footer ends at the right margin of 1440, which the left margin of 1200
                    // does not affect.
                    QVERIFY(qAbs(w.box.right() - (doc.pageWidth() - 1440) / 20.0) < tol);
                    seen = true;
                }
            }
            QVERIFY2(seen, qPrintable(QStringLiteral("no page number on page %1").arg(page)));
            QCOMPARE(find(words, QStringLiteral("Derecha"))[page - 1].page, page);
        }

        // The upright text runs upwards from (500, 15300).
        const Word vertical = find(words, QStringLiteral("Vertical")).value(0);
        QCOMPARE(vertical.page, 1);
        // Turned text has a box taller than it is wide. Its foot is at Y 15300, 765 points, as the
        // text starts there and climbs.
        QVERIFY2(vertical.box.height() > 2 * vertical.box.width(),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(vertical.box.left())
                                .arg(vertical.box.top())
                                .arg(vertical.box.right())
                                .arg(vertical.box.bottom())));
        QVERIFY(qAbs(vertical.box.left() - 500 / 20.0) < tol);
        QVERIFY(qAbs(vertical.box.bottom() - 15300 / 20.0) < tol);
        QVERIFY(vertical.box.top() > 0);

        // Row 0 again at the top of page 2, the rows going on under it.
        const QList<Word> larga = find(words, QStringLiteral("Larga"));
        QCOMPARE(larga.size(), 2);
        QCOMPARE(larga[1].page, 2);
        QVERIFY(qAbs(larga[1].box.top() - doc.marginTop() / 20.0) < tol);
        int lastOnPage1 = 0;
        // Each row must appear once. lastOnPage1 stops growing at the break, so the inner check
        // meets just the first row of page 2, which must lie one row below the top margin, under
        // the repeated heading.
        for (int r = 1; r <= 40; ++r) {
            const QList<Word> row = find(words, QStringLiteral("F%1").arg(r));
            QCOMPARE(row.size(), 1);
            if (row[0].page == 1)
                lastOnPage1 = r;
            else if (r == lastOnPage1 + 1)
                QVERIFY(qAbs(row[0].box.top() - (doc.marginTop() + h) / 20.0) < tol);
            QVERIFY(row[0].box.bottom() < (doc.pageHeight() - doc.marginBottom()) / 20.0 + tol);
        }
        // Without a real split the position check in the loop would not have run.
        QVERIFY(lastOnPage1 > 0 && lastOnPage1 < 40);
    }

    void pdfExportKeepsAnExistingFileOnFailure()
    {
        QTemporaryDir dir;
        ReportDocument doc;
        doc.startDoc();
        doc.paragraph(QStringLiteral("Hola"));
        doc.endDoc();
        // The folder does not exist, so writing must throw and leave no file.
        const QString missing = dir.filePath(QStringLiteral("no/existe/x.pdf"));
        QVERIFY_THROWS_EXCEPTION(Error, writeReportPdf(doc, missing));
        QVERIFY(!QFile::exists(missing));

        const QString path = dir.filePath(QStringLiteral("x.pdf"));
        QFile old(path);
        // Opened, written and closed first, so that the old content is complete on disk; the same
        // object later reads whatever stands at the path.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // A callback that returns true stops the export. That is not an error, so no exception is
        // expected, and the old content stays.
        writeReportPdf(doc, path, [](int, int) { return true; }); // stopped
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();
        writeReportPdf(doc, path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("%PDF"));
    }

    // A build stopped with a table open shows the table as it stands.
    void openTableShownAsItStands()
    {
        ReportDocument doc;
        doc.startDoc();
        doc.startTable();
        doc.addTable(QStringLiteral("<2000"), QStringLiteral(" "), {});
        doc.setTableCell(TableProperty::Rows, 0, 0, 1);
        doc.setTableCell(TableProperty::Text, 1, 1, QStringLiteral("Abierta"));
        // endTable is not called, so endDoc has to lay out the open table. The word must be found
        // exactly once: neither lost nor drawn twice.
        doc.endDoc();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
        writeReportPdf(doc, pdf);
        QCOMPARE(find(pdfWords(pdf), QStringLiteral("Abierta")).size(), 1);
    }
};

CORVANTA_TEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
