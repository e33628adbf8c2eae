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
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

const QString PlaceholderDate = QStringLiteral("Fecha");
constexpr const char *kRefusal = "corvantaRefusal";
constexpr const char *kPending = "corvantaRefusalPending";
constexpr const char *kByRule = "corvantaRefusedByRule";
// The road under way brought a whole text (a paste, a drop...), not a typed key.
constexpr const char *kWhole = "corvantaWholeText";
constexpr const char *kPendingWhole = "corvantaRefusalPendingWhole";
// What of a whole text did not fit in the box.
constexpr const char *kLeftOut = "corvantaLeftOut";
// A refused key was told: the keys after it are refused without a word until the box changes.
constexpr const char *kTold = "corvantaRefusalTold";
// A road of the player's is under way: what the box refuses now is told. A text the window sets
// is the window's own.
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

bool asciiLetterOrDigit(QChar c)
{
    return asciiLetter(c) || isAsciiDigit(c);
}

// Groups of characters the box keeps with one blank, point or hyphen between two of them, as a
// telephone or a document is written, without the separators; any other text as it is.
QString withoutSeparators(const QString &text, bool (*keeps)(QChar))
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (keeps(c)) {
            joined += c;
            continue;
        }
        const bool separator = c == u' ' || c == u'.' || c == u'-';
        if (!separator || i == 0 || i + 1 == text.size() || !keeps(text[i - 1]) ||
            !keeps(text[i + 1]))
            return text;
    }
    return joined;
}

bool blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00a0';
}

