/*
 * Lets a data-driven test stop a download in each way the player can. addDownloadStopRows()
 * supplies the rows, and stopDownloadWhenRequested() has to run before the download starts, with
 * the "como" of the current row.
 */
#include "support/downloadstop.h"

#include "support/control.h"
#include "support/loopbackserver.h"

#include <QPushButton>
#include <QtTest>

void addDownloadStopRows()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("Salir") << QStringLiteral("Salir");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("cerrar la ventana") << QStringLiteral("cerrar");
}

void stopDownloadWhenRequested(LoopbackServer &server, const QString &path, const QByteArray &body,
                               qint64 stallAfter, QWidget &window, const char *exitButton,
                               const QString &como)
{
    LoopbackServer::Reply colgado;
    colgado.body = body;
    colgado.stallAfter = stallAfter;
    server.set(path, colgado);
    QPushButton *salir = control<QPushButton>(window, exitButton);
    // The callback runs later, so window and its button must still be alive then. Any como other
    // than "Salir" or "Escape" closes the window.
    server.onRequest(path, [&window, salir, como] {
        if (como == QLatin1String("Salir"))
            QTest::mouseClick(salir, Qt::LeftButton);
        else if (como == QLatin1String("Escape"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
    });
}
