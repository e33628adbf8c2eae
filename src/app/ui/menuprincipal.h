#pragma once

#include <QObject>
#include <array>

class QAction;
class QMainWindow;
class QMenu;

// The menu bar of the main window. Every entry is a QAction whose objectName is the historic
// control name; the main window connects each one to its handler.
class MenuPrincipal : public QObject
{
    Q_OBJECT
public:
    explicit MenuPrincipal(QMainWindow *ventana);

    QMenu *menuArchivo;
    QAction *accionNueva;
    QAction *accionCopiarCondiciones;
    QAction *accionAbrir;
    QAction *accionGuardar;
    QAction *accionGuardarComo;
    QAction *accionSeleccionarImpresora;
    QAction *accionEquipos;
    QAction *accionJornadasLiga;
    QAction *accionJornadasQuiniela;
    QAction *separadorRecientes;
    std::array<QAction *, 3> accionesRecientes{}; // "mnuUlt1" .. "mnuUlt3"
    QAction *accionSalir;

    QMenu *menuVer;
    QAction *accionResumenCondiciones;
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
    QAction *accionActualizarPrograma;
    QAction *accionOpciones;

    QMenu *menuPenas;
    QAction *accionCrearPena;
    QAction *accionAbrirPena;
    QAction *separadorUltimaPena;
    QAction *accionUltimaPena;

    QMenu *menuAyuda;
    QAction *accionAyuda;
    QAction *accionAcercaDe;
};
