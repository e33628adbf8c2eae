#pragma once

#include <QString>

// Mail and web links handed to the desktop. Each returns false when the
// address is not of its kind or the desktop refused it.
bool openMailLink(const QString &address);
bool openWebPage(const QString &address);
