#pragma once

// The names a save's files take, and the paths a journal writes. Internal to src/platform.
#include <QString>
#include <filesystem>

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
