#include "platform/ui/errorboundary.h"

#include "platform/error.h"
#include "platform/filesetsave.h"

#include <QGuiApplication>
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

// A save that set aside what an earlier one cut short tells the player once, where it went.
void tellSetAside(QWidget *parent, const QString &told = {})
{
    for (const QString &notice : FileSetSave::takeNotices()) {
        // The error just shown may be the very wait a recovery noted.
        if (notice == told)
            continue;
        try {
            Messages::information(parent, notice);
        } catch (...) {
            // The box itself failed; nothing more can be told to the user.
        }
    }
}

} // namespace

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
    reportError(parent, description, icon);
    tellSetAside(parent, description);
    return false;
}
