/*
 * Sets the program-wide look and event filters at start, then delivers events inside a try block.
 */
#include "platform/ui/application.h"

#include "platform/ui/buttonkeys.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/fontsubstitutes.h"
#include "platform/ui/programstyle.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(new ProgramStyle);
    installFontSubstitutes();
    installQtTranslations();
    setFont(defaultWindowFont());
    installEventFilter(new ButtonKeys(this));
    installEventFilter(new WindowKeys(this));
    // Qt asks the filter installed last first, so this one sees an event before WindowKeys and
    // ButtonKeys do.
    installEventFilter(new WindowFit(this));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(activeWindow(), currentErrorDescription());
        // The sender learns that the event was not handled.
        return false;
    }
}
