/*
 * Converts lengths between twips and pixels at the primary screen's logical dpi, asked anew each
 * time. With no screen, or a dpi of 0, it counts 96 dpi: 1440 / 96 = 15 twips a pixel.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

double twipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return kTwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

int twipsToPixels(double twips)
{
    return int(std::lround(twips / twipsPerPixel()));
}

int pixelsToTwips(int pixels)
{
    return int(std::lround(pixels * twipsPerPixel()));
}

QRect rectTwips(int x, int y, int width, int height)
{
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}
