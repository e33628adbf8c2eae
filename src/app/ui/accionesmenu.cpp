// The handlers of the main window's menu entries and toolbar buttons, one function per entry.

#include "app/documento.h"
#include "app/inicio.h"
#include "app/ui/barraherramientas.h"
#include "app/ui/dialogoopciones.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaacercade.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/impresionimportar.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "betfiles/ui/ventanaimportar.h"
#include "betfiles/ui/ventanarefundir.h"
#include "columns/ui/ventanalistado.h"
#include "columns/ui/ventanaverquinielas.h"
#include "common/numberformat.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "conditions/ui/pestanascondiciones.h"
#include "condreport/ui/informecondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "generation/ajuste.h"
#include "generation/ui/panelboletos.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "printing/ui/dialogoimpresora.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "printing/ui/ventanaimprimirpapel.h"
#include "results/ui/ventanaanalisisdatos.h"
#include "results/ui/ventanacolumnasganadoras.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "results/ui/ventanaestadisticas.h"
#include "results/ui/ventanahistorico.h"
#include "season/temporada.h"
#include "season/ui/ventanacalendario.h"
#include "season/ui/ventanaclasificacion.h"
#include "season/ui/ventanaequipos.h"
#include "season/ui/ventanajornadasquiniela.h"
#include "season/ui/ventanaresultadosliga.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "syndicates/ui/menupenas.h"
#include "update/ui/ventanaactualizarversion.h"
#include "update/ui/ventanadatosinternet.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

namespace {
// Dynamic property that carries a help context number on a menu or an entry: conectarMenus writes
// it, eventFilter reads it when F1 is pressed.
const char *const PropiedadAyuda = "contextoAyuda";
constexpr int AyudaPrograma = 140;
constexpr int AyudaOpciones = 240;
constexpr int AyudaMenuArchivo = 1001;
constexpr int AyudaMenuVer = 1002;
constexpr int AyudaMenuResultados = 1003;
constexpr int AyudaMenuHerramientas = 1004;
constexpr int AyudaMenuPenas = 1005;
constexpr int AyudaMenuAyuda = 1006;
constexpr int AyudaCopiarCondiciones = 1007;

// Built anew for each use, so the season label, the chosen matchday and the season folder are
// those of the moment. The busy state goes in as an address, not as a value, so the result must
// not outlive the window w.
MenuPenas menuPenas(VentanaPrincipal &w, const QLabel &etiquetaTemporada,
                    const MenuPrincipal &menus)
{
    MenuPenas m;
    m.principal = {&w, RutaTrabajo(), etiquetaTemporada.text(),
                   w.cuadroBase->listaJornadas->currentText(),
                   joinPath(RutaTrabajo(), w.CarpetaTemporada)};
    m.ocupada = &w.estadoOcupado();
    m.separadorUltimaPena = menus.separadorUltimaPena;
    m.accionUltimaPena = menus.accionUltimaPena;
    return m;
}
} // namespace

