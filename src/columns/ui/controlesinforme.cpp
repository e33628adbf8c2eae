/*
 * Builds and styles the buttons, titles and grids that the column windows have in common. The
 * builders give each new control its parent, so Qt deletes it with the window and the returned or
 * stored pointers do not own it. Positions and names come from the caller, except in the two-line
 * title, which has its own layout.
 */
#include "controlesinforme.h"

#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

QPushButton *botonVentana(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                          const QRect &geometria)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    b->setGeometry(geometria);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
    b->setAutoDefault(false);
    return b;
}

void colorearTitulo(QLabel *titulo, const QColor &tinta)
{
    // A label does not paint its own background by default; without this the band colour set below
    // would not show.
    titulo->setAutoFillBackground(true);
    QPalette colores = titulo->palette();
    colores.setColor(QPalette::WindowText, tinta);
    colores.setColor(QPalette::Window, QColor(255, 224, 192));
    titulo->setPalette(colores);
}

Grid *rejillaDosColumnas(QWidget *padre, ControlName<Grid> nombre, const QRect &geometria)
{
    auto *rejilla = new Grid(padre);
    setControlName(rejilla, nombre);
    rejilla->setGeometry(geometria);
    rejilla->setCols(2);
    rejilla->setRows(1);
    rejilla->setFixedRows(1);
    rejilla->setFixedCols(0);
    return rejilla;
}

void tituloDosLineas(QWidget *padre, std::array<QLabel *, 2> &lineas, ControlName<QLabel> nombre,
                     const QString (&textos)[2], const QColor &tinta)
{
    for (int k = 0; k < 2; ++k) {
        lineas[k] = new QLabel(textos[k], padre);
        setControlName(lineas[k], nombre, k);
        // The two lines differ in left edge and width but share a centre: 480 + 5532 / 2 and 720 +
        // 5052 / 2 are both 3246 twips.
        lineas[k]->setGeometry(rectTwips(k ? 720 : 480, k ? 480 : 120, k ? 5052 : 5532, 372));
        lineas[k]->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Arial"), 14);
        // The QFont constructor takes whole points only, so the fractional size is set apart.
        f.setPointSizeF(14.25);
        f.setBold(true);
        f.setUnderline(k == 1);
        lineas[k]->setFont(f);
        QPalette p = lineas[k]->palette();
        p.setColor(QPalette::WindowText, tinta);
        lineas[k]->setPalette(p);
    }
}

void rejillaSinBarras(Grid *rejilla, int filas, int columnas, int filasFijas, int columnasFijas)
{
    rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejilla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejilla->setRows(filas);
    rejilla->setCols(columnas);
    rejilla->setFixedRows(filasFijas);
    rejilla->setFixedCols(columnasFijas);
}
