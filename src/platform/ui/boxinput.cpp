#include "platform/ui/boxinput.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/windowkeys.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <algorithm>

namespace {

// The key that types `c` on a keyboard with it: windows look at the key as well as its text.
int keyOf(QChar c)
{
    const QChar upper = c.toUpper();
    return upper.unicode() < 0x100 ? int(upper.unicode()) : int(Qt::Key_unknown);
}

void press(QWidget &control, QChar c)
{
    QKeyEvent down(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&control, &down);
    QKeyEvent up(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&control, &up);
}

QComboBox *editableComboOf(QLineEdit &box)
{
    auto *combo = qobject_cast<QComboBox *>(box.parentWidget());
    return combo != nullptr && combo->lineEdit() == &box ? combo : nullptr;
}

// The box a text goes into, if `watched` is one that takes it by these roads.
QLineEdit *editableBox(QObject *watched)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->isEditable())
        box = combo->lineEdit();
    if (box == nullptr || box->isReadOnly() || takesFreeText(*box))
        return nullptr;
    return box;
}

struct Held
{
    QString text;
    int cursor;
    int selectionStart;
    int selectionLength;
};

Held held(const QLineEdit &box)
{
    return {box.text(), box.cursorPosition(), box.selectionStart(), int(box.selectedText().size())};
}

void restore(QLineEdit &box, const Held &h)
{
    if (box.text() != h.text) {
        box.setText(h.text);
        // The window recomputes what it shows from the box as after a key.
        emit box.textEdited(h.text);
    }
    if (h.selectionStart >= 0)
        box.setSelection(h.selectionStart, h.selectionLength);
    else
        box.setCursorPosition(h.cursor);
}

// Types `text` into `control` (a box, an editable drop-down or a grid) as keys, where the text
// goes in. For a box, whether it took the whole text; otherwise it holds what it held.
bool typeText(QWidget &control, const QString &text)
{
    // A line break or a tab is no character of a box: its keys move on.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isPrint(); }))
        return false;
    QLineEdit *box = editableBox(&control);
    if (box == nullptr) {
        for (const QChar c : text)
            press(control, c);
        return true;
    }
    QComboBox *combo = editableComboOf(*box);
    QWidget &keys = combo != nullptr ? *static_cast<QWidget *>(combo) : *box;
    const Held before = held(*box);
    QPointer<QLineEdit> alive(box);
    for (const QChar c : text) {
        const QString typed = box->text();
        press(keys, c);
        if (alive.isNull())
            return false;
        if (box->text() == typed) {
            restore(*box, before);
            return false;
        }
    }
    return true;
}

bool middleClickPaste(QLineEdit &box, const QMouseEvent &mouse)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !box.rect().contains(mouse.position().toPoint()))
        return false;
    box.deselect();
    typeText(box, clipboard->text(QClipboard::Selection));
    return true;
}

void drop(QLineEdit &box, QDropEvent &event)
{
    if (!event.mimeData()->hasText()) {
        event.ignore();
        return;
    }
    box.setCursorPosition(box.cursorPositionAt(event.position().toPoint()));
    // Copied, never moved: the text stays where it came from.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    typeText(box, event.mimeData()->text());
}

// The commit goes in as keys; the text being composed shows as before.
void commit(QWidget &control, const QInputMethodEvent &event)
{
    QInputMethodEvent none;
    QCoreApplication::sendEvent(&control, &none);
    typeText(control, event.commitString());
    if (!event.preeditString().isEmpty()) {
        QInputMethodEvent composing(event.preeditString(), event.attributes());
        QCoreApplication::sendEvent(&control, &composing);
    }
}

void contextMenu(QLineEdit &box, const QContextMenuEvent &event)
{
    QMenu menu(&box);
    menu.setObjectName(QStringLiteral("menuCaja"));
    QAction *copy = menu.addAction(QStringLiteral("&Copiar"), &box, &QLineEdit::copy);
    copy->setEnabled(box.hasSelectedText() && box.echoMode() == QLineEdit::Normal);
    menu.addSeparator();
    QAction *all = menu.addAction(QStringLiteral("Seleccionar &todo"), &box, &QLineEdit::selectAll);
    all->setEnabled(!box.text().isEmpty() && box.selectedText() != box.text());
    runPopupMenu(menu, event.globalPos());
}

} // namespace

BoxInput::BoxInput(QObject *parent) : QObject(parent) {}

bool BoxInput::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::InputMethod: {
        auto &input = *static_cast<QInputMethodEvent *>(event);
        auto *control = static_cast<QWidget *>(watched);
        // Qt's box inserts a commit even when read-only, trusting the input method to be off.
        if (const auto *box = qobject_cast<QLineEdit *>(watched); box && box->isReadOnly())
            return true;
        if (input.commitString().isEmpty() ||
            (editableBox(watched) == nullptr && qobject_cast<Grid *>(watched) == nullptr))
            return false;
        commit(*control, input);
        input.accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto &mouse = *static_cast<QMouseEvent *>(event);
        auto *box = qobject_cast<QLineEdit *>(watched);
        return mouse.button() == Qt::MiddleButton && box != nullptr && editableBox(box) &&
               middleClickPaste(*box, mouse);
    }
    case QEvent::Drop: {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box == nullptr || editableBox(box) == nullptr)
            return false;
        drop(*box, *static_cast<QDropEvent *>(event));
        return true;
    }
    case QEvent::ContextMenu: {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box == nullptr || editableBox(box) == nullptr ||
            box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        contextMenu(*box, *static_cast<QContextMenuEvent *>(event));
        return true;
    }
    default:
        return false;
    }
}
