#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QComboBox;
class QLineEdit;

// What a kind of box may hold, one kind for each kind of value. The rule is on the box's value,
// and every road (typing, paste, middle-click, drop, an input method) brings its text through one
// cleaning first: what shows nothing (a zero-width space, a byte-order mark) goes; only a name has
// blanks inside (one between two words, none at its ends); in every other kind blanks, every
// kind of space among them, are never part of the value and go wherever they stand, taking none
// of the box's characters.
enum class BoxKind
{
    Digits,     // ASCII 0-9 only
    Telephone,  // digits, written with blanks between them or not; a leading "+" and the country
                // code after it go, said
    PostalCode, // digits
    Amount,     // digits, one "," and points, at every key: the window reads the value as money
                // and says what is no amount; "1," is an amount on its way; a text arriving whole
                // that holds more than one amount, or makes a second beside the box's, is refused
                // whole
    Sign,       // 1, X and 2
    Date,       // dd/mm/aa being typed: digits and "/", or the grey "Fecha" it shows while empty
    Name,       // any one line of text
    ShortName,  // ASCII letters
    Document,   // an identity document's number: one line with no ","; the points and hyphens
                // written between its characters go as blanks do
    Jornada,    // a jornada number: digits
    Division    // "1ª" or "2ª", or the start of one while it is typed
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

// What a box of `kind` takes, said when its rule refuses what arrives.
QString takesMessage(BoxKind kind);

// Attaches the rule of `kind` to the box, with the program's context menu. A text arrives as its
// characters would typed one after the other: what the rule refuses is left out, what goes past
// the box's length limit is left out, and the box keeps the rest. A refusal is told with
// `refusal`, or what the box takes, in a notice beside the box that leaves it the focus, so the
// keys that follow still reach it; a run of refused keys is told once, and a new run (after the
// box changed, its caret moved or it lost the focus) again; a text that arrived whole is told
// naming everything it lost, for each reason. A drop is always a copy, so the other program keeps
// its text. The box's undo history stays, each text that arrived whole a step of its own.
void setBoxRule(QLineEdit &box, BoxKind kind, const QString &refusal = {});
// The same for a drop-down that takes typing, on its box: what is pasted or committed by an input
// method to the drop-down itself meets the box's rule as it does in the box.
void setBoxRule(QComboBox &list, BoxKind kind, const QString &refusal = {});

// The rule attached to the box, if any.
const BoxRule *boxRule(const QLineEdit &box);

// While `locked` holds, the box takes nothing by any road (it turns read-only as a road begins)
// and a road that reaches it, a run of typed keys once, is told `message` in a notice; with no
// message, keys are left to the window.
void setBoxLock(QLineEdit &box, std::function<bool()> locked, const QString &message);

// The limit message of a box that takes at most `limit` characters.
QString lengthMessage(int limit);
