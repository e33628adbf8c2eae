#pragma once

#include <QString>

// Registers ".tqr" documents to open with the program for the current user: a
// desktop entry and a MIME type under the user's data folder
// (<data>/applications and <data>/mime/packages).
inline constexpr char kDocumentMimeType[] = "application/x-corvanta-tqr";

// Writes both files (replacing older ones) and asks the desktop's tools, when
// installed, to refresh their caches. Returns false when a file could not be
// written or the program path cannot be put on an Exec line.
bool registerDocumentType(const QString &programPath, const QString &dataFolder);

// Takes back what registerDocumentType did: removes both files, refreshes the desktop's caches
// and, where nothing else is registered beside it, removes the caches and the folders too, so
// that ".tqr" is no longer a known type for the user. True when neither file is left.
bool unregisterDocumentType(const QString &dataFolder);

// The files registerDocumentType writes.
QString desktopEntryPath(const QString &dataFolder);
QString mimePackagePath(const QString &dataFolder);

// One argument of a desktop entry's Exec line, quoted and escaped so that any
// path reaches the program unchanged; "" when the text cannot be an argument
// (line breaks, NUL).
QString desktopExecArgument(const QString &argument);
