#include "platform/ui/boxrule.h"

#include "platform/number.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

const QString PlaceholderDate = QStringLiteral("Fecha");
constexpr const char *kRefusal = "corvantaRefusal";
// A refused key was told: the keys refused after it are the same run, said once, until the box
// changes, its caret moves or it loses the focus.
constexpr const char *kTold = "corvantaRefusalTold";
// A road of the player's is under way: what Qt refuses now is told. A text the window sets is the
// window's own.
constexpr const char *kRoad = "corvantaPlayerRoad";

bool oneLine(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool onlyOf(QStringView text, QStringView allowed)
{
    return std::all_of(text.begin(), text.end(),
                       [allowed](QChar c) { return allowed.contains(c); });
}

bool asciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

QValidator::State division(QStringView text)
{
    if (text == u"1ª" || text == u"2ª")
        return QValidator::Acceptable;
    return text.isEmpty() || text == u"1" || text == u"2" ? QValidator::Intermediate
                                                          : QValidator::Invalid;
}

// Digits, points grouping them, and the "," or "." after which the cents are still to come. A
// point after a point ("1.000.") makes no amount the window could read: the window tells it.
bool amountOnItsWay(QStringView text)
{
    if (text.size() < 2 || (text.back() != u',' && text.back() != u'.'))
        return false;
    if (text.back() == u'.' && text.count(u'.') > 1)
        return false;
    const QStringView before = text.chopped(1);
    return isAsciiDigit(before.back()) && std::all_of(before.begin(), before.end(), [](QChar c) {
               return isAsciiDigit(c) || c == u'.';
           });
}

bool blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00a0';
}

// Blanks at the start and at the end, a web page's no-break spaces among them.
QString withoutBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// Only a name has words: in every other kind a blank is never part of the value.
bool keepsBlanks(BoxKind kind)
{
    return kind == BoxKind::Name;
}

// What is written between a value's parts and is never part of it, dropped by every road: the
// blanks of a number or a telephone, the points and hyphens of a document.
bool separator(BoxKind kind, QChar c)
{
    if (kind == BoxKind::Document && (c == u'.' || c == u'-'))
        return true;
    return blank(c) && !keepsBlanks(kind);
}

QString shown(const QString &text)
{
    constexpr int Shown = 40;
    return text.size() <= Shown ? text : text.left(Shown) + QStringLiteral("…");
}

BoxKind kindOf(const QLineEdit &box)
{
    const BoxRule *rule = boxRule(box);
    return rule != nullptr ? rule->kind() : BoxKind::Name;
}

// What a text arriving at the caret, in place of the selection, leaves in the box.
struct Arrival
{
    QString taken;
    bool byRule = false;  // the rule refused some of it
    bool byLimit = false; // some of it did not fit
    QString leftOut;      // what did not fit
};

// The one cleaning of every road, typing included: a text arrives as its characters would typed
// one after the other. Separators go, and so does a name's blank at the start, after another
// blank or at the end of what arrived whole (a typed one may be the gap before the next word);
// every other character is the rule's to take or refuse, and the box's limit counts only what is
// taken. A whole text's final line break never counts; a text of several lines is no value of a
// one-line box and is refused whole.
Arrival arrival(const QLineEdit &box, const QString &text, bool whole)
{
    Arrival a;
    QString arriving = text;
    if (whole) {
        while (arriving.endsWith(u'\n') || arriving.endsWith(u'\r'))
            arriving.chop(1);
        if (!std::all_of(arriving.begin(), arriving.end(),
                         [](QChar c) { return c.isPrint() || c == u'\t'; })) {
            a.byRule = true;
            return a;
        }
    }
    const BoxKind kind = kindOf(box);
    const QString value = box.text();
    const qsizetype from = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const qsizetype to = from + (box.hasSelectedText() ? box.selectedText().size() : 0);
    const QString before = value.left(from);
    const QString after = value.mid(to);
    const auto *rule = qobject_cast<const BoxRule *>(box.validator());
    // Every kind but the división takes or refuses a character for itself: one look at it, not
    // at the whole value again, keeps a long paste as quick as a short one.
    const bool byCharacter = kind != BoxKind::Division;
    for (qsizetype i = 0; i < arriving.size(); ++i) {
        QChar c = arriving[i];
        if (separator(kind, c))
            continue;
        if (blank(c)) {
            const QString &previous = a.taken.isEmpty() ? before : a.taken;
            if (previous.isEmpty() || blank(previous.back()))
                continue;
            c = u' ';
        }
        if (before.size() + a.taken.size() + 1 + after.size() > box.maxLength()) {
            if (c == u' ')
                continue;
            a.byLimit = true;
            a.leftOut = withoutBlanks(arriving.mid(i));
            break;
        }
        if (rule != nullptr) {
            bool refuses = false;
            if (byCharacter) {
                refuses = !BoxRule::allows(kind, QStringView(&c, 1));
            } else {
                QString candidate = before + a.taken + c + after;
                int pos = int(from + a.taken.size() + 1);
                refuses = rule->validate(candidate, pos) == QValidator::Invalid;
            }
            if (refuses) {
                a.byRule = true;
                continue;
            }
        }
        a.taken += c;
    }
    const bool endsValue = after.isEmpty() ? whole : blank(after.front());
    while (endsValue && !a.taken.isEmpty() && blank(a.taken.back()))
        a.taken.chop(1);
    return a;
}

