#pragma once

class QTextDocument;
class QTextEdit;
class QWidget;

// Prints a page of the help as it reads, a paper's width at a time, through the program's printer
// with the print's progress window and "Detener". Its pictures come from `shownIn`, the view the
// page is shown in. A failure is told to the player over `owner`.
void printHelpPage(QWidget *owner, const QTextDocument &page, QTextEdit *shownIn);
