#include "platform/ui/errorboundary.h"

#include "platform/error.h"
#include "platform/filesetsave.h"

#include <QGuiApplication>
#include <QSet>
#include <algorithm>
#include <exception>
#include <new>

QString currentErrorDescription()
{
    try {
        throw;
    } catch (const Error &e) {
        return e.description();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Memoria insuficiente");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error inesperado");
    }
}

void reportError(QWidget *parent, const QString &description, Messages::ErrorIcon icon)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    try {
        Messages::error(parent, description, icon);
    } catch (...) {
        // The box itself failed; nothing more can be told to the user.
    }
}

namespace {

// The waits this start has told with their way out, by their words: a later touch of a set that
// still waits, such as a document opened after the start, does not ask again, while what is done
// to it, and a failure it causes in other words (a save refused), is told.
QSet<QString> &waitsTold()
{
    static QSet<QString> told;
    return told;
}

// What the recoveries noted is told once, in one box a set: a set that waits offers, in its
// box, the way out the program takes for the player, and then says what that did and left.
void tellSetAside(QWidget *parent, const QString &told = {}, bool toldHasWayOut = false)
{
    QStringList notices = FileSetSave::takeNotices();
    if (toldHasWayOut && !notices.contains(told))
        notices.prepend(told);
    // What is told of one set goes in one box, with its way out where one is offered.
    struct Box
    {
        QString set;
        QString text;
        QString at;
        QString question;
    };
    QList<Box> boxes;
    for (const QString &notice : std::as_const(notices)) {
        // The error just shown may be the very wait a recovery noted.
        if (notice == told && !toldHasWayOut)
            continue;
        const QString set = FileSetSave::setOfNotice(notice);
        const QString at = FileSetSave::wayOutAt(notice);
        if (!at.isEmpty())
            waitsTold().insert(notice);
        auto same = std::find_if(boxes.begin(), boxes.end(), [&](const Box &b) {
            return (!set.isEmpty() && b.set == set) || (!at.isEmpty() && b.at == at);
        });
        const QString question = FileSetSave::wayOutQuestion(notice);
        if (same == boxes.end()) {
            boxes.append(Box{set, notice, at, question});
            continue;
        }
        same->text += QStringLiteral("\n\n") + notice;
        if (same->at.isEmpty()) {
            same->at = at;
            same->question = question;
        }
    }
    for (const Box &box : std::as_const(boxes)) {
        try {
            if (box.at.isEmpty()) {
                Messages::information(parent, box.text);
                continue;
            }
            const QString question =
                box.text + QStringLiteral("\n\n") +
                (box.question.isEmpty()
                     ? QStringLiteral("¿Quiere dejar ya como estaba antes de ese guardado lo que "
                                      "se puede alcanzar ahora? Lo que no se puede alcanzar "
                                      "seguirá como quedó, y si vuelve, Corvanta lo dejará "
                                      "también como estaba.")
                     : box.question);
            if (Messages::question(parent, question, Buttons::YesNo, Answer::No) != Answer::Yes)
                continue;
            QString done;
            try {
                done = FileSetSave::takeWayOut(box.at);
            } catch (const Error &e) {
                done = e.description();
            }
            for (const QString &more : FileSetSave::takeNotices())
                done += (done.isEmpty() ? QString() : QStringLiteral(" ")) + more;
            if (!done.isEmpty())
                Messages::information(parent, done);
        } catch (...) {
            // The box itself failed; nothing more can be told to the user.
        }
    }
}

} // namespace

void startTellingWaitsAfresh()
{
    waitsTold().clear();
}

bool runGuarded(QWidget *parent, const std::function<void()> &body, Messages::ErrorIcon icon)
{
    QString description;
    try {
        body();
        tellSetAside(parent);
        return true;
    } catch (...) {
        description = currentErrorDescription();
    }
    // A wait that offers a way out is told in its own box, with the question.
    const bool wayOut = !FileSetSave::wayOutAt(description).isEmpty();
    if (!wayOut)
        reportError(parent, description, icon);
    // The very wait told before in these words is not asked again.
    tellSetAside(parent, description, wayOut && !waitsTold().contains(description));
    return false;
}
