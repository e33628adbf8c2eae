#pragma once

#include "support/files.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// What is at every path below `carpeta`, never through a link: its kind, owner and mode, a
// link's target, a file's bytes; each key starts with `prefijo`.
inline QMap<QString, QByteArray> foto(const QString &carpeta, const QString &prefijo)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat st;
        QByteArray v = "?";
        if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0) {
            v = QByteArray::number(st.st_uid) + ' ' + QByteArray::number(st.st_mode, 8) + ' ';
            if (S_ISLNK(st.st_mode))
                v += "-> " + QFile::encodeName(QFileInfo(ruta).symLinkTarget());
            else if (S_ISREG(st.st_mode))
                v += readFile(ruta);
        }
        out.insert(prefijo + QDir(carpeta).relativeFilePath(ruta), v);
    }
    return out;
}

// The differences between two fotos, for a failure message.
inline QString describir(const QMap<QString, QByteArray> &antes,
                         const QMap<QString, QByteArray> &despues)
{
    QStringList cambios;
    for (auto it = antes.begin(); it != antes.end(); ++it) {
        if (!despues.contains(it.key()))
            cambios << QStringLiteral("borrado: ") + it.key();
        else if (despues.value(it.key()) != it.value())
            cambios << QStringLiteral("cambiado: ") + it.key();
    }
    for (auto it = despues.begin(); it != despues.end(); ++it) {
        if (!antes.contains(it.key()))
            cambios << QStringLiteral("nuevo: ") + it.key();
    }
    return cambios.join(QStringLiteral("; "));
}
