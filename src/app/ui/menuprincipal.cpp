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

    menuArchivo = menu(barra, "mnuArchivo", "&Archivo");
    accionNueva = item(menuArchivo, "mnuNueva", "&Nueva...");
    accionCopiarCondiciones = item(menuArchivo, "mnuImportarCond", "C&opiar condiciones");
    accionCopiarCondiciones->setEnabled(false);
    separador(menuArchivo, "mnuLinea1");
    accionAbrir = item(menuArchivo, "mnuAbrir", "A&brir...");
    accionGuardar = item(menuArchivo, "mnuGuardar", "&Guardar...");
    accionGuardarComo = item(menuArchivo, "mnuComo", "G&uardar como");
    accionSeleccionarImpresora = item(menuArchivo, "mnuSelecImp", "&Seleccionar Impresora");
    separador(menuArchivo, "mnuBarra1");
    accionEquipos = item(menuArchivo, "mnuEquipos", "&Equipos");
    accionJornadasLiga = item(menuArchivo, "mnuJLiga", "Jornadas &Liga");
    accionJornadasQuiniela = item(menuArchivo, "mnuJQuiniela", "Jornadas &Quiniela");
    separadorRecientes = separador(menuArchivo, "mnuBarra3");
    separadorRecientes->setVisible(false);
    for (int k = 0; k < 3; ++k) {
        const QByteArray nombre = "mnuUlt" + QByteArray::number(k + 1);
        accionesRecientes[k] = item(menuArchivo, nombre.constData(), "");
        accionesRecientes[k]->setVisible(false);
    }
    separador(menuArchivo, "mnuBarra4");
    accionSalir = item(menuArchivo, "mnuSalir", "S&alir");

    menuVer = menu(barra, "mnuVer", "&Ver");
    accionResumenCondiciones = item(menuVer, "mnuVerCond", "&Resumen de Condiciones");
    menuListados = submenu(menuVer, "mnuListados", "&Listados");
    accionListadoCondicionadas = item(menuListados, "mnuLGeneradas", "De Apuestas &Condicionadas");
    accionListadoReducidas = item(menuListados, "mnuLReducidas", "De Apuestas &Reducidas");
    accionQuinielas = item(menuVer, "mnuQuinielas", "&Quinielas");
    separador(menuVer, "mnuBarra5");
    accionEstadisticas = item(menuVer, "mnuEstadisticas", "&Estadísticas");
    accionColumnasGanadoras = item(menuVer, "mnuGanadoras", "&Columnas Ganadoras");
    accionHistorico = item(menuVer, "mnuHist", "&Histórico de Resultados");

    menuResultados = menu(barra, "mnuResultados", "&Resultados");
    accionResultadosLiga = item(menuResultados, "mnuResLiga", "De Jornadas de &Liga");
    accionResultadosQuiniela = item(menuResultados, "mnuResQuin", "De Jornadas de &Quinielas");
    accionActualizacionInternet =
        item(menuResultados, "mnuResInternet", "Actualización por Internet");
    separador(menuResultados, "mnuBarra6");
    accionClasificaciones = item(menuResultados, "mnuClasificaciones", "&Clasificaciones");
    separador(menuResultados, "mnuBarra2");
    accionComprobarAciertos = item(menuResultados, "mnuAciertos", "Comprobación de &Aciertos");
    accionAnalisisDatos = item(menuResultados, "mnuAnalisis", "Análisis de Datos");

    menuHerramientas = menu(barra, "mnuHerramientas", "&Herramientas");
    accionRefundir = item(menuHerramientas, "mnuRefundir", "&Refundir Combinaciones");
    accionImportarArchivo = item(menuHerramientas, "mnuImportar", "Importar &archivo");
    accionArchivoJson = item(menuHerramientas, "mnuLEtiqueta", "&Leer o modificar archivo JSON");
    separador(menuHerramientas, "mnuBaraOp");
    accionActualizarPrograma = item(menuHerramientas, "mnuPrograma", "A&ctualización del programa");
    separador(menuHerramientas, "mnuBarra7");
    accionOpciones = item(menuHerramientas, "mnuOpciones", "&Opciones");

    menuPenas = menu(barra, "mnuPenas", "&Peñas");
    accionCrearPena = item(menuPenas, "mnuCrearPena", "&Crear nueva Peña...");
    accionAbrirPena = item(menuPenas, "mnuAbrirPena", "&Abrir Peña...");
    separadorUltimaPena = separador(menuPenas, "mnuBarraP");
    separadorUltimaPena->setVisible(false);
    accionUltimaPena = item(menuPenas, "mnuUltimaPena", "Ultima");
    accionUltimaPena->setVisible(false);

    menuAyuda = menu(barra, "mnuAyuda", "Ay&uda");
    accionAyuda = item(menuAyuda, "mnuConAyuda", "&Ayuda de Corvanta");
    accionAcercaDe = item(menuAyuda, "mnuAcerca", "A&cerca de...");
}
