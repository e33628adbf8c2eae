/*
 * Declares the main window's menu bar as one object with two parallel sets of members: Controles
 * holds the fixed name of each element, and the public pointers give direct access to the menus
 * and entries themselves. The constructor joins the two, creating each element under its name and
 * storing the pointer. Code that holds this object uses the pointers; code that only has the
 * window can search by type and name. A new entry therefore needs a constant, a field and a line
 * in the constructor.
 */
#pragma once

#include "platform/ui/controlname.h"

#include <QObject>
#include <array>

// Forward declarations are enough because the header only holds pointers to these classes and uses
// them as type arguments.
class QAction;
class QMainWindow;
class QMenu;

// The menu bar of the main window. Every entry is a QAction whose objectName is the historic
// control name; the main window connects each one to its handler.
class MenuPrincipal : public QObject
{
    Q_OBJECT
public:
    // Creates all the menus at once, so every pointer below is set when it returns. The window
    // becomes the Qt parent and must not be null.
    explicit MenuPrincipal(QMainWindow *ventana);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    // A menu and the action that opens it share the name; separators are named for the entry
    // that follows them.
    struct Controles
    {
        // The type argument is the class of the control and the string is the name it carries at
        // run time. The constant can be renamed freely; changing the string breaks any search that
        // spells it out.
        static constexpr ControlName<QMenu> menuArchivo{"mnuArchivo"};
        static constexpr ControlName<QAction> accionNueva{"mnuNueva"};
        // The string says "Importar" but belongs to the entry "Copiar condiciones"; "mnuImportar"
        // further down is a different entry, in the Herramientas menu.
        static constexpr ControlName<QAction> accionCopiarCondiciones{"mnuImportarCond"};
        static constexpr ControlName<QAction> separadorAbrir{"mnuLinea1"};
        static constexpr ControlName<QAction> accionAbrir{"mnuAbrir"};
        static constexpr ControlName<QAction> accionGuardar{"mnuGuardar"};
        static constexpr ControlName<QAction> accionGuardarComo{"mnuComo"};
        static constexpr ControlName<QAction> accionSeleccionarImpresora{"mnuSelecImp"};
        // The numbers in the separator strings do not follow the order on screen: "mnuBarra2"
        // comes after "mnuBarra6", in the Resultados menu. Don't derive a position from them.
        static constexpr ControlName<QAction> separadorEquipos{"mnuBarra1"};
        static constexpr ControlName<QAction> accionEquipos{"mnuEquipos"};
        static constexpr ControlName<QAction> accionJornadasLiga{"mnuJLiga"};
        static constexpr ControlName<QAction> accionJornadasQuiniela{"mnuJQuiniela"};
        static constexpr ControlName<QAction> separadorRecientes{"mnuBarra3"};
        // Three full names written out, not one base name with an index. The size must agree with
        // the array of actions below and with the constructor's loop, which runs over 0 to 2.
        static constexpr std::array<ControlName<QAction>, 3> accionesRecientes{
            {{"mnuUlt1"}, {"mnuUlt2"}, {"mnuUlt3"}}};
        static constexpr ControlName<QAction> separadorSalir{"mnuBarra4"};
        static constexpr ControlName<QAction> accionSalir{"mnuSalir"};
        static constexpr ControlName<QMenu> menuVer{"mnuVer"};
        static constexpr ControlName<QAction> accionResumenCondiciones{"mnuVerCond"};
        static constexpr ControlName<QMenu> menuListados{"mnuListados"};
        static constexpr ControlName<QAction> accionListadoCondicionadas{"mnuLGeneradas"};
        static constexpr ControlName<QAction> accionListadoReducidas{"mnuLReducidas"};
        static constexpr ControlName<QAction> accionQuinielas{"mnuQuinielas"};
        static constexpr ControlName<QAction> separadorEstadisticas{"mnuBarra5"};
        static constexpr ControlName<QAction> accionEstadisticas{"mnuEstadisticas"};
        static constexpr ControlName<QAction> accionColumnasGanadoras{"mnuGanadoras"};
        static constexpr ControlName<QAction> accionHistorico{"mnuHist"};
        static constexpr ControlName<QMenu> menuResultados{"mnuResultados"};
        static constexpr ControlName<QAction> accionResultadosLiga{"mnuResLiga"};
        static constexpr ControlName<QAction> accionResultadosQuiniela{"mnuResQuin"};
        static constexpr ControlName<QAction> accionActualizacionInternet{"mnuResInternet"};
        static constexpr ControlName<QAction> separadorClasificaciones{"mnuBarra6"};
        static constexpr ControlName<QAction> accionClasificaciones{"mnuClasificaciones"};
        static constexpr ControlName<QAction> separadorAciertos{"mnuBarra2"};
        static constexpr ControlName<QAction> accionComprobarAciertos{"mnuAciertos"};
        static constexpr ControlName<QAction> accionAnalisisDatos{"mnuAnalisis"};
        static constexpr ControlName<QMenu> menuHerramientas{"mnuHerramientas"};
        static constexpr ControlName<QAction> accionRefundir{"mnuRefundir"};
        static constexpr ControlName<QAction> accionImportarArchivo{"mnuImportar"};
        // Nothing in this string suggests JSON; the constant tells which entry it is.
        static constexpr ControlName<QAction> accionArchivoJson{"mnuLEtiqueta"};
        static constexpr ControlName<QAction> separadorActualizarPrograma{"mnuBaraOp"};
        static constexpr ControlName<QAction> accionActualizarPrograma{"mnuPrograma"};
        static constexpr ControlName<QAction> separadorOpciones{"mnuBarra7"};
        static constexpr ControlName<QAction> accionOpciones{"mnuOpciones"};
        static constexpr ControlName<QMenu> menuPenas{"mnuPenas"};
        static constexpr ControlName<QAction> accionCrearPena{"mnuCrearPena"};
        static constexpr ControlName<QAction> accionAbrirPena{"mnuAbrirPena"};
        static constexpr ControlName<QAction> separadorUltimaPena{"mnuBarraP"};
        static constexpr ControlName<QAction> accionUltimaPena{"mnuUltimaPena"};
        static constexpr ControlName<QMenu> menuAyuda{"mnuAyuda"};
        // This is the first entry inside the help menu, while "mnuAyuda" names the menu itself and
        // the action that opens it.
        static constexpr ControlName<QAction> accionAyuda{"mnuConAyuda"};
        static constexpr ControlName<QAction> accionGuia{"mnuGuia"};
        static constexpr ControlName<QAction> accionGlosario{"mnuGlosario"};
        static constexpr ControlName<QAction> accionAcercaDe{"mnuAcerca"};
    };

