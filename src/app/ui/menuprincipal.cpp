/*
 * Fills the window's menu bar with six menus and one submenu, giving each menu, entry and
 * separator its name from Controles. Four small helpers create and name one element each, and the
 * constructor calls them in display order, so the sequence of calls is the layout of the menus.
 * Nothing is connected here: the pointers left in the public fields are what the main window uses
 * to attach handlers and to show, hide or enable entries.
 */
#include "menuprincipal.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Captions are UTF-8 literals and go through fromUtf8, so that the accents and the ñ of "&Peñas"
// survive. The bar owns the new menu.
QMenu *menu(QMenuBar *barra, ControlName<QMenu> nombre, const char *caption)
{
    QMenu *m = barra->addMenu(QString::fromUtf8(caption));
    setControlName(m, nombre);
    // The menu and the action that opens it are two separate objects, and setControlName was given
    // only the menu. The action gets the same name here, so a search by name must also ask for the
    // type.
    m->menuAction()->setObjectName(nombre.text());
    return m;
}

// Same double naming as in menu, but the new menu hangs from an entry of padre instead of from the
// bar.
QMenu *submenu(QMenu *padre, ControlName<QMenu> nombre, const char *caption)
{
    QMenu *m = padre->addMenu(QString::fromUtf8(caption));
    setControlName(m, nombre);
    m->menuAction()->setObjectName(nombre.text());
    return m;
}

// The action belongs to padre and is deleted with it. It comes without shortcut or handler,
// enabled and visible; the constructor changes that where needed.
QAction *item(QMenu *padre, ControlName<QAction> nombre, const char *caption)
{
    QAction *a = padre->addAction(QString::fromUtf8(caption));
    setControlName(a, nombre);
    return a;
}

// In Qt a separator is an action as well, so it can be named and hidden like an entry. The result
// matters only for the separators that are hidden later.
QAction *separador(QMenu *padre, ControlName<QAction> nombre)
{
    QAction *a = padre->addSeparator();
    setControlName(a, nombre);
    return a;
}

} // namespace

