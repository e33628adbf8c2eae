#pragma once

#include <QStringView>

class QTableWidget;

// Types a text that arrived whole (an input method's commit) into the grid as its keys, up to
// its first character that no key types (a line break ends it). The grid ends as the keys would
// leave it, in time linear in the text: a character that left the grid as it was, in a state the
// grid is in again, is not sent again, and a stretch of text that brought the grid back to where
// it stood is not sent again while the text repeats it. Both hold while the window shows nothing
// (a message in between sends every key) and its rows and columns stay as they are.
void typeIntoGrid(QTableWidget &grid, QStringView text);
