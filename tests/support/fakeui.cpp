/*
 * Answers the program's requests to the user from a queue the test fills beforehand, and records
 * each request for the test to read. The queueing methods append an entry and return the object
 * for chaining. Most overrides then call take(), which hands over the front entry only if its kind
 * matches; otherwise the test fails and the program gets a cancelling value. An entry from
 * fileDialog() sends the request to the desktop's services instead, and its handler is used when
 * that dialog reaches runModal().
 */
#include "support/fakeui.h"

#include "support/vigilantecajas.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QtTest>

namespace {

const char *kindName(int kind)
{
    // Indexed by the value of Kind, so the order must follow that enumeration and a new kind needs
    // its text here.
    static const char *names[] = {"an answer to a box", "an open-file name",  "a save-file name",
                                  "a folder",           "an input text",      "a modal handler",
                                  "a menu choice",      "a shown file dialog"};
    return names[kind];
}

bool needsAnswer(const Message &message)
{
    return message.buttons != Buttons::Ok;
}

Answer cancelOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        // A Yes/No box has no Cancel button, so No stands for backing out.
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

bool offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}

QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

FakeUi::FakeUi() : m_current{Kind::Answer, Answer::Ok}
{
    // The destructor puts the earlier services back, so nested fakes must end in reverse order.
    m_previous = installUiServices(this);
}

FakeUi::~FakeUi()
{
    installUiServices(m_previous);
    // A test that has already failed may have stopped early, so its leftover entries say nothing
    // new and are not reported.
    if (!m_queue.empty() && !QTest::currentTestFailed()) {
        fail(QStringLiteral("%1 queued entr%2 never used, the first being %3")
                 .arg(m_queue.size())
                 .arg(m_queue.size() == 1 ? "y" : "ies")
                 .arg(QLatin1String(kindName(int(m_queue.front().kind)))));
    }
}

FakeUi &FakeUi::answer(Answer answer)
{
    m_queue.push_back({Kind::Answer, answer});
    return *this;
}

FakeUi &FakeUi::openFile(const QString &path)
{
    m_queue.push_back({Kind::OpenFile, path});
    return *this;
}

FakeUi &FakeUi::saveFile(const QString &path)
{
    m_queue.push_back({Kind::SaveFile, path});
    return *this;
}

FakeUi &FakeUi::folder(const QString &path)
{
    m_queue.push_back({Kind::Folder, path});
    return *this;
}

FakeUi &FakeUi::input(const QString &text)
{
    m_queue.push_back({Kind::Input, text});
    return *this;
}

FakeUi &FakeUi::modal(std::function<int(QDialog &)> handler)
{
    m_queue.push_back({Kind::Modal, std::move(handler)});
    return *this;
}

FakeUi &FakeUi::fileDialog(std::function<int(QDialog &)> handler)
{
    m_queue.push_back({Kind::ShownFileDialog, std::move(handler)});
    return *this;
}

FakeUi &FakeUi::menu(const QString &action)
{
    m_queue.push_back({Kind::Menu, action});
    return *this;
}

QStringList FakeUi::texts() const
{
    QStringList result;
    for (const Box &box : boxes)
        result << box.message.text;
    return result;
}

