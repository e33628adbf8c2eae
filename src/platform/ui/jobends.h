#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

// What became of the jobs a print handed to the print system: each is followed to its end
// (printed, ended by the print system, held, or waiting on a printer that does not print), while
// the program runs and, for the last print's jobs, at the next start; a job the print system
// ended without printing is told once, in its words.

// How long a job is followed by the running program: kFollowMs unless set otherwise (tests
// shorten it). The records keep what is still followed then for the next print or start.
constexpr qint64 kFollowMs = 20 * 60 * 1000;
qint64 followMs();
void setFollowMs(qint64 ms);

// A job the print system took from a print.
struct TakenJob
{
    QByteArray queue;
    int id = 0;
    // Unique to the print that made it.
    QByteArray key;
};

// What the print system says of a print's jobs now.
struct JobEnds
{
    // Those it ended without printing (cancelled or given up), and why, as causeText() says the
    // first of them ("el servicio de impresión interrumpió el trabajo (no tiene papel)").
    int ended = 0;
    QString why;
    // Those that wait in their queue, held or not, or whose state is not known.
    int waiting = 0;
    // Those not ended yet, to follow.
    std::vector<TakenJob> open;
};

// Asks the print system about `jobs` on a thread of its own, letting events through but no
// input, for a few seconds at most: what it did not answer counts as waiting.
JobEnds lookAtJobs(const std::vector<TakenJob> &jobs);

// "El trabajo enviado a la impresora X no se imprimió: <why>." for a print of one job, else
// "De las N hojas enviadas a la impresora X, M no se imprimieron: <why>."; "" when none ended.
QString endsText(const QString &printer, qint64 sheets, const JobEnds &ends);

// Follows `jobs` of `printer` on a thread of its own until each ends, telling the player once
// what the print system ended without printing, and a printer that stops with one of them
// waiting (unless `haltTold`): those wait with it, and are told at the next start. The record of
// the last print's jobs keeps them for the next start.
void followJobs(const QString &printer, qint64 sheets, std::vector<TakenJob> jobs,
                bool haltTold = false);

// As the program starts: follows the jobs of the last print the record holds.
void followLastPrint();

// Says `text` to the player, on the window thread, in a box of its own.
void tellPlayer(const QString &text);

// The record of the last print's jobs (`impresiones-seguidas` in the data folder).
QString followedPath();
