#pragma once

// What the targets whose readers take a path share: one temporary folder per fuzzing process,
// written again on every run, and the way a broken property stops the run.

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace Temporal {

// In memory where the system offers it: the readers sync what they write, and a run that waits
// on the disk for every input finds little.
inline const QString &carpeta()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/corvanta-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/corvanta-fuzz-XXXXXX"));
    static const QString ruta = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            std::abort();
        }
        return dir.path();
    }();
    return ruta;
}

// A folder inside the temporary one, emptied.
inline QString subcarpeta(const QString &nombre)
{
    const QString ruta = carpeta() + QLatin1Char('/') + nombre;
    QDir(ruta).removeRecursively();
    QDir().mkpath(ruta);
    return ruta;
}

// Writes `bytes` to `ruta`, replacing what was there.
inline void escribir(const QString &ruta, QByteArrayView bytes)
{
    QFile file(ruta);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        std::abort();
    }
}

inline QByteArray leer(const QString &ruta)
{
    QFile file(ruta);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Settings are read and written under the temporary folder, never in the user's.
inline void aislarAjustes()
{
    qputenv("XDG_CONFIG_HOME", (carpeta() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("HOME", carpeta().toLocal8Bit());
}

[[noreturn]] inline void fallo(const QString &que)
{
    std::fprintf(stderr, "%s\n", qPrintable(que));
    std::abort();
}

} // namespace Temporal
