#pragma once

// A start or an open run as the program runs it before the player: the boxes its recoveries tell
// are shown, and the one that offers a way out is answered as the player would answer it.
#include "platform/ui/errorboundary.h"
#include "support/fakeui.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

// Runs `mirar` inside the windows' guard, answering with `respuesta` the one box that asks; the
// texts of every box shown, the question first, then what its way out did. A run that asks no
// question, or more than one, fails the running test.
inline QStringList cajasRespondiendo(Answer respuesta, const std::function<void()> &mirar)
{
    FakeUi ui;
    ui.answer(respuesta);
    runGuarded(nullptr, mirar);
    return ui.texts();
}

// The texts of the boxes `mirar` shows, none of which may ask.
inline QStringList cajasDe(const std::function<void()> &mirar)
{
    FakeUi ui;
    runGuarded(nullptr, mirar);
    return ui.texts();
}

// Where the file that stood at `ruta` is kept beside it when a way out puts the old bytes back
// over what can't be proved the save's: "red13.tqr" to "red13 (apartado).tqr".
inline QString apartadoDe(const QString &ruta)
{
    const QFileInfo f(ruta);
    return f.path() + QStringLiteral("/") + f.completeBaseName() + QStringLiteral(" (apartado).") +
           f.suffix();
}
