#pragma once

#include <QString>
#include <tuple>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// Controls that several season windows build alike; places are in twips.

// The bold Arial title across the top of a jornadas window.
QLabel *tituloJornadas(QWidget *padre, const QString &texto, int x, int y, int ancho);

// The división chooser, holding "1ª" and "2ª" with none chosen.
QComboBox *comboDivision(QWidget *padre);

// Guardar, Salir and Ayuda in a row, none a default button.
std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesGuardarSalirAyuda(QWidget *padre, int x, int paso, int y, int ancho);

// The pop-up of a team list ("mnuAg") with its "completando" and "sustituyendo" actions.
std::tuple<QMenu *, QAction *, QAction *> menuAgregar(QWidget *padre);

// The pop-up of a filled cell ("mnuPeliminar") with its one action.
std::tuple<QMenu *, QAction *> menuEliminar(QWidget *padre);
