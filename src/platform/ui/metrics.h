#pragma once

// Sizes of the desktop's window parts, for windows placed from the classic
// layouts.
int menuBarHeightPixels();
int verticalScrollBarWidthTwips();
