#pragma once

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

// A lock's path set aside gets a name of its own, "<lock>.apartado-<date>-<time>-<id>", that a
// test can't know beforehand.

// The entries of `carpeta`, by name, each such name written as "<lock>.apartado": what a test
// compares is which lock was set aside, not when.
inline QStringList entradasConApartados(const QString &carpeta)
{
    static const QRegularExpression propio(
        QStringLiteral("\\.apartado-\\d{8}-\\d{6}-[0-9a-f]{16}$"));
    QStringList entradas = QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (QString &nombre : entradas)
        nombre.replace(propio, QStringLiteral(".apartado"));
    entradas.sort();
    return entradas;
}

// What was set aside from the lock at `ruta`: the entries beside it named after it, those of
// earlier releases ("<lock>.apartado", "<lock>.apartado-<n>") among them.
inline QStringList apartadosDe(const QString &ruta)
{
    const QFileInfo info(ruta);
    QStringList encontrados;
    for (const QString &nombre :
         QDir(info.path())
             .entryList({info.fileName() + QStringLiteral(".apartado*")},
                        QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name))
        encontrados << info.dir().filePath(nombre);
    return encontrados;
}
