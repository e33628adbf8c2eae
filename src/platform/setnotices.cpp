/*
 * Keeps, for the whole process, the texts that recoveries leave for the player, and words some of
 * them by who is waiting on the result. Texts queue until taken, while a separate record of what
 * was told outlives the taking. The notice text itself is the key to its way out, question and
 * set, so a lookup needs exactly the string that was offered. One mutex guards these shared
 * containers; the save and reader guards count per thread, so they need no lock and affect only
 * the thread that made them.
 */
#include "platform/setnotices.h"

#include "platform/error.h"
#include "platform/savenames.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <utility>

namespace savelayer {

namespace {

QMutex noticesMutex;
QStringList pendingNotices;
QSet<QString> toldNotices;
QHash<QString, QString> wayOuts;
QHash<QString, QString> setsOfNotices;
QHash<QString, QString> wayOutQuestions;
// Counters rather than flags, so guards can nest: with two standing, the end of the inner one
// takes 2 to 1 and the mode holds.
thread_local int forSave = 0;
thread_local int forReader = 0;

const QString kOpened = QStringLiteral("Se abre lo que hay, que puede no estar completo; no se ha "
                                       "borrado nada.");
const QString kLeft = QStringLiteral("Lo que hay se deja como está, que puede no estar completo; "
                                     "no se ha borrado nada.");

// A set told by a start's look and then by a reader differs only in what it says of the file in
// hand: it is told once.
QString toldKey(QString notice)
{
    // Works on its own copy, so only the key is changed; the queued text keeps the wording it came
    // with.
    return notice.replace(kOpened, kLeft);
}

} // namespace

QStringList takeSetAsideNotices()
{
    const QMutexLocker lock(&noticesMutex);
    // Reading and emptying happen under one lock, so a notice added meanwhile lands either in this
    // result or in the next. The told keys stay, which keeps addNotice() from queuing a taken text
    // again.
    return std::exchange(pendingNotices, QStringList());
}

void addNotice(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    if (toldNotices.contains(toldKey(notice)))
        return;
    toldNotices.insert(toldKey(notice));
    pendingNotices.append(notice);
}

void addNoticeAgain(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    toldNotices.insert(toldKey(notice));
    // Looks at the pending list, not the told keys, so a text already taken is queued anew.
    if (!pendingNotices.contains(notice))
        pendingNotices.append(notice);
}

void offerWayOut(const QString &notice, const QString &at, const QString &set,
                 const QString &question)
{
    const QMutexLocker lock(&noticesMutex);
    // An empty argument stores nothing and leaves any earlier value for this notice in place.
    if (!question.isEmpty())
        wayOutQuestions.insert(notice, question);
    if (!at.isEmpty())
        wayOuts.insert(notice, at);
    if (!set.isEmpty())
        setsOfNotices.insert(notice, set);
}

QString setOfNotice(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    return setsOfNotices.value(notice);
}

QString wayOutAt(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    return wayOuts.value(notice);
}

QString wayOutQuestion(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    return wayOutQuestions.value(notice);
}

SettlingForSave::SettlingForSave()
{
    ++forSave;
}

SettlingForSave::~SettlingForSave()
{
    --forSave;
}

bool settlingForSave()
{
    return forSave > 0;
}

SettlingForReader::SettlingForReader()
{
    ++forReader;
}

SettlingForReader::~SettlingForReader()
{
    --forReader;
}

QString leftAsItStands()
{
    // Tested first, so a save's wording wins when both kinds of guard stand on the thread.
    if (forSave > 0)
        return QStringLiteral("Por eso no se ha guardado ahora, y no se ha borrado nada.");
    return forReader > 0 ? kOpened : kLeft;
}

void othersSet(const QString &target)
{
    if (forSave > 0)
        throw Error(QStringLiteral("No se ha guardado %1: un guardado de ese archivo que hizo otro "
                                   "usuario del ordenador se interrumpió, y solo ese usuario puede "
                                   "terminarlo. No se ha tocado nada suyo. Pídale que abra el "
                                   "archivo con Corvanta y vuelva a guardar después.")
                        .arg(shownPath(target)));
    throw Error(QStringLiteral("Un guardado de %1 que hizo otro usuario del ordenador se "
                               "interrumpió, y solo ese usuario puede terminarlo: se abre lo que "
                               "hay, que puede no estar completo, y no se ha tocado nada suyo. "
                               "Pídale que abra el archivo con Corvanta antes de usarlo.")
                    .arg(shownPath(target)));
}

QString renamedSetText(const QString &documentName, const QStringList &files, const QString &why)
{
    // The three values go in by one arg() call, so a file name containing "%2" is not itself
    // filled in.
    return QStringLiteral("Junto a %1 quedó un guardado interrumpido de %2, cuyos archivos no "
                          "están como quedaron: %3. Si cambió el nombre de esos archivos, puede "
                          "que %1 sea uno de ellos y no esté completo: vuelva a poner a esos "
                          "archivos el nombre que tenían y abra de nuevo el documento, y Corvanta "
                          "lo dejará como estaba antes de ese guardado.")
        .arg(documentName, namedByFolder(files), why);
}

} // namespace savelayer
