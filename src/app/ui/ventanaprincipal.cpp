/*
 * Builds the main window, carries it through the start, switches between its steps and decides
 * when the program ends. The constructor creates the panels, timers and connections; Cargar then
 * picks the season, lays the parts out and opens a document given on the command line. A step
 * button reaches PulsarPaso, which shows that step's panel and hides the others. The panels share
 * the base, the conditions and m_estado, so a step works with the counts earlier ones left there.
 * Cargar needs the working folder that the splash prepares, and several steps hold m_ocupada,
 * which makes further step clicks be ignored.
 */
#include "ventanaprincipal.h"

#include "app/inicio.h"
#include "app/ui/avisoboletos.h"
#include "app/ui/barraherramientas.h"
#include "app/ui/botonespaso.h"
#include "app/ui/marcoestado.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanabienvenida.h"
#include "app/ui/ventanapresentacion.h"
#include "common/numberformat.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "conditions/ui/paginacondicion.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "quick/ui/aperturarapidas.h"
#include "season/temporada.h"
#include "update/instalacionenespera.h"
#include "update/ui/ventanadatosinternet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <array>
#include <utility>

namespace {

// These are twips. The work area starts at 4800 and is 6600 wide, so it ends at 11400, 100 short
// of the client's right edge.
constexpr int AnchoCliente = 11500;
constexpr int AltoCliente = 9000;
constexpr int IzquierdaTrabajo = 4800;
constexpr int AnchoTrabajo = 6600;

// This delivers clicks and timers as well as painting, so other slots can run in the middle of the
// caller. Steps that hold a BusyGuard turn away a second step click arriving that way.
void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

// A screen shorter than the window (a small laptop's): the client area scrolls under the menu bar,
// so the whole window, caption and all, stays on the screen.
void encajarEnPantalla(QMainWindow &ventana, QWidget *cliente, const QRect &disponible)
{
    // Once fitted, the central widget is the scroll area and no longer cliente, so a second call
    // stops here instead of wrapping it twice.
    if (ventana.centralWidget() != cliente)
        return;
    // The frame the desktop draws, or, before it has drawn one, a caption's and a border's room.
    QMargins marco = ventana.windowHandle() ? ventana.windowHandle()->frameMargins() : QMargins();
    if (marco.isNull())
        marco = QMargins(4, 32, 4, 8);
    // What the window needs besides the client area. With a menu bar of 22 pixels and the default
    // margins it is 22 + 32 + 8 = 62, so a client area 600 high needs 662. On 600 available
    // pixels, the scroll area below gets 538.
    const int sobra = ventana.menuBar()->sizeHint().height() + marco.top() + marco.bottom();
    if (cliente->height() + sobra <= disponible.height())
        return;
    auto *desplazable = new QScrollArea(&ventana);
    desplazable->setFrameShape(QFrame::NoFrame);
    // No horizontal bar is needed, because the fixed width below adds the room the vertical bar
    // takes.
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Taken out first because setCentralWidget deletes the widget it replaces, and cliente has to
    // live on inside the scroll area.
    ventana.takeCentralWidget();
    desplazable->setWidget(cliente);
    ventana.setCentralWidget(desplazable);
    desplazable->setFixedSize(cliente->width() +
                                  desplazable->verticalScrollBar()->sizeHint().width(),
                              disponible.height() - sobra);
}

} // namespace

