#pragma once

#include "platform/ui/controlname.h"

#include <QString>
#include <tuple>

class Grid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// The controls the league calendar and the pools jornadas windows both have, under the same
// names.
struct ControlesJornadaTemporada
{
    static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
    static constexpr ControlName<QComboBox> listaDivisiones{"Combo1"};
    static constexpr ControlName<QComboBox> listaJornadas{"Combo2"};
    static constexpr ControlName<QLineEdit> textoFecha{"Text1"};
    static constexpr ControlName<Grid> rejillaEquipos{"MSFlexGrid1"};
    static constexpr ControlName<Grid> rejillaJornada{"MSFlexGrid2"};
    static constexpr ControlName<QPushButton> botonGuardar{"Command1"};
    static constexpr ControlName<QPushButton> botonSalir{"Command2"};
    static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
    static constexpr ControlName<QMenu> menuAgregarEquipo{"mnuAg"};
    static constexpr ControlName<QAction> accionAgregarCompletando{"mnuAgComp"};
    static constexpr ControlName<QAction> accionAgregarSustituyendo{"mnuAgSust"};
    static constexpr ControlName<QMenu> menuEliminarCelda{"mnuPeliminar"};
    static constexpr ControlName<QAction> accionEliminar{"mnuEliminar"};
};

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