// qFail() marks the test as failed but returns, so the program under test goes on running and each
// caller still needs a value to give it.
void FakeUi::fail(const QString &text) const
{
    const QByteArray message = QByteArrayLiteral("FakeUi: ") + text.toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

// On an empty queue or a wrong kind it returns null and leaves the queue as it was, so a later
// request of the right kind can still use the entry. The pointer returned is to m_current and
// holds only until the next successful take().
const FakeUi::Entry *FakeUi::take(Kind kind, const QString &what)
{
    if (m_queue.empty()) {
        fail(QStringLiteral("%1, but nothing is queued").arg(what));
        return nullptr;
    }
    if (m_queue.front().kind != kind) {
        fail(QStringLiteral("%1, but the next queued entry is %2")
                 .arg(what, QLatin1String(kindName(int(m_queue.front().kind)))));
        return nullptr;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    return &m_current;
}

void FakeUi::showNotice(QWidget *, const QString &text)
{
    boxes.append({Message{text, Icon::Information, Buttons::Ok, Answer::Ok, 0}, Answer::Ok, true});
}

Answer FakeUi::showMessage(QWidget *, const Message &message)
{
    Answer result = Answer::Ok;
    if (needsAnswer(message)) {
        // The cancelling answer is set first and stays when nothing suitable is queued. A queued
        // Yes for an Ok/Cancel box, for example, is used up, fails the test and gives Cancel.
        result = cancelOf(message.buttons);
        const QString what = QStringLiteral("question \"%1\" asked").arg(message.text);
        if (const Entry *entry = take(Kind::Answer, what)) {
            const Answer queued = std::get<Answer>(entry->value);
            if (offers(message.buttons, queued))
                result = queued;
            else
                fail(QStringLiteral("%1 with no button for the queued answer").arg(what));
        }
    }
    // Recorded on every path, with the answer the program really got.
    boxes.append({message, result});
    return result;
}

bool FakeUi::desktopDialogNext()
{
    if (m_queue.empty() || m_queue.front().kind != Kind::ShownFileDialog)
        return false;
    // The entry is relabelled and left at the front, not taken: the desktop's dialog comes back
    // through runModal(), whose take(Kind::Modal) then finds the handler.
    m_queue.front().kind = Kind::Modal;
    return true;
}

namespace {

UiServices &desktop()
{
    // Removing the fake for a moment makes uiServices() give the services used when none is
    // installed. The fake goes back before they are called, so that the dialog they open still
    // runs through it.
    UiServices *fake = installUiServices(nullptr);
    UiServices &services = uiServices();
    installUiServices(fake);
    return services;
}

} // namespace

QString FakeUi::openFileName(QWidget *parent, const FileRequest &request)
{
    // The request is recorded before the queue is looked at, so it is there for the desktop's
    // dialog and for a failed take() alike.
    fileDialogs.append({false, request});
    if (desktopDialogNext())
        return desktop().openFileName(parent, request);
    const Entry *entry = take(Kind::OpenFile, QStringLiteral("open-file dialog shown"));
    return entry ? std::get<QString>(entry->value) : QString();
}

QString FakeUi::saveFileName(QWidget *parent, const FileRequest &request)
{
    fileDialogs.append({true, request});
    if (desktopDialogNext())
        return desktop().saveFileName(parent, request);
    const Entry *entry = take(Kind::SaveFile, QStringLiteral("save-file dialog shown"));
    return entry ? std::get<QString>(entry->value) : QString();
}

QString FakeUi::folderName(QWidget *parent, const QString &title)
{
    folderTitles << title;
    if (desktopDialogNext())
        return desktop().folderName(parent, title);
    const Entry *entry = take(Kind::Folder, QStringLiteral("folder picker shown"));
    return entry ? std::get<QString>(entry->value) : QString();
}

QString FakeUi::inputText(QWidget *, const InputRequest &request)
{
    inputs << request;
    const Entry *entry =
        take(Kind::Input, QStringLiteral("input box \"%1\" shown").arg(request.prompt));
    return entry ? std::get<QString>(entry->value) : QString();
}

int FakeUi::runModal(QDialog &dialog)
{
    modals << dialog.objectName();
    const Entry *entry =
        take(Kind::Modal, QStringLiteral("modal window \"%1\" shown").arg(dialog.objectName()));
    if (!entry)
        return QDialog::Rejected;
    // A copy, because the handler may make the program open another window, whose take() would
    // overwrite m_current while this handler is still running.
    const auto handler = std::get<std::function<int(QDialog &)>>(entry->value);
    VigilanteCajas::conducida(&dialog);
    dialog.show();
    const int result = handler(dialog);
    // A handler may return without closing the dialog; the caller expects it to be gone once the
    // modal run is over.
    if (dialog.isVisible())
        dialog.hide();
    return result;
}

QAction *FakeUi::runPopupMenu(QMenu &menu, const QPoint &)
{
    QStringList entries;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            entries << plainText(action->text());
    }
    menus << entries;
    const Entry *entry =
        take(Kind::Menu, QStringLiteral("pop-up menu \"%1\" shown").arg(menu.objectName()));
    if (!entry)
        return nullptr;
    const QString wanted = std::get<QString>(entry->value);
    if (wanted.isEmpty())
        return nullptr;
    for (QAction *action : menu.actions()) {
        // The first match wins, and "&Abrir" is found as "Abrir". Separators are left out of the
        // recorded entries but not out of this search.
        if (action->objectName() == wanted || plainText(action->text()) == wanted) {
            if (!action->isEnabled()) {
                // trigger() does nothing on a disabled action, so without this check the choice
                // would seem to have worked.
                fail(QStringLiteral("menu entry \"%1\" chosen but disabled").arg(wanted));
                return nullptr;
            }
            // Runs the connected slots before returning the action, as QMenu::exec() does, so
            // callers may rely on either.
            action->trigger();
            return action;
        }
    }
    fail(QStringLiteral("menu \"%1\" has no entry \"%2\"").arg(menu.objectName(), wanted));
    return nullptr;
}

bool FakeUi::openUrl(const QUrl &url)
{
    openedUrls << url;
    return desktopAccepts;
}
