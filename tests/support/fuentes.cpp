/*
 * Scans a folder tree line by line for a pattern. Failures are recorded in the running test
 * without stopping the scan, so the caller still gets the matches found.
 */
#include "fuentes.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

QList<LineaEncontrada> buscarEnFuentes(const QString &carpeta, const QStringList &filtros,
                                       const QRegularExpression &patron, const QStringList &fuera)
{
    QList<LineaEncontrada> encontradas;
    int leidos = 0;
    QDirIterator it(carpeta, filtros, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // The extra 1 drops the separator, so `carpeta` must not end in one: with "src",
        // "src/ui/a.cpp" gives "ui/a.cpp".
        const QString relativa = ruta.mid(carpeta.size() + 1);
        if (std::any_of(fuera.cbegin(), fuera.cend(),
                        [&](const QString &f) { return relativa.startsWith(f); }))
            continue;
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly)) {
            QTest::qFail(qPrintable(QStringLiteral("can't read ") + ruta), __FILE__, __LINE__);
            continue;
        }
        // Counted after the exclusions, so a `fuera` that leaves out every file also fails the
        // test.
        ++leidos;
        int linea = 0;
        while (!archivo.atEnd()) {
            ++linea;
            const auto m = patron.match(QString::fromUtf8(archivo.readLine()));
            if (m.hasMatch())
                encontradas.append({relativa, linea, m});
        }
    }
    if (leidos == 0)
        QTest::qFail(qPrintable(QStringLiteral("no source file under ") + carpeta), __FILE__,
                     __LINE__);
    return encontradas;
}
