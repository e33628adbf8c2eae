#pragma once

#include "platform/ui/uiservices.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <variant>

class QDialog;

// Test double of the UI services: installs itself while it lives. A test
// queues the user's answers in the order the program will ask for them and
// reads back every box, dialog and address shown.
//
// Boxes with only an OK button need no answer. Any other box, file dialog,
// folder picker, input box, modal window or pop-up menu takes the next queued
// entry; an empty queue or an entry of another kind fails the running test
// (and the program sees Cancel). Entries still queued when the fake is
// destroyed fail the test too.
class FakeUi : public UiServices
{
public:
    FakeUi();
    ~FakeUi() override;
    FakeUi(const FakeUi &) = delete;
    FakeUi &operator=(const FakeUi &) = delete;

    // The next answers, in order. A path or text of "" means Cancel.
    FakeUi &answer(Answer answer);
    FakeUi &openFile(const QString &path);
    FakeUi &saveFile(const QString &path);
    FakeUi &folder(const QString &path);
    FakeUi &input(const QString &text);
    // The handler drives the dialog (already shown) and returns its result,
    // typically dialog.result() after clicking one of its buttons.
    FakeUi &modal(std::function<int(QDialog &)> handler);
    // The desktop's own file dialog or folder picker for the next one asked for, built as the
    // player gets it: the handler receives the QFileDialog once shown, drives it and returns its
    // result; the path chosen in it is the answer.
    FakeUi &fileDialog(std::function<int(QDialog &)> handler);
    // The action to pick by objectName or by text without "&"; "" dismisses.
    FakeUi &menu(const QString &action);

    // A box, or a notice said beside a control (Messages::notice), which takes no answer.
    struct Box
    {
        Message message;
        Answer answer;
        bool notice = false;
    };
    struct FileDialog
    {
        bool save;
        FileRequest request;
    };

    QList<Box> boxes;
    QList<FileDialog> fileDialogs;
    QStringList folderTitles;
    QList<InputRequest> inputs;
    QStringList modals;       // objectName of every dialog run modally
    QList<QStringList> menus; // the entries of every pop-up menu shown, without "&"
    QList<QUrl> openedUrls;   // every address handed to the desktop
    bool desktopAccepts = true;

    // The texts of the boxes and notices shown, in order.
    QStringList texts() const;
    qsizetype pending() const { return qsizetype(m_queue.size()); }

    Answer showMessage(QWidget *parent, const Message &message) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
    QString folderName(QWidget *parent, const QString &title) override;
    QString inputText(QWidget *parent, const InputRequest &request) override;
    int runModal(QDialog &dialog) override;
    QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos) override;
    bool openUrl(const QUrl &url) override;
    void showNotice(QWidget *beside, const QString &text) override;

private:
    enum class Kind
    {
        Answer,
        OpenFile,
        SaveFile,
        Folder,
        Input,
        Modal,
        Menu,
        ShownFileDialog
    };
    struct Entry
    {
        Kind kind;
        std::variant<Answer, QString, std::function<int(QDialog &)>> value;
    };

    // The next entry when it is of the kind asked for; otherwise fails the test.
    const Entry *take(Kind kind, const QString &what);
    // True when the next entry asks for the desktop's dialog, which then runs as a modal window.
    bool desktopDialogNext();
    void fail(const QString &text) const;

    std::deque<Entry> m_queue;
    Entry m_current;
    UiServices *m_previous;
};
