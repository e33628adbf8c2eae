/*
 * Drives the report preview window from building to printing, with its dialogs answered by a fake,
 * and checks the pages shown, the PDF files written and the state left behind. A descriptor gives
 * the window its names and layout, and a builder callback fills the document whose pages the pane
 * then shows. Answers for a dialog are queued before the click that raises it, because the click
 * returns only once the dialog is over. The printer step is a hook outside the window, so the
 * tests that set it also clear it after their last print.
 */
#include "platform/error.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/reportpreview.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/midjobcheck.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Window = PreviewWindow::Controls;
using Pane = ReportPreview::Controls;

// The layout that partsKeepTheirProportions relies on: the preview ends at 120 + 9375 = 9495, left
// of the buttons at 10560, and the button tops lie 435 apart for a height of 325, so the buttons
// never overlap.
PreviewDescriptor condiciones(bool modal = false)
{
    PreviewDescriptor d;
    d.caption = QStringLiteral("Corvanta [Condiciones]");
    d.objectName = QStringLiteral("Form47");
    d.helpContext = 410;
    d.modal = modal;
    d.window = QSize(13230, 9525);
    d.preview = QRect(120, 120, 9375, 9255);
    d.buttonsLeft = 10560;
    d.buttonTops = {7965, 8400, 8835};
    d.button = QSize(1455, 325);
    return d;
}

// Three pages with a page number in the footer.
void tresPaginas(ReportDocument &doc)
{
    // Two newPage calls between three paragraphs give the three pages that the tests count in the
    // pane and in the PDF.
    doc.startDoc();
    doc.setFooter(QStringLiteral("||Página %d"));
    doc.paragraph(QStringLiteral("Uno"));
    doc.newPage();
    doc.paragraph(QStringLiteral("Dos"));
    doc.newPage();
    doc.paragraph(QStringLiteral("Tres"));
    doc.endDoc();
}

} // namespace

