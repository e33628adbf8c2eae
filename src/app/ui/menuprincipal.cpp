#include "menuprincipal.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *menu(QMenuBar *barra, const char *nombre, const char *caption)
{
    QMenu *m = barra->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(nombre));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    return m;
}

QMenu *submenu(QMenu *padre, const char *nombre, const char *caption)
{
    QMenu *m = padre->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(nombre));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    return m;
}

QAction *item(QMenu *padre, const char *nombre, const char *caption)
{
    QAction *a = padre->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

QAction *separador(QMenu *padre, const char *nombre)
{
    QAction *a = padre->addSeparator();
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

} // namespace

MenuPrincipal::MenuPrincipal(QMainWindow *ventana) : QObject(ventana)
{
    QMenuBar *barra = ventana->menuBar();

    mnuArchivo = menu(barra, "mnuArchivo", "&Archivo");
    mnuNueva = item(mnuArchivo, "mnuNueva", "&Nueva...");
    mnuImportarCond = item(mnuArchivo, "mnuImportarCond", "C&opiar condiciones");
    mnuImportarCond->setEnabled(false);
    mnuLinea1 = separador(mnuArchivo, "mnuLinea1");
    mnuAbrir = item(mnuArchivo, "mnuAbrir", "A&brir...");
    mnuGuardar = item(mnuArchivo, "mnuGuardar", "&Guardar...");
    mnuComo = item(mnuArchivo, "mnuComo", "G&uardar como");
    mnuSelecImp = item(mnuArchivo, "mnuSelecImp", "&Seleccionar Impresora");
    mnuBarra1 = separador(mnuArchivo, "mnuBarra1");
    mnuEquipos = item(mnuArchivo, "mnuEquipos", "&Equipos");
    mnuJLiga = item(mnuArchivo, "mnuJLiga", "Jornadas &Liga");
    mnuJQuiniela = item(mnuArchivo, "mnuJQuiniela", "Jornadas &Quiniela");
    mnuBarra3 = separador(mnuArchivo, "mnuBarra3");
    mnuBarra3->setVisible(false);
    for (int k = 0; k < 3; ++k) {
        const QByteArray nombre = "mnuUlt" + QByteArray::number(k + 1);
        mnuUlt[k] = item(mnuArchivo, nombre.constData(), "");
        mnuUlt[k]->setVisible(false);
    }
    mnuBarra4 = separador(mnuArchivo, "mnuBarra4");
    mnuSalir = item(mnuArchivo, "mnuSalir", "S&alir");

    mnuVer = menu(barra, "mnuVer", "&Ver");
    mnuVerCond = item(mnuVer, "mnuVerCond", "&Resumen de Condiciones");
    mnuListados = submenu(mnuVer, "mnuListados", "&Listados");
    mnuLGeneradas = item(mnuListados, "mnuLGeneradas", "De Apuestas &Condicionadas");
    mnuLReducidas = item(mnuListados, "mnuLReducidas", "De Apuestas &Reducidas");
    mnuQuinielas = item(mnuVer, "mnuQuinielas", "&Quinielas");
    mnuBarra5 = separador(mnuVer, "mnuBarra5");
    mnuEstadisticas = item(mnuVer, "mnuEstadisticas", "&Estadísticas");
    mnuGanadoras = item(mnuVer, "mnuGanadoras", "&Columnas Ganadoras");
    mnuHist = item(mnuVer, "mnuHist", "&Histórico de Resultados");

    mnuResultados = menu(barra, "mnuResultados", "&Resultados");
    mnuResLiga = item(mnuResultados, "mnuResLiga", "De Jornadas de &Liga");
    mnuResQuin = item(mnuResultados, "mnuResQuin", "De Jornadas de &Quinielas");
    mnuResInternet = item(mnuResultados, "mnuResInternet", "Actualización por Internet");
    mnuBarra6 = separador(mnuResultados, "mnuBarra6");
    mnuClasificaciones = item(mnuResultados, "mnuClasificaciones", "&Clasificaciones");
    mnuBarra2 = separador(mnuResultados, "mnuBarra2");
    mnuAciertos = item(mnuResultados, "mnuAciertos", "Comprobación de &Aciertos");
    mnuAnalisis = item(mnuResultados, "mnuAnalisis", "Análisis de Datos");

    mnuHerramientas = menu(barra, "mnuHerramientas", "&Herramientas");
    mnuRefundir = item(mnuHerramientas, "mnuRefundir", "&Refundir Combinaciones");
    mnuImportar = item(mnuHerramientas, "mnuImportar", "Importar &archivo");
    mnuLEtiqueta = item(mnuHerramientas, "mnuLEtiqueta", "&Leer o modificar archivo JSON");
    mnuBaraOp = separador(mnuHerramientas, "mnuBaraOp");
    mnuPrograma = item(mnuHerramientas, "mnuPrograma", "A&ctualización del programa");
    mnuBarra7 = separador(mnuHerramientas, "mnuBarra7");
    mnuOpciones = item(mnuHerramientas, "mnuOpciones", "&Opciones");

    mnuPenas = menu(barra, "mnuPenas", "&Peñas");
    mnuCrearPena = item(mnuPenas, "mnuCrearPena", "&Crear nueva Peña...");
    mnuAbrirPena = item(mnuPenas, "mnuAbrirPena", "&Abrir Peña...");
    mnuBarraP = separador(mnuPenas, "mnuBarraP");
    mnuBarraP->setVisible(false);
    mnuUltimaPena = item(mnuPenas, "mnuUltimaPena", "Ultima");
    mnuUltimaPena->setVisible(false);

    mnuAyuda = menu(barra, "mnuAyuda", "Ay&uda");
    mnuConAyuda = item(mnuAyuda, "mnuConAyuda", "&Ayuda de Corvanta");
    mnuAcerca = item(mnuAyuda, "mnuAcerca", "A&cerca de...");
}
