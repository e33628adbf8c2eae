#pragma once

#include "season/ui/controlescomunes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <tuple>

class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class Grid;
class QWidget;

// Building blocks shared by the season's results windows, laid out in twips and named by the
// window that builds them.
namespace resultadoscontroles {

QRect twips(int left, int top, int width, int height);
QFont letra(const QString &familia, double puntos, bool negrita, bool subrayada = false);

// A captionless panel of the given size in twips with the season windows' background.
void prepararPanel(QDialog *panel, ControlName<QDialog> nombre, int ancho, int alto);

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &lugar,
                 const QFont &letra, const QColor &color,
                 Qt::Alignment alineacion = Qt::AlignHCenter | Qt::AlignTop);
QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                   const QRect &lugar);

// The window's title in the given place, over the shared subtitle.
void titulos(QWidget *padre, ControlName<QLabel> nombreTitulo, ControlName<QLabel> nombreSubtitulo,
             const QString &titulo, const QRect &lugar);
// The jornada's date in a white box.
QLabel *casillaFecha(QWidget *padre, ControlName<QLabel> nombre, const QRect &lugar);
// The jornada chooser.
QComboBox *comboJornada(QWidget *padre, ControlName<QComboBox> nombre, const QRect &lugar);
// The results grid: four columns cut at their edges, no scroll bars, its keys and clicks seen by
// the window first.
Grid *cuadriculaResultados(QWidget *ventana, ControlName<Grid> nombre);
// The Guardar, Salir and Ayuda buttons, in that order, laid out Guardar, Ayuda, Salir from x
// on, paso apart.
std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesResultados(QWidget *padre, const NombresGuardarSalirAyuda &nombres, int x, int paso, int y);

// A press on the results grid: the cell under it becomes current, in `fila` and `columna`, and the
// grid takes the focus; the right button on a filled cell then opens `menu` there. A press
// outside the cells does nothing.
void pulsarCuadricula(Grid *grid, QMenu &menu, const QMouseEvent &event, int &fila, int &columna);

// Blue, bold and centered: how a result shows.
void ponerResultado(Grid *grid, int fila, int columna, const QString &texto);

} // namespace resultadoscontroles