// A window made on the stack goes with its test, while one opened through display outlives the
// method and is left to cleanup.
class TestPreviewWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test, also a failed one. A window still open would be brought
    // forward by the next display of the same form, and that test would then see an old build. The
    // loop walks a list returned by value, so a delete does not change what it walks.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<PreviewWindow *>(w))
                delete w;
    }

    void buildsOnceAndPdfMatchesThePane()
    {
        FakeUi ui;
        QTemporaryDir dir;
        int builds = 0;
        // The counter tells a window brought forward from one built anew: it stays at 1 while the
        // window lives and reaches 2 after it was closed. The wait cursor must be on during the
        // build and off once display returns.
        auto contenido = [&](ReportDocument &doc) {
            ++builds;
            QVERIFY(QGuiApplication::overrideCursor());
            tresPaginas(doc);
        };
        PreviewWindow *w = PreviewWindow::display(condiciones(), contenido, nullptr);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Form47"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta [Condiciones]"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(builds, 1);
        QVERIFY(!QGuiApplication::overrideCursor());
        auto *vp1 = control(w, Pane::preview);
        QVERIFY(vp1);
        QCOMPARE(vp1->pageCount(), 3);
        for (ControlName<QPushButton> name :
             {Window::savePdfButton, Window::helpButton, Window::quitButton})
            QCOMPARE(control(w, name)->font().family(), QStringLiteral("Arial"));
        QCOMPARE(control(w, Window::savePdfButton)->text(), QStringLiteral("&Guardar PDF"));
        QCOMPARE(control(w, Window::helpButton)->text(), QStringLiteral("Ay&uda"));
        QCOMPARE(control(w, Window::quitButton)->text(), QStringLiteral("&Salir"));

        // Page navigation follows the view.
        auto *page = control(vp1, Pane::page);
        QCOMPARE(page->value(), 1);
        // Here the view moves and the page box follows; navigatesTheLastOfManyPages also goes the
        // other way, from the box to the view.
        vp1->view()->showPage(3);
        QCOMPARE(vp1->view()->currentPage(), 3);
        QCOMPARE(page->value(), 3);

        // Opened again while open: brought forward, not rebuilt.
        QCOMPARE(PreviewWindow::display(condiciones(), contenido, nullptr), w);
        QCOMPARE(builds, 1);

        // A new name: written without a question, as many pages as the pane.
        const QString path = dir.filePath(QStringLiteral("informe"));
        ui.saveFile(path);
        control(w, Window::savePdfButton)->click();
        QVERIFY(ui.boxes.isEmpty());
        QCOMPARE(ui.fileDialogs.size(), 1);
        QVERIFY(ui.fileDialogs[0].save);
        QCOMPARE(ui.fileDialogs[0].request.filter, QStringLiteral("Archivo PDF (*.pdf)|*.pdf|"));
        QVERIFY(QFile::exists(path)); // no extension added
        QCOMPARE(pdfPages(path), vp1->pageCount());
        QVERIFY(!QGuiApplication::overrideCursor());

        // "Ay&uda" opens the help (not installed beside this test program, which a box says).
        control(w, Window::helpButton)->click();
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.contains(QStringLiteral("no está instalada")));

        // After "&Salir" the next opening builds anew.
        control(w, Window::quitButton)->click();
        // No event loop runs between these lines, so the deferred delete of the closed window has
        // to be delivered by hand. The check after it compares just the address and does not touch
        // the deleted window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QApplication::topLevelWidgets().contains(w));
        PreviewWindow::display(condiciones(), contenido, nullptr);
        QCOMPARE(builds, 2);
    }

    // The fake keeps every dialog and box, so the counts add up over the whole method: five file
    // dialogs (cancel, No, Yes, failure, cancel) and three boxes (two questions and one error).
    void saveAnswers()
    {
        FakeUi ui;
        QTemporaryDir dir;
        PreviewWindow w(condiciones(), tresPaginas);
        auto *guardar = control(w, Window::savePdfButton);

        // Cancelled: nothing written, and the next click asks again.
        ui.saveFile(QString());
        guardar->click();
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!w.isBusy());
        QVERIFY(ui.boxes.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

        // Existing + No keeps the bytes; existing + Yes replaces them.
        const QString path = dir.filePath(QStringLiteral("viejo.pdf"));
        // These bytes are no PDF, so a refused save that wrote anyway would show in the comparison
        // below.
        writeFile(path, "contenido anterior");
        ui.saveFile(path).answer(Answer::No);
        guardar->click();
        QCOMPARE(ui.fileDialogs.size(), 2);
        QCOMPARE(ui.texts(), QStringList{"Ese archivo ya existe, ¿desea sobrescribirlo?"});
        QCOMPARE(ui.boxes[0].message.icon, Icon::Question);
        QCOMPARE(ui.boxes[0].message.buttons, Buttons::YesNo);
        QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::Yes);
        QCOMPARE(readFile(path), QByteArray("contenido anterior"));
        QVERIFY(!QGuiApplication::overrideCursor());

        ui.saveFile(path).answer(Answer::Yes);
        guardar->click();
        QVERIFY(readFile(path).startsWith("%PDF"));
        QCOMPARE(pdfPages(path), 3);
        // The replaced file is the sole entry, so the save left no temporary file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"viejo.pdf"});

        // An unwritable place: one "Error: " box without icon, then usable again.
        writeFile(dir.filePath(QStringLiteral("archivo")), "x");
        // A regular file stands where the path needs a folder, so the write fails for any user; a
        // folder without write permission would not stop root.
        ui.saveFile(dir.filePath(QStringLiteral("archivo/dentro.pdf")));
        guardar->click();
        QCOMPARE(ui.boxes.size(), 3);
        QVERIFY(ui.boxes[2].message.text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes[2].message.icon, Icon::None);
        QCOMPARE(ui.boxes[2].message.buttons, Buttons::Ok);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!w.isBusy());
        // A fifth dialog shows that the button still asks after the failed save; cancelling it
        // leaves nothing to write.
        ui.saveFile(QString());
        guardar->click();
        QCOMPARE(ui.fileDialogs.size(), 5);
    }

    // The builder throws with the document and a table both open. The error must end in a box and
    // not leave the constructor, the table must be closed, and what was built so far must make up
    // one page.
    void builderErrorKeepsWhatWasBuilt()
    {
        FakeUi ui;
        PreviewWindow w(condiciones(), [](ReportDocument &doc) {
            doc.startDoc();
            doc.startTable();
            doc.addTable(QStringLiteral("<2000"), QStringLiteral(" "), {});
            doc.setTableCell(TableProperty::Rows, 0, 0, 2);
            doc.setTableCell(TableProperty::Text, 1, 1, QStringLiteral("Hecha"));
            throw Error(QStringLiteral("División por cero"));
        });
        QCOMPARE(ui.texts(), QStringList{"Error: División por cero"});
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(w.preview()->pageCount(), 1);
        QVERIFY(!w.document().tableOpen());
    }

    // A modal display returns when the dialog is over, so it has no window to hand back and gives
    // null. The handler plays the part of the dialog's event loop: it has to close the window
    // itself and return the result.
    void modalRunsUntilClosed()
    {
        FakeUi ui;
        bool seen = false;
        ui.modal([&](QDialog &dialog) {
            seen = true;
            auto &w = static_cast<PreviewWindow &>(dialog);
            // QCOMPARE leaves its function with a plain return, which does not fit a handler that
            // returns an int. Inside this inner lambda a failed check also still lets the click
            // below close the dialog.
            [&] {
                QCOMPARE(w.objectName(), QStringLiteral("Form52"));
                QCOMPARE(w.preview()->pageCount(), 3);
            }();
            control(w, Window::quitButton)->click();
            return dialog.result();
        });
        PreviewDescriptor d = condiciones(true);
        d.objectName = QStringLiteral("Form52");
        QCOMPARE(PreviewWindow::display(d, tresPaginas, nullptr), nullptr);
        QVERIFY(seen);
        QCOMPARE(ui.modals, QStringList{"Form52"});
    }

    void partsKeepTheirProportions()
    {
        PreviewWindow w(condiciones(), tresPaginas);
        w.show();
        w.resize(1000, 700);
        auto *salir = control(w, Window::quitButton);
        auto *guardar = control(w, Window::savePdfButton);
        const QRect before = salir->geometry();
        const double leftShare = double(w.preview()->geometry().right()) / w.width();
        // Both sides double, so the button's place and width must double too, give or take 2
        // pixels for rounding: a left edge at 800 may land from 1598 to 1602. The preview's right
        // edge is compared as a share of the width instead.
        w.resize(2000, 1400);
        QVERIFY(qAbs(salir->geometry().x() - 2 * before.x()) <= 2);
        QVERIFY(qAbs(salir->geometry().width() - 2 * before.width()) <= 2);
        QVERIFY(qAbs(double(w.preview()->geometry().right()) / w.width() - leftShare) < 0.01);
        QVERIFY(guardar->geometry().bottom() < salir->geometry().top());
        QVERIFY(salir->geometry().left() > w.preview()->geometry().right());
    }

    // The longest played-columns preview has 29,894 pages.
    void navigatesTheLastOfManyPages()
    {
        PreviewWindow w(condiciones(), [](ReportDocument &doc) {
            doc.startDoc();
            // The document starts with a page, so the loop stops one short: 29,893 new pages make
            // 29,894.
            for (int page = 1; page < 29894; ++page)
                doc.newPage();
            doc.paragraph(QStringLiteral("Última"));
            doc.endDoc();
        });
        w.show();
        w.resize(1000, 700);
        ReportPreview *vp1 = w.preview();
        auto *zoom = control(vp1, Pane::zoom);
        // The largest zoom gives the tallest pages. At 1,000 pixels each they would add up to
        // 29,894,000, past the 16,777,215 pixels that a single QWidget can be high.
        zoom->setCurrentIndex(zoom->count() - 1); // the largest
        QCOMPARE(vp1->pageCount(), 29894);
        vp1->view()->showPage(29894);
        QCOMPARE(vp1->view()->currentPage(), 29894);
        QCOMPARE(control(vp1, Pane::page)->value(), 29894);
        control(vp1, Pane::page)->setValue(12000);
        QCOMPARE(vp1->view()->currentPage(), 12000);
        // The grab makes the viewport paint at once, so drawing far down the document is tested
        // and not just the page number.
        QVERIFY(!vp1->view()->viewport()->grab().isNull());
    }

    void printGoesThroughThePrinterStep()
    {
        PreviewWindow w(condiciones(), tresPaginas);
        int steps = 0;
        // A null printer means there is nothing to print on: the click asks once and leaves the
        // window free for the next one.
        setReportPrinterStep([&]() -> QPrinter * {
            ++steps;
            return nullptr;
        });
        w.preview()->printButton()->click();
        QCOMPARE(steps, 1);
        QVERIFY(!w.isBusy());

        // Printed on the paper where the page has it, whatever the printer's
        // own margins.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
        // 20 mm are about 56.7 points and 30 mm about 85, so text shifted by these margins would
        // miss the expected 72 points by far more than the 1.5 allowed.
        printer.setPageMargins(QMarginsF(20, 30, 20, 20), QPageLayout::Millimeter);
        setReportPrinterStep([&] { return &printer; });
        w.preview()->printButton()->click();
        // The step refers to a local printer, so it is cleared before that printer goes out of
        // scope.
        setReportPrinterStep({});
        QCOMPARE(pdfPages(printer.outputFileName()), 3);
        QProcess p;
        // With -bbox, pdftotext writes each word with its box in points from the top left of the
        // page, so 72 is one inch from either edge. The program must be installed where the test
        // runs.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), printer.outputFileName(), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(kLongWaitMs));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression uno(
            QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Uno<"));
        const auto m = uno.match(html);
        QVERIFY2(m.hasMatch(), qPrintable(html));
        QVERIFY(qAbs(m.captured(1).toDouble() - 72) < 1.5);
        QVERIFY(qAbs(m.captured(2).toDouble() - 72) < 1.5);
    }

    // A print of more than 200 pages asks first with its pages; "&Detener" between pages
    // cancels the job, so none of it reaches the printer (here, its output file is removed).
    void longPrintAsksPagesAndStops()
    {
        PreviewWindow w(condiciones(), [](ReportDocument &doc) {
            doc.startDoc();
            // 201 is the smallest count that brings up the question. The first page needs no
            // newPage, so the pages match the numbers printed on them.
            for (int page = 1; page <= 201; ++page) {
                if (page > 1)
                    doc.newPage();
                doc.paragraph(QString::number(page));
            }
            doc.endDoc();
        });
        w.show();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
        int steps = 0;
        setReportPrinterStep([&] {
            ++steps;
            return &printer;
        });
        FakeUi ui;
        ui.answer(Answer::No);
        w.preview()->printButton()->click();
        QCOMPARE(ui.texts(), QStringList{"Se van a imprimir 201 páginas. ¿Desea continuar?"});
        // The question comes before the printer step: after a No, no printer has been asked for.
        QCOMPARE(steps, 0);

        ui.answer(Answer::Yes);
        // The click on print does not return until the job ends, so the stop button has to be
        // pressed from inside it. The check is set up before the click and waits for the progress
        // window; ran() then proves that the job was met midway.
        const MidJobCheck enMedio(
            [] { return JobProgress::shown() != nullptr; },
            [] { pulsarBoton(*JobProgress::shown(), JobProgress::Controls::stopButton); });
        w.preview()->printButton()->click();
        setReportPrinterStep({});
        QVERIFY(enMedio.ran());
        QCOMPARE(steps, 1);
        // The texts also hold the two questions, so the message about the stop is looked for at
        // the end.
        QCOMPARE(ui.texts().last(), QStringLiteral("Impresión detenida."));
        QVERIFY(!QFile::exists(printer.outputFileName()));
        QVERIFY(!w.isBusy());
    }
};

CORVANTA_TEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
