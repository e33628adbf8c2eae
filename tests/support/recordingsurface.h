#pragma once

#include "platform/ui/printer.h"

// A print surface that keeps every document sent, with the twips and font state of each
// drawing, measured like the PDF surface. It stands in for the printer's surface while it
// lives.
class RecordingSurface : public PrintSurface
{
public:
    // The printable area in twips for portrait; landscape swaps it. A4 by default.
    explicit RecordingSurface(QSizeF printable = QSizeF(11900, 16840));
    ~RecordingSurface() override;

    QList<PrintDocument> sent;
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
    void send(const PrintDocument &document) override { sent.append(document); }

private:
    QSizeF m_printable;
    PrintSurface *m_previous;
};