VentanaPrincipal::VentanaPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta"));
    setHelpContext(this, 140);

    // Everything under the menu bar is placed by hand inside this widget. Its fixed size is what
    // the other positions count from.
    auto *cliente = new QWidget(this);
    setControlName(cliente, Controles::cliente);
    setCentralWidget(cliente);
    cliente->setFixedSize(twipsToPixels(AnchoCliente), twipsToPixels(AltoCliente));

    menus = new MenuPrincipal(this);
    // A fixed border: the desktop offers no resizing, and draws no resize handle under the
    // client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // A direct child of cliente; Cargar and colocar later reach cliente through its parentWidget.
    franjaBarra = new QWidget(cliente);
    setControlName(franjaBarra, Controles::franjaBarra);
    franjaBarra->setGeometry(0, 0, cliente->width(), twipsToPixels(425));
    barraHerramientas = new BarraHerramientas(franjaBarra);
    barraHerramientas->move(0, twipsToPixels(20));
    // The desktop's tool buttons can be taller than the strip the layout gave them.
    franjaBarra->resize(franjaBarra->width(),
                        std::max(franjaBarra->height(),
                                 barraHerramientas->y() + barraHerramientas->sizeHint().height()));

    etiquetaTemporada = new QLabel(QStringLiteral("Temporada "), cliente);
    setControlName(etiquetaTemporada, Controles::etiquetaTemporada);
    etiquetaTemporada->setGeometry(rectTwips(120, 450, 4560, 240));

    // Created before the base tabs, which take a reference to it.
    cuadroBase = new CuadroBase(m_base, cliente);
    cuadroBase->setGeometry(rectTwips(120, 700, 4560, 4000));

    pestanasBase = new PestanasBase(*this, *cuadroBase, cliente);
    pestanasBase->setGeometry(rectTwips(IzquierdaTrabajo, 1150, AnchoTrabajo, AltoCliente - 1250));
    pestanasCondiciones = new PestanasCondiciones(*this, m_ocupada, cliente);
    pestanasCondiciones->setGeometry(
        rectTwips(IzquierdaTrabajo, 1100, AnchoTrabajo, AltoCliente - 1200));
    // The base tabs are the only work panel left visible, so the window opens as the base step
    // would leave it.
    pestanasCondiciones->hide();
    panelGenerar = new PanelGenerar(*this, cliente);
    panelReducir = new PanelReducir(*this, cliente);
    panelBoletos = new PanelBoletos(*this, cliente);
    // A new generation switches the reduced choice off. pasoBoletos turns it on again once there
    // are reduced columns.
    connect(panelGenerar, &PanelGenerar::generacionEmpezada, this,
            [this] { panelBoletos->setReducidaHabilitada(false); });
    // The casts give the three panels one common type, which the braced list needs.
    for (QWidget *panel :
         {static_cast<QWidget *>(panelGenerar), static_cast<QWidget *>(panelReducir),
          static_cast<QWidget *>(panelBoletos)}) {
        panel->setGeometry(rectTwips(IzquierdaTrabajo, 1200, AnchoTrabajo, AltoCliente - 1300));
        panel->hide();
    }

    marcoEstado = new MarcoEstado(m_estado, cliente);
    marcoEstado->setGeometry(rectTwips(120, 4750, 4560, AltoCliente - 4750 - 60));

    pasos = new BotonesPaso(m_estado, cliente);

    // Starts counting here, in the constructor, so the time spent loading is part of the 4.5
    // seconds of the splash.
    temporizadorPresentacion = new QTimer(this);
    setControlName(temporizadorPresentacion, Controles::temporizadorPresentacion);
    temporizadorPresentacion->setSingleShot(true);
    temporizadorPresentacion->setInterval(4500);
    connect(temporizadorPresentacion, &QTimer::timeout, this, [this] {
        if (m_presentacion)
            m_presentacion->accept();
    });
    temporizadorPresentacion->start();

    // Only prepared here. Cargar starts it if the user's options ask for the check, which then
    // comes 10 seconds later.
    temporizadorActualizacion = new QTimer(this);
    setControlName(temporizadorActualizacion, Controles::temporizadorActualizacion);
    temporizadorActualizacion->setSingleShot(true);
    temporizadorActualizacion->setInterval(10000);
    connect(temporizadorActualizacion, &QTimer::timeout, this, [this] {
        if (m_comprobacionVersion)
            m_comprobacionVersion->comprobar();
    });

    connect(pasos, &BotonesPaso::pulsado, this, &VentanaPrincipal::PulsarPaso);
    conectarPasoBase();
    connect(marcoEstado, &MarcoEstado::pulsado, this, &VentanaPrincipal::ocultarHistorial);
    conectarMenus();
    connect(panelBoletos, &PanelBoletos::imprimirCara, this,
            &VentanaPrincipal::imprimirCaraBoletos);
    // The "&Estadísticas" buttons of the condition pages open the statistics on their measure.
    constexpr std::array<std::pair<int, int>, 7> estadisticas{
        {{0, 0}, {1, 3}, {2, 7}, {3, 8}, {4, 9}, {9, 10}, {10, 14}}};
    // Each pair is a page index and the measure its button opens: page 2 opens measure 7. The
    // measure is copied into the lambda because the slot runs long after this loop has ended.
    for (const auto &[pagina, medida] : estadisticas)
        connect(pestanasCondiciones->paginas[pagina], &PaginaCondicion::estadisticasPedidas, this,
                [this, medida = medida] { estadisticasDeMedida(medida); });
    conectarPaneles();
    // The quick windows are reached through these functions. The very reduced one is looked up in
    // m_rapidas when the function is called, not now, when none has been opened yet.
    rapidas.crear = CrearVentanaRapida;
    rapidas.fijarMuyReducida = [this] { FijarMuyReducida(m_rapidas[1]); };
    rapidas.crearTabla = CrearTablaReducciones;
}

