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
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace {

const QString PlaceholderDate = QStringLiteral("Fecha");
constexpr const char *kRefusal = "corvantaRefusal";
// A refused key was told: the keys refused after it are the same run, said once, until the box
// changes, its caret moves or it loses the focus.
constexpr const char *kTold = "corvantaRefusalTold";
// A road of the player's is under way: what Qt refuses now is told. A text the window sets is the
// window's own.
constexpr const char *kRoad = "corvantaPlayerRoad";
// The "+" and digits of a telephone's country code typed so far, none of them taken.
constexpr const char *kCountryCode = "corvantaCountryCode";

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

bool lineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// Every kind of space is a blank: the thin and no-break spaces of a web page or a spreadsheet are
// as much one as the space bar's, and so are a tab and a line break.
bool blank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space || lineBreak(c);
}

// What shows nothing and means nothing in a box's value: zero-width spaces and joiners, the
// byte-order mark, a soft hyphen, direction marks. Dropped wherever it stands.
bool invisible(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00ad || u == 0x061c || u == 0x180e || (u >= 0x200b && u <= 0x200f) ||
           (u >= 0x202a && u <= 0x202e) || (u >= 0x2060 && u <= 0x2064) ||
           (u >= 0x2066 && u <= 0x206f) || u == 0xfeff;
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

// A text whose characters stand on more than one line holds more than one value.
bool severalLines(QStringView text)
{
    const auto shows = [](QChar c) { return !blank(c) && !invisible(c); };
    const auto first = std::find_if(text.begin(), text.end(), shows);
    const auto last = std::find_if(text.rbegin(), text.rend(), shows).base();
    return first < last && std::any_of(first, last, lineBreak);
}

// Cells of a spreadsheet row arrive with tabs or blanks between them: in a money box the blanks
// going would join two amounts into one that reads. A second decimal comma after digits is a
// second amount, and so is a blank between digits that can't be a thousands gap: a gap comes
// before the decimal comma, after the first group of one to three digits or a later one of three,
// and before three digits.
bool severalAmounts(QStringView arriving)
{
    QString text;
    std::copy_if(arriving.begin(), arriving.end(), std::back_inserter(text),
                 [](QChar c) { return !invisible(c); });
    bool comma = false;       // a decimal comma came
    bool digitsAfter = false; // and digits after it
    bool gapBefore = false;   // the digits at hand follow a thousands gap
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isAsciiDigit(text[i])) {
            if (text[i] == u',') {
                if (digitsAfter)
                    return true;
                comma = true;
            }
            gapBefore = false;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        digitsAfter = comma;
        const qsizetype group = i - start;
        const bool first = !gapBefore && (start == 0 || text[start - 1] != u'.');
        qsizetype next = i;
        while (next < text.size() && blank(text[next]))
            ++next;
        gapBefore = next > i && next < text.size() && isAsciiDigit(text[next]);
        if (!gapBefore)
            continue;
        qsizetype end = next;
        while (end < text.size() && isAsciiDigit(text[end]))
            ++end;
        if (comma || end - next != 3 || group > 3 || (!first && group != 3))
            return true;
        i = next;
    }
    return false;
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

// Whether the digits after a "+" are a whole country code: the codes are prefix-free, one digit
// for 1 and 7, two for those listed, three for the rest.
bool wholeCountryCode(QStringView digits)
{
    static constexpr char16_t TwoDigits[][3] = {
        u"20", u"27", u"30", u"31", u"32", u"33", u"34", u"36", u"39", u"40", u"41",
        u"43", u"44", u"45", u"46", u"47", u"48", u"49", u"51", u"52", u"53", u"54",
        u"55", u"56", u"57", u"58", u"60", u"61", u"62", u"63", u"64", u"65", u"66",
        u"81", u"82", u"84", u"86", u"90", u"91", u"92", u"93", u"94", u"95", u"98"};
    if (digits.size() == 1)
        return digits == u"1" || digits == u"7";
    if (digits.size() == 2)
        return std::any_of(std::begin(TwoDigits), std::end(TwoDigits),
                           [digits](const char16_t *code) { return digits == code; });
    return digits.size() > 2;
}

// A character as a message names it: itself where it shows, in words where it would leave an
// empty « ». Blanks and what shows nothing never get here: they go without a word.
QString named(QStringView unit)
{
    const char32_t u =
        unit.size() == 2 ? QChar::surrogateToUcs4(unit[0], unit[1]) : unit[0].unicode();
    const QString code = QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    const QChar::Category category = QChar::category(u);
    if (category == QChar::Other_Control)
        return QStringLiteral("un carácter de control (%1)").arg(code);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        category == QChar::Mark_SpacingCombining)
        return QStringLiteral("un acento o signo suelto (%1)").arg(code);
    // Letters and symbols drawn as nothing.
    const bool empty = u == 0x115f || u == 0x1160 || u == 0x2800 || u == 0x3164 || u == 0xffa0;
    if (!QChar::isPrint(u) || empty)
        return QStringLiteral("un carácter invisible (%1)").arg(code);
    return QStringLiteral("«%1»").arg(unit);
}

