#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

// A print of more pages than this asks first.
constexpr qint64 kPagesWithoutAsking = 200;

// Before a print of more than kPagesWithoutAsking pages, asks `question` (Yes or No, Yes the
// default) and returns whether to go on; a smaller print goes on without asking.
bool confirmLongPrint(QWidget *owner, qint64 pages, const QString &question);

// The question of a print that only counts pages: "Se van a imprimir N páginas. ¿Desea
// continuar?", asked above kPagesWithoutAsking pages.
bool confirmPages(QWidget *owner, qint64 pages);

// Runs a print of `pages` pages with the progress window. `body` gets the step to call after
// each page: it lets events through and, once "&Detener" was pressed, unwinds the print, whose
// PrintJob then discards what it had drawn, so nothing reaches the printer. The hand-off of the
// finished job to the print system shows in the same window and stops the same way until the
// print system holds the job; so does the wait for the print system's answers about the
// printer. False (after saying "Impresión detenida.") when the print was stopped; a stop that
// came after the job was released says so, and so does a record of stopped jobs that could not
// be written (the print goes all the same).
bool printWithProgress(QWidget *owner, qint64 pages,
                       const std::function<void(const std::function<void()> &page)> &body);

// A print of a few pages drawn straight onto the printer, from its first question to the print
// system on, with the progress window and "&Detener" as printWithProgress() shows it. False when
// it was stopped.
bool printWithStop(QWidget *owner, const std::function<void()> &body);