// Needs the menus and the toolbar already built, since it dereferences both. It must run once per
// window: a second run would connect each entry again, and one click would then call its handler
// twice.
void VentanaPrincipal::conectarMenus()
{
    MenuPrincipal &m = *menus;
    // aboutToShow comes just before a menu opens, so entries are enabled from the state at that
    // moment. Between openings they keep what the last one left, which is why some handlers and
    // toolbar cases test again for themselves.
    connect(m.menuArchivo, &QMenu::aboutToShow, this, &VentanaPrincipal::prepararMenuArchivo);
    connect(m.menuVer, &QMenu::aboutToShow, this, &VentanaPrincipal::prepararMenuVer);
    connect(m.menuResultados, &QMenu::aboutToShow, this, &VentanaPrincipal::prepararMenuResultados);
    connect(m.menuPenas, &QMenu::aboutToShow, this,
            [this] { AbrirMenuPenas(menuPenas(*this, *etiquetaTemporada, *menus)); });

    // An entry with a handler that takes no arguments needs just a row here. The checked flag that
    // triggered carries is dropped, as the handlers have no parameter for it.
    const std::pair<QAction *, void (VentanaPrincipal::*)()> entradas[] = {
        {m.accionNueva, &VentanaPrincipal::nuevaCombinacion},
        {m.accionCopiarCondiciones, &VentanaPrincipal::copiarCondiciones},
        {m.accionAbrir, &VentanaPrincipal::abrirConDialogo},
        {m.accionGuardar, &VentanaPrincipal::guardarCombinacion},
        {m.accionGuardarComo, &VentanaPrincipal::guardarCombinacionComo},
        {m.accionSeleccionarImpresora, &VentanaPrincipal::seleccionarImpresora},
        {m.accionEquipos, &VentanaPrincipal::editarEquipos},
        {m.accionJornadasLiga, &VentanaPrincipal::editarJornadasLiga},
        {m.accionJornadasQuiniela, &VentanaPrincipal::editarJornadasQuiniela},
        {m.accionSalir, &VentanaPrincipal::salirDelPrograma},
        {m.accionResumenCondiciones, &VentanaPrincipal::verResumenCondiciones},
        {m.accionListadoCondicionadas, &VentanaPrincipal::listarCondicionadas},
        {m.accionListadoReducidas, &VentanaPrincipal::listarReducidas},
        {m.accionQuinielas, &VentanaPrincipal::verQuinielas},
        {m.accionEstadisticas, &VentanaPrincipal::verEstadisticas},
        {m.accionColumnasGanadoras, &VentanaPrincipal::verColumnasGanadoras},
        {m.accionHistorico, &VentanaPrincipal::verHistorico},
        {m.accionResultadosLiga, &VentanaPrincipal::resultadosLiga},
        {m.accionResultadosQuiniela, &VentanaPrincipal::resultadosQuiniela},
        {m.accionActualizacionInternet, &VentanaPrincipal::actualizarPorInternet},
        {m.accionClasificaciones, &VentanaPrincipal::verClasificaciones},
        {m.accionComprobarAciertos, &VentanaPrincipal::comprobarAciertos},
        {m.accionAnalisisDatos, &VentanaPrincipal::analizarDatos},
        {m.accionRefundir, &VentanaPrincipal::refundirCombinaciones},
        {m.accionImportarArchivo, &VentanaPrincipal::importarArchivo},
        {m.accionArchivoJson, &VentanaPrincipal::leerArchivoJson},
        {m.accionActualizarPrograma, &VentanaPrincipal::actualizarPrograma},
        {m.accionOpciones, &VentanaPrincipal::abrirOpciones},
        {m.accionCrearPena, &VentanaPrincipal::crearPena},
        {m.accionAbrirPena, &VentanaPrincipal::abrirPena},
        {m.accionUltimaPena, &VentanaPrincipal::abrirUltimaPena},
        {m.accionAyuda, &VentanaPrincipal::mostrarAyuda},
        {m.accionAcercaDe, &VentanaPrincipal::mostrarAcercaDe},
    };
    for (const auto &[accion, manejador] : entradas)
        connect(accion, &QAction::triggered, this, manejador);
    // The number is both captured for the click and stored as the property, so F1 on the
    // highlighted entry opens the same help as choosing it.
    for (const auto &[accion, contexto] : {std::pair{m.accionGuia, kHelpGettingStarted},
                                           std::pair{m.accionGlosario, kHelpGlossary}}) {
        connect(accion, &QAction::triggered, this,
                [this, contexto = contexto] { showHelp(this, contexto); });
        accion->setProperty(PropiedadAyuda, contexto);
    }
    // The array counts from 0, but abrirReciente gets 1 to 3, the numbering that Recientes::Subir
    // uses: accionesRecientes[0] calls abrirReciente(1).
    for (int k = 0; k < 3; ++k)
        connect(m.accionesRecientes[k], &QAction::triggered, this,
                [this, k] { abrirReciente(k + 1); });

    connect(barraHerramientas, &BarraHerramientas::botonPulsado, this,
            &VentanaPrincipal::pulsarBotonBarra);

    const std::pair<QMenu *, int> ayudas[] = {
        {m.menuArchivo, AyudaMenuArchivo},       {m.menuVer, AyudaMenuVer},
        {m.menuResultados, AyudaMenuResultados}, {m.menuHerramientas, AyudaMenuHerramientas},
        {m.menuPenas, AyudaMenuPenas},           {m.menuAyuda, AyudaMenuAyuda}};
    // An open menu takes the keyboard, so F1 goes to the menu and not to the window. Without the
    // filter on each menu the key would never reach eventFilter.
    for (const auto &[menu, contexto] : ayudas) {
        menu->setProperty(PropiedadAyuda, contexto);
        menu->installEventFilter(this);
    }
    // These two entries have a number of their own, which eventFilter prefers to that of the menu
    // they are in.
    m.accionOpciones->setProperty(PropiedadAyuda, AyudaOpciones);
    m.accionCopiarCondiciones->setProperty(PropiedadAyuda, AyudaCopiarCondiciones);
}