VentanaPrincipal::~VentanaPrincipal()
{
    // Its own windows go first, while the state they report to as they go is still whole.
    QList<QPointer<QWidget>> ventanas;
    // Collected first and deleted afterwards, so the list of children is not walked while it
    // changes. A window that goes along with another leaves a null QPointer, and deleting null
    // does nothing.
    for (QWidget *hija : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (hija->isWindow())
            ventanas << hija;
    for (const QPointer<QWidget> &ventana : std::as_const(ventanas))
        delete ventana.data();
}

// The window doesn't delete this object. Until one is set, the update timer fires without effect.
void VentanaPrincipal::setComprobacionVersion(ComprobacionVersion *comprobacion)
{
    m_comprobacionVersion = comprobacion;
}

// Only reports: with no season settled it returns an empty string, where rutaTemporadaActual goes
// looking for one.
QString VentanaPrincipal::rutaTemporada() const
{
    return CarpetaTemporada.isEmpty() ? QString() : RutaTemporada(RutaTrabajo(), CarpetaTemporada);
}

QString VentanaPrincipal::rutaTemporadaActual()
{
    // The start could not settle on a season (its disk was away): once it is back, it is
    // looked for as the start does, its waiting saves settled first.
    if (CarpetaTemporada.isEmpty()) {
        const QString rutaTrabajo = RutaTrabajo();
        Inicio::RecuperarGuardados(rutaTrabajo);
        // This can throw, as Cargar shows. CarpetaTemporada is then still empty, so the next call
        // tries again.
        const Inicio::TemporadaElegida temporada = Inicio::PrepararCarpetaTemporada(rutaTrabajo);
        CarpetaTemporada = temporada.carpeta;
        PonerTemporada(Inicio::ContarEquipos(joinPath(rutaTrabajo, CarpetaTemporada)).temporada);
    }
    return RutaTemporada(RutaTrabajo(), CarpetaTemporada);
}

QString VentanaPrincipal::temporada() const
{
    // The last five characters, so "2015/16" gives "15/16". A shorter text comes back whole.
    return TextoTemporada.right(5);
}

bool VentanaPrincipal::ocupada() const
{
    return m_ocupada.isBusy();
}

bool VentanaPrincipal::MostrarPresentacion()
{
    dejarPasarMensajes();
    auto *presentacion = new VentanaPresentacion(this);
    m_presentacion = presentacion;
    const bool seguir = presentacion->Cargar();
    // If loading outlasted the timer, its one shot is spent and nothing would close a modal
    // splash, so it is not shown. The result still tells whether the start can go on.
    if (seguir && temporizadorPresentacion->isActive())
        runModal(*presentacion);
    delete presentacion;
    return seguir;
}

// Works in two guarded blocks: the first finds the season, the second lays out the window and
// opens the document. Each has its own boundary, so leaving the first early still lets the second
// run.
void VentanaPrincipal::Cargar(const QStringList &argumentos)
{
    startTellingWaitsAfresh();
    runGuarded(
        this,
        [&] {
            m_estado.DatosActualizados = false;
            QDir::setCurrent(programFolder());

            const QString rutaTrabajo = RutaTrabajo();
            Inicio::RecuperarGuardados(rutaTrabajo);
            Inicio::TemporadaElegida temporada;
            // A waiting install ends this block quietly, while another Error is noted and thrown
            // on to be shown. In both cases CarpetaTemporada stays empty, which makes
            // rutaTemporadaActual search again later.
            try {
                temporada = Inicio::PrepararCarpetaTemporada(rutaTrabajo);
            } catch (const InstalacionEnEspera &e) {
                // The start's recovery of installs told this wait in its own box already.
                m_motivoSinTemporada = e.description();
                return;
            } catch (const Error &e) {
                // Told once by this start: a document it opens does not tell it again.
                m_motivoSinTemporada = e.description();
                throw;
            }
            CarpetaTemporada = temporada.carpeta;
            if (!temporada.aviso.isEmpty())
                Messages::information(this, temporada.aviso);
            const QString carpeta = joinPath(rutaTrabajo, CarpetaTemporada);
            // The season's files are copied in before the teams are counted and the rounds are
            // read from that folder.
            Inicio::CopiarArchivosTemporada(programFolder(), carpeta);

            const Inicio::Equipos equipos = Inicio::ContarEquipos(carpeta);
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("NEq1"),
                           QString::number(equipos.primera));
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("NEq2"),
                           QString::number(equipos.segunda));
            PonerTemporada(equipos.temporada);

            MaxJornada(carpeta);
            cuadroBase->setJornadas(Inicio::JornadasQuiniela(carpeta));
        },
        Messages::ErrorIcon::None);
    // A season that can't be read now (its disk away, a save of it waiting) stops neither the
    // window nor the documents: the season is looked for again when it is next needed.
    runGuarded(
        this,
        [&] {
            const QString pena = Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                               QStringLiteral("NPeña"));
            if (!pena.isEmpty()) {
                menus->separadorUltimaPena->setVisible(true);
                menus->accionUltimaPena->setVisible(true);
                menus->accionUltimaPena->setText(pena.toUpper());
            }

            dejarPasarMensajes();
            colocar();
            dejarPasarMensajes();

            // The grid has to be laid out first, because the state frame hangs from its lower
            // edge. The frame starts 50 twips below the grid and takes the remaining height, less
            // 60 twips at the foot.
            cuadroBase->disponer();
            const int arribaMarco =
                cuadroBase->y() + cuadroBase->inferiorRejilla() + twipsToPixels(50);
            marcoEstado->setGeometry(marcoEstado->x(), arribaMarco, marcoEstado->width(),
                                     franjaBarra->parentWidget()->height() - arribaMarco -
                                         twipsToPixels(60));
            pestanasBase->disponer();
            pestanasCondiciones->disponer();
            panelReducir->disponer();
            // Set before a document is opened, since it writes fixed limits that would otherwise
            // replace those the document brings.
            ponerLimitesIniciales(m_condiciones);

            ConstruirRecientes();

            if (!argumentos.isEmpty())
                abrirDeLineaDeComandos(argumentos.first());

            // A missing option counts as "SI", so the check runs until it is switched off.
            if (Settings::get(Settings::kMainApp, QStringLiteral("Opciones"),
                              QStringLiteral("Actualizar"),
                              QStringLiteral("SI")) == QLatin1String("SI"))
                temporizadorActualizacion->start();
        },
        Messages::ErrorIcon::None);
}

