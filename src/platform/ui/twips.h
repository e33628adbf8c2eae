#pragma once

#include <QColor>
#include <QRect>

// Lengths of the classic layouts are twips: 1440 to the inch, so 15 to a
// pixel on a 96 dpi screen. Conversions use the primary screen's logical dpi.
inline constexpr double kTwipsPerInch = 1440.0;

double twipsPerPixel();
int twipsToPixels(double twips);
int pixelsToTwips(int pixels);
// A rectangle given in twips, in pixels.
QRect rectTwips(int x, int y, int width, int height);

// Colours written as the classic &H00BBGGRR values.
inline QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 colorToBgr(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}