    // Public for the main window, which connects each entry to its handler and enables it, and for
    // the syndicates' menu; tests reach them through Controles.
    QMenu *menuArchivo;
    // The pointers from here on have no default value and are filled in the constructor body. They
    // don't own anything: the actions belong to their menus and the menus to the bar or to the
    // menu above, so none may be deleted through these fields.
    QAction *accionNueva;
    QAction *accionCopiarCondiciones;
    QAction *accionAbrir;
    QAction *accionGuardar;
    QAction *accionGuardarComo;
    QAction *accionSeleccionarImpresora;
    QAction *accionEquipos;
    QAction *accionJornadasLiga;
    QAction *accionJornadasQuiniela;
    // Only the two separators that start hidden, this one and separadorUltimaPena, have a field.
    // The others never change after creation and can be reached by name.
    QAction *separadorRecientes;
    // Same order as Controles::accionesRecientes. The entries start hidden and without text.
    std::array<QAction *, 3> accionesRecientes{};
    QAction *accionSalir;

    QMenu *menuVer;
    QAction *accionResumenCondiciones;
    // A submenu of menuVer, not a menu of the bar; to hide or disable it as a whole, use its
    // menuAction().
    QMenu *menuListados;
    QAction *accionListadoCondicionadas;
    QAction *accionListadoReducidas;
    QAction *accionQuinielas;
    QAction *accionEstadisticas;
    QAction *accionColumnasGanadoras;
    QAction *accionHistorico;

    QMenu *menuResultados;
    QAction *accionResultadosLiga;
    QAction *accionResultadosQuiniela;
    QAction *accionActualizacionInternet;
    QAction *accionClasificaciones;
    QAction *accionComprobarAciertos;
    QAction *accionAnalisisDatos;

    QMenu *menuHerramientas;
    QAction *accionRefundir;
    QAction *accionImportarArchivo;
    QAction *accionArchivoJson;
    // Updates of the program, in Herramientas; accionActualizacionInternet is a separate entry in
    // Resultados.
    QAction *accionActualizarPrograma;
    QAction *accionOpciones;

    QMenu *menuPenas;
    QAction *accionCrearPena;
    QAction *accionAbrirPena;
    QAction *separadorUltimaPena;
    // Starts hidden with the caption "Ultima", together with the separator above it.
    QAction *accionUltimaPena;

    QMenu *menuAyuda;
    QAction *accionAyuda;
    QAction *accionGuia;
    QAction *accionGlosario;
    QAction *accionAcercaDe;
};
