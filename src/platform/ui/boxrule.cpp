#include "platform/ui/boxrule.h"

#include "platform/number.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

const QString PlaceholderDate = QStringLiteral("Fecha");
constexpr const char *kRefusal = "corvantaRefusal";
constexpr const char *kPending = "corvantaRefusalPending";
constexpr const char *kByRule = "corvantaRefusedByRule";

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
    if (box.property(kPending).toBool())
        return;
    box.setProperty(kPending, true);
    // The limit and the rule may both refuse one text: what is said is decided once it is in.
    QTimer::singleShot(0, &box, [&box] {
        box.setProperty(kPending, false);
        const bool byRule = box.property(kByRule).toBool();
        box.setProperty(kByRule, false);
        const QString text =
            byRule ? box.property(kRefusal).toString() : lengthMessage(box.maxLength());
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
        menu.addAction(QStringLiteral("&Pegar"), &box, &QLineEdit::paste);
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
        auto &box = *static_cast<QLineEdit *>(watched);
        // The lock is asked only where text may arrive: a box's other events (hiding, a new
        // parent) come while its window is being destroyed, when the window can't answer.
        if (!startsRoad(*event))
            return false;
        const bool isLocked = locked && locked();
        if (locked)
            lock(box, isLocked);
        if (!box.isReadOnly())
            return false;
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

    static bool startsRoad(const QEvent &event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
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
    case BoxKind::Jornada:
        return allDigits(text);
    case BoxKind::Amount:
    case BoxKind::Name:
        return oneLine(text);
    case BoxKind::Sign:
        return onlyOf(text, u"1Xx2");
    case BoxKind::Goals:
        return onlyOf(text, u"012Mm");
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
    m_refused = state == Invalid;
    return state;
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
    if (box.contextMenuPolicy() == Qt::DefaultContextMenu) {
        box.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                         [&box](const QPoint &at) { contextMenu(box, at); });
    }
}

void setBoxRule(QComboBox &list, BoxKind kind, const QString &refusal)
{
    setBoxRule(*list.lineEdit(), kind, refusal);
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

QString lengthMessage(int limit)
{
    return QStringLiteral("Esta casilla admite como máximo %1 caracteres.").arg(limit);
}
