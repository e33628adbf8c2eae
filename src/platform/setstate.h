#pragma once

// The one judgement of an unfinished set of files: a document's, the season's, a syndicate's, a
// release's or a season-data download's. Each kind reads its own journal and looks at its own
// files; what it found is handed here, and what comes back is what may be done. No kind decides
// by itself that a set finished or that a file is the set's: a set is done only when its journal
// says so, and a file is the set's only when it carries the set's id and holds bytes the set
// knows (those it found there, or those it wrote).
#include <QByteArray>
#include <QList>
#include <QString>

namespace saveset {

// What a set's journal says it reached. Written in the journal before each change of phase.
enum class Phase
{
    Staging,   // new copies being written beside the targets; no target touched
    Switching, // targets being put in place; every mark was written before the first
    Committed, // every target holds its new bytes; only tidying is left
};

// Which way an unfinished switch is settled: a save goes back to the old files, an
// installation past its point of no return goes on to the new ones.
enum class Direction
{
    Back,
    Forward,
};

// What stands at one target now, against what the journal recorded.
enum class Holds
{
    Old,     // what the set found there (nothing, when there was nothing)
    New,     // what the set wrote there (nothing, when the set removes it)
    Nothing, // nothing, where the set both found and writes a file: between two renames
    Other,   // anything else: not this set's file
};

// One target as its kind of set found it.
struct Target
{
    QString shown;            // the file as the player knows it, for messages
    bool reachable = true;    // its folder could be opened now
    QString unreachableWhy;   // why not, in the system's words, when not
    bool marked = true;       // it carries the set's id (a kind without marks passes true)
    Holds holds = Holds::Old; // read by digest, never by name alone
    bool keptOld = false;     // a copy of the old bytes carrying the set's id lies beside it
    bool stagedNew = false;   // a copy of the new bytes carrying the set's id lies beside it
    bool foundFile = true;    // the set found a file there (false: it creates one)
    bool writesFile = true;   // the set puts a file there (false: it removes the one found)
    // The bytes the set writes there are those it found.
    bool sameBothSides = false;
    // It lies in the folder the set's journal lies in.
    bool besideJournal = false;
    // A copy under the set's name beside it that holds bytes the set never wrote, nor the first
    // of them (one cut short), as the player is shown it; "" when there is none.
    QString strayCopy;
};

enum class State
{
    Staging,   // undo: remove the staged copies and marks carrying the id, journal last
    Switching, // settle in the set's direction: every target was found as the set left it
    Committed, // tidy: remove kept copies and marks carrying the id, journal last
    Waiting,   // touch nothing: a folder is away, or a target is not the set's file now
    Foreign,   // touch nothing: the journal is not the running user's (another user's set)
    // Follow nothing: the journal names copies that are not its set's, and is set aside.
    Unfollowed,
};

struct Verdict
{
    State state = State::Staging;
    int target = -1; // the target a wait is about, -1 when none
    // For Waiting, Foreign and Unfollowed: what was found, a clause in the player's words that
    // the kind's message puts in its sentence after naming the set's files with their folders
    // ("la carpeta de Jlig2.rar no está disponible: …"). A file is named by its name alone, or
    // as shown where two of the set's files share it.
    QString why;
};

// The state of a set whose journal, the running user's own unless `foreign`, says `phase`.
// A set still staging whose target holds anything but what it found, or has neither its mark
// nor its staged copy beside it, waits: no target was touched yet, so that file is not the
// set's. But a journal found behind its set (a power cut lost its last change of phase) is met
// by what the targets hold: one that carries the mark and holds the new bytes (or nothing
// between its renames) with the old ones kept beside it shows the switch had begun, and the set
// is judged as switching. A file the set creates shows nothing so.
// A committed set with a target out of reach stays Committed: what can be reached is tidied,
// and the journal stays until nothing of the set remains (journalMayGo).
// A set in reach whose judgement would touch its files while a copy under its name holds what
// it never wrote is Unfollowed: its journal names files that are not its own.
Verdict classify(Phase phase, const QList<Target> &targets, Direction direction,
                 bool foreign = false);

// Target `i` of `targets` as a reason names it, the set's files having been named with their
// folders before: by its name, or as shown where another target shares that name.
QString namedIn(const QList<Target> &targets, qsizetype i);

// Whether the journal of a committed set may go once what can be reached of it was tidied:
// every target is in reach, and each holds what the set wrote (or what it found, where the two
// are the same) or lies beside the journal. A file there saved again since is the player's, and
// its folder, the journal's own, hides nothing of the set. A target elsewhere holding anything
// else may be a folder found in place of the set's own (an empty mount point, a cloned disk)
// that still hides its marks and copies: the journal stays for it.
bool journalMayGo(const QList<Target> &targets);

// A new set's id: random, 16 hex digits, never reused by another save.
QByteArray newSetId();

// The digest a journal records of a file's bytes (SHA-256, hex).
QByteArray digestOf(const QByteArray &bytes);

// The phase as a journal writes it, and back; nothing for a word no release writes.
QByteArray phaseWord(Phase phase);
bool phaseFromWord(const QByteArray &word, Phase &phase);

} // namespace saveset
