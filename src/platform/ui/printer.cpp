#include "platform/ui/printer.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/systemreason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cups/cups.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

class SystemPrinters : public PrinterList
{
public:
    QStringList names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultName() const override { return QPrinterInfo::defaultPrinterName(); }
};

SystemPrinters g_systemPrinters;
PrinterList *g_printers = &g_systemPrinters;

// Empty until the first use, which takes the system's default.
QString g_current;
bool g_currentChosen = false;

std::unique_ptr<QPrinter> g_printer;

void makeCurrent(const QString &name)
{
    g_current = name;
    g_currentChosen = true;
    if (!g_printer || name.isEmpty() || g_printer->printerName() == name)
        return;
    // The paper and orientation chosen so far stay whichever printer is current.
    const QPageLayout layout = g_printer->pageLayout();
    g_printer->setPrinterName(name);
    g_printer->setPageSize(layout.pageSize());
    g_printer->setPageOrientation(layout.orientation());
}

QString printerError(const QPrinter &printer)
{
    return QStringLiteral("No se pudo imprimir en la impresora %1.").arg(printer.printerName());
}

// Hands a finished spool file to the print system with the options the system's own print
// engine gives a job of this printer's settings.
void submitSpool(const QPrinter &printer, const QString &file)
{
    const QPageLayout layout = printer.pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const auto add = [&options](const char *name, const QByteArray &value) {
        options.emplace_back(name, value);
    };
    add("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        add("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        add("landscape", "");
    std::vector<cups_option_t> cupsOptions;
    for (auto &[name, value] : options)
        cupsOptions.push_back({name.data(), value.data()});
    // A printer instance ("queue/instance") prints on its queue.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    if (cupsPrintFile(queue.constData(), QFile::encodeName(file).constData(),
                      printer.docName().toLocal8Bit().constData(), int(cupsOptions.size()),
                      cupsOptions.data()) == 0)
        throw Error(printerError(printer));
}

class PrinterSurface : public PrintSurface
{
protected:
    QSizeF printableSize() const override
    {
        return currentPrinter().pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    }
    int devicePaperSize() const override
    {
        return codeFromPageSize(currentPrinter().pageLayout().pageSize());
    }
    void setDevicePaperSize(int code) override
    {
        currentPrinter().setPageSize(pageSizeFromCode(code));
    }
    int deviceOrientation() const override
    {
        return currentPrinter().pageLayout().orientation() == QPageLayout::Landscape ? Landscape
                                                                                     : Portrait;
    }
    void setDeviceOrientation(int code) override
    {
        currentPrinter().setPageOrientation(code == Landscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    }
    void sendPage(const PrintPage &page) override
    {
        QPrinter &printer = currentPrinter();
        if (!m_job) {
            checkPrinters();
            applyLayout(printer, page);
            m_job = std::make_unique<PrinterJob>(printer);
        } else {
            applyLayout(printer, page);
            m_job->newPage();
        }
        QPainter &painter = m_job->painter();
        const double scale = printer.resolution() / 1440.0;
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPrintPage(painter, page);
    }
    void finishJob() override
    {
        const std::unique_ptr<PrinterJob> job = std::move(m_job);
        job->finish();
    }
    void cancelJob() noexcept override { m_job.reset(); }

private:
    static void applyLayout(QPrinter &printer, const PrintPage &page)
    {
        printer.setPageSize(pageSizeFromCode(page.paperSize));
        printer.setPageOrientation(page.orientation == Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    }

    std::unique_ptr<PrinterJob> m_job;
};

PrinterSurface *programSurface()
{
    static PrinterSurface surface;
    return &surface;
}

PrintSurface *g_surface = nullptr;

} // namespace

PrinterList &printerList()
{
    return *g_printers;
}

PrinterList *installPrinterList(PrinterList *list)
{
    PrinterList *previous = g_printers == &g_systemPrinters ? nullptr : g_printers;
    g_printers = list ? list : &g_systemPrinters;
    g_current.clear();
    g_currentChosen = false;
    return previous;
}

void applyPrinterSetting()
{
    const QString chosen =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(kPrinterSection),
                      QString::fromLatin1(kPrinterKey));
    const QStringList names = printerList().names();
    for (const QString &name : names) {
        if (name == chosen) {
            makeCurrent(name);
            return;
        }
    }
    if (chosen == QLatin1String(kSystemDefaultPrinter))
        makeCurrent(printerList().defaultName());
}

QString currentPrinterName()
{
    if (!g_currentChosen)
        return printerList().defaultName();
    return g_current;
}

QPrinter &currentPrinter()
{
    if (!g_printer) {
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer's engines need the application: drop it before the application goes.
        qAddPostRoutine([] { g_printer.reset(); });
        g_printer->setFullPage(false);
        if (g_currentChosen)
            makeCurrent(g_current);
    }
    return *g_printer;
}

bool hasPrinters()
{
    return !printerList().names().isEmpty();
}

void checkPrinters()
{
    if (!hasPrinters())
        throw Error(QStringLiteral("No hay ninguna impresora disponible."));
}

PrintSurface &printerSurface()
{
    return g_surface ? *g_surface : *programSurface();
}

PrintSurface *installPrinterSurface(PrintSurface *surface)
{
    PrintSurface *previous = g_surface;
    g_surface = surface;
    return previous;
}

PrinterJob::PrinterJob(QPrinter &printer) : m_printer(printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()) {
        // No ".pdf" at the end: that name would switch the printer to a plain PDF writer.
        m_spool = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                   QStringLiteral("/corvanta-impresion-XXXXXX"));
        if (!m_spool->open())
            throw Error(withReason(printerError(printer), *m_spool));
        m_spool->close();
        printer.setOutputFileName(m_spool->fileName());
    }
    if (!m_painter.begin(&printer)) {
        endPainting();
        throw Error(printerError(printer));
    }
    m_open = true;
}

PrinterJob::~PrinterJob()
{
    cancel();
}

void PrinterJob::fail()
{
    cancel();
    throw Error(printerError(m_printer));
}

void PrinterJob::newPage()
{
    if (!m_printer.newPage())
        fail();
}

void PrinterJob::endPainting() noexcept
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_spool)
        m_printer.setOutputFileName(QString());
}

void PrinterJob::finish()
{
    if (!m_open)
        return;
    if (!m_painter.end())
        fail();
    if (m_spool) {
        endPainting();
        try {
            submitSpool(m_printer, m_spool->fileName());
        } catch (...) {
            cancel();
            throw;
        }
        m_spool.reset();
    }
    m_open = false;
}

void PrinterJob::cancel() noexcept
{
    if (!m_open)
        return;
    m_open = false;
    endPainting();
    if (m_spool)
        m_spool.reset();
    else
        QFile::remove(m_printer.outputFileName());
}