// Blanks at the start and at the end, as asked, a web page's no-break spaces among them.
QString withoutBlanks(const QString &text, bool atStart, bool atEnd)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (atStart && from < to && blank(text[from]))
        ++from;
    while (atEnd && to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// Where a text arriving at the caret lands in the box's value: at its start, at its end.
std::pair<bool, bool> landing(const QLineEdit &box, bool replacesSelection)
{
    qsizetype from = box.cursorPosition();
    qsizetype to = from;
    if (replacesSelection && box.hasSelectedText()) {
        from = box.selectionStart();
        to = from + box.selectedText().size();
    }
    return {from == 0, to == box.text().size()};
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

QString arrivingAt(const QLineEdit &box, const QString &text, bool replacesSelection)
{
    const auto [atStart, atEnd] = landing(box, replacesSelection);
    return arrivingText(kindOf(box), text, atStart, atEnd);
}

void roadBegins(QLineEdit &box)
{
    if (box.property(kRoad).toBool())
        return;
    box.setProperty(kRoad, true);
    QTimer::singleShot(0, &box, [&box] { box.setProperty(kRoad, false); });
}

// Whether the box's rule refuses `text` put in place of the selection or at the caret. Refused, it
// is told as the box tells what its rule refuses, and nothing else comes of it: a drop-down would
// otherwise complete its emptied text with its first item.
bool refusedHere(QLineEdit &box, const QString &text)
{
    auto *rule = qobject_cast<BoxRule *>(const_cast<QValidator *>(box.validator()));
    if (rule == nullptr)
        return false;
    // Qt cuts a text to the room the box has left before its rule sees it.
    QString value = box.text();
    const qsizetype from = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const qsizetype replaced = box.hasSelectedText() ? box.selectedText().size() : 0;
    const QString fits =
        text.left(std::max<qsizetype>(box.maxLength() - value.size() + replaced, 0));
    if (fits.isEmpty())
        return false;
    value.replace(from, replaced, fits);
    int pos = int(from + fits.size());
    if (rule->validate(value, pos) != QValidator::Invalid) {
        rule->takeRefused();
        return false;
    }
    emit box.inputRejected();
    return true;
}

// Notes what of a whole text arriving will not fit, for the message of the limit.
void noteLeftOut(QLineEdit &box, const QString &text, bool replacesSelection)
{
    const qsizetype kept = box.text().size() - (replacesSelection ? box.selectedText().size() : 0);
    const qsizetype room = std::max<qsizetype>(box.maxLength() - kept, 0);
    roadBegins(box);
    box.setProperty(kWhole, true);
    box.setProperty(kLeftOut, text.size() > room ? text.mid(room) : QString());
}

// Pastes the clipboard's text as the box takes it. False where Qt's own paste does the same.
bool pasteArriving(QLineEdit &box, QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString arriving = arrivingAt(box, text, mode == QClipboard::Clipboard);
    noteLeftOut(box, arriving, mode == QClipboard::Clipboard);
    if (arriving == text)
        return false;
    if (mode == QClipboard::Selection)
        box.deselect();
    box.insert(arriving);
    return true;
}

// A box shows one message for one road, once the road has ended.
void tell(QLineEdit &box, const QString &text)
{
    if (text.isEmpty() || box.property(kPending).toBool())
        return;
    box.setProperty(kPending, true);
    QTimer::singleShot(0, &box, [&box, text] {
        box.setProperty(kPending, false);
        Messages::information(box.window(), text);
    });
}

void refused(QLineEdit &box)
{
    auto *rule = qobject_cast<BoxRule *>(const_cast<QValidator *>(box.validator()));
    const bool byRule = rule != nullptr && rule->takeRefused();
    if (!box.property(kRoad).toBool())
        return;
    if (byRule)
        box.setProperty(kByRule, true);
    if (box.property(kWhole).toBool())
        box.setProperty(kPendingWhole, true);
    if (box.property(kPending).toBool())
        return;
    box.setProperty(kPending, true);
    // The limit and the rule may both refuse one text: what is said is decided once it is in.
    QTimer::singleShot(0, &box, [&box] {
        box.setProperty(kPending, false);
        const bool byRule = box.property(kByRule).toBool();
        const bool whole = box.property(kPendingWhole).toBool();
        box.setProperty(kByRule, false);
        box.setProperty(kPendingWhole, false);
        QString text = byRule ? box.property(kRefusal).toString() : lengthMessage(box.maxLength());
        if (byRule && text.isEmpty())
            text = takesMessage(kindOf(box));
        // What a road left out is its own: a later road names only what it leaves out.
        const QString leftOut = box.property(kLeftOut).toString();
        box.setProperty(kLeftOut, QString());
        if (whole) {
            if (!byRule && !leftOut.isEmpty())
                text += QStringLiteral(" Ha quedado fuera: «%1».").arg(shown(leftOut));
        } else {
            // Keys pressed on after a refusal are refused alike: the player was told once.
            if (text.isEmpty() || box.property(kTold).toBool())
                return;
            box.setProperty(kTold, true);
        }
        Messages::information(box.window(), text);
    });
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
        menu.addAction(QStringLiteral("&Pegar"), &box, [&box] {
            if (!pasteArriving(box, QClipboard::Clipboard))
                box.paste();
        });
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
        // The message box that tells a refusal takes the focus: the run of keys goes on.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                box.setProperty(kTold, false);
        }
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
        switch (event->type()) {
        case QEvent::InputMethod:
            if (static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
                return false;
            if (isLocked)
                tell(box, lockedMessage);
            return true;
        case QEvent::KeyPress:
            if (isLocked && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                tell(box, lockedMessage);
            return false;
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            if (isLocked && (event->type() == QEvent::Drop ||
                             static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton))
                tell(box, lockedMessage);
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
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent &>(event).matches(QKeySequence::Paste))
                return pasteArriving(box, QClipboard::Clipboard);
            box.setProperty(kWhole, false);
            return separatorDropped(box, static_cast<QKeyEvent &>(event));
        case QEvent::InputMethod:
            return commit(box, static_cast<QInputMethodEvent &>(event));
        case QEvent::MouseButtonRelease: {
            const auto &mouse = static_cast<QMouseEvent &>(event);
            if (mouse.button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection() ||
                !box.rect().contains(mouse.position().toPoint()))
                return false;
            return pasteArriving(box, QClipboard::Selection);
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
        box.setProperty(kWhole, !composed);
        if (composed) {
            if (!separatorDropped(box, text))
                return false;
            event.accept();
            return true;
        }
        const QString arriving = arrivingAt(box, text, true);
        noteLeftOut(box, arriving, true);
        if (event.preeditString().isEmpty() && event.replacementLength() == 0 &&
            refusedHere(box, arriving)) {
            event.accept();
            return true;
        }
        if (arriving == text)
            return false;
        QInputMethodEvent again(event.preeditString(), event.attributes());
        again.setCommitString(arriving, event.replacementStart(), event.replacementLength());
        resend(box, again);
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
        QMimeData arriving;
        if (event.type() == QEvent::Drop && data != nullptr && data->hasText()) {
            const QString text = data->text();
            box.setCursorPosition(box.cursorPositionAt(event.position().toPoint()));
            const QString taken = arrivingAt(box, text, false);
            noteLeftOut(box, taken, false);
            if (taken != text) {
                arriving.setText(taken);
                data = &arriving;
            }
        }
        const QPoint at = event.position().toPoint();
        std::unique_ptr<QDropEvent> copy;
        if (event.type() == QEvent::DragEnter)
            copy = std::make_unique<QDragEnterEvent>(at, Qt::CopyAction, data, event.buttons(),
                                                     event.modifiers());
        else if (event.type() == QEvent::DragMove)
            copy = std::make_unique<QDragMoveEvent>(at, Qt::CopyAction, data, event.buttons(),
                                                    event.modifiers());
        else
            copy = std::make_unique<QDropEvent>(event.position(), Qt::CopyAction, data,
                                                event.buttons(), event.modifiers());
        resend(box, *copy);
        event.setAccepted(copy->isAccepted());
        event.setDropAction(copy->isAccepted() ? Qt::CopyAction : Qt::IgnoreAction);
        return true;
    }

    // A telephone or a document typed with its separators comes without them, as it does pasted.
    static bool separatorDropped(QLineEdit &box, QKeyEvent &key)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
            !separatorDropped(box, key.text()))
            return false;
        key.accept();
        return true;
    }

    static bool separatorDropped(const QLineEdit &box, const QString &typed)
    {
        if (typed.size() != 1 || !(typed == u" " || typed == u"." || typed == u"-"))
            return false;
        const BoxKind kind = kindOf(box);
        const QString before =
            box.text().left(box.hasSelectedText() ? box.selectionStart() : box.cursorPosition());
        bool drops = false;
        if (kind == BoxKind::Telephone)
            drops = true;
        else if (kind == BoxKind::FreeTelephone)
            drops = !box.text().isEmpty() && allDigits(box.text());
        else if (kind == BoxKind::Document)
            drops = !before.isEmpty() && asciiLetterOrDigit(before.back());
        return drops;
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
// so they meet its guard as they do in a plain box.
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
            roadBegins(*box);
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste)) {
                QCoreApplication::sendEvent(box, event);
                return true;
            }
            box->setProperty(kWhole, false);
            const bool types = !box->isReadOnly() && key->text().size() == 1 &&
                               key->text().front().isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (!types || !refusedHere(*box, key->text()))
                return false;
            key->accept();
            return true;
        }
        case QEvent::InputMethod:
            QCoreApplication::sendEvent(box, event);
            return true;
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
    case BoxKind::Jornada:
        return allDigits(text);
    case BoxKind::Amount:
    case BoxKind::Name:
    case BoxKind::FreeTelephone:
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
    m_refused = state == Invalid;
    return state;
}

