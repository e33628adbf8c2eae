#include "platform/ui/textbox.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace {

const char *const kTypingLimit = "typingLimit";

int allowed(int limit, const QString &text)
{
    return std::max(limit, int(text.size()));
}

} // namespace

void setTextUncut(QLineEdit &box, const QString &text)
{
    QVariant limit = box.property(kTypingLimit);
    if (!limit.isValid()) {
        limit = box.maxLength();
        box.setProperty(kTypingLimit, limit);
        QObject::connect(&box, &QLineEdit::textEdited, &box,
                         [&box, typing = limit.toInt()](const QString &edited) {
                             // Qt sets the text again with a new limit, forgetting its undo
                             // history: only a text longer than the limit ever needs one.
                             if (const int limit = allowed(typing, edited);
                                 limit != box.maxLength())
                                 box.setMaxLength(limit);
                         });
    }
    box.setMaxLength(allowed(limit.toInt(), text));
    box.setText(text);
}
