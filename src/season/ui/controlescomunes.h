#pragma once

#include "platform/ui/controlname.h"

#include <QString>
#include <tuple>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// Controls that several season windows build alike; places are in twips, and each window gives
// the names it declares for them.

// The bold Arial title across the top of a jornadas window.
QLabel *tituloJornadas(QWidget *padre, ControlName<QLabel> nombre, const QString &texto, int x,
                       int y, int ancho);

// The división chooser, holding "1ª" and "2ª" with none chosen.
QComboBox *comboDivision(QWidget *padre, ControlName<QComboBox> nombre);

// The names of the Guardar, Salir and Ayuda buttons of a window.
struct NombresGuardarSalirAyuda
{
    ControlName<QPushButton> guardar;
    ControlName<QPushButton> salir;
    ControlName<QPushButton> ayuda;
};

// Guardar, Salir and Ayuda in a row, none a default button.
std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesGuardarSalirAyuda(QWidget *padre, const NombresGuardarSalirAyuda &nombres, int x, int paso,
                         int y, int ancho);

// The pop-up of a team list with its "completando" and "sustituyendo" actions.
std::tuple<QMenu *, QAction *, QAction *> menuAgregar(QWidget *padre, ControlName<QMenu> nombre,
                                                      ControlName<QAction> completando,
                                                      ControlName<QAction> sustituyendo);

// The pop-up of a filled cell with its one action.
std::tuple<QMenu *, QAction *> menuEliminar(QWidget *padre, ControlName<QMenu> nombre,
                                            ControlName<QAction> eliminar);
