/*
 * Checks drawing onto paged surfaces, where positions are in twips (20 to a point) and each print
 * moves the current position. Most cases draw on a RecordingSurface and then look at the
 * operations it kept: receiving() holds the pages of the running job, and these move to sent or
 * cancelled when the job ends or stops. The last cases write real PDF files and check the placed
 * words, or that a stopped or failed job leaves the folder as it was.
 */
#include "platform/error.h"
#include "platform/ui/printsurface.h"
#include "support/barridoguardado.h"
#include "support/errorde.h"
#include "support/pdfwords.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A device that fails on its nth page, as a printer that went away would.
class FallaEnPagina : public RecordingSurface
{
public:
    explicit FallaEnPagina(int pagina) : m_pagina(pagina) {}

protected:
    void sendPage(const PrintPage &page) override
    {
        // The pages already received plus one is the number of the page now arriving, counted from
        // 1. With m_pagina 3 the throw comes when two pages are held, and those two are what the
        // test later finds cancelled.
        if (receiving().size() + 1 == m_pagina)
            throw Error(QStringLiteral("No se pudo imprimir en la impresora Rota."));
        RecordingSurface::sendPage(page);
    }

private:
    int m_pagina;
};

} // namespace

class TestPrintSurface : public QObject
{
    Q_OBJECT
private slots:
    void lineEndAndStay()
    {
        // The default position is the corner, and the font is read before any drawing because
        // textHeight and textWidth depend on it.
        RecordingSurface s;
        s.setFontName("Arial");
        s.setFontSize(14);
        s.setFontBold(true);
        const double height = s.textHeight();
        const double width = s.textWidth("AB");
        // 14 points are 280 twips, so the line height must lie between 280 and 392: a result in
        // points or pixels would fall outside.
        QVERIFY(height > 14 * 20 && height < 14 * 20 * 1.4);
        QVERIFY(width > 0);

        // The half twip shows that positions keep their fraction: after "AB" the X must be exactly
        // 1000.5 plus the width.
        s.setCurrentX(1000.5);
        s.setCurrentY(2000);
        s.print("AB", PrintSurface::End::Stay);
        QCOMPARE(s.currentX(), 1000.5 + width);
        QCOMPARE(s.currentY(), 2000.0);
        s.print("C");
        QCOMPARE(s.currentX(), 0.0);
        QCOMPARE(s.currentY(), 2000 + height);
        // The font changes after two prints and before the third. Each recorded text must keep the
        // font it was printed with, so texts[1] stays 14 bold while texts[2] is 8 and not bold.
        s.setFontSize(8);
        s.setFontBold(false);
        s.print("d");
        s.endDoc();

        QCOMPARE(s.sent.size(), 1);
        const QList<PrintOp> texts = RecordingSurface::texts(s.sent.first());
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0].from, QPointF(1000.5, 2000));
        QCOMPARE(texts[1].from, QPointF(1000.5 + width, 2000));
        QCOMPARE(texts[1].text, QString("C"));
        QCOMPARE(texts[1].font.size, 14.0);
        QVERIFY(texts[1].font.bold);
        // "d" lies one 14 point line below 2000, since the step down was made when "C" was
        // printed, before the size became 8.
        QCOMPARE(texts[2].from, QPointF(0, 2000 + height));
        QCOMPARE(texts[2].font.size, 8.0);
        QVERIFY(!texts[2].font.bold);
        // The font outlives the document; the position starts again at the corner.
        QCOMPARE(s.font().size, 8.0);
        QCOMPARE(s.currentX(), 0.0);
        QCOMPARE(s.currentY(), 0.0);
    }

    void pagesOnlyWhenDrawn()
    {
        RecordingSurface s;
        s.endDoc();
        QVERIFY(s.sent.isEmpty());
        // Neither a new page nor an empty string counts as drawing, so this job has nothing to
        // send and leaves no entry in sent.
        s.newPage();
        s.print("");
        s.endDoc();
        QVERIFY(s.sent.isEmpty());

        s.print("uno");
        s.newPage();
        QCOMPARE(s.page(), 2);
        s.setCurrentY(500);
        s.line(0, 0, 100, 100);
        // A new page with nothing drawn after it is dropped: the job has two pages, not three.
        s.newPage();
        s.endDoc();
        QCOMPARE(s.sent.size(), 1);
        QCOMPARE(s.sent.first().size(), 2);
        QCOMPARE(s.sent.first().at(1).ops.first().kind, PrintOp::Kind::Line);
        QCOMPARE(s.page(), 1);

        // Two new pages in a row leave a blank one between.
        s.print("a");
        s.newPage();
        s.newPage();
        s.print("b");
        s.endDoc();
        // The blank page between "a" and "b" is kept because something follows it, unlike the
        // trailing one above.
        QCOMPARE(s.sent.last().size(), 3);
        QVERIFY(s.sent.last().at(1).ops.isEmpty());
    }

    void abortAndJobGuard()
    {
        RecordingSurface s;
        s.print("descartado");
        s.abort();
        s.endDoc();
        QVERIFY(s.sent.isEmpty());
        {
            // Leaving the scope without job.end() discards the drawing. The endDoc after the block
            // proves that nothing was left pending, since it would otherwise send "también".
            PrintJob job(s);
            s.print("también");
        }
        s.endDoc();
        QVERIFY(s.sent.isEmpty());
        {
            PrintJob job(s);
            s.print("enviado");
            job.end();
        }
        QCOMPARE(s.sent.size(), 1);
    }

    // A page goes to the device as soon as it is done, so a job of any length holds one page.
    // A stop cancels the job with the pages the device had; so does a device that fails, whose
    // error reaches the drawing that sent the page, and the next job starts afresh.
    void pagesLeaveAsDoneAndAStopCancels()
    {
        RecordingSurface s;
        s.print("uno");
        // The first page stays with the surface until newPage, so nothing has been received yet.
        QVERIFY(s.receiving().isEmpty());
        s.newPage();
        QCOMPARE(s.receiving().size(), 1);
        s.newPage();
        s.print("tres");
        QCOMPARE(s.receiving().size(), 2);
        QVERIFY(s.receiving().at(1).ops.isEmpty());
        s.abort();
        QVERIFY(s.sent.isEmpty());
        QCOMPARE(s.cancelled.size(), 1);
        // Cancelled holds the pages already received, "uno" and the blank one. "tres" was on the
        // unfinished third page, so one text remains.
        QCOMPARE(RecordingSurface::texts(s.cancelled.first()).size(), 1);
        QVERIFY(s.receiving().isEmpty());
        QCOMPARE(s.page(), 1);

        FallaEnPagina f(3);
        // The page is sent by newPage, not by print, so the error of the third page comes out of
        // pagina("c") itself.
        const auto pagina = [&f](const QString &texto) {
            f.print(texto);
            f.newPage();
        };
        pagina("a");
        pagina("b");
        QCOMPARE(errorDe([&] { pagina("c"); }),
                 QStringLiteral("No se pudo imprimir en la impresora Rota."));
        QCOMPARE(f.cancelled.size(), 1);
        QCOMPARE(f.cancelled.first().size(), 2);
        QCOMPARE(f.page(), 1);
        // After the failure the surface is back on page 1 with nothing received, so this page
        // counts as the first and does not meet the failing number 3.
        f.print("otra");
        f.endDoc();
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(RecordingSurface::texts(f.sent.first()).first().text, QString("otra"));
    }

    void automaticPageBreak()
    {
        // The page is 1000 twips high and a 10 point line needs at least 200, so it does not fit
        // at 900. The print moves to the top of page 2 and the first page goes out blank.
        RecordingSurface s(QSizeF(5000, 1000));
        s.setFontSize(10);
        s.setAutoPageBreak(true);
        s.setCurrentY(900);
        s.print("abajo");
        s.endDoc();
        QCOMPARE(s.sent.first().size(), 2);
        QVERIFY(s.sent.first().at(0).ops.isEmpty());
        QCOMPARE(s.sent.first().at(1).ops.first().from.y(), 0.0);
    }

    // The count asked for before a long list is the count its lines then reach. Lines are
    // given as whole pages' worth plus some.
    void pagesForLinesMatchesThePrint_data()
    {
        // The start position, the whole pages of lines and the extra lines are fetched by these
        // names in the test of the same name without _data, and the types must agree.
        QTest::addColumn<double>("desde");
        QTest::addColumn<int>("hojas");
        QTest::addColumn<int>("mas");
        QTest::newRow("none") << 0.0 << 0 << 0;
        QTest::newRow("one") << 0.0 << 0 << 1;
        QTest::newRow("a page") << 0.0 << 1 << 0;
        QTest::newRow("a page and one") << 0.0 << 1 << 1;
        QTest::newRow("under a heading") << 430.0 << 2 << 0;
        // Ten twips are left, less than one line, so the single line already needs a second page.
        QTest::newRow("below the end") << 990.0 << 0 << 1;
        QTest::newRow("many pages") << 250.0 << 300 << 2;
    }

    void pagesForLinesMatchesThePrint()
    {
        QFETCH(double, desde);
        QFETCH(int, hojas);
        QFETCH(int, mas);
        RecordingSurface s(QSizeF(5000, 1000));
        s.setFont({"Courier New", 8, false, false, false});
        // The lines of a page counted from its top, rounded down. If a line were 180 high, 5 would
        // fit, and the last row would print 300 * 5 + 2 = 1502 lines. The font has to be set
        // first, as the height comes from it.
        const int lineas = hojas * int(1000 / s.textHeight()) + mas;
        s.setAutoPageBreak(true);
        s.setCurrentY(desde);
        // Asked before printing, from the position the list will start at. The loop then turns
        // pages by automatic breaks alone, and page() gives the count to match; with no lines that
        // is 1.
        const qint64 paginas = s.pagesForLines(lineas);
        for (int k = 0; k < lineas; ++k)
            s.print("x");
        QCOMPARE(paginas, qint64(s.page()));
        // However the list starts, hojas full pages of lines cannot fit on fewer pages, which
        // catches both counts being too low together.
        QVERIFY(paginas >= hojas);
    }

    void linesBoxesPaperAndPicture()
    {
        RecordingSurface s;
        s.setDrawStyle(1);
        s.line(10, 20, 30, 40);
        s.setDrawStyle(0);
        s.box(100, 200, 50, 60);
        s.box(0, 0, 200, 200, true);
        QImage image(96, 48, QImage::Format_RGB32);
        // At 100 dots per inch a pixel is 1440 / 100 = 14.4 twips, so 96 by 48 pixels become
        // 1382.4 by 691.2 and the far corner lies at 2382.4, 1691.2. The tolerance covers 3937
        // being a rounded value.
        image.setDotsPerMeterX(3937); // 100 dpi
        image.setDotsPerMeterY(3937);
        s.picture(image, 1000, 1000);
        s.endDoc();
        const QList<PrintOp> ops = s.sent.first().first().ops;
        // The style in force when an operation is drawn is stored with it: the line keeps 1
        // although 0 was set before the boxes.
        QCOMPARE(ops[0].drawStyle, 1);
        QCOMPARE(ops[0].to, QPointF(30, 40));
        QCOMPARE(ops[1].kind, PrintOp::Kind::Box);
        QCOMPARE(ops[1].drawStyle, 0);
        QCOMPARE(ops[2].kind, PrintOp::Kind::FilledBox);
        QVERIFY(std::abs(ops[3].to.x() - (1000 + 96 * 14.4)) < 0.1);
        QVERIFY(std::abs(ops[3].to.y() - (1000 + 48 * 14.4)) < 0.1);

        QCOMPARE(s.paperSize(), 9);
        QCOMPARE(s.orientation(), 1);
        s.setOrientation(2);
        QCOMPARE(s.printableWidth(), 16840.0);
        // A refused value must leave the setting alone, so paper 9 and orientation 2 are still
        // there after both errors.
        QVERIFY_THROWS_EXCEPTION(Error, s.setPaperSize(3));
        QVERIFY_THROWS_EXCEPTION(Error, s.setOrientation(0));
        QCOMPARE(s.paperSize(), 9);
        QCOMPARE(s.orientation(), 2);
    }

    void pdfPlacesTextInTwips()
    {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("hoja.pdf");
        PdfSurface s(path);
        QCOMPARE(s.printableWidth(), 595 * 20.0); // A4 in whole points
        s.setFontName("Arial");
        s.setFontSize(14);
        s.setCurrentX(2000);
        s.setCurrentY(3000);
        s.print("Hola");
        // Read while the font is still 14 points, because "Mundo" must lie this far below "Hola".
        // Taken after the change to 8 it would be too small.
        const double height = s.textHeight();
        s.print("Mundo");
        s.setFontSize(8);
        s.setCurrentX(5000);
        s.setCurrentY(9000);
        s.print("pequeño", PrintSurface::End::Stay);
        s.newPage();
        s.setCurrentX(1440);
        s.setCurrentY(1440);
        s.print("Segunda");
        s.newPage();
        s.endDoc();

        QCOMPARE(pdfPages(path), 2);
        const QList<Word> words = pdfWords(path);
        QCOMPARE(words.size(), 4);
        // Word boxes are in points, so twips are divided by 20: 2000, 3000 becomes 100, 150 and
        // 1440 becomes 72. The tolerance of 0.6 points is 12 twips.
        const auto near = [](double a, double b) { return std::abs(a - b) < 0.6; };
        QCOMPARE(words[0].text, QString("Hola"));
        QVERIFY2(
            near(words[0].box.left(), 100) && near(words[0].box.top(), 150),
            qPrintable(QString("Hola at %1, %2").arg(words[0].box.left()).arg(words[0].box.top())));
        QVERIFY(near(words[1].box.left(), 0));
        QVERIFY2(near(words[1].box.top() - words[0].box.top(), height / 20),
                 qPrintable(QString("line %1 pt, font %2 pt")
                                .arg(words[1].box.top() - words[0].box.top())
                                .arg(height / 20)));
        QCOMPARE(words[2].text, QString("pequeño"));
        QVERIFY(near(words[2].box.left(), 250) && near(words[2].box.top(), 450));
        QVERIFY(near(words[3].box.left(), 72) && near(words[3].box.top(), 72));
    }

    // The pages are written beside the file as they come. A stop, a disk that fills in the
    // middle of the job (told at the page it happened, not at the end) or a file that cannot
    // be put in place leave the previous file as it was and nothing beside it.
    void pdfStoppedOrFailedKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("fallo");
        QTest::newRow("stopped") << "";
        QTest::newRow("disk full") << "bytes";
        QTest::newRow("not put in place") << "paso";
    }

    void pdfStoppedOrFailedKeepsThePreviousFile()
    {
        QFETCH(QString, fallo);
        QTemporaryDir dir;
        const QString path = dir.filePath("hojas.pdf");
        const QByteArray previo = "el archivo de antes";
        {
            // The block closes the file, so the old content is on disk before the surface starts
            // on the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(previo) == previo.size());
        }
        FalloGuardado hook;
        if (fallo == "bytes")
            hook.bytes = 4000;
        else if (fallo == "paso")
            hook.paso = 0;
        hook.persistente = true;
        const ConFallo con(hook);
        constexpr int Paginas = 40;
        // Declared outside the lambda so that it survives the exception. An error raised inside
        // the loop leaves it below 40, while one raised by job.end() finds it at 40.
        int dibujadas = 0;
        const QString error = errorDe([&] {
            PdfSurface s(path);
            PrintJob job(s);
            for (; dibujadas < Paginas; ++dibujadas) {
                s.print(QStringLiteral("Página %1").arg(dibujadas + 1));
                s.newPage();
            }
            // In the stopped row end() is not called, so the guard cancels the job when the lambda
            // returns. That is no error, and errorDe must give an empty text.
            if (!fallo.isEmpty())
                job.end();
        });
        if (fallo.isEmpty()) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY2(error.startsWith("No se pudo escribir el archivo " + path), qPrintable(error));
        }
        if (fallo == "bytes") {
            QVERIFY2(error.endsWith(": no queda espacio en el disco."), qPrintable(error));
            QVERIFY2(dibujadas < Paginas, "the full disk was told only at the end");
        }
        // Surface and job are gone by now. Hidden files are listed too, so a leftover working file
        // under a dotted name would also be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"hojas.pdf"});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), previo);
    }

    void pdfEmptyOrAbortedWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("nada.pdf");
        {
            // Two ways to write nothing: ending a job without drawing, and aborting one that has
            // drawn. The block destroys the surface before the folder is checked, so whatever its
            // destructor did would show as well.
            PdfSurface s(path);
            s.endDoc();
            s.print("x");
            s.abort();
            s.endDoc();
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// The Q_OBJECT class is declared in a .cpp, so the moc output must be included after it.
CORVANTA_TEST_MAIN(TestPrintSurface)
#include "tst_printsurface.moc"
