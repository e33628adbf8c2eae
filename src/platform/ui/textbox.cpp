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
                             box.setMaxLength(allowed(typing, edited));
                         });
    }
    box.setMaxLength(allowed(limit.toInt(), text));
    box.setText(text);
}