// Gives the intact-match limits their widest values. The general ones are set outright; a pair or
// trio gets its maximum only where it is 0, taken here as not set, so a limit already there is
// kept.
void VentanaPrincipal::ponerLimitesIniciales(EstadoCondiciones &c)
{
    c.MaxInt = 13;
    c.MinIntC = 0;
    c.MaxIntC = 13;
    for (int p = 0; p < NumParejas; ++p) {
        if (c.MaxPareja[p] == 0)
            c.MaxPareja[p] = quint8(maximoIntactoPareja(p));
    }
    for (int t = 0; t < NumTrios; ++t) {
        if (c.MaxTrio[t] == 0)
            c.MaxTrio[t] = quint8(maximoIntactoTrio(t));
    }
}

void VentanaPrincipal::colocar()
{
    const QScreen *pantalla = screen();
    if (pantalla == nullptr)
        return;
    const QRect disponible = pantalla->geometry();
    // The client area is 11500 twips, about 767 pixels at this scale, so on an 800 pixel screen it
    // just fits. The window goes to the corner, with neither scrolling nor centering.
    if (disponible.width() == 800 && qFuzzyCompare(twipsPerPixel(), 15.0)) {
        move(disponible.topLeft());
        return;
    }
    // Fitted before centering, because wrapping the client area changes the size the window is
    // centered by.
    encajarEnPantalla(*this, franjaBarra->parentWidget(), pantalla->availableGeometry());
    // Centered at the size it shows with (its fixed client area under the menu bar), by its frame.
    adjustSize();
    centerOnScreen(this);
}

