/*
 * Turns keystrokes into the winning column's cells: a match row takes a sign and moves down, while
 * the Pleno row gathers two goals and stays current.
 */
#include "edicioncolumna.h"

int Parpadeo::contador = 0;

void EdicionColumna::tecla(QChar c)
{
    QString &celda = celdas[std::size_t(fila)];
    if (fila < FilaPleno) {
        if (c == u'1' || c == u'2' || c == u'X' || c == u'x')
            celda = QString(c.toUpper());
        ++fila;
        return;
    }
    if (c == u'm')
        c = u'M';
    if (c != u'0' && c != u'1' && c != u'2' && c != u'M') {
        celda.clear();
        return;
    }
    if (celda == QStringLiteral(" "))
        celda.clear();
    // Typing 1, 2, 0 here gives "1", then "1 2", then an empty cell: a third goal is dropped with
    // the others.
    if (celda.isEmpty())
        celda = QString(c);
    else if (celda.trimmed().size() == 1)
        celda += QLatin1Char(' ') + QString(c);
    else
        celda.clear();
}

bool EdicionColumna::borrar(bool retroceso)
{
    QString &celda = celdas[std::size_t(fila)];
    if (retroceso && celda.isEmpty())
        return false;
    celda = QStringLiteral(" ");
    return true;
}
