#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or `missing` when it can't be opened: a test that must tell an absent file
// from an empty one passes a marker no file holds.
QByteArray readFile(const QString &path, const QByteArray &missing = {});

// Makes `bytes` the whole file, creating its folder; failing to prepare it fails the test.
void writeFile(const QString &path, const QByteArray &bytes);

// `n` bytes of noise, the same for the same seed, for files that must be rejected as damaged.
QByteArray randomBytes(qsizetype n, quint32 seed);

// Writes a file at `path` until its file system takes no more: true when it stopped on the
// system's refusal.
bool fillDisk(const QString &path);
