#pragma once

class QLineEdit;
class QString;

// A box's length limit is a rule for typing: a text the program puts in itself (read from a
// file, a setting another window wrote) is shown whole, or saving would write back a cut value.
// The box takes no more characters than that text has; once the player edits it, the box's own
// limit holds again for anything longer than what is left.
void setTextUncut(QLineEdit &box, const QString &text);
