#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class Grid;
class QWidget;

// Building blocks shared by the season's results windows, laid out in twips.
namespace resultadoscontroles {

QRect twips(int left, int top, int width, int height);
QFont letra(const QString &familia, double puntos, bool negrita, bool subrayada = false);

// A captionless panel of the given size in twips with the season windows' background.
void prepararPanel(QDialog *panel, const char *nombre, int ancho, int alto);

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, const QRect &lugar,
                 const QFont &letra, const QColor &color,
                 Qt::Alignment alineacion = Qt::AlignHCenter | Qt::AlignTop);
QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QRect &lugar);

// Blue, bold and centred: how a result shows.
void ponerResultado(Grid *grid, int fila, int columna, const QString &texto);

} // namespace resultadoscontroles
