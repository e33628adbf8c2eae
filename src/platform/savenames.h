#pragma once

// The names a save's files take, and the paths a journal writes. Internal to src/platform.
#include <QByteArray>
#include <QString>
#include <filesystem>
#include <utility>

namespace savelayer {

// The names a set's files take beside each target. The tagged ones are this release's; the
// plain ones, of earlier releases, are only acted on where a journal of theirs names them.
struct SetNames
{
    const char *staged;
    const char *kept;
    const char *saving;
};
constexpr SetNames kTagged{".corvanta-nuevo", ".corvanta-anterior", ".corvanta-guardando"};
constexpr SetNames kEarlier{".nuevo", ".anterior", ".guardando"};
// The endings beside a target of one set's files: those of a release's fixed names, or this
// release's, whose kept and staged copies carry the set's id.
struct SetSuffixes
{
    QString staged;
    QString kept;
    QString saving;
    // Not explicit: a release's fixed names are such endings wherever endings are asked for.
    SetSuffixes(const SetNames &n)
        : staged(QLatin1String(n.staged)), kept(QLatin1String(n.kept)),
          saving(QLatin1String(n.saving))
    {
    }
    SetSuffixes(QString stagedEnding, QString keptEnding, QString savingEnding)
        : staged(std::move(stagedEnding)), kept(std::move(keptEnding)),
          saving(std::move(savingEnding))
    {
    }
};
// The endings of the set with the id `id`: "<target>.corvanta-nuevo-<id>",
// "<target>.corvanta-anterior-<id>", and its journal or mark "<target>.corvanta-guardando".
SetSuffixes suffixesOf(const QByteArray &id);

// The folders a set is set aside into begin so ("corvanta-apartado-<date>-<time>"): what stands
// in them is a record, never a set to settle where it lies.
constexpr char kAsideFolderPrefix[] = "corvanta-apartado-";

constexpr char kJournalHeader[] = "corvanta-guardado";
constexpr char kPartHeader[] = "corvanta-parte";

std::filesystem::path nativePath(const QString &path);

QString shownPath(const QString &path);

QString stagedPath(const QString &target, const SetNames &n = kTagged);

QString keptPath(const QString &target, const SetNames &n = kTagged);

QString markPath(const QString &target, const SetNames &n = kTagged);

QString cleanFolderOf(const QString &path);

bool isControl(QChar c);

// The path as the program writes it in a journal: absolute, without "." or ".." steps.
QString journalPath(const QString &path);

} // namespace savelayer
