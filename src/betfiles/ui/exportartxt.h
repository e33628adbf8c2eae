#pragma once

#include <QString>

class QWidget;

// The export of the open combination's played columns as a text file of columns: the layout
// from "Form16" (tipo is the main window's Tipo, updated by it), the target from a save
// dialog, then the file written whole.
void ExportarTxt(QWidget *parent, const QString &documento, bool condicionada, quint8 &tipo);