// The window must not be null: it becomes the parent, which deletes this object, and its menuBar()
// is used at once. QMainWindow creates that bar on the first call if there is none.
MenuPrincipal::MenuPrincipal(QMainWindow *ventana) : QObject(ventana)
{
    QMenuBar *barra = ventana->menuBar();

    menuArchivo = menu(barra, Controles::menuArchivo, "&Archivo");
    accionNueva = item(menuArchivo, Controles::accionNueva, "&Nueva...");
    accionCopiarCondiciones =
        item(menuArchivo, Controles::accionCopiarCondiciones, "C&opiar condiciones");
    // Starts greyed out, and nothing in this class enables it again.
    accionCopiarCondiciones->setEnabled(false);
    separador(menuArchivo, Controles::separadorAbrir);
    accionAbrir = item(menuArchivo, Controles::accionAbrir, "A&brir...");
    accionGuardar = item(menuArchivo, Controles::accionGuardar, "&Guardar...");
    accionGuardarComo = item(menuArchivo, Controles::accionGuardarComo, "G&uardar como");
    accionSeleccionarImpresora =
        item(menuArchivo, Controles::accionSeleccionarImpresora, "&Seleccionar Impresora");
    separador(menuArchivo, Controles::separadorEquipos);
    accionEquipos = item(menuArchivo, Controles::accionEquipos, "&Equipos");
    accionJornadasLiga = item(menuArchivo, Controles::accionJornadasLiga, "Jornadas &Liga");
    accionJornadasQuiniela =
        item(menuArchivo, Controles::accionJornadasQuiniela, "Jornadas &Quiniela");
    separadorRecientes = separador(menuArchivo, Controles::separadorRecientes);
    // The separator and the three entries after it are created now to keep their place above
    // "Salir", but stay hidden. Whoever shows an entry must give it a text first, since the
    // captions are empty, and show the separator too.
    separadorRecientes->setVisible(false);
    for (int k = 0; k < 3; ++k) {
        // The same k picks the name and the field, so accionesRecientes[0] is "mnuUlt1" and
        // accionesRecientes[2] is "mnuUlt3".
        accionesRecientes[k] = item(menuArchivo, Controles::accionesRecientes[k], "");
        accionesRecientes[k]->setVisible(false);
    }
    separador(menuArchivo, Controles::separadorSalir);
    accionSalir = item(menuArchivo, Controles::accionSalir, "S&alir");

    menuVer = menu(barra, Controles::menuVer, "&Ver");
    accionResumenCondiciones =
        item(menuVer, Controles::accionResumenCondiciones, "&Resumen de Condiciones");
    // The two listings go inside this submenu; from accionQuinielas on, entries are added to
    // menuVer again, below it.
    menuListados = submenu(menuVer, Controles::menuListados, "&Listados");
    accionListadoCondicionadas =
        item(menuListados, Controles::accionListadoCondicionadas, "De Apuestas &Condicionadas");
    accionListadoReducidas =
        item(menuListados, Controles::accionListadoReducidas, "De Apuestas &Reducidas");
    accionQuinielas = item(menuVer, Controles::accionQuinielas, "&Quinielas");
    separador(menuVer, Controles::separadorEstadisticas);
    accionEstadisticas = item(menuVer, Controles::accionEstadisticas, "&Estadísticas");
    accionColumnasGanadoras =
        item(menuVer, Controles::accionColumnasGanadoras, "&Columnas Ganadoras");
    accionHistorico = item(menuVer, Controles::accionHistorico, "&Histórico de Resultados");

    menuResultados = menu(barra, Controles::menuResultados, "&Resultados");
    accionResultadosLiga =
        item(menuResultados, Controles::accionResultadosLiga, "De Jornadas de &Liga");
    accionResultadosQuiniela =
        item(menuResultados, Controles::accionResultadosQuiniela, "De Jornadas de &Quinielas");
    accionActualizacionInternet =
        item(menuResultados, Controles::accionActualizacionInternet, "Actualización por Internet");
    separador(menuResultados, Controles::separadorClasificaciones);
    accionClasificaciones =
        item(menuResultados, Controles::accionClasificaciones, "&Clasificaciones");
    separador(menuResultados, Controles::separadorAciertos);
    accionComprobarAciertos =
        item(menuResultados, Controles::accionComprobarAciertos, "Comprobación de &Aciertos");
    accionAnalisisDatos = item(menuResultados, Controles::accionAnalisisDatos, "Análisis de Datos");

    menuHerramientas = menu(barra, Controles::menuHerramientas, "&Herramientas");
    accionRefundir = item(menuHerramientas, Controles::accionRefundir, "&Refundir Combinaciones");
    accionImportarArchivo =
        item(menuHerramientas, Controles::accionImportarArchivo, "Importar &archivo");
    accionArchivoJson =
        item(menuHerramientas, Controles::accionArchivoJson, "&Leer o modificar archivo JSON");
    separador(menuHerramientas, Controles::separadorActualizarPrograma);
    accionActualizarPrograma =
        item(menuHerramientas, Controles::accionActualizarPrograma, "A&ctualización del programa");
    separador(menuHerramientas, Controles::separadorOpciones);
    accionOpciones = item(menuHerramientas, Controles::accionOpciones, "&Opciones");

    menuPenas = menu(barra, Controles::menuPenas, "&Peñas");
    accionCrearPena = item(menuPenas, Controles::accionCrearPena, "&Crear nueva Peña...");
    accionAbrirPena = item(menuPenas, Controles::accionAbrirPena, "&Abrir Peña...");
    separadorUltimaPena = separador(menuPenas, Controles::separadorUltimaPena);
    // Hidden together with the entry below it, as with the recent files; both have to be made
    // visible for the entry to appear set apart.
    separadorUltimaPena->setVisible(false);
    accionUltimaPena = item(menuPenas, Controles::accionUltimaPena, "Ultima");
    accionUltimaPena->setVisible(false);

    // The access key is the u because "&Archivo" already takes the a on this bar. No letter is
    // repeated within a menu here; keep it so for new entries, as a repeated key only moves
    // between its entries instead of triggering one.
    menuAyuda = menu(barra, Controles::menuAyuda, "Ay&uda");
    accionAyuda = item(menuAyuda, Controles::accionAyuda, "&Ayuda de Corvanta");
    accionGuia = item(menuAyuda, Controles::accionGuia, "&Guía de iniciación");
    accionGlosario = item(menuAyuda, Controles::accionGlosario, "G&losario");
    accionAcercaDe = item(menuAyuda, Controles::accionAcercaDe, "A&cerca de...");
}
