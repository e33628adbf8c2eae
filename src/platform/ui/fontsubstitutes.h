#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <span>

// Font families the windows ask for that a Debian system lacks. Left to the system's own
// fallback, some resolve to script or decorative faces (an italic calligraphic face for
// "Comic Sans MS"), where "1ª" reads like "1'". Each maps to plain, upright faces of the
// Liberation and DejaVu fonts, closest in metrics first.
struct FontSubstitute
{
    const char *family;
    const char *faces[2];
};

std::span<const FontSubstitute> fontSubstitutes();

// The font every window's controls take unless they name their own: the classic dialog face,
// drawn with the metric-compatible face of the table, so texts take the room the layouts give.
QFont defaultWindowFont();

// Registers the table with Qt's font matching; call once before the first window is built.
void installFontSubstitutes();
