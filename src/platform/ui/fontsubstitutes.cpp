/*
 * Feeds one constant table to Qt's font substitution list and picks the windows' default font from
 * a family in that table. On a system without that family, the default font is drawn with a
 * substitute face once installFontSubstitutes has run.
 */
#include "platform/ui/fontsubstitutes.h"

#include <QFont>

namespace {

constexpr FontSubstitute kSubstitutes[] = {
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans"}},
    {"Arial Black", {"DejaVu Sans", "Liberation Sans"}},
    {"Comic Sans MS", {"DejaVu Sans", "Liberation Sans"}},
    {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"MS Serif", {"Liberation Serif", "DejaVu Serif"}},
    {"Small Fonts", {"Liberation Sans Narrow", "Liberation Sans"}},
    {"System", {"Liberation Sans", "DejaVu Sans"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
};

} // namespace

std::span<const FontSubstitute> fontSubstitutes()
{
    return kSubstitutes;
}

QFont defaultWindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // A fractional size needs the point size as a double; at 96 dots an inch, 8.25 points are 8.25
    // * 96 / 72 = 11 pixels.
    font.setPointSizeF(8.25);
    return font;
}

void installFontSubstitutes()
{
    // Qt tries the faces in list order, so the first of the pair wins where both are installed.
    for (const FontSubstitute &s : kSubstitutes) {
        QStringList faces;
        for (const char *face : s.faces)
            faces << QString::fromLatin1(face);
        // Matching of family names is case-insensitive, so "SMALL FONTS" is covered too.
        QFont::insertSubstitutions(QString::fromLatin1(s.family), faces);
    }
}
