/*
 * Groups paths by folder in two parallel lists, in the order first met, and joins each group into
 * a Spanish phrase; no paths give an empty string.
 */
#include "filelist.h"

QString namedByFolder(const QStringList &files)
{
    QStringList folders;
    QList<QStringList> names;
    for (const QString &f : files) {
        const qsizetype slash = f.lastIndexOf(QLatin1Char('/'));
        // "a.rar" and "/a.rar" both count as having no folder, and are named without one.
        const QString folder = slash > 0 ? f.left(slash) : QString();
        const QString name = f.mid(slash + 1);
        qsizetype at = folders.indexOf(folder);
        if (at < 0) {
            folders.append(folder);
            names.append(QStringList());
            at = folders.size() - 1;
        }
        if (!names[at].contains(name))
            names[at].append(name);
    }
    QStringList groups;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        QString listed = names[i].join(QStringLiteral(", "));
        // The last name is joined with "y" instead of a comma: "a, b y c".
        if (names[i].size() > 1)
            listed = names[i].mid(0, names[i].size() - 1).join(QStringLiteral(", ")) +
                     QStringLiteral(" y ") + names[i].last();
        groups.append(folders[i].isEmpty()
                          ? listed
                          : QStringLiteral("%1, en la carpeta %2").arg(listed, folders[i]));
    }
    return groups.join(QStringLiteral("; "));
}
