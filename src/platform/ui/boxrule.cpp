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

// Digits, points grouping them, and the "," or "." after which the cents are still to come.
bool amountOnItsWay(QStringView text)
{
    if (text.size() < 2 || (text.back() != u',' && text.back() != u'.'))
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

// Blanks at either end, a web page's no-break spaces among them.
QString withoutBlanksAround(const QString &text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\u00a0'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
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

// Notes what of a whole text arriving will not fit, for the message of the limit.
void noteLeftOut(QLineEdit &box, const QString &text, bool replacesSelection)
{
    const qsizetype kept = box.text().size() - (replacesSelection ? box.selectedText().size() : 0);
    const qsizetype room = std::max<qsizetype>(box.maxLength() - kept, 0);
    box.setProperty(kWhole, true);
    box.setProperty(kLeftOut, text.size() > room ? text.mid(room) : QString());
}

// Pastes the clipboard's text as the box takes it. False where Qt's own paste does the same.
bool pasteArriving(QLineEdit &box, QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString arriving = arrivingText(kindOf(box), text);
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
    if (rule != nullptr && rule->takeRefused())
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
        const QString refusal = box.property(kRefusal).toString();
        QString text = byRule ? refusal : lengthMessage(box.maxLength());
        if (whole) {
            const QString leftOut = box.property(kLeftOut).toString();
            if (byRule && refusal.isEmpty())
                text = takesMessage(kindOf(box));
            else if (!byRule && !leftOut.isEmpty())
                text += QStringLiteral(" Ha quedado fuera: «%1».").arg(shown(leftOut));
        } else {
            // Keys pressed on after a refusal are refused alike: the player was told once.
            if (text.isEmpty() || box.property(kTold).toBool())
                return;
            box.setProperty(kTold, true);
        }
        if (!text.isEmpty())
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
        if (event->type() == QEvent::FocusOut)
            box.setProperty(kTold, false);
        // The lock is asked only where text may arrive: a box's other events (hiding, a new
        // parent) come while its window is being destroyed, when the window can't answer.
        if (m_resending || !startsRoad(*event))
            return false;
        const bool isLocked = locked && locked();
        if (locked)
            lock(box, isLocked);
        if (!box.isReadOnly())
            return arrive(box, *event);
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
            return false;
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
        if (composed)
            return false;
        const QString arriving = arrivingText(kindOf(box), text);
        noteLeftOut(box, arriving, true);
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
            const QString taken = arrivingText(kindOf(box), text);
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

class ListMenu : public QObject
{
public:
    explicit ListMenu(QComboBox &list) : QObject(&list) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        QLineEdit *box = static_cast<QComboBox *>(watched)->lineEdit();
        if (box == nullptr)
            return false;
        const auto *asked = static_cast<QContextMenuEvent *>(event);
        contextMenu(*box, box->mapFromGlobal(asked->globalPos()));
        return true;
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
    list.installEventFilter(new ListMenu(list));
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

QString arrivingText(BoxKind kind, const QString &text)
{
    // A copied cell or line ends in a line break, which was never meant as part of the value.
    QString taken = text;
    while (taken.endsWith(u'\n') || taken.endsWith(u'\r'))
        taken.chop(1);
    if (!BoxRule::allows(kind, taken) || kind == BoxKind::Telephone || kind == BoxKind::Document)
        taken = withoutBlanksAround(taken);
    if (kind == BoxKind::Telephone)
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
