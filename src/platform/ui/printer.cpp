#include "platform/ui/printer.h"

#include "platform/error.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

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
    void send(const PrintDocument &document) override
    {
        checkPrinters();
        QPrinter &printer = currentPrinter();
        const auto fail = [&printer] {
            throw Error(QStringLiteral("No se pudo imprimir en la impresora %1.")
                            .arg(printer.printerName()));
        };
        const auto applyLayout = [&printer](const PrintPage &page) {
            printer.setPageSize(pageSizeFromCode(page.paperSize));
            printer.setPageOrientation(page.orientation == Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
        };
        applyLayout(document.first());
        QPainter painter;
        if (!painter.begin(&printer))
            fail();
        const double scale = printer.resolution() / 1440.0;
        for (qsizetype i = 0; i < document.size(); ++i) {
            if (i > 0) {
                applyLayout(document.at(i));
                if (!printer.newPage()) {
                    printer.abort();
                    painter.end();
                    fail();
                }
            }
            painter.resetTransform();
            painter.scale(scale, scale);
            paintPrintPage(painter, document.at(i));
        }
        if (!painter.end())
            fail();
    }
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
