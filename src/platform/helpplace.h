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
    // What the player must still see and reach: the asking window's buttons, the step buttons, a
    // job's progress window. The help covers one only where nothing else is left.
    QList<QRect> keepFirst;
    // Then the controls the step under way asks for.
    QList<QRect> keepThen;
    // The program's other windows, better left in sight as far as the help can be read beside
    // them.
    QList<QRect> windows;
    // The window the player asked from, and its controls: the help stands beside it where it
    // can, and else over the part of it that shows least.
    QRect asker;
    QList<QRect> askerControls;
};

// The help's frame: inside the screen and no smaller than `smallest` (unless the screen is), over
// none of `keepFirst` that a place or a smaller help can spare; then beside the asking window,
// left or right of it before above or below it, at the largest size that fits there; only where
// nothing fits beside it, over the asking window where it hides least of its controls. Then over
// as few of `keepThen` as it can.
QRect helpPlace(const HelpRoom &room);