QString refusalOf(const QLineEdit &box)
{
    const QString own = box.property(kRefusal).toString();
    return own.isEmpty() ? takesMessage(kindOf(box)) : own;
}

// A refused key is said once for a run of them; a text that arrived whole is said each time,
// with what of it did not fit.
void say(QLineEdit &box, const Arrival &a, bool whole)
{
    if (!a.byRule && !a.byLimit)
        return;
    QString text = a.byRule ? refusalOf(box) : lengthMessage(box.maxLength());
    if (whole) {
        if (!a.byRule && !a.leftOut.isEmpty())
            text += QStringLiteral(" Ha quedado fuera: «%1».").arg(shown(a.leftOut));
    } else {
        if (box.property(kTold).toBool())
            return;
        box.setProperty(kTold, true);
    }
    Messages::notice(&box, text);
}

// A date box that shows the grey "Fecha" while empty shows a date once one arrives.
void leavePlaceholder(QLineEdit &box)
{
    if (kindOf(box) != BoxKind::Date || box.text() != PlaceholderDate)
        return;
    box.clear();
    box.setPalette(QPalette());
}

// Puts what arrives in the box, one step of its undo history, and says what was refused.
void take(QLineEdit &box, const QString &text, bool whole)
{
    leavePlaceholder(box);
    const Arrival a = arrival(box, text, whole);
    if (!a.taken.isEmpty())
        box.insert(a.taken);
    say(box, a, whole);
}

// A typed key as the cleaning takes it. False where Qt's own typing does the same.
bool typed(QLineEdit &box, QKeyEvent &key)
{
    const QString text = key.text();
    if (box.isReadOnly() || text.isEmpty() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !oneLine(text))
        return false;
    const Arrival a = arrival(box, text, false);
    if (a.taken == text && !a.byRule && !a.byLimit)
        return false;
    if (!a.taken.isEmpty())
        box.insert(a.taken);
    say(box, a, false);
    key.accept();
    return true;
}

