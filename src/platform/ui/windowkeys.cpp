#include "platform/ui/windowkeys.h"

#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool escape(QWidget *widget, const QKeyEvent &key)
{
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    QWidget *window = widget->window();
    if (qobject_cast<QMessageBox *>(window) != nullptr)
        return false;
    QAbstractButton *wayOut = keyRoleButton(window, KeyRole::Escape);
    if (wayOut == nullptr)
        return false;
    if (!key.isAutoRepeat() && wayOut->isEnabled())
        wayOut->click();
    return true;
}

bool help(QWidget *widget, const QKeyEvent &key)
{
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    if (key.isAutoRepeat())
        return true;
    QWidget *window = widget->window();
    // The part of the window the player is in knows its page better than whichever help button
    // of the window happens to be visible (the main window shows several at once).
    int part = 0;
    for (const QWidget *w = widget; w != nullptr && part == 0; w = w->parentWidget()) {
        part = declaredHelpContext(w);
        if (w == window)
            break;
    }
    QAbstractButton *button = keyRoleButton(window, KeyRole::Help);
    if (button != nullptr && (part == 0 || helpContext(button) == part)) {
        if (button->isEnabled())
            button->click();
    } else {
        showHelp(window, part != 0 ? part : helpContext(widget));
    }
    return true;
}

// A tab clicked is the part of the window the player is in: unless the keyboard is already in
// its page, it goes to the page's first control (the page itself when it has none), so F1 opens
// the tab's help and not that of wherever the keyboard was.
void keyboardIntoClickedTab(QObject *watched)
{
    auto *bar = qobject_cast<QTabBar *>(watched);
    auto *tabs = bar ? qobject_cast<QTabWidget *>(bar->parentWidget()) : nullptr;
    QWidget *page = tabs ? tabs->currentWidget() : nullptr;
    if (page == nullptr || !page->isVisible())
        return;
    const QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == page || page->isAncestorOf(focus)))
        return;
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    page->setFocus(Qt::MouseFocusReason);
}

// A grid or a box: the controls a player types into, which windows watch key by key.
bool takesTyping(QObject *watched)
{
    if (qobject_cast<Grid *>(watched) != nullptr || qobject_cast<QLineEdit *>(watched) != nullptr)
        return true;
    const auto *combo = qobject_cast<QComboBox *>(watched);
    return combo != nullptr && combo->isEditable();
}

bool box(QObject *watched)
{
    return qobject_cast<QLineEdit *>(watched) != nullptr || qobject_cast<QComboBox *>(watched);
}

// A box with its rule on the value takes an edit only as that rule allows it, whatever the key.
bool editsUnderRule(QObject *watched)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        box = combo->lineEdit();
    return box != nullptr && boxRule(*box) != nullptr;
}

// The shortcuts with which a box edits itself, past its window's look at the characters.
bool editsBox(const QKeyEvent &key)
{
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (key.matches(edit))
            return true;
    }
    return false;
}

bool withControlOrAlt(const QKeyEvent &key)
{
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
           Qt::NoModifier;
}

bool erasing(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
}

// A key whose text is a character typed into the control: printable, with no Ctrl or Alt.
bool types(const QKeyEvent &key)
{
    return !key.text().isEmpty() && key.text().at(0).isPrint() && !withControlOrAlt(key);
}

// The same key without its text: windows tell a typed character by the text a key brings, and
// Tab, Enter, Escape or Ctrl+V bring one ("\t", "\r"...) though they type nothing. The control
// and its window still see the key itself, to move on it.
bool withoutText(QObject *watched, QKeyEvent &key)
{
    QKeyEvent bare(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                   key.nativeVirtualKey(), key.nativeModifiers(), QString(), key.isAutoRepeat(),
                   key.count(), key.device());
    QCoreApplication::sendEvent(watched, &bare);
    key.setAccepted(true);
    return true;
}

} // namespace

bool takesFreeText(const QWidget &box)
{
    const QWidget *window = box.window();
    return qobject_cast<const QFileDialog *>(window) != nullptr ||
           qobject_cast<const QInputDialog *>(window) != nullptr;
}

WindowKeys::WindowKeys(QObject *parent) : QObject(parent) {}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        keyboardIntoClickedTab(watched);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto &key = *static_cast<QKeyEvent *>(event);
    if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto *widget = static_cast<QWidget *>(watched);
        if (key.key() == Qt::Key_Escape && escape(widget, key))
            return true;
        if (key.key() == Qt::Key_F1)
            return help(widget, key);
    }
    if (!takesTyping(watched))
        return false;
    // Ctrl+Backspace and the like would erase a word or a whole cell.
    if ((erasing(key) && withControlOrAlt(key)) ||
        (box(watched) && editsBox(key) && !takesFreeText(*static_cast<QWidget *>(watched)) &&
         !editsUnderRule(watched)))
        return true;
    if (!key.text().isEmpty() && !types(key) && !erasing(key))
        return withoutText(watched, key);
    return false;
}
