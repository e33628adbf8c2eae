#pragma once
#include "waits.h"

// A PDF read back through poppler's tools, for tests of what a document really printed.
// Header only, like columnas.h, so any test program can use it.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

struct Word
{
    int page;
    QRectF box; // points
    QString text;
};

// The words of a PDF with their boxes, read back by pdftotext -bbox; none if it fails.
inline QList<Word> pdfWords(const QString &pdf, int *pages = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(kLongWaitMs) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>|<page "));
    QList<Word> words;
    int page = 0;
    auto it = wordRe.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append(Word{page,
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          text});
    }
    if (pages)
        *pages = page;
    return words;
}

// The words that read exactly text, in reading order.
inline QList<Word> find(const QList<Word> &words, const QString &text)
{
    QList<Word> found;
    for (const Word &w : words)
        if (w.text == text)
            found.append(w);
    return found;
}

// The page count pdfinfo gives, or -1.
inline int pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(kLongWaitMs) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression pagesRe(QStringLiteral("^Pages:\\s+(\\d+)"),
                                            QRegularExpression::MultilineOption);
    const auto m = pagesRe.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