void VentanaPrincipal::abrirDeLineaDeComandos(const QString &ruta)
{
    // An empty text means the document can be opened; otherwise the text is the reason to show.
    const QString problema = Inicio::ComprobarDocumento(ruta);
    if (!problema.isEmpty()) {
        Messages::information(this, problema);
        return;
    }
    AbrirCombinacion(ruta);
}

void VentanaPrincipal::PonerTemporada(const QString &texto)
{
    TextoTemporada = texto;
    etiquetaTemporada->setText(QStringLiteral("Temporada ") + texto);
}

// Fills the menu's recent documents up to the first empty entry. With Ult1 set and Ult2 empty,
// only the first shows, and Ult3 is not even read. The separator goes with the first entry, so an
// empty list leaves no stray line.
void VentanaPrincipal::ConstruirRecientes()
{
    const auto &ult = menus->accionesRecientes;
    bool seguir = true;
    for (int k = 0; k < 3; ++k) {
        const QString ruta = seguir ? Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                                    QStringLiteral("Ult%1").arg(k + 1))
                                    : QString();
        if (ruta.isEmpty())
            seguir = false;
        ult[k]->setVisible(seguir);
        ult[k]->setText(seguir ? Inicio::CaptionReciente(ruta) : QString());
        if (k == 0)
            menus->separadorRecientes->setVisible(seguir);
    }
}

// ---------------------------------------------------------------- steps

void VentanaPrincipal::ocultarHistorial()
{
    pestanasBase->ocultarEnfrentamientos();
}

void VentanaPrincipal::PulsarPaso(int indice)
{
    // A click made while a step is still at work is dropped, not kept for later.
    if (ocupada())
        return;
    ocultarHistorial();
    // Set before the step runs, so a step that throws still shows as the current one, next to its
    // panel.
    m_estado.setPasoActual(indice);
    runGuarded(this, [&] {
        switch (indice) {
        case 0:
            pasoBase();
            break;
        case 1:
            pasoCondiciones();
            break;
        case 2:
            pasoGenerar();
            break;
        case 3:
            pasoReducir();
            break;
        case 4:
            pasoBoletos();
            break;
        }
    });
}