// Turns F1 in an open menu into help. The highlighted entry's number wins and the menu's is the
// fallback: in menuArchivo, F1 on accionCopiarCondiciones gives 1007, and on an entry without the
// property, or with none highlighted, 1001.
bool VentanaPrincipal::eventFilter(QObject *objeto, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(objeto);
    // The type has to be tested before the cast, because only a key event may be read as a
    // QKeyEvent.
    if (menu != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        QVariant contexto = menu->property(PropiedadAyuda);
        if (QAction *activa = menu->activeAction();
            activa != nullptr && activa->property(PropiedadAyuda).isValid())
            contexto = activa->property(PropiedadAyuda);
        // Returning true keeps the key from the menu itself. A menu without a number falls through
        // to the normal handling.
        if (contexto.isValid()) {
            showHelp(this, contexto.toInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, event);
}

// ---------------------------------------------------------------- enabling rules

void VentanaPrincipal::prepararMenuArchivo()
{
    // While the window is busy the entry keeps the state it had; the same holds in the two
    // functions below.
    if (ocupada())
        return;
    menus->accionCopiarCondiciones->setEnabled(m_estado.pasoHabilitado(1));
}

void VentanaPrincipal::prepararMenuVer()
{
    if (ocupada())
        return;
    // With no conditioned records only accionQuinielas is touched here; the two listing entries
    // keep the state they had.
    if (m_estado.NumRegCnd <= 0) {
        menus->accionQuinielas->setEnabled(false);
        return;
    }
    menus->accionQuinielas->setEnabled(true);
    menus->accionListadoCondicionadas->setEnabled(true);
    // The reduced listing needs records of its own: with NumRegCnd at 500 and NumRegRed at 0, the
    // conditioned listing is enabled and this one is not.
    menus->accionListadoReducidas->setEnabled(m_estado.NumRegRed > 0);
}

void VentanaPrincipal::prepararMenuResultados()
{
    if (ocupada())
        return;
    // Checking hits needs a chosen matchday. The toolbar does not go through this menu, so case 12
    // of pulsarBotonBarra makes the same test.
    menus->accionComprobarAciertos->setEnabled(!cuadroBase->listaJornadas->currentText().isEmpty());
}

// ---------------------------------------------------------------- toolbar

void VentanaPrincipal::pulsarBotonBarra(int indice)
{
    // The numbers are the positions in the Botones table of barraherramientas.cpp, counted from 1
    // with separators included. 5, 8, 13 and 16 are the separators, which emit nothing. A row put
    // in or taken out there shifts the cases here.
    switch (indice) {
    case 1:
        nuevaCombinacion();
        break;
    case 2:
        abrirConDialogo();
        break;
    case 3:
        guardarCombinacion();
        break;
    case 4:
        importarArchivo();
        break;
    case 6:
        verResumenCondiciones();
        break;
    // Here the saved file decides, not the model: its first record must say "red" or "cnd" in
    // Juega. With no file name, another value or a read that throws, jugable stays false and
    // nothing opens.
    case 7: {
        bool jugable = false;
        if (!m_estado.ArchivoCombinacion.isEmpty()) {
            runGuarded(this, [&] {
                const auto reg = readRecord<RegCombinacion>(m_estado.ArchivoCombinacion, 1);
                // The length is given because Juega is taken as exactly three characters; no
                // terminating zero is looked for.
                const QByteArray juega(reg.Juega.data(), 3);
                jugable = juega == "red" || juega == "cnd";
            });
        }
        // The menu entry follows the button's answer until prepararMenuVer next sets it from the
        // model.
        menus->accionQuinielas->setEnabled(jugable);
        if (jugable)
            verQuinielas();
        break;
    }
    case 9:
        barraHerramientas->setPulsado(11, true);
        resultadosLiga();
        break;
    case 10:
        barraHerramientas->setPulsado(12, true);
        resultadosQuiniela();
        break;
    case 11:
        barraHerramientas->setPulsado(13, true);
        verClasificaciones();
        break;
    case 12:
        // Without a chosen matchday the click does nothing, and this has to come before the button
        // is shown pressed.
        if (cuadroBase->listaJornadas->currentText().isEmpty())
            break;
        barraHerramientas->setPulsado(14, true);
        comprobarAciertos();
        break;
    case 14:
        verEstadisticas();
        break;
    case 15:
        actualizarPorInternet();
        break;
    case 17:
        mostrarAyuda();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- "&Archivo"

void VentanaPrincipal::seleccionarImpresora()
{
    DialogoImpresora::mostrarSinEsperar();
}

void VentanaPrincipal::editarEquipos()
{
    // The window lives on the stack and MostrarVentanaDatos returns once it has closed, so both
    // connections end with it.
    VentanaEquipos ventana(RutaTrabajo(), CarpetaTemporada, this);
    connect(&ventana, &VentanaEquipos::temporadaCambiada, this,
            [this](const QString &carpeta, const QString &temporada) {
                // From here on the handlers that join RutaTrabajo() with CarpetaTemporada work in
                // the new season's folder.
                CarpetaTemporada = carpeta;
                PonerTemporada(temporada);
            });
    // On a first start the label has no season until the first team stores one; results saved
    // later in the session match records by it.
    connect(&ventana, &VentanaEquipos::equiposGuardados, this, [this] {
        // Guarded on its own, since this runs inside a signal call and an exception must not
        // travel through Qt's event handling.
        runGuarded(this, [this] {
            PonerTemporada(Inicio::ContarEquipos(rutaTemporadaActual()).temporada);
        });
    });
    MostrarVentanaDatos(&ventana);
}

void VentanaPrincipal::editarJornadasLiga()
{
    // The window is made inside the guard, so an error thrown while it is built is handled there
    // as well. The other season windows below follow the same pattern.
    runGuarded(this, [this] {
        VentanaCalendario ventana(rutaTemporadaActual(), this);
        MostrarVentanaDatos(&ventana);
    });
}

void VentanaPrincipal::editarJornadasQuiniela()
{
    runGuarded(this, [this] {
        VentanaJornadasQuiniela ventana(rutaTemporadaActual(), this);
        connect(&ventana, &VentanaJornadasQuiniela::jornadaAgregada, this,
                [combo = cuadroBase->listaJornadas](const QString &jornada) {
                    // Listed for choosing; nothing is chosen by adding it.
                    const QSignalBlocker sinSenales(combo);
                    // addItem on an empty combo box selects the new item by itself. With nothing
                    // listed, elegida is -1, addItem moves the index to 0 and the last line puts
                    // it back to -1; the blocker hides both moves from whoever listens to the
                    // combo box.
                    const int elegida = combo->currentIndex();
                    combo->addItem(jornada);
                    combo->setCurrentIndex(elegida);
                });
        MostrarVentanaDatos(&ventana);
    });
}

// ---------------------------------------------------------------- "&Ver"

void VentanaPrincipal::verResumenCondiciones()
{
    InformeCondiciones::Mostrar(*this, this);
}

void VentanaPrincipal::listarCondicionadas()
{
    VentanaListado::Mostrar(*this, m_ocupada, VentanaListado::Lista::Condicionadas, this);
}

void VentanaPrincipal::listarReducidas()
{
    VentanaListado::Mostrar(*this, m_ocupada, VentanaListado::Lista::Reducidas, this);
}

void VentanaPrincipal::verQuinielas()
{
    // Tested here too because prepararMenuVer leaves the entry as it was while the window is busy,
    // and the toolbar can also lead here.
    if (ocupada())
        return;
    VentanaVerQuinielas::Mostrar(*this, this);
}

// The season views: one modeless instance each, made on first use and brought forward after.
void VentanaPrincipal::verEstadisticas()
{
    runGuarded(this, [this] {
        VentanaEstadisticas::Mostrar(m_estadisticas, this, rutaTemporadaActual());
    });
}

// Shares m_estadisticas with verEstadisticas, so both work on the same window; this one also
// passes the measure to show.
void VentanaPrincipal::estadisticasDeMedida(int medida)
{
    if (ocupada())
        return;
    runGuarded(this, [this, medida] {
        VentanaEstadisticas::Mostrar(m_estadisticas, this, rutaTemporadaActual(), medida);
    });
}

void VentanaPrincipal::verColumnasGanadoras()
{
    runGuarded(this, [this] {
        // A window closed by the user is on its way out.
        if (!m_columnasGanadoras || !m_columnasGanadoras->isVisible())
            m_columnasGanadoras = new VentanaColumnasGanadoras(rutaTemporadaActual(), this);
        // raise and activateWindow are needed for a window that is already open, where show
        // changes nothing and it could stay behind others.
        m_columnasGanadoras->show();
        m_columnasGanadoras->raise();
        m_columnasGanadoras->activateWindow();
    });
}

void VentanaPrincipal::verHistorico()
{
    runGuarded(this, [this] {
        // As with the winning columns, a window that is no longer visible is replaced. The season
        // goes in as a function, so it is read from TextoTemporada when asked for and not when the
        // window is made; a text ending in 23/24 gives 23/24.
        if (!m_historico || !m_historico->isVisible())
            m_historico = new VentanaHistorico(
                RutaTrabajo(), rutaTemporadaActual(), [this] { return TextoTemporada.right(5); },
                this);
        m_historico->show();
        m_historico->raise();
        m_historico->activateWindow();
    });
}

// ---------------------------------------------------------------- "&Resultados"

void VentanaPrincipal::resultadosLiga()
{
    // Starts from the date written in the base panel, whereas resultadosQuiniela starts from the
    // matchday chosen in the list.
    runGuarded(this, [this] {
        VentanaResultadosLiga ventana(rutaTemporadaActual(), TextoTemporada,
                                      cuadroBase->textoFecha->text(), this);
        // Connected before MostrarVentanaDatos, because that call does not return until the window
        // has closed and the signal would find no receiver.
        connect(&ventana, &VentanaResultadosLiga::soltarBoton, this,
                &VentanaPrincipal::SoltarBotonBarra);
        MostrarVentanaDatos(&ventana);
    });
}

void VentanaPrincipal::resultadosQuiniela()
{
    runGuarded(this, [this] {
        VentanaResultadosQuiniela ventana(rutaTemporadaActual(), TextoTemporada,
                                          cuadroBase->listaJornadas->currentText(), this);
        connect(&ventana, &VentanaResultadosQuiniela::soltarBoton, this,
                &VentanaPrincipal::SoltarBotonBarra);
        MostrarVentanaDatos(&ventana);
    });
}

// What the two update windows need to know of this one. estado and activarComprobacion point back
// into this window, so a context must not outlive it; the timer starts only when the function is
// called.
ContextoActualizacion VentanaPrincipal::contextoActualizacion()
{
    ContextoActualizacion contexto;
    contexto.rutaTrabajo = RutaTrabajo();
    contexto.carpetaPrograma = programFolder();
    contexto.carpetaTemporada = joinPath(contexto.rutaTrabajo, CarpetaTemporada);
    contexto.estado = &m_estado;
    contexto.activarComprobacion = [this] { temporizadorActualizacion->start(); };
    return contexto;
}

void VentanaPrincipal::actualizarPorInternet()
{
    runGuarded(this, [this] {
        // The window destroys itself on closing, so m_datosInternet has to be null by then for the
        // next call to make another. The same holds for the other windows here that set
        // WA_DeleteOnClose.
        if (!m_datosInternet) {
            m_datosInternet = new VentanaDatosInternet(contextoActualizacion(), this);
            m_datosInternet->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_datosInternet->show();
        m_datosInternet->raise();
        m_datosInternet->activateWindow();
    });
}

void VentanaPrincipal::verClasificaciones()
{
    runGuarded(this, [this] {
        VentanaClasificacion ventana(rutaTemporadaActual(), this);
        connect(&ventana, &VentanaClasificacion::soltarBoton, this,
                &VentanaPrincipal::SoltarBotonBarra);
        MostrarVentanaDatos(&ventana);
    });
}

void VentanaPrincipal::comprobarAciertos()
{
    runGuarded(this, [this] {
        VentanaComprobacionAciertos ventana(*this, this);
        MostrarVentanaDatos(&ventana);
    });
}

void VentanaPrincipal::analizarDatos()
{
    runGuarded(this, [this] {
        // Maximized only when made. One that is still visible is just brought forward, so the size
        // the user has given it stays.
        if (!m_analisisDatos || !m_analisisDatos->isVisible()) {
            m_analisisDatos = new VentanaAnalisisDatos(rutaTemporadaActual(), this);
            m_analisisDatos->showMaximized();
        }
        m_analisisDatos->raise();
        m_analisisDatos->activateWindow();
    });
}

// ---------------------------------------------------------------- "&Herramientas"

void VentanaPrincipal::refundirCombinaciones()
{
    // showAbove is called once, for a new window; on later calls show brings back one that was
    // hidden.
    if (!m_refundir) {
        m_refundir = new VentanaRefundir(this);
        showAbove(m_refundir, this);
    }
    m_refundir->show();
    m_refundir->raise();
    m_refundir->activateWindow();
}

void VentanaPrincipal::importarArchivo()
{
    if (!m_importar) {
        // The printing factory is shared by all import windows and is installed before the first
        // one is made; one that is already set is left in place.
        if (!VentanaImportar::fabricaImpresion)
            InstalarImpresionImportar();
        m_importar = new VentanaImportar(this);
        m_importar->rutaTemporada = joinPath(RutaTrabajo(), CarpetaTemporada);
    }
    m_importar->show();
    m_importar->raise();
    m_importar->activateWindow();
}

void VentanaPrincipal::leerArchivoJson()
{
    VentanaArchivoJson::Abrir(this);
}

void VentanaPrincipal::actualizarPrograma()
{
    runGuarded(this, [this] {
        VentanaActualizarVersion ventana(contextoActualizacion(), this);
        runModal(ventana);
        // Lets pending events run while ventana still exists; it is destroyed at the end of this
        // block.
        QCoreApplication::processEvents();
    });
}

void VentanaPrincipal::abrirOpciones()
{
    // The dialog gets no parent, so no other window deletes it: WA_DeleteOnClose is what frees it.
    // VentanaAcercaDe is handled the same way.
    if (!m_opciones) {
        auto *opciones = new DialogoOpciones(m_estado, CarpetaTemporada);
        opciones->setAttribute(Qt::WA_DeleteOnClose);
        m_opciones = opciones;
    }
    m_opciones->show();
    m_opciones->raise();
}

// ---------------------------------------------------------------- "&Peñas"

void VentanaPrincipal::crearPena()
{
    // Each of the three handlers gathers its own data, so none depends on what was gathered when
    // the menu last opened.
    CrearNuevaPena(menuPenas(*this, *etiquetaTemporada, *menus));
}

void VentanaPrincipal::abrirPena()
{
    AbrirPena(menuPenas(*this, *etiquetaTemporada, *menus));
}

void VentanaPrincipal::abrirUltimaPena()
{
    AbrirUltimaPena(menuPenas(*this, *etiquetaTemporada, *menus));
}

// ---------------------------------------------------------------- "Ay&uda"

void VentanaPrincipal::mostrarAyuda()
{
    showHelp(this, AyudaPrograma);
}

void VentanaPrincipal::mostrarAcercaDe()
{
    if (!m_acercaDe) {
        auto *acercaDe = new VentanaAcercaDe();
        acercaDe->setAttribute(Qt::WA_DeleteOnClose);
        m_acercaDe = acercaDe;
    }
    m_acercaDe->show();
    m_acercaDe->raise();
}

// ---------------------------------------------------------------- played set

DatosJornada VentanaPrincipal::datosJornada()
{
    // Keeps what the base version fills in and replaces the matchday and the date with those on
    // screen. With nothing chosen the matchday is an empty text, which generarArchivoOficial turns
    // into 0.
    DatosJornada datos = OperacionesPrincipal::datosJornada();
    datos.jornada = cuadroBase->listaJornadas->currentText();
    datos.fecha = cuadroBase->textoFecha->text();
    return datos;
}

// The choice in the slips panel decides which set is played; the exports and the refresh after a
// manual edit take the conditioned or the reduced columns by it.
bool VentanaPrincipal::juegaCondicionada() const
{
    return panelBoletos->condicionadaElegida();
}

// Made afresh each time and modal, while imprimirDorso keeps one modeless window and brings it
// forward again.
void VentanaPrincipal::imprimirCaraBoletos()
{
    VentanaImprimirBoletos ventana(fuenteDe(*this), this);
    runModal(ventana);
}

void VentanaPrincipal::imprimirDorso()
{
    if (!m_imprimirPapel) {
        auto *papel = new VentanaImprimirPapel(fuenteDe(*this), this);
        papel->setAttribute(Qt::WA_DeleteOnClose);
        m_imprimirPapel = papel;
    }
    m_imprimirPapel->show();
    m_imprimirPapel->raise();
}

// Prices the conditioned set as columns times the price of one bet: 1,000 columns at 0.75 give
// 750. With no conditioned records the price is blanked and the rest is left alone. Otherwise the
// reduced count of every level is blanked too, since the new price covers the conditioned columns.
void VentanaPrincipal::PrecioComb()
{
    const double precio = Documento::PrecioApuesta();
    if (m_estado.NumRegCnd <= 0) {
        m_estado.setPrecio(std::nullopt);
        return;
    }
    m_estado.setCondicionadas(m_estado.NumColCnd);
    m_estado.setPrecio(precio * double(m_estado.NumColCnd));
    panelBoletos->mostrarJugadas(m_estado.NumColCnd);
    for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k)
        m_estado.setReducidas(k, std::nullopt);
}

namespace {
const QString AnadidaAleatoria = QStringLiteral("Se ha añadido una columna aleatoriamente.");
// 4.782.969 is 3 to the 14th power: 14 matches with three possible signs each.
const QString SinColumnaNueva =
    QStringLiteral("La combinación ya tiene todas las columnas posibles (4.782.969), así que no "
                   "se puede añadir ninguna distinta. El último boleto se queda con una sola "
                   "columna.");

// Gives the columns file that goes with a document by swapping the last four characters, so
// "mia.abc" with ".cnd" becomes "mia.cnd". The name must end in a dot and three letters, which is
// not checked. An empty name throws, and neither caller catches it, so the error goes on to
// whoever called them.
QString columnasGuardadas(const QString &documento, const char *extension)
{
    if (documento.isEmpty())
        throw Error(QStringLiteral("No hay ninguna combinación guardada."));
    return documento.chopped(4) + QLatin1String(extension);
}
} // namespace

// The counts change only after the column has been added, so a refusal leaves the model as it was.
// NumRegCnd and NumColCnd both grow by one, and PrecioComb must come after them because it
// multiplies the new count: from 7 columns to 8, the price is that of 8 bets.
void VentanaPrincipal::AleatoriaCon()
{
    if (!AnadirColumnaAleatoria(columnasGuardadas(m_estado.ArchivoCombinacion, ".cnd"),
                                joinPath(RutaTrabajo(), QLatin1String(Documento::ArchivoCnd)),
                                m_estado.Azar)) {
        Messages::information(this, SinColumnaNueva);
        return;
    }
    ++m_estado.NumRegCnd;
    ++m_estado.NumColCnd;
    m_estado.setCondicionadas(m_estado.NumColCnd);
    PrecioComb();
    panelBoletos->mostrarJugadas(m_estado.NumColCnd);
    Messages::information(this, AnadidaAleatoria);
}

// The counterpart for the reduced set: it works on the ".red" file and the reduced counts, and
// leaves the conditioned ones alone.
void VentanaPrincipal::AleatoriaRed()
{
    if (!AnadirColumnaAleatoria(columnasGuardadas(m_estado.ArchivoCombinacion, ".red"),
                                joinPath(RutaTrabajo(), QLatin1String(Documento::ArchivoRed)),
                                m_estado.Azar)) {
        Messages::information(this, SinColumnaNueva);
        return;
    }
    ++m_estado.NumRegRed;
    ++m_estado.NumColRed;
    if (m_estado.NumRegRed <= 0) {
        m_estado.setPrecio(std::nullopt);
        for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k)
            m_estado.setReducidas(k, std::nullopt);
    } else {
        // The price now covers the reduced columns. Only the level Reduce gets the new count, and
        // the others keep theirs; levels count from 0, as the loop above shows.
        m_estado.setPrecio(Documento::PrecioApuesta() * double(m_estado.NumColRed));
        m_estado.setReducidas(m_estado.Reduce, m_estado.NumColRed);
    }
    Messages::information(this, AnadidaAleatoria);
}

// ---------------------------------------------------------------- condition resets

void VentanaPrincipal::ReiniciarGenerales()
{
    // This and the resets below hold no logic: the condition tabs do the work, and the window only
    // passes the call on. The tabs must therefore exist before any of them is called.
    pestanasCondiciones->ReiniciarGenerales();
}

void VentanaPrincipal::ReiniciarSeguidos()
{
    pestanasCondiciones->ReiniciarSeguidos();
}

void VentanaPrincipal::ReiniciarInterrupciones()
{
    pestanasCondiciones->ReiniciarInterrupciones();
}

void VentanaPrincipal::ReiniciarParejas()
{
    pestanasCondiciones->ReiniciarParejas();
}

void VentanaPrincipal::ReiniciarTrios()
{
    pestanasCondiciones->ReiniciarTrios();
}

void VentanaPrincipal::ReiniciarSumas()
{
    pestanasCondiciones->ReiniciarSumas();
}

void VentanaPrincipal::ReiniciarComparaciones()
{
    pestanasCondiciones->ReiniciarComparaciones();
}

void VentanaPrincipal::ReiniciarRepeticiones()
{
    pestanasCondiciones->ReiniciarRepeticiones();
}

void VentanaPrincipal::ReiniciarIntConsecutivas()
{
    pestanasCondiciones->ReiniciarIntConsecutivas();
}

// The group number goes on unchanged, here and in the next function, so whatever range the tabs
// accept applies to the caller.
void VentanaPrincipal::ReiniciarGrupo(int grupo)
{
    pestanasCondiciones->ReiniciarGrupo(grupo);
}

void VentanaPrincipal::ReiniciarGrupoAciertos(int grupo)
{
    pestanasCondiciones->ReiniciarGrupoAciertos(grupo);
}

void VentanaPrincipal::ReiniciarCondiciones(Reinicio reinicio)
{
    pestanasCondiciones->ReiniciarCondiciones(reinicio);
}
