#pragma once

#include "platform/ui/controlname.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <array>

class Grid;
class QLabel;
class QPushButton;
class QWidget;

// Set-up the column windows share; each window keeps its own geometry, captions and names.

// A button that never takes Enter for itself.
QPushButton *botonVentana(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                          const QRect &geometria);

// A report's title: the given ink on the peach band.
void colorearTitulo(QLabel *titulo, const QColor &tinta);

// The report grid: two columns under one fixed caption row, nothing else yet.
Grid *rejillaDosColumnas(QWidget *padre, ControlName<Grid> nombre, const QRect &geometria);

// The two-line bold title of the add and remove windows; the second line underlined.
void tituloDosLineas(QWidget *padre, std::array<QLabel *, 2> &lineas, ControlName<QLabel> nombre,
                     const QString (&textos)[2], const QColor &tinta);

// A grid sized by its window, with no scroll bars.
void rejillaSinBarras(Grid *rejilla, int filas, int columnas, int filasFijas, int columnasFijas);
