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

    QMenu *mnuArchivo;
    QAction *mnuNueva;
    QAction *mnuImportarCond;
    QAction *mnuLinea1;
    QAction *mnuAbrir;
    QAction *mnuGuardar;
    QAction *mnuComo;
    QAction *mnuSelecImp;
    QAction *mnuBarra1;
    QAction *mnuEquipos;
    QAction *mnuJLiga;
    QAction *mnuJQuiniela;
    QAction *mnuBarra3;
    std::array<QAction *, 3> mnuUlt{}; // mnuUlt1 .. mnuUlt3
    QAction *mnuBarra4;
    QAction *mnuSalir;

    QMenu *mnuVer;
    QAction *mnuVerCond;
    QMenu *mnuListados;
    QAction *mnuLGeneradas;
    QAction *mnuLReducidas;
    QAction *mnuQuinielas;
    QAction *mnuBarra5;
    QAction *mnuEstadisticas;
    QAction *mnuGanadoras;
    QAction *mnuHist;

    QMenu *mnuResultados;
    QAction *mnuResLiga;
    QAction *mnuResQuin;
    QAction *mnuResInternet;
    QAction *mnuBarra6;
    QAction *mnuClasificaciones;
    QAction *mnuBarra2;
    QAction *mnuAciertos;
    QAction *mnuAnalisis;

    QMenu *mnuHerramientas;
    QAction *mnuRefundir;
    QAction *mnuImportar;
    QAction *mnuLEtiqueta;
    QAction *mnuBaraOp;
    QAction *mnuPrograma;
    QAction *mnuBarra7;
    QAction *mnuOpciones;

    QMenu *mnuPenas;
    QAction *mnuCrearPena;
    QAction *mnuAbrirPena;
    QAction *mnuBarraP;
    QAction *mnuUltimaPena;

    QMenu *mnuAyuda;
    QAction *mnuConAyuda;
    QAction *mnuAcerca;
};
