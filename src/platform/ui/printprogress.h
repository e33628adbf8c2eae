#pragma once

#include "platform/ui/printstop.h"

#include <QString>
#include <QtGlobal>

class QWidget;

// A print of more pages than this asks first.
constexpr qint64 kPagesWithoutAsking = 200;

// Before a print of more than kPagesWithoutAsking pages, asks `question` (Yes or No, Yes the
// default) and returns whether to go on; a smaller print goes on without asking.
bool confirmLongPrint(QWidget *owner, qint64 pages, const QString &question);

// The question of a print that only counts pages: "Se van a imprimir N páginas. ¿Desea
// continuar?", asked above kPagesWithoutAsking pages.
bool confirmPages(QWidget *owner, qint64 pages);

// Runs a print of `pages` pages with the progress window, from its first question to the print
// system on: `body` gets the print's stop, which every job on a printer takes. Its page() after
// each page lets events through and, once "&Detener" was pressed, unwinds the print, whose job
// then discards what it had drawn, so nothing reaches the printer. The hand-off of the finished
// job to the print system shows in the same window and stops the same way until the print
// system holds the job; so does the wait for the print system's answers about the printer. Where
// no window can be shown (no widgets, or the application is closing), the waits on the print
// system are bounded by their silence instead. False (after saying "Impresión detenida.") when
// the print was stopped: a stop is final, a job of it that has not begun to print being
// cancelled even once its release was asked, and where the print system has not said yet what
// became of the job, the player is told it is cancelled as soon as it shows. A stop that came
// after the print system took the job says so, a job whose fate the print system never told
// says what was seen of its order to print and that the job is followed, a printer that keeps a
// job it took waiting says why, and a record of stopped jobs that could not be written is told
// too (the print goes all the same). What a job followed after the print turns out to be is told
// once known.
// While a stop waits on the print system the window says what it asks and for how long. A
// print of one job a sheet (PrintStop::setSheets()) that ends short of its last sheet, stopped,
// failed or unsure of a sheet, says how many sheets reached the print system and that the rest
// were not sent.
//
// Declared with PrintStop in platform/ui/printstop.h.
