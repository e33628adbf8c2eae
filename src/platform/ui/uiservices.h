#pragma once

#include <QString>
#include <QUrl>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

// Every modal interaction with the user goes through one installable service
// object, so tests can script the user's answers (tests/support/fakeui.h).
// Windows use the free functions of messages.h and dialogs.h, not this class.

enum class Icon
{
    None,
    Information,
    Question,
    Warning,
    Critical
};
enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};
enum class Answer
{
    Ok,
    Cancel,
    Yes,
    No
};

// A message box. The title is always the program's name. A helpContext other
// than 0 adds a Help button that opens the help at that context without
// closing the box. A defaultAnswer not among the buttons means the first one.
struct Message
{
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
    int helpContext = 0;
};

// An open or save file dialog. filter takes the classic form
// "Quiniela de Corvanta (*.tqr)|*.tqr|" or Qt's "Texto (*.txt);;PDF (*.pdf)";
// "" shows every file.
struct FileRequest
{
    QString caption;
    QString filter;
    QString folder;
    QString fileName;
};

// An input box: a prompt, a title (the program's name when empty) and the
// proposed text.
struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
};

class UiServices
{
public:
    virtual ~UiServices() = default;

    virtual Answer showMessage(QWidget *parent, const Message &message) = 0;
    // Each returns "" when the user cancels.
    virtual QString openFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual QString folderName(QWidget *parent, const QString &title) = 0;
    virtual QString inputText(QWidget *parent, const InputRequest &request) = 0;
    // Shows the dialog modally and returns its result code.
    virtual int runModal(QDialog &dialog) = 0;
    // Shows a pop-up menu; the action chosen, or nullptr when dismissed.
    virtual QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos) = 0;
    // Hands a web, mail or file address to the desktop; false when it refused.
    virtual bool openUrl(const QUrl &url) = 0;
    // Says a short text beside a control without taking the focus from it: what the player types
    // next still reaches the control. The desktop's shows a balloon under it for a few seconds.
    virtual void showNotice(QWidget *beside, const QString &text);
};

// The services in use: the desktop's unless a test installed others.
UiServices &uiServices();
// How many times the services have been asked for, every message and dialog among them: what
// changed between two readings tells whether the player was shown anything meanwhile.
quint64 uiServicesAsked();

// Makes services current (nullptr restores the desktop's); returns the
// previous ones so a test double can put them back.
UiServices *installUiServices(UiServices *services);
