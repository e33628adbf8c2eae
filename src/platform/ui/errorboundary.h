#pragma once

#include "platform/ui/messages.h"

#include <functional>

// Runs a handler's body so that no exception reaches Qt's event loop: an
// Error, any other std::exception or anything else thrown restores the default
// pointer and shows "Error: " + description with the icon asked for.
// Returns true when the body finished without throwing.
bool runGuarded(QWidget *parent, const std::function<void()> &body,
                Messages::ErrorIcon icon = Messages::ErrorIcon::Information);

// What the boundary does with a caught exception: default pointer, then the
// "Error: " box.
void reportError(QWidget *parent, const QString &description,
                 Messages::ErrorIcon icon = Messages::ErrorIcon::Information);

// The Spanish description of the exception being handled; call inside catch.
QString currentErrorDescription();

// A start begins: the waits of sets told before are told again once, with their way out. Until
// the next start, a wait already told in the same words is not asked again.
void startTellingWaitsAfresh();