void BoxRule::fixup(QString &input) const
{
    if (m_kind == BoxKind::Amount && amountOnItsWay(input))
        input.chop(1);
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

QString arrivingText(BoxKind kind, const QString &text, bool atStart, bool atEnd)
{
    // A copied cell or line ends in a line break, which was never meant as part of the value.
    QString taken = text;
    while (taken.endsWith(u'\n') || taken.endsWith(u'\r'))
        taken.chop(1);
    const bool whole = !BoxRule::allows(kind, taken) || kind == BoxKind::Telephone ||
                       kind == BoxKind::FreeTelephone || kind == BoxKind::Document;
    taken = withoutBlanks(taken, atStart || whole, atEnd || whole);
    if (kind == BoxKind::Telephone || kind == BoxKind::FreeTelephone)
        return withoutSeparators(taken, isAsciiDigit);
    if (kind == BoxKind::Document)
        return withoutSeparators(taken, asciiLetterOrDigit);
    return taken;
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
    case BoxKind::Amount:
        return QStringLiteral("Esta casilla sólo admite un importe en euros, en una línea, como "
                              "2.000,00.");
    case BoxKind::Sign:
        return QStringLiteral("Esta casilla sólo admite los signos 1, X y 2.");
    case BoxKind::Date:
        return QStringLiteral("Esta casilla sólo admite una fecha escrita como dd/mm/aa.");
    case BoxKind::Name:
    case BoxKind::FreeTelephone:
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
