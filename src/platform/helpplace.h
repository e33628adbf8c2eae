#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// What the help window's first place has to share the screen with, every rectangle a frame on
// the screen, captions included.
struct HelpRoom
{
    QRect screen;   // the available part of the screen
    QSize wanted;   // the help's frame at its full size
    QSize smallest; // and at the smallest size it can still be read at
    QSize enough;   // large enough to read at ease: a larger help hides more for little gain
    // What the player must still see and reach: the asking dialog's buttons, the step buttons, a
    // job's progress window. The help covers one only where nothing else is left.
    QList<QRect> keepFirst;
    // Then the controls the step under way asks for.
    QList<QRect> keepThen;
    // The program's windows, better left in sight as far as the help can be read beside them.
    QList<QRect> windows;
    // The window the player asked from: the help goes as near it as the rest allows.
    QRect asker;
};

// The help's frame: inside the screen and no smaller than `smallest` (unless the screen is), over
// none of `keepFirst`, and then of `keepThen`, that a place or a smaller help can spare; then
// where it leaves most of the windows in sight for its size, as large as `enough` where it must
// hide some of them, up to `wanted` where it hides no more.
QRect helpPlace(const HelpRoom &room);
