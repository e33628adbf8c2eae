#pragma once

// A player's mouse and keys on a grid: header only, for the window tests.

#include "platform/ui/grid.h"

#include <QtTest>

// Presses and releases the mouse button over the middle of cell (row, col), scrolled into view
// first, as a player's click reaches the grid.
inline void clicEnCelda(Grid &g, int fila, int columna, Qt::MouseButton boton = Qt::LeftButton)
{
    const QModelIndex celda = g.model()->index(fila, columna);
    g.scrollTo(celda);
    QTest::mouseClick(g.viewport(), boton, {}, g.visualRect(celda).center());
}

// A click on the cell, then the keys typed on the grid.
inline void teclearEnCelda(Grid &g, int fila, int columna, const QString &teclas)
{
    clicEnCelda(g, fila, columna);
    QTest::keyClicks(&g, teclas);
}
