#pragma once

// What a save set's journal and marks say, as this release writes them. The journal, beside the
// set's first target: its id, the phase it reached, and for each target its name relative to
// the journal's folder, what the save found there and what it writes there. A mark, beside each
// other target: the id and the journal's target relative to the mark's folder. Internal to
// src/platform.
#include "platform/setstate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct stat;

namespace savelayer {

constexpr char kSetJournalHeader[] = "corvanta-conjunto";
constexpr char kSetMarkHeader[] = "corvanta-marca";

struct SetJournal
{
    struct Entry
    {
        QString rel;
        // "-" for nothing; else what foundToken() gives of the file the save found.
        QByteArray found;
        // "-" for nothing (the save removes the file); else ByteDigest's result of its bytes.
        QByteArray writes;
        // ByteDigest's result of the bytes of the file the save found; empty for nothing, and
        // in the journals this release wrote before it recorded them. Written in the journal
        // after the found token and a '#'.
        QByteArray foundDigest = {};
        // What foundToken() gave of the staged copy before the switch, which its rename over
        // the target keeps: the quick path to the new bytes, the digest deciding where it
        // fails. Written after the digest and a '#'; empty in earlier journals.
        QByteArray writtenToken = {};
    };
    QByteArray id;
    saveset::Phase phase = saveset::Phase::Staging;
    QList<Entry> entries;
};

struct SetMark
{
    QByteArray id;
    QString journal; // the journal's target, relative to the mark's folder
    // What the save writes at the mark's target, as the journal's entry says it; empty in the
    // marks this release wrote before it recorded that.
    QByteArray writes = {};
};

QByteArray journalBytes(const SetJournal &journal);
// The phase as journalBytes() writes it, at a fixed width and place in the journal, so that a
// change of phase is one write of these bytes at kPhaseOffset over the ones there.
QByteArray phaseField(saveset::Phase phase);
inline constexpr qint64 kPhaseOffset =
    sizeof(kSetJournalHeader) + sizeof("id 0123456789abcdef") + sizeof("fase ") - 1;
// Nothing for text that is not such a journal, whole.
std::optional<SetJournal> parseSetJournal(const QList<QByteArray> &lines);

QByteArray markBytes(const SetMark &mark);
std::optional<SetMark> parseSetMark(const QList<QByteArray> &lines);

// How a journal knows the file a save found at a glance: its size and the time it was last
// written, which a kept copy (a hard link of it, or the file itself moved) keeps, and a copy
// with `cp -a` or a restore keeps too. A copy by a tool that keeps times to the second or not at
// all loses it: the digest of the bytes found (SetJournal::Entry::foundDigest) then decides.
QByteArray foundToken(const struct stat &st);

// An id as newSetId() draws it: 16 hex digits.
bool wellFormedId(const QByteArray &id);

} // namespace savelayer
