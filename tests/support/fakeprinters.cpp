/*
 * Puts a test's printer list in place and restores the previous one on destruction, so nested
 * instances must end in reverse order.
 */
#include "support/fakeprinters.h"

FakePrinters::FakePrinters(QStringList names, QString defaultName)
    : installed(std::move(names)), systemDefault(std::move(defaultName)),
      m_previous(installPrinterList(this))
{
}

FakePrinters::~FakePrinters()
{
    installPrinterList(m_previous);
}
