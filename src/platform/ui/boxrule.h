#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QComboBox;
class QLineEdit;

// What a kind of box may hold. The rule is on the box's value, so Qt applies it once to whatever
// the text would become, by every road: typing, paste, middle-click, drop, an input method.
enum class BoxKind
{
    Digits,    // ASCII 0-9 only
    Telephone, // digits; a number pasted or typed with blanks, points or hyphens between them
               // comes without
    Amount,    // any one line: the window reads it as money and says what is no amount; "1," is
               // an amount on its way
    Sign,      // 1, X and 2
    Date,      // dd/mm/aa being typed: digits and "/", or the grey "Fecha" it shows while empty
    Name,      // any one line of text
    ShortName, // ASCII letters
    Document,  // an identity document's number: one line with no "." or ","; pasted or typed
               // with blanks, points or hyphens between its characters, it comes without them
    Jornada,   // a jornada number: digits
    Division,  // "1ª" or "2ª", or the start of one while it is typed
    // Any one line, as a syndicate's own telephone: a number pasted or typed with blanks, points
    // or hyphens between its digits comes without them.
    FreeTelephone
};

class BoxRule : public QValidator
{
    Q_OBJECT
public:
    explicit BoxRule(BoxKind kind, QObject *parent = nullptr);

    BoxKind kind() const { return m_kind; }
    State validate(QString &input, int &pos) const override;
    // An amount left on its way ("1,") is the amount it reads.
    void fixup(QString &input) const override;

    // Whether a whole value is one the kind allows, as validate() would take it.
    static bool allows(BoxKind kind, QStringView text);

    // Set when the rule last refused a text: the box's refusal was the rule's, not its limit's.
    bool takeRefused();

private:
    BoxKind m_kind;
    mutable bool m_refused = false;
};

// A text that arrives whole (a paste, a drop, the middle button, an input method's commit) as the
// box takes it: the line break a copied line ends in never counts, nor do blanks (a web page's
// no-break spaces among them) that would stand at the start or the end of the box's value, or that
// the box would refuse, and a telephone or a document loses its separators. What is left is the
// box's to take or refuse whole, and only it counts against the box's limit. `atStart` and `atEnd`
// say whether the text lands at the start and at the end of the box's value.
QString arrivingText(BoxKind kind, const QString &text, bool atStart = true, bool atEnd = true);

// What a box of `kind` takes, said when a text that arrived whole is refused.
QString takesMessage(BoxKind kind);

// Attaches the rule of `kind` to the box, with the program's context menu. What the rule refuses
// leaves the box as it was; a text past the box's length limit keeps what fits and names the
// limit. A text that arrived whole and is refused is told with `refusal`, or what the box takes;
// a typed key with `refusal` only, and a run of refused keys is told once, not a key at a time.
// A message waits for the road to end (a drop answers the other program first). A drop is always
// a copy, so the other program keeps its text. The box's undo history stays.
void setBoxRule(QLineEdit &box, BoxKind kind, const QString &refusal = {});
// The same for a drop-down that takes typing, on its box: what is pasted or committed by an input
// method to the drop-down itself meets the box's rule as it does in the box.
void setBoxRule(QComboBox &list, BoxKind kind, const QString &refusal = {});

// The rule attached to the box, if any.
const BoxRule *boxRule(const QLineEdit &box);

// While `locked` holds, the box takes nothing by any road (it turns read-only as a road begins)
// and a road that reaches it shows `message`. Keys are left to the window, which tells them.
void setBoxLock(QLineEdit &box, std::function<bool()> locked, const QString &message);

// The limit message of a box that takes at most `limit` characters.
QString lengthMessage(int limit);