// "a", "a y b", "a, b y c".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
           items.back();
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
    QStringList refused;       // what the rule refused, each character once, the first few
    bool refusedMore = false;  // and others besides
    QString cut;               // what the rule took but did not fit
    QString prefix;            // a telephone's country code, which its value never holds
    bool lines = false;        // a text of several lines, refused whole
    bool amounts = false;      // a text of several amounts in a money box, refused whole
    bool amountBeside = false; // one that would be a second amount beside the box's, refused whole

    bool byRule() const
    {
        return lines || amounts || amountBeside || !refused.isEmpty() || !prefix.isEmpty();
    }
    void refuse(QStringView unit)
    {
        // A message names a few: a long paste of another script would make a list without end.
        constexpr int Named = 8;
        if (refused.contains(unit))
            return;
        if (refused.size() < Named)
            refused += unit.toString();
        else
            refusedMore = true;
    }
    bool byLimit() const { return !cut.isEmpty(); }
    bool lost() const { return byRule() || byLimit(); }
};

// A money box takes digits, one decimal mark, and the points grouping the thousands before it.
struct AmountMarks
{
    bool comma = false;       // the value has its decimal comma
    bool commaBefore = false; // before the caret

    bool takes(QChar c) const
    {
        if (c == u',')
            return !comma;
        if (c == u'.')
            return !commaBefore;
        return isAsciiDigit(c);
    }
    void take(QChar c)
    {
        if (c == u',')
            comma = commaBefore = true;
    }
};

