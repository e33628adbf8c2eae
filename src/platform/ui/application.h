#pragma once

#include <QApplication>

// The program's application object: the last safety net that keeps an
// exception from crossing Qt's event loop. Handlers use runGuarded() for
// their own messages; anything that still escapes one is shown here as
// "Error: " + description with the information icon. It also puts in place what every window
// relies on: the program's style, the font substitutes, the default window font, Qt's own
// texts in Spanish and the keys of push buttons and windows.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
