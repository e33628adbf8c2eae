#include "platform/ui/toplevel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void showAbove(QWidget *window, QWidget *owner)
{
    if (window->parentWidget() != owner) {
        const QPoint position = window->pos();
        window->setParent(owner, window->windowFlags() | Qt::Window);
        window->move(position);
    }
    // Deferred so that it happens after the owner's own show and activation.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        if (!window)
            return;
        window->show();
        window->raise();
        window->activateWindow();
    });
}
