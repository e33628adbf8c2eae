#pragma once

#include "platform/ui/printer.h"

#include <utility>

// A print surface that keeps every document sent, with the twips and font state of each
// drawing, measured like the PDF surface. It stands in for the printer's surface while it
// lives.
class RecordingSurface : public PrintSurface
{
public:
    // The printable area in twips for portrait; landscape swaps it. A4 by default.
    explicit RecordingSurface(QSizeF printable = QSizeF(11900, 16840));
    ~RecordingSurface() override;

    // The jobs completed, each with its pages.
    QList<PrintDocument> sent;
    // The jobs cancelled, each with the pages the device had been given.
    QList<PrintDocument> cancelled;
    // The pages of the open job that the device holds so far.
    const PrintDocument &receiving() const { return m_job; }
    int paperCode = PaperA4;
    int orientationCode = Portrait;

    // The text drawings of a sent document, every page in order.
    static QList<PrintOp> texts(const PrintDocument &document);

protected:
    QSizeF printableSize() const override;
    int devicePaperSize() const override { return paperCode; }
    void setDevicePaperSize(int code) override { paperCode = code; }
    int deviceOrientation() const override { return orientationCode; }
    void setDeviceOrientation(int code) override { orientationCode = code; }
    void sendPage(const PrintPage &page) override { m_job.append(page); }
    void finishJob() override { sent.append(std::exchange(m_job, {})); }
    void cancelJob() noexcept override
    {
        if (!m_job.isEmpty())
            cancelled.append(std::exchange(m_job, {}));
    }

private:
    QSizeF m_printable;
    PrintDocument m_job;
    PrintSurface *m_previous;
};
