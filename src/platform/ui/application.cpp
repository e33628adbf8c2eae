#include "platform/ui/application.h"

#include "platform/ui/buttonkeys.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/fontsubstitutes.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installFontSubstitutes();
    installEventFilter(new ButtonKeys(this));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(activeWindow(), currentErrorDescription());
        return false;
    }
}
