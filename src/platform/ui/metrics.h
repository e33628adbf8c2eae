#pragma once

class QWidget;

// Sizes of the desktop's window parts, for windows placed from the classic
// layouts.
int menuBarHeightPixels();
int verticalScrollBarWidthTwips();

// Keeps a top-level window above the others, or lets it go.
void keepOnTop(QWidget *window, bool onTop);