// Going back to the base is the one step that makes the forecast editable again; the other four
// lock it.
void VentanaPrincipal::pasoBase()
{
    cuadroBase->setEditable(true);
    panelGenerar->hide();
    panelReducir->hide();
    panelBoletos->hide();
    pestanasBase->setCurrentIndex(0);
    pestanasBase->show();
    pestanasCondiciones->hide();
    cuadroBase->rejillaBase->setFocus();
}

void VentanaPrincipal::pasoCondiciones()
{
    // Held until the method ends, also when it ends by an exception, so the window can't be left
    // busy.
    BusyGuard ocupado(m_ocupada);
    pestanasCondiciones->setCurrentIndex(m_condiciones.Tabi);
    pestanasCondiciones->show();
    cuadroBase->setEditable(false);
    panelGenerar->hide();
    panelReducir->hide();
    panelBoletos->hide();
    pestanasBase->hide();
    pestanasCondiciones->toleranciasACero();
    // The groups are shown again only if the base changed since the last visit. The flag is
    // cleared here so the next visit skips it.
    if (m_estado.CambiosQB) {
        pestanasCondiciones->MostrarGrupo(m_condiciones.NGrup);
        pestanasCondiciones->MostrarAGrupo(m_condiciones.NAGrup);
        m_estado.CambiosQB = false;
    }
    pestanasCondiciones->paginas[0]->enfocarCasilla();
}

void VentanaPrincipal::pasoGenerar()
{
    BusyGuard ocupado(m_ocupada);
    cuadroBase->setEditable(false);
    dejarPasarMensajes();
    panelGenerar->show();
    dejarPasarMensajes();
    pestanasBase->hide();
    pestanasCondiciones->hide();
    panelGenerar->setInfoHabilitado(false);
    panelBoletos->hide();
    panelReducir->hide();
    // An open quick window keeps the focus, since it may be the one running this step.
    if (!m_estado.BasicaAbierta && !m_estado.MuyReducidaAbierta)
        panelGenerar->setFocus();
    dejarPasarMensajes();

    // A base marked again after a row without signs can be generated again.
    panelGenerar->setGenerarHabilitado(true);
    // The columns the base allows are the product of the signs marked in each row: two doubles,
    // one triple and eleven single signs give 2 x 2 x 3 = 12. A row without signs disables the
    // generate button and ends the count.
    double posibles = 1;
    int dobles = 0;
    int triples = 0;
    for (int fila = 0; fila < 14; ++fila) {
        const int marcados = m_base.signosMarcados(fila);
        if (marcados == 0) {
            panelGenerar->setGenerarHabilitado(false);
            break;
        }
        posibles *= marcados;
        if (marcados == 2)
            ++dobles;
        else if (marcados == 3)
            ++triples;
    }
    panelGenerar->mostrarBase(dobles, triples, posibles, m_estado.condicionadas());
    m_estado.nn = posibles;

    // Counted again on entry, as the conditions can have changed since the last step. pasoReducir
    // relies on this stored number.
    m_condiciones.NCond = NumeroDeCondiciones(m_condiciones);
    panelGenerar->mostrarCondiciones(m_condiciones.NCond);
}