// The one cleaning of every road, typing included: a text arrives as its characters would typed
// one after the other. What shows nothing goes; separators go, and so does a name's blank at the
// start, after another blank or at the end of what arrived whole (a typed one may be the gap
// before the next word); a telephone's leading "+" goes with the country code after it; every
// other character is the rule's to take or refuse, and the box's limit counts only what is
// taken. A text of several lines is no value of a one-line box and is refused whole, and so is one
// of several amounts in a money box, or one that would make a second beside what the box holds.
Arrival arrival(const QLineEdit &box, const QString &text, bool whole)
{
    Arrival a;
    // A web page may send a letter and its accent as two characters.
    const QString arriving = whole ? text.normalized(QString::NormalizationForm_C) : text;
    if (whole && severalLines(arriving)) {
        a.lines = true;
        return a;
    }
    const BoxKind kind = kindOf(box);
    const QString value = box.text();
    const qsizetype from = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const qsizetype to = from + (box.hasSelectedText() ? box.selectedText().size() : 0);
    const QString before = value.left(from);
    const QString after = value.mid(to);
    if (whole && kind == BoxKind::Amount) {
        a.amounts = severalAmounts(arriving);
        a.amountBeside = !a.amounts && severalAmounts(before + arriving + after) &&
                         !severalAmounts(before + after);
        if (a.amounts || a.amountBeside)
            return a;
    }
    const auto *rule = qobject_cast<const BoxRule *>(box.validator());
    // Every kind but the división takes or refuses a character for itself: one look at it, not
    // at the whole value again, keeps a long paste as quick as a short one.
    const bool byCharacter = kind != BoxKind::Division;
    AmountMarks marks;
    if (kind == BoxKind::Amount) {
        marks.commaBefore = before.contains(u',');
        marks.comma = marks.commaBefore || after.contains(u',');
    }
    // A country code typed key by key goes on from the keys before.
    QString code = whole ? QString() : box.property(kCountryCode).toString();
    bool coding = !code.isEmpty();
    for (qsizetype i = 0; i < arriving.size(); ++i) {
        QChar c = arriving[i];
        if (invisible(c))
            continue;
        if (coding) {
            coding = isAsciiDigit(c);
            if (coding) {
                code += c;
                a.prefix += c;
                coding = !wholeCountryCode(QStringView(code).mid(1));
                continue;
            }
        }
        if (separator(kind, c))
            continue;
        if (kind == BoxKind::Telephone && c == u'+' && before.isEmpty() && a.taken.isEmpty() &&
            a.cut.isEmpty() && code.isEmpty()) {
            code = c;
            a.prefix += c;
            coding = true;
            continue;
        }
        const bool fits =
            a.cut.isEmpty() && before.size() + a.taken.size() + 1 + after.size() <= box.maxLength();
        if (blank(c)) {
            const QString &previous = !fits ? a.cut : a.taken.isEmpty() ? before : a.taken;
            if (previous.isEmpty() || blank(previous.back()))
                continue;
            c = u' ';
        }
        // A character beyond the first plane comes as two halves: one character all the same.
        QStringView unit = QStringView(arriving).mid(i, 1);
        if (c.isHighSurrogate() && i + 1 < arriving.size() && arriving[i + 1].isLowSurrogate())
            unit = QStringView(arriving).mid(i, 2);
        else if (c == u' ')
            unit = u" ";
        bool refuses = false;
        if (rule != nullptr) {
            if (kind == BoxKind::Amount) {
                refuses = !marks.takes(c);
            } else if (byCharacter) {
                refuses = !BoxRule::allows(kind, unit);
            } else if (fits) {
                QString candidate = before + a.taken + c + after;
                int pos = int(from + a.taken.size() + 1);
                refuses = rule->validate(candidate, pos) == QValidator::Invalid;
            }
        }
        i += unit.size() - 1;
        if (refuses) {
            a.refuse(unit);
            continue;
        }
        marks.take(c);
        if (fits)
            a.taken += unit;
        else
            a.cut += unit;
    }
    const bool endsValue = after.isEmpty() ? whole : blank(after.front());
    while (endsValue && !a.taken.isEmpty() && blank(a.taken.back()))
        a.taken.chop(1);
    a.cut = withoutBlanks(a.cut);
    return a;
}

QString refusalOf(const QLineEdit &box)
{
    const QString own = box.property(kRefusal).toString();
    return own.isEmpty() ? takesMessage(kindOf(box)) : own;
}

QString prefixMessage(const QString &prefix, bool whole)
{
    const QString message =
        QStringLiteral("Esta casilla guarda el teléfono sin el prefijo internacional: ");
    if (!whole)
        return message + QStringLiteral("el «+» y el código de país que le sigue quedan fuera.");
    return message + QStringLiteral("«%1» ha quedado fuera.").arg(prefix);
}

// The box changed, its caret moved or it lost the focus: the keys that follow are a new run, and
// no country code goes on.
void newRun(QLineEdit &box)
{
    box.setProperty(kTold, false);
    box.setProperty(kCountryCode, QString());
}

// A refused key is said once for a run of them.
void sayKey(QLineEdit &box, const QString &message)
{
    if (box.property(kTold).toBool())
        return;
    box.setProperty(kTold, true);
    Messages::notice(&box, message);
}

// A text that arrived whole is said each time, naming all it lost and why.
void say(QLineEdit &box, const Arrival &a, bool whole)
{
    if (!a.lost())
        return;
    if (!whole) {
        sayKey(box, !a.prefix.isEmpty() ? prefixMessage(a.prefix, false)
                    : a.byRule()        ? refusalOf(box)
                                        : lengthMessage(box.maxLength()));
        return;
    }
    QStringList said;
    if (a.lines)
        said << refusalOf(box) + QStringLiteral(" El texto tiene varias líneas: no se ha tomado.");
    if (a.amounts)
        said << refusalOf(box) +
                    QStringLiteral(" El texto tiene más de un importe: no se ha tomado.");
    if (a.amountBeside)
        said << refusalOf(box) + QStringLiteral(" Junto a lo que ya tiene la casilla, el texto "
                                                "sería otro importe: no se ha tomado.");
    if (!a.prefix.isEmpty())
        said << prefixMessage(a.prefix, true);
    if (!a.refused.isEmpty()) {
        QStringList names;
        for (const QString &unit : a.refused)
            names << named(unit);
        if (a.refusedMore)
            names << QStringLiteral("otros");
        said << refusalOf(box) + (names.size() == 1 ? QStringLiteral(" No se ha tomado: %1.")
                                                    : QStringLiteral(" No se han tomado: %1."))
                                     .arg(listed(names));
    }
    if (a.byLimit()) {
        // One character alone is named as the refused are, where it would show nothing.
        const bool one = a.cut.size() == 1 || (a.cut.size() == 2 && a.cut[0].isHighSurrogate());
        said << lengthMessage(box.maxLength()) +
                    QStringLiteral(" Ha quedado fuera: %1.")
                        .arg(one ? named(a.cut) : QStringLiteral("«%1»").arg(shown(a.cut)));
    }
    Messages::notice(&box, said.join(u' '));
}

