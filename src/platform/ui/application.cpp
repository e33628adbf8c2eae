#include "platform/ui/application.h"

#include "platform/ui/errorboundary.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(activeWindow(), currentErrorDescription());
        return false;
    }
}
