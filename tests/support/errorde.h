#pragma once

#include "platform/error.h"

#include <QString>
#include <functional>

// The Spanish description of the Error that f throws, or an empty text when it throws none.
inline QString errorDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.description();
    }
    return QString();
}