void VentanaPrincipal::pasoReducir()
{
    BusyGuard ocupado(m_ocupada);
    cuadroBase->setEditable(false);
    dejarPasarMensajes();
    panelGenerar->hide();
    panelReducir->show();
    panelBoletos->hide();
    pestanasBase->hide();
    pestanasCondiciones->hide();
    if (!m_estado.MuyReducidaAbierta)
        panelReducir->setFocus();
    panelReducir->vaciarAvance();

    panelReducir->mostrarCuentas(m_estado.NumRegCnd, m_estado.NumRegRed);
    if (!m_estado.ArchivoCombinacion.isEmpty()) {
        // The saved record picks the level to offer. The tests go from Al13 down, so a record with
        // both Al13 and Al12 gets level 0; with none of the three set, the level stays as it was.
        const auto reg = readRecord<RegCombinacion>(m_estado.ArchivoCombinacion, 1);
        if (reg.Al13 >= 1)
            panelReducir->elegirNivel(0);
        else if (reg.Al12 > 0)
            panelReducir->elegirNivel(1);
        else if (reg.Al11 > 0)
            panelReducir->elegirNivel(2);
    }
    // Reducing takes at least two conditioned columns; with one there is nothing to leave out.
    panelReducir->setReducirHabilitado(m_estado.NumRegCnd >= 2);
    panelReducir->setInfoHabilitado(m_estado.NumRegRed > 0);
    panelReducir->mostrarCondiciones(m_condiciones.NCond);
    panelReducir->vaciarSeleccion();
    // The selection starts empty each time and is offered only without conditions: with NCond at 1
    // or more it stays disabled.
    m_estado.boolSelRed = false;
    panelReducir->setSeleccionHabilitada(m_condiciones.NCond < 1);
}

void VentanaPrincipal::pasoBoletos()
{
    cuadroBase->setEditable(false);
    dejarPasarMensajes();
    panelGenerar->hide();
    panelReducir->hide();
    panelBoletos->show();
    pestanasBase->hide();
    pestanasCondiciones->hide();
    // Emptied before the check below, so when no combination is saved the panel stays on show with
    // nothing from an earlier visit. The error thrown then goes to the guard in PulsarPaso.
    panelBoletos->vaciar();

    if (m_estado.ArchivoCombinacion.isEmpty())
        throw Error(QStringLiteral("No hay ninguna combinación guardada."));
    const auto reg = readRecord<RegCombinacion>(m_estado.ArchivoCombinacion, 1);
    // The first three characters tell which set was last played, "cnd" or "red".
    const QString juega = QString::fromLatin1(reg.Juega.data(), 3);

    panelBoletos->setCondicionadaHabilitada(m_estado.NumRegCnd != 0);
    const bool condicionadaElegida = m_estado.NumRegCnd != 0 && juega == QLatin1String("cnd");
    if (condicionadaElegida)
        panelBoletos->elegirCondicionada();
    // A stored choice counts only if its set still has columns. With 100 conditioned columns, none
    // reduced and "red" stored, nothing is chosen above and the branch below falls back to the
    // conditioned set.
    if (m_estado.NumRegRed != 0) {
        panelBoletos->setReducidaHabilitada(true);
        if (juega == QLatin1String("red"))
            panelBoletos->elegirReducida();
    } else {
        panelBoletos->setReducidaHabilitada(false);
        // Chosen once: a second choice would offer again to complete a last slip that the first
        // could not complete (a set that already holds every column).
        if (panelBoletos->condicionadaHabilitada() && !condicionadaElegida)
            panelBoletos->elegirCondicionada();
    }
    // With neither set chosen there is nothing to print or save, so the outputs go off.
    if (!panelBoletos->condicionadaElegida() && !panelBoletos->reducidaElegida())
        panelBoletos->deshabilitarSalidas();
}

// ---------------------------------------------------------------- window events

