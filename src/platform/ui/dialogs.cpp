#include "platform/ui/dialogs.h"

#include <QStringList>

QString openFileDialog(QWidget *parent, const FileRequest &request)
{
    return uiServices().openFileName(parent, request);
}

QString saveFileDialog(QWidget *parent, const FileRequest &request)
{
    return uiServices().saveFileName(parent, request);
}

QString ElegirCarpeta(QWidget *owner, const QString &title)
{
    return uiServices().folderName(owner, title);
}

QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                 const QString &defaultText)
{
    return uiServices().inputText(parent, InputRequest{prompt, title, defaultText});
}

int runModal(QDialog &dialog)
{
    return uiServices().runModal(dialog);
}

QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos)
{
    return uiServices().runPopupMenu(menu, globalPos);
}

QString qtFileFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            entries << description;
        else
            entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
