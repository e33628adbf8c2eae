#pragma once

#include <QString>
#include <functional>

class PrintStop;
class QPrinter;
class ReportDocument;

// Called after each page with the page done and the page count; returning
// true stops the job.
using ReportProgress = std::function<bool(int page, int pages)>;

// Writes every page of the document as a PDF file at path. The file is written
// beside it and renamed into place, so a failure leaves an existing file as it
// was. Throws Error with a Spanish description; a stopped job writes nothing.
void writeReportPdf(const ReportDocument &document, const QString &path,
                    const ReportProgress &progress = {});

// Prints every page of the document on the printer, placed on the paper as on
// the page, each followed by `stop`'s page step; the job's hand-off shows in
// its window. Throws Error; a stopped or failed job is cancelled, so none of it
// is printed.
void printReport(const ReportDocument &document, QPrinter &printer, PrintStop &stop);
