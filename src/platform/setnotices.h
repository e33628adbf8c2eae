#pragma once

// What the save layer's recoveries tell the player: the notices kept until the window shows
// them, and the words of a set that can't be settled now, which differ for a reader (what stands
// is opened) and for a save (nothing is written). The lowest of the recovery files, which all
// use it; internal to src/platform.
#include "filelist.h"

#include <QString>
#include <QStringList>

namespace savelayer {

// What recoveries set aside or could not finish, not told yet: one text each. Taking them
// empties the list.
QStringList takeSetAsideNotices();
// Adds a text to those, once for each text in the life of the program.
void addNotice(const QString &notice);
// Adds a text that is told each time it is found (a mix that stands at every start), though
// once among those not told yet.
void addNoticeAgain(const QString &notice);

// The way out of a wait: `notice`, the text a set that waits is told by, may be met by the
// player's settling that set from what can be reached, at the journal or mark beside `at`.
// `set` names the set (its id), so that what is told of one set is told in one box.
// `question`, where given, is what the box asks before the way out is taken, in place of the
// words of a save set's.
void offerWayOut(const QString &notice, const QString &at, const QString &set,
                 const QString &question = {});
// Where the way out of `notice` acts; "" when it offers none.
QString wayOutAt(const QString &notice);
// What the box asks before that way out is taken; "" for a save set's words.
QString wayOutQuestion(const QString &notice);
// The set `notice` is about; "" when none is known.
QString setOfNotice(const QString &notice);

// What opening the document `documentName` tells of a set cut short beside it, in its folder,
// whose files (`files`, as shown, the first in that folder) are not as the cut left them:
// `why`, naming them by name. Renamed since, one of them may be the document.
QString renamedSetText(const QString &documentName, const QStringList &files, const QString &why);

// While one stands, recoveries settle sets for a save about to write rather than for a reader:
// a set that can't be settled then refuses the save, saying it was not done.
class SettlingForSave
{
public:
    SettlingForSave();
    ~SettlingForSave();
    SettlingForSave(const SettlingForSave &) = delete;
    SettlingForSave &operator=(const SettlingForSave &) = delete;
};

// Whether a SettlingForSave stands now.
bool settlingForSave();
// While one stands, recoveries settle sets for a reader about to open the file in hand, which
// it opens as it stands where its set can't be settled.
class SettlingForReader
{
public:
    SettlingForReader();
    ~SettlingForReader();
    SettlingForReader(const SettlingForReader &) = delete;
    SettlingForReader &operator=(const SettlingForReader &) = delete;
};

// What a set that can't be settled now leaves of the file in hand: opened as it stands by a
// reader, nothing written by a save, and otherwise (a start's look, a folder not read while it
// waits) left as it stands. One sentence, that also says nothing was deleted.
QString leftAsItStands();

// Another user's set cut short at `target` (a folder the family shares): only that user may
// settle it, and nothing of theirs is touched.
[[noreturn]] void othersSet(const QString &target);

} // namespace savelayer