// A date box that shows the grey "Fecha" while empty shows a date once one arrives.
void leavePlaceholder(QLineEdit &box)
{
    if (kindOf(box) != BoxKind::Date || box.text() != PlaceholderDate)
        return;
    box.clear();
    box.setPalette(QPalette());
}

// Qt makes an insertion one undo step with the keys typed before it, as it does keys typed one
// after another, and ends a step where the caret moves: a text arriving whole is a step of its
// own when the caret steps aside and back on either side of it.
void endUndoStep(QLineEdit &box)
{
    if (box.text().isEmpty())
        return;
    const int at = box.cursorPosition();
    const int start = box.selectionStart();
    const int length = int(box.selectedText().size());
    box.setCursorPosition(at == 0 ? 1 : at - 1);
    if (length == 0)
        box.setCursorPosition(at);
    else if (at == start)
        box.setSelection(start + length, -length);
    else
        box.setSelection(start, length);
}

// Puts what arrives in the box, one step of its undo history, and says what was refused.
void take(QLineEdit &box, const QString &text, bool whole)
{
    leavePlaceholder(box);
    const Arrival a = arrival(box, text, whole);
    if (!a.taken.isEmpty()) {
        endUndoStep(box);
        box.insert(a.taken);
        endUndoStep(box);
    }
    say(box, a, whole);
}

// The country code typed so far, while the keys after it may still be part of it.
void keepCountryCode(QLineEdit &box, const Arrival &a)
{
    QString code = box.property(kCountryCode).toString();
    if (a.prefix.isEmpty() || !a.taken.isEmpty() || !a.cut.isEmpty() || !a.refused.isEmpty())
        code.clear();
    else
        code += a.prefix;
    if (!code.isEmpty() && wholeCountryCode(QStringView(code).mid(1)))
        code.clear();
    box.setProperty(kCountryCode, code);
}

// A typed key as the cleaning takes it. False where Qt's own typing does the same.
bool typed(QLineEdit &box, QKeyEvent &key)
{
    const QString text = key.text();
    if (box.isReadOnly() || text.isEmpty() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || invisible(c); }))
        return false;
    const Arrival a = arrival(box, text, false);
    keepCountryCode(box, a);
    if (a.taken == text && !a.lost())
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
    sayKey(box, byRule ? refusalOf(box) : lengthMessage(box.maxLength()));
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
            newRun(box);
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
        // A character composed by a dead key is a typed one; anything else arrives whole, a step
        // of the undo history of its own.
        const bool whole = !composed;
        leavePlaceholder(box);
        const Arrival a = arrival(box, text, whole);
        if (!whole)
            keepCountryCode(box, a);
        if (!whole && a.taken == text && !a.lost())
            return false;
        QInputMethodEvent again(event.preeditString(), event.attributes());
        again.setCommitString(a.taken, event.replacementStart(), event.replacementLength());
        // No text is being composed before a whole commit; one composed after it stays so, as a
        // caret moving would commit it.
        if (whole && !a.taken.isEmpty())
            endUndoStep(box);
        resend(box, again);
        if (whole && !a.taken.isEmpty() && !m_composing)
            endUndoStep(box);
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
            newRun(*box);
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
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { newRun(box); });
    QObject::connect(&box, &QLineEdit::cursorPositionChanged, &box, [&box] { newRun(box); });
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
        return QStringLiteral("Esta casilla sólo admite un importe en euros: cifras del 0 al 9, "
                              "con una coma o un punto antes de los céntimos, como 2.000,00.");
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