// A key that would change the box's text: one that types, or erases.
bool edits(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    return !key.text().isEmpty() && oneLine(key.text()) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Pastes the clipboard's text as the box takes it.
void paste(QLineEdit &box, QClipboard::Mode mode)
{
    // The middle button pastes where it was pressed, never over the selection.
    if (mode == QClipboard::Selection)
        box.deselect();
    take(box, QGuiApplication::clipboard()->text(mode), true);
}

void roadBegins(QLineEdit &box)
{
    if (box.property(kRoad).toBool())
        return;
    box.setProperty(kRoad, true);
    QTimer::singleShot(0, &box, [&box] { box.setProperty(kRoad, false); });
}

// What Qt itself refused (an edit by a key the rule sees only as it changes the value).
void refused(QLineEdit &box)
{
    auto *rule = qobject_cast<BoxRule *>(const_cast<QValidator *>(box.validator()));
    const bool byRule = rule != nullptr && rule->takeRefused();
    if (!box.property(kRoad).toBool())
        return;
    Arrival a;
    a.byRule = byRule;
    a.byLimit = !byRule;
    say(box, a, false);
}

void contextMenu(QLineEdit &box, const QPoint &at)
{
    QMenu menu(&box);
    menu.setObjectName(QStringLiteral("menuCaja"));
    const bool edits = !box.isReadOnly();
    const bool selected = box.hasSelectedText() && box.echoMode() == QLineEdit::Normal;
    if (edits) {
        menu.addAction(QStringLiteral("&Deshacer"), &box, &QLineEdit::undo)
            ->setEnabled(box.isUndoAvailable());
        menu.addAction(QStringLiteral("&Rehacer"), &box, &QLineEdit::redo)
            ->setEnabled(box.isRedoAvailable());
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cor&tar"), &box, &QLineEdit::cut)->setEnabled(selected);
    }
    menu.addAction(QStringLiteral("&Copiar"), &box, &QLineEdit::copy)->setEnabled(selected);
    if (edits) {
        menu.addAction(QStringLiteral("&Pegar"), &box,
                       [&box] { paste(box, QClipboard::Clipboard); });
        menu.addAction(QStringLiteral("&Eliminar"), &box, &QLineEdit::del)
            ->setEnabled(box.hasSelectedText());
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Seleccionar &todo"), &box, &QLineEdit::selectAll)
        ->setEnabled(!box.text().isEmpty() && box.selectedText() != box.text());
    runPopupMenu(menu, box.mapToGlobal(at));
}

// Qt inserts an input method's commit even into a read-only box, trusting the method to be off.
class BoxGuard : public QObject
{
public:
    explicit BoxGuard(QLineEdit &box) : QObject(&box) { box.installEventFilter(this); }

    std::function<bool()> locked;
    QString lockedMessage;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A box being destroyed is a plain widget by now: its last events are not ours.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        auto &box = *edit;
        if (event->type() == QEvent::FocusOut)
            box.setProperty(kTold, false);
        // The lock is asked only where text may arrive: a box's other events (hiding, a new
        // parent) come while its window is being destroyed, when the window can't answer.
        if (m_resending || !startsRoad(*event))
            return false;
        const bool isLocked = locked && locked();
        if (locked)
            lock(box, isLocked);
        if (!box.isReadOnly()) {
            roadBegins(box);
            return arrive(box, *event);
        }
        if (!isLocked || lockedMessage.isEmpty())
            return event->type() == QEvent::InputMethod &&
                   !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty();
        switch (event->type()) {
        case QEvent::InputMethod: {
            const auto *method = static_cast<QInputMethodEvent *>(event);
            const bool composed = std::exchange(m_composing, !method->preeditString().isEmpty());
            if (method->commitString().isEmpty())
                return false;
            // A character a dead key composed is one of a run of keys.
            if (!composed || !box.property(kTold).toBool())
                Messages::notice(&box, lockedMessage);
            box.setProperty(kTold, composed);
            return true;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A paste of nothing brings nothing to refuse.
            if (key->matches(QKeySequence::Paste)) {
                if (!QGuiApplication::clipboard()->text().isEmpty())
                    Messages::notice(&box, lockedMessage);
            } else if (edits(*key) && !box.property(kTold).toBool()) {
                box.setProperty(kTold, true);
                Messages::notice(&box, lockedMessage);
            }
            return false;
        }
        // The drop is let in to be told, and taken as nothing.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!(drag->possibleActions() & Qt::CopyAction))
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop:
            Messages::notice(&box, lockedMessage);
            event->ignore();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                !QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty())
                Messages::notice(&box, lockedMessage);
            return false;
        default:
            return false;
        }
    }

private:
    bool m_lockedReadOnly = false;
    bool m_resending = false;
    // An input method is composing: what it commits next is a typed character.
    bool m_composing = false;

    bool arrive(QLineEdit &box, QEvent &event)
    {
        switch (event.type()) {
        case QEvent::KeyPress: {
            auto &key = static_cast<QKeyEvent &>(event);
            if (key.matches(QKeySequence::Paste)) {
                paste(box, QClipboard::Clipboard);
                key.accept();
                return true;
            }
            return typed(box, key);
        }
        case QEvent::InputMethod:
            return commit(box, static_cast<QInputMethodEvent &>(event));
        case QEvent::MouseButtonRelease: {
            const auto &mouse = static_cast<QMouseEvent &>(event);
            if (mouse.button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection() ||
                !box.rect().contains(mouse.position().toPoint()))
                return false;
            paste(box, QClipboard::Selection);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return asCopy(box, static_cast<QDropEvent &>(event));
        default:
            return false;
        }
    }

    bool commit(QLineEdit &box, QInputMethodEvent &event)
    {
        const bool composed = m_composing;
        m_composing = !event.preeditString().isEmpty();
        const QString text = event.commitString();
        if (text.isEmpty())
            return false;
        // A character composed by a dead key is a typed one; anything else arrives whole.
        const bool whole = !composed;
        leavePlaceholder(box);
        const Arrival a = arrival(box, text, whole);
        if (a.taken == text && !a.byRule && !a.byLimit)
            return false;
        QInputMethodEvent again(event.preeditString(), event.attributes());
        again.setCommitString(a.taken, event.replacementStart(), event.replacementLength());
        resend(box, again);
        say(box, a, whole);
        event.accept();
        return true;
    }

    // The other program is offered a copy only, whatever it proposed: a move would delete its
    // text whether the box takes it or not.
    bool asCopy(QLineEdit &box, QDropEvent &event)
    {
        if (!(event.possibleActions() & Qt::CopyAction)) {
            event.ignore();
            return true;
        }
        const QMimeData *data = event.mimeData();
        const QPoint at = event.position().toPoint();
        if (event.type() == QEvent::Drop) {
            // The box's caret, shown where the text would land, goes with the drag.
            QDragLeaveEvent leave;
            resend(box, leave);
            if (data == nullptr || !data->hasText()) {
                event.ignore();
                return true;
            }
            box.setCursorPosition(box.cursorPositionAt(at));
            take(box, data->text(), true);
            event.setDropAction(Qt::CopyAction);
            event.accept();
            return true;
        }
        std::unique_ptr<QDropEvent> copy;
        if (event.type() == QEvent::DragEnter)
            copy = std::make_unique<QDragEnterEvent>(at, Qt::CopyAction, data, event.buttons(),
                                                     event.modifiers());
        else
            copy = std::make_unique<QDragMoveEvent>(at, Qt::CopyAction, data, event.buttons(),
                                                    event.modifiers());
        resend(box, *copy);
        event.setAccepted(copy->isAccepted());
        event.setDropAction(copy->isAccepted() ? Qt::CopyAction : Qt::IgnoreAction);
        return true;
    }

    void resend(QLineEdit &box, QEvent &event)
    {
        m_resending = true;
        QCoreApplication::sendEvent(&box, &event);
        m_resending = false;
    }

    static bool startsRoad(const QEvent &event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    // The box is read-only while locked, and editable again only where the lock made it so.
    void lock(QLineEdit &box, bool on)
    {
        if (on && !box.isReadOnly()) {
            box.setReadOnly(true);
            m_lockedReadOnly = true;
        } else if (!on && m_lockedReadOnly) {
            box.setReadOnly(false);
            m_lockedReadOnly = false;
        }
    }
};

// A drop-down keeps the focus for its text part and hands it its keys and input-method text
// straight, past the part's own guard: the roads that bring a whole text are sent on to the part,
// so they meet its guard as they do in a plain box, and a typed key meets the same cleaning.
class ListGuard : public QObject
{
public:
    explicit ListGuard(QComboBox &list) : QObject(&list) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *list = qobject_cast<QComboBox *>(watched);
        QLineEdit *box = list != nullptr ? list->lineEdit() : nullptr;
        if (box == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::ContextMenu: {
            const auto *asked = static_cast<QContextMenuEvent *>(event);
            contextMenu(*box, box->mapFromGlobal(asked->globalPos()));
            return true;
        }
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                QCoreApplication::sendEvent(box, event);
                return true;
            }
            return typed(*box, *key);
        }
        case QEvent::InputMethod:
            QCoreApplication::sendEvent(box, event);
            return true;
        case QEvent::FocusOut:
            box->setProperty(kTold, false);
            return false;
        default:
            return false;
        }
    }
};