void VentanaPrincipal::closeEvent(QCloseEvent *event)
{
    // The season-data window is not modal: a download under way is stopped the way its own
    // "Salir" stops it, with its message, and the program closes once the window has.
    if (m_datosInternet && m_datosInternet->descargando()) {
        // This close is refused and asked for again when the other window finishes. The connection
        // is made before closing that window, so its signal can't be missed. It is queued, to run
        // after the signal's other work, and single-shot, to ask only once.
        event->ignore();
        connect(m_datosInternet, &QDialog::finished, this, &QWidget::close,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        m_datosInternet->close();
        return;
    }
    if (m_estado.Generando) {
        Messages::information(
            this,
            QStringLiteral("Hay un proceso en marcha. Deténgalo antes de salir del programa."));
        event->ignore();
        return;
    }
    // "Yes" saves and keeps the program open, "No" lets it close, and cancelling or dismissing the
    // question keeps it open. A combination that has a name is saved under it; one without goes
    // through GuardarComo.
    bool cerrar = true;
    if (m_estado.completaSinGuardar()) {
        switch (Messages::question(this, QStringLiteral("¿Desea guardar la Quiniela actual?"),
                                   Buttons::YesNoCancel, Answer::Yes)) {
        case Answer::Yes:
            cerrar = false;
            if (!m_estado.nombre().isEmpty())
                Guardar();
            else
                GuardarComo();
            break;
        case Answer::No:
            break;
        default:
            cerrar = false;
            break;
        }
    }
    // The other windows are closed whichever answer was given.
    descargarOtrasVentanas();
    if (!cerrar) {
        event->ignore();
        return;
    }
    event->accept();
    descargar();
}

void VentanaPrincipal::descargarOtrasVentanas()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget *w : ventanas) {
        // Menus count as top-level widgets too, but they belong to their menu bar and are left
        // alone.
        if (w == this || !w->isWindow() || qobject_cast<QMenu *>(w) != nullptr)
            continue;
        if (w->isVisible())
            w->close();
    }
}

void VentanaPrincipal::descargar()
{
    // Guarded on its own, so trouble deleting the work files doesn't keep the program from
    // quitting.
    runGuarded(this, [] { Documento::BorrarTrabajo(RutaTrabajo()); });
    dejarPasarMensajes();
    QCoreApplication::quit();
}

void VentanaPrincipal::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    franjaBarra->resize(width(), franjaBarra->height());
    // The flag is tested first, so later resizes don't read the setting once the welcome has been
    // shown. It is set before the window is created, so a resize caused by showing it can't open a
    // second one.
    if (!bienvenidaVista &&
        Settings::get(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                      QStringLiteral("SI")) == QLatin1String("SI")) {
        bienvenidaVista = true;
        // It has no parent, so the main window doesn't delete it; WA_DeleteOnClose does when it
        // closes.
        auto *bienvenida = new VentanaBienvenida();
        bienvenida->setAttribute(Qt::WA_DeleteOnClose);
        m_bienvenida = bienvenida;
        showAbove(bienvenida, this);
    }
}

void VentanaPrincipal::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_estado.MuyReducidaAbierta)
        return;
    // The very reduced window follows the main window into and out of the task bar.
    if (QWidget *muyReducida = m_rapidas[1])
        muyReducida->setVisible(!isMinimized());
}

void VentanaPrincipal::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
    ocultarHistorial();
}

// ---------------------------------------------------------------- shared operations

void VentanaPrincipal::MostrarAvisoBoletos()
{
    // A missing setting counts as "SI", so the notice appears until it is switched off.
    if (Settings::get(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                      QStringLiteral("SI")) != QLatin1String("SI"))
        return;
    // A notice already there is brought to the front instead of opening another.
    if (!m_aviso) {
        auto *aviso = new AvisoBoletos(this);
        aviso->setAttribute(Qt::WA_DeleteOnClose);
        m_aviso = aviso;
    }
    m_aviso->show();
    m_aviso->raise();
    m_aviso->activateWindow();
}

// Places the window first and then runs it modally, so this returns only when the user has closed
// it.
void VentanaPrincipal::MostrarVentanaDatos(QDialog *ventana)
{
    dejarPasarMensajes();
    // Level with the top of the step buttons, which the window covers whole.
    colocarJuntoALaPrincipal(ventana, 600);
    runModal(*ventana);
}

void VentanaPrincipal::colocarJuntoALaPrincipal(QWidget *ventana, int alto)
{
    // 4800 is the left edge of the work area, so the window covers the panels and leaves the
    // forecast in view. placeNear has the last word on the final position.
    placeNear(ventana, besideOwner(this, 4800, alto), this);
}

void VentanaPrincipal::SoltarBotonBarra(int indice)
{
    // Only the pressed look changes; nothing is run.
    barraHerramientas->setPulsado(indice, false);
}
