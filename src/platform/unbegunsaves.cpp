#include "platform/unbegunsaves.h"

#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/savenames.h"
#include "platform/setfolders.h"
#include "platform/setjournal.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <optional>

namespace savelayer {

namespace {

QMutex underWayMutex;
QHash<QByteArray, QStringList> underWay;

// Whether a save of this process writes beside `target` now, or with the id `id`.
bool writingNow(const QString &target, const QByteArray &id)
{
    const QMutexLocker lock(&underWayMutex);
    if (!id.isEmpty() && underWay.contains(id))
        return true;
    return std::any_of(underWay.cbegin(), underWay.cend(),
                       [&](const QStringList &targets) { return targets.contains(target); });
}

// The texts of the journals and marks in `folder`, a damaged one's too; none where the folder
// can't be listed, or one of them is not the running user's or can't be read: what they would
// say can't be known then.
std::optional<QList<QByteArray>> journalTexts(const QString &folder)
{
    const std::optional<QStringList> names = namesIn(folder);
    if (!names)
        return std::nullopt;
    const QString saving = QLatin1String(kTagged.saving);
    QList<QByteArray> texts;
    for (const QString &name : *names) {
        if (!name.endsWith(saving, Qt::CaseInsensitive))
            continue;
        const std::optional<QByteArray> text =
            readSmallFile(folder + QLatin1Char('/') + name, 1 << 20, {true, true, true});
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

} // namespace

void saveUnderWay(const QByteArray &id, const QStringList &targets)
{
    const QMutexLocker lock(&underWayMutex);
    underWay.insert(id, targets);
}

void saveOver(const QByteArray &id)
{
    const QMutexLocker lock(&underWayMutex);
    underWay.remove(id);
}

bool dropUnbegunLeftovers(const QString &target)
{
    const QString folder = folderOf(target);
    const QString name = fileNameOf(target);
    const QString saving = name + QLatin1String(kTagged.saving);
    const QString staged = name + QLatin1String(kTagged.staged) + QLatin1Char('-');
    const QString ours = name + QStringLiteral(".corvanta-");
    const std::optional<QStringList> names = namesIn(folder);
    if (!names || writingNow(target, {}))
        return false;
    bool journalBeside = false;
    QStringList temporaries;
    QList<std::pair<QString, QByteArray>> stagedCopies;
    for (const QString &entry : *names) {
        if (entry.compare(saving, Qt::CaseInsensitive) == 0) {
            journalBeside = true;
        } else if (!entry.startsWith(ours)) {
            continue;
        } else if (isTemporaryOf(entry, saving)) {
            temporaries.append(entry);
        } else if (entry.startsWith(staged)) {
            const QString rest = entry.mid(staged.size());
            const QByteArray id = rest.section(QLatin1Char('.'), 0, 0).toLatin1();
            if (wellFormedId(id) && (rest.size() == id.size() || isTemporaryOf(entry, staged + id)))
                stagedCopies.append({entry, id});
        }
    }
    if (temporaries.isEmpty() && stagedCopies.isEmpty())
        return false;
    // Nothing is touched where a journal that may name these files can't be read now.
    std::optional<QList<QByteArray>> journals = journalTexts(folder);
    if (journals && QDir::cleanPath(folderOf(folder)) == dataFolder()) {
        const std::optional<QList<QByteArray>> above = journalTexts(dataFolder());
        journals = above ? std::optional(*journals + *above) : std::nullopt;
    }
    if (!journals)
        return false;
    // New bytes are only put in place once the journal, and a mark beside every target, say
    // the switch began; where one stands, its set is settled from it.
    if (!journalBeside) {
        for (const std::pair<QString, QByteArray> &copy : std::as_const(stagedCopies)) {
            const QByteArray &id = copy.second;
            if (!writingNow(target, id) &&
                std::none_of(journals->begin(), journals->end(),
                             [&](const QByteArray &text) { return text.contains(id); }))
                temporaries.append(copy.first);
        }
    }
    bool dropped = false;
    for (const QString &entry : std::as_const(temporaries)) {
        const QString path = folder + QLatin1Char('/') + entry;
        dropped = removeEntry(path, {folder, true, false}) || dropped;
    }
    return dropped;
}

} // namespace savelayer
