#pragma once

#include "platform/ui/printer.h"

// The installed printers a test says there are; current while it lives.
class FakePrinters : public PrinterList
{
public:
    explicit FakePrinters(QStringList names = {}, QString defaultName = {});
    ~FakePrinters() override;
    FakePrinters(const FakePrinters &) = delete;
    FakePrinters &operator=(const FakePrinters &) = delete;

    QStringList installed;
    QString systemDefault;

    QStringList names() const override { return installed; }
    QString defaultName() const override { return systemDefault; }

private:
    PrinterList *m_previous;
};
