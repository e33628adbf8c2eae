#pragma once

#include <QList>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

// One line of a source file that a pattern matched: its path relative to the scanned folder,
// its number from 1 and the match.
struct LineaEncontrada
{
    QString ruta;
    int linea = 0;
    QRegularExpressionMatch coincidencia;
};

// Every line of the files under `carpeta` named like `filtros` that `patron` matches, read as
// UTF-8, leaving out the files whose relative path starts with one of `fuera`. Fails the test
// when a file can't be read or none was found, so that an empty scan never passes.
QList<LineaEncontrada> buscarEnFuentes(const QString &carpeta, const QStringList &filtros,
                                       const QRegularExpression &patron,
                                       const QStringList &fuera = {});
