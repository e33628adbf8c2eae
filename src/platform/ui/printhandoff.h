#pragma once

#include <QtGlobal>
#include <memory>

class QPrinter;
class QTemporaryFile;

// Hands a finished spool file of `printer`'s job to the print system off the window thread,
// which meanwhile lets the HandOffWatch (platform/ui/printer.h) show the progress and answer a
// stop. Throws Error, PrintStopped or PrintNotStopped. Used only by PrinterJob.
void handOffSpool(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool);
