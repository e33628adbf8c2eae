#pragma once

// The program's windows as a window manager stacks and frames them, for the tests that run under
// one (the xvfb entries, framed by openbox): which are shown, in what order, and where.

#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/reportpreview.h"
#include "support/waits.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QTest>
#include <QWidget>

inline QString rectangulo(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString nombre(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The program's windows as the window manager stacks them, the lowest first.
inline QList<QWidget *> apiladas()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    if (!xprop.waitForFinished(kLongWaitMs))
        return {};
    const QString texto = QString::fromUtf8(xprop.readAllStandardOutput());
    QList<QWidget *> orden;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (const QRegularExpressionMatch &m : id.globalMatch(texto)) {
        const WId ventana = m.captured().toULongLong(nullptr, 16);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() == ventana)
                orden << w;
    }
    return orden;
}

// The help window once it shows; nullptr where it doesn't within a long while.
inline HelpWindow *ayudaAbierta()
{
    HelpWindow *h = nullptr;
    (void)QTest::qWaitFor([&] { return (h = HelpWindow::current()) && h->isVisible(); },
                          kLongWaitMs);
    return h && h->isVisible() ? h : nullptr;
}

// A print's progress window shown now; nullptr when none is.
inline QDialog *avanceVisible()
{
    QDialog *avance = JobProgress::shown();
    return avance && avance->isVisible() ? avance : nullptr;
}

// A report's preview window of the program's usual size, whose F1 opens the help at `ayuda`.
inline PreviewDescriptor informeDePrueba(int ayuda)
{
    PreviewDescriptor d;
    d.caption = QStringLiteral("Informe de prueba");
    d.objectName = QStringLiteral("InformePrueba");
    d.helpContext = ayuda;
    d.window = QSize(13230, 9525);
    d.preview = QRect(120, 120, 9375, 9255);
    d.buttonsLeft = 10560;
    d.buttonTops = {7965, 8400, 8835};
    d.button = QSize(1455, 325);
    return d;
}
