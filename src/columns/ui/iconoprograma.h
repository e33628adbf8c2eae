#pragma once

#include <QImage>

// The program's icon as the printed lists draw it at the top of their first page (32 × 32
// pixels); a null image while the application has no window icon.
QImage iconoPrograma();