BoxGuard &guardOf(QLineEdit &box)
{
    for (QObject *child : box.children()) {
        if (auto *guard = dynamic_cast<BoxGuard *>(child))
            return *guard;
    }
    return *new BoxGuard(box);
}

} // namespace

BoxRule::BoxRule(BoxKind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}

bool BoxRule::allows(BoxKind kind, QStringView text)
{
    switch (kind) {
    case BoxKind::Digits:
    case BoxKind::Telephone:
    case BoxKind::PostalCode:
    case BoxKind::Jornada:
        return allDigits(text);
    case BoxKind::Amount:
    case BoxKind::Name:
        return oneLine(text);
    case BoxKind::Sign:
        return onlyOf(text, u"1Xx2");
    case BoxKind::Date:
        return text == PlaceholderDate || onlyOf(text, u"0123456789/");
    case BoxKind::Document:
        return oneLine(text) && !text.contains(u'.') && !text.contains(u',');
    case BoxKind::ShortName:
        return std::all_of(text.begin(), text.end(), asciiLetter);
    case BoxKind::Division:
        return division(text) != QValidator::Invalid;
    }
    return false;
}

QValidator::State BoxRule::validate(QString &input, int &) const
{
    State state = allows(m_kind, input) ? Acceptable : Invalid;
    if (m_kind == BoxKind::Division)
        state = division(input);
    else if (m_kind == BoxKind::Amount && state == Acceptable && amountOnItsWay(input))
        state = Intermediate;
    // A name's blank at either end is on its way to the next word, or goes as the box is left.
    else if (m_kind == BoxKind::Name && state == Acceptable && !input.isEmpty() &&
             (blank(input.front()) || blank(input.back())))
        state = Intermediate;
    m_refused = state == Invalid;
    return state;
}

