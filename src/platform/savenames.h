#pragma once

// The names a save's files take, and the looks at what stands at a path that every rule of the
// save layer shares. Internal to src/platform.
#include <QString>
#include <filesystem>

struct stat;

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

bool lstatPath(const QString &path, struct stat &st);

// Nothing at all stands at `path`, not even a dangling link.
bool absent(const QString &path);

// A regular file of the running user, not a link: what the program's saves make.
bool ownFile(const QString &path);

bool absentOrOwn(const QString &path);

// Why what stands at `path`, one of a save's tagged names, is not the program's to replace:
// empty for nothing there or a regular file of the running user (of any mode).
QString inTheWay(const QString &path);

// A folder itself, not a link to one.
bool realFolder(const QString &path);

QString cleanFolderOf(const QString &path);

// A folder itself of the running user, not a link to one.
bool ownFolder(const QString &path);

bool isControl(QChar c);

// The path as the program writes it in a journal: absolute, without "." or ".." steps.
QString journalPath(const QString &path);

} // namespace savelayer