void BoxRule::fixup(QString &input) const
{
    if (m_kind == BoxKind::Amount && amountOnItsWay(input))
        input.chop(1);
    else if (m_kind == BoxKind::Name)
        input = withoutBlanks(input);
}

bool BoxRule::takeRefused()
{
    return std::exchange(m_refused, false);
}

void setBoxRule(QLineEdit &box, BoxKind kind, const QString &refusal)
{
    box.setValidator(new BoxRule(kind, &box));
    box.setProperty(kRefusal, refusal);
    guardOf(box);
    QObject::connect(&box, &QLineEdit::inputRejected, &box, [&box] { refused(box); });
    QObject::connect(&box, &QLineEdit::textChanged, &box,
                     [&box] { box.setProperty(kTold, false); });
    QObject::connect(&box, &QLineEdit::cursorPositionChanged, &box,
                     [&box] { box.setProperty(kTold, false); });
    if (box.contextMenuPolicy() == Qt::DefaultContextMenu) {
        box.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                         [&box](const QPoint &at) { contextMenu(box, at); });
    }
}

void setBoxRule(QComboBox &list, BoxKind kind, const QString &refusal)
{
    QLineEdit &box = *list.lineEdit();
    // A drop-down leaves its text part without a menu and shows Qt's own for it, from anywhere
    // on the drop-down: both get the program's.
    box.setContextMenuPolicy(Qt::DefaultContextMenu);
    setBoxRule(box, kind, refusal);
    list.installEventFilter(new ListGuard(list));
}

const BoxRule *boxRule(const QLineEdit &box)
{
    return qobject_cast<const BoxRule *>(box.validator());
}

void setBoxLock(QLineEdit &box, std::function<bool()> locked, const QString &message)
{
    BoxGuard &guard = guardOf(box);
    guard.locked = std::move(locked);
    guard.lockedMessage = message;
}

QString takesMessage(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Digits:
    case BoxKind::Jornada:
        return QStringLiteral("Esta casilla sólo admite un número, escrito con las cifras del 0 "
                              "al 9.");
    case BoxKind::Telephone:
        return QStringLiteral("Esta casilla sólo admite un número de teléfono, escrito con las "
                              "cifras del 0 al 9.");
    case BoxKind::PostalCode:
        return QStringLiteral("Esta casilla sólo admite un código postal, escrito con las cifras "
                              "del 0 al 9.");
    case BoxKind::Amount:
        return QStringLiteral("Esta casilla sólo admite un importe en euros, en una línea, como "
                              "2.000,00.");
    case BoxKind::Sign:
        return QStringLiteral("Esta casilla sólo admite los signos 1, X y 2.");
    case BoxKind::Date:
        return QStringLiteral("Esta casilla sólo admite una fecha escrita como dd/mm/aa.");
    case BoxKind::Name:
        return QStringLiteral("Esta casilla sólo admite texto en una línea.");
    case BoxKind::ShortName:
        return QStringLiteral("Esta casilla sólo admite letras del alfabeto inglés, de la A a la "
                              "Z, sin acentos ni espacios.");
    case BoxKind::Document:
        return QStringLiteral("Esta casilla sólo admite el número del documento, en una línea y "
                              "sin puntos ni comas.");
    case BoxKind::Division:
        return QStringLiteral("Esta casilla sólo admite la División: 1ª o 2ª.");
    }
    return {};
}

QString lengthMessage(int limit)
{
    return QStringLiteral("Esta casilla admite como máximo %1 caracteres.").arg(limit);
}
