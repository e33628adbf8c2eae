/*
 * Runs the syndicate window, which switches between a jornada view with the sheet and a members
 * view with the stakes and the entry forms. Changes to members and stakes are checked first and
 * then run inside runGuarded with m_ocupada held, so that another action cannot start in the
 * middle. After a change LlenarFlex2 reads the files named by Nom again and refills the member
 * list and the stake grid. A single window serves whichever syndicate is open, so abrir drops the
 * old sheet before it changes Nom.
 */
#include "syndicates/ui/ventanapena.h"

#include "common/precioapuesta.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/metrics.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"
#include "season/ui/disposicion.h"
#include "season/ui/teclas.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/teclaspena.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int AyudaPenas = 310;
constexpr int AnchoVentana = 13200;
constexpr int AltoVentana = 8160;
// Shared by the sheet's last column and the total box under it, so that both keep the same width.
constexpr int AnchoObtenido = 1600;

// Holds the one window. The QPointer turns null when the window is destroyed on closing, and abrir
// then builds another.
QPointer<VentanaPena> &instancia()
{
    static QPointer<VentanaPena> ventana;
    return ventana;
}

// The member form's boxes in their Enter order, with their labels and widths (0: any length).
struct CajaApostante
{
    // The box's place in textosApostante and in pena::TextosParticipe, not its place on the
    // screen: the second box shown, "DNI/NIF", is number 9.
    int indice;
    const char *etiqueta;
    int ancho;
    BoxKind regla;
};
// The order here sets both the rows of the form and the path of the Enter key. The numbers 0 to 9
// must appear once each, because the loops over textosApostante use all ten pointers.
constexpr CajaApostante CajasApostante[] = {
    {0, "Nombre", 35, BoxKind::Name},     {9, "DNI/NIF", 9, BoxKind::Document},
    {3, "C. P.", 5, BoxKind::PostalCode}, {1, "Dirección", 35, BoxKind::Name},
    {2, "Ciudad", 35, BoxKind::Name},     {4, "Provincia", 25, BoxKind::Name},
    {5, "Tfnº", 9, BoxKind::Telephone},   {6, "Tfnº Móvil", 9, BoxKind::Telephone},
    {7, "E-mail", 50, BoxKind::Name},     {8, "Cuenta corriente / Tarjeta", 20, BoxKind::Name},
};

} // namespace

VentanaPena *VentanaPena::abierta()
{
    return instancia().data();
}

// A new window goes through cargar, which sets up the grids once. An open one only has its data
// changed, so it keeps its place on the screen and the view it is in.
VentanaPena *VentanaPena::abrir(const QString &nom, const RegPena &cabecera,
                                const DatosPrincipal &principal)
{
    VentanaPena *v = instancia();
    if (v == nullptr) {
        v = new VentanaPena(principal);
        instancia() = v;
        // cargar reads the syndicate's files through Nom, so Nom must be set before it.
        v->Nom = nom;
        v->mostrarCabecera(cabecera);
        v->cargar();
    } else {
        // The sheet shown belongs to the syndicate open until now: nothing of it may reach
        // the new one's files.
        if (v->Nom != nom) {
            // Done while Nom still names the old syndicate. Opening the same syndicate again skips
            // this and keeps the sheet on view.
            v->vaciarHoja();
            // avisarImportes keeps quiet about a notice equal to the last one, so without this the
            // new syndicate's notice could go unseen if its text were the same.
            v->m_avisoImportes.clear();
        }
        v->m_principal = principal;
        v->Nom = nom;
        v->mostrarCabecera(cabecera);
        // Runs for the same syndicate too, so that changes made to its files meanwhile are shown.
        v->LlenarFlex2();
    }
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

VentanaPena::VentanaPena(const DatosPrincipal &principal)
    : QDialog(principal.ventana, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                     Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_principal(principal)
{
    setHelpContext(this, AyudaPenas);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Peñas]"));
    // Closing destroys the window, after which abierta answers null.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(AnchoVentana), twipsToPixels(AltoVentana));

    etiquetaNombre = etiqueta(this, Controles::etiquetaNombre, {});
    QFont titulo = etiquetaNombre->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    etiquetaNombre->setFont(titulo);
    colocar(etiquetaNombre, 120, 120, 8400, 420);
    etiquetaTemporada = etiqueta(this, Controles::etiquetaTemporada, {});
    etiquetaTemporada->setFont(titulo);
    etiquetaTemporada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colocar(etiquetaTemporada, 8640, 120, 4440, 420);

    // Creates the jornada view first; the members view is built next and hides its own panels, so
    // the window opens on the jornadas.
    crearVistaJornadas();
    crearVistaApostantes();
    crearBotones();

    centerOnScreen(this);
}

void VentanaPena::crearVistaJornadas()
{
    etiquetaJornada = etiqueta(this, Controles::etiquetaJornada, QStringLiteral("Jornada:"));
    colocar(etiquetaJornada, 120, 720, 840, 315);
    listaJornadas = new QComboBox(this);
    setControlName(listaJornadas, Controles::listaJornadas);
    colocar(listaJornadas, 960, 690, 900, 315);
    etiquetaFecha = etiqueta(this, Controles::etiquetaFecha, QStringLiteral("Fecha:"));
    colocar(etiquetaFecha, 2160, 720, 720, 315);
    casillaFecha = etiqueta(this, Controles::casillaFecha, {});
    casillaFecha->setFrameShape(QFrame::Panel);
    casillaFecha->setFrameShadow(QFrame::Sunken);
    colocar(casillaFecha, 2880, 690, 1320, 315);

    etiquetaHoja = etiqueta(this, Controles::etiquetaHoja, QStringLiteral("Apostantes"));
    QFont negrita = etiquetaHoja->font();
    negrita.setBold(true);
    etiquetaHoja->setFont(negrita);
    colocar(etiquetaHoja, 120, 1140, 4000, 300);
    rejillaHoja = new Grid(this);
    setControlName(rejillaHoja, Controles::rejillaHoja);
    colocar(rejillaHoja, 120, 1440, 7560, 5160);
    etiquetaTotales = etiqueta(this, Controles::etiquetaTotales, QStringLiteral("Totales . . . "));
    etiquetaTotales->setFont(negrita);
    colocar(etiquetaTotales, 120, 6660, 3600, 315);
    // Under the sheet's last three columns. "Obtenido" is wide enough for a total of tens of
    // millions: an amount cut at the box's left edge would read as a smaller one.
    const int x[] = {3850, 4950, 6050};
    // Each box starts where the one before it ends: 3850 + 1100 = 4950, and 4950 + 1100 = 6050.
    // The widths must follow those cargar gives the columns.
    const int ancho[] = {1100, 1100, AnchoObtenido};
    for (int i = 0; i < 3; ++i) {
        casillasTotales[i] = casilla(this, Controles::casillasTotales, i);
        casillasTotales[i]->setFont(negrita);
        colocar(casillasTotales[i], x[i], 6660, ancho[i], 315);
    }

    crearPanelJornada();
}

void VentanaPena::crearVistaApostantes()
{
    panelRelacion = new QWidget(this);
    setControlName(panelRelacion, Controles::panelRelacion);
    colocar(panelRelacion, 120, 660, 7560, 6240);
    auto *titulo = etiqueta(panelRelacion, Controles::tituloRelacion,
                            QStringLiteral("Relación de apostantes y cantidades jugadas"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    colocar(titulo, 0, 0, 7560, 300);
    rejillaCuotas = new Grid(panelRelacion);
    setControlName(rejillaCuotas, Controles::rejillaCuotas);
    colocar(rejillaCuotas, 0, 360, 7560, 5880);
    // The column is dropped, as a press anywhere in a row means that row's member.
    connect(rejillaCuotas, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton b) { pulsarCuotas(fila, b); });
    // The first press of a double click has already gone through pulsarCuotas, so NFila2 holds the
    // row when the report is asked for.
    connect(rejillaCuotas, &QTableWidget::cellDoubleClicked, this, &VentanaPena::informeApostante);

    menuApostantes = new QMenu(this);
    setControlName(menuApostantes, Controles::menuApostantes);
    // The action is kept because pulsarCuotas compares the menu's answer with it.
    accionEliminarApostante = menuApostantes->addAction(QStringLiteral("Eliminar apostante"));
    setControlName(accionEliminarApostante, Controles::accionEliminarApostante);
    menuApostantes->addSeparator();
    accionInformeIndividual = menuApostantes->addAction(QStringLiteral("Informe individual"));
    setControlName(accionInformeIndividual, Controles::accionInformeIndividual);

    panelApostantes = new QWidget(this);
    setControlName(panelApostantes, Controles::panelApostantes);
    colocar(panelApostantes, 7800, 660, 5280, 6240);
    auto *columna = new QVBoxLayout(panelApostantes);
    columna->setContentsMargins(0, 0, 0, 0);

    auto *apostantes = new QGroupBox(QStringLiteral("Apostantes"), panelApostantes);
    setControlName(apostantes, Controles::marcoApostantes);
    auto *rejilla = new QGridLayout(apostantes);
    rejilla->setVerticalSpacing(2);
    int fila = 0;
    for (const CajaApostante &c : CajasApostante) {
        // Stored by box number while the layout goes by fila, so the screen order can change
        // without touching the order of the data.
        textosApostante[c.indice] = caja(apostantes, Controles::textosApostante, c.indice, c.ancho);
        // Sends the box's keys through eventFilter, which moves on at Enter.
        textosApostante[c.indice]->installEventFilter(this);
        setBoxRule(*textosApostante[c.indice], c.regla);
        rejilla->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), apostantes), fila, 0);
        rejilla->addWidget(textosApostante[c.indice], fila, 1);
        ++fila;
    }
    auto *botones = new QHBoxLayout;
    botonAnadir = boton(apostantes, Controles::botonAnadir, QStringLiteral("Aña&dir"));
    botonModificar = boton(apostantes, Controles::botonModificar, QStringLiteral("M&odificar"));
    // Stays off until elegirApostante has loaded a member into the form.
    botonModificar->setEnabled(false);
    botonImportar = boton(apostantes, Controles::botonImportar, QStringLiteral("Im&portar"));
    botones->addWidget(botonAnadir);
    botones->addWidget(botonModificar);
    botones->addWidget(botonImportar);
    rejilla->addLayout(botones, fila, 0, 1, 2);
    columna->addWidget(apostantes);

    auto *cuotas = new QGroupBox(QStringLiteral("Introducir cuotas"), panelApostantes);
    setControlName(cuotas, Controles::marcoCuotas);
    auto *c = new QGridLayout(cuotas);
    c->setVerticalSpacing(2);
    listaApostantes = new QComboBox(cuotas);
    setControlName(listaApostantes, Controles::listaApostantes);
    listaApostantes->installEventFilter(this);
    c->addWidget(listaApostantes, 0, 0, 1, 4);
    c->addWidget(new QLabel(QStringLiteral("Juega en cada Jornada la cantidad de euros:"), cuotas),
                 1, 0, 1, 4);
    textoImporte = caja(cuotas, Controles::textoImporte, 0);
    textoImporte->setAlignment(Qt::AlignRight);
    c->addWidget(textoImporte, 2, 3);
    auto *jornadas = new QHBoxLayout;
    jornadas->addWidget(new QLabel(QStringLiteral("entre las Jornadas "), cuotas));
    textoPrimeraJornada = caja(cuotas, Controles::textoPrimeraJornada, 0);
    textoPrimeraJornada->setFixedWidth(twipsToPixels(600));
    jornadas->addWidget(textoPrimeraJornada);
    jornadas->addWidget(new QLabel(QStringLiteral("y"), cuotas));
    textoUltimaJornada = caja(cuotas, Controles::textoUltimaJornada, 0);
    textoUltimaJornada->setFixedWidth(twipsToPixels(600));
    jornadas->addWidget(textoUltimaJornada);
    jornadas->addStretch();
    c->addLayout(jornadas, 3, 0, 1, 4);
    // The filter serves Enter in the three boxes, and in textoUltimaJornada also the loss of
    // focus, which fills it in when empty.
    for (QLineEdit *e : {textoImporte, textoPrimeraJornada, textoUltimaJornada})
        e->installEventFilter(this);
    setBoxRule(*textoImporte, BoxKind::Amount);
    setBoxRule(*textoPrimeraJornada, BoxKind::Jornada);
    setBoxRule(*textoUltimaJornada, BoxKind::Jornada);
    botonIntroducir = boton(cuotas, Controles::botonIntroducir, QStringLiteral("In&troducir"));
    c->addWidget(botonIntroducir, 4, 3);
    columna->addWidget(cuotas);

    connect(botonAnadir, &QPushButton::clicked, this, &VentanaPena::anadirApostante);
    connect(botonModificar, &QPushButton::clicked, this, &VentanaPena::modificarApostante);
    connect(botonIntroducir, &QPushButton::clicked, this, &VentanaPena::introducirCuotas);
    connect(botonImportar, &QPushButton::clicked, this, &VentanaPena::importarParticipes);

    // Must agree with the first caption of botonCambiarVista, "&Apostantes", from which
    // cambiarVista works out which view is showing.
    panelRelacion->hide();
    panelApostantes->hide();
}

void VentanaPena::crearBotones()
{
    // Holds the address of each member pointer, so that the loop can create the button and store
    // it in the member in one go.
    const std::pair<QPushButton **, std::pair<ControlName<QPushButton>, const char *>> botones[] = {
        {&botonCambiarVista, {Controles::botonCambiarVista, "&Apostantes"}},
        {&botonVisorImprimir, {Controles::botonVisorImprimir, "Visor &Jornada"}},
        {&botonCopia, {Controles::botonCopia, "&Copia de Seguridad"}},
        {&botonModificarPena, {Controles::botonModificarPena, "&Modificar Peña"}},
        {&botonInformePena, {Controles::botonInformePena, "I&nforme Peña"}},
        {&botonAyuda, {Controles::botonAyuda, "Ay&uda"}},
        {&botonSalir, {Controles::botonSalir, "&Salir"}},
    };
    // Steps of 1860 leave 60 between buttons 1800 wide. The seventh starts at 120 + 6 * 1860 =
    // 11280 and ends at 13080, inside the 13200 of the window.
    int x = 120;
    for (const auto &[miembro, datos] : botones) {
        *miembro = boton(this, datos.first, QString::fromUtf8(datos.second));
        colocar(*miembro, x, 7200, 1800, 495);
        x += 1860;
    }
    setKeyRole(botonAyuda, KeyRole::Help);
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonCambiarVista, &QPushButton::clicked, this, &VentanaPena::cambiarVista);
    connect(botonVisorImprimir, &QPushButton::clicked, this, &VentanaPena::visorOImprimir);
    connect(botonCopia, &QPushButton::clicked, this, &VentanaPena::copiaSeguridad);
    connect(botonModificarPena, &QPushButton::clicked, this, &VentanaPena::modificarPena);
    connect(botonInformePena, &QPushButton::clicked, this, &VentanaPena::informePena);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, AyudaPenas); });
    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Runs once in the life of a window. It sets up the columns and headings before LlenarFlex2 brings
// the rows.
void VentanaPena::cargar()
{
    {
        // Filling the list chooses no jornada.
        const QSignalBlocker bloqueo(listaJornadas);
        for (int j = 1; j <= pena::Jornadas; ++j)
            listaJornadas->addItem(QString::number(j));
        // A combo box selects its first item when it is added to an empty list, so the choice is
        // undone while the signals are still blocked.
        listaJornadas->setCurrentIndex(-1);
    }

    Grid &hoja = *rejillaHoja;
    hoja.setCols(4);
    hoja.setRows(1);
    hoja.setFixedRows(1);
    hoja.setColWidth(1, 1100);
    hoja.setColWidth(2, 1100);
    hoja.setColWidth(3, AnchoObtenido);
    // 2230 is the two columns of 1100 plus 30 to spare. On a grid of 7560 twips this gives 7560 -
    // 2230 - 1600 = 3730, so the second column starts at 120 + 3730 = 3850, where the first total
    // box stands.
    hoja.setColWidth(0, pixelsToTwips(hoja.width()) - 2230 - AnchoObtenido);
    const QString cabeceras[] = {QStringLiteral("Nombre"), QStringLiteral("Jugado"),
                                 QStringLiteral("Particip. %"), QStringLiteral("Obtenido")};
    for (int c = 0; c < 4; ++c)
        hoja.setText(0, c, cabeceras[c]);
    hoja.setCellAlignment(0, 1, Qt::AlignCenter);
    hoja.setCellAlignment(0, 3, Qt::AlignCenter);

    Grid &cuotas = *rejillaCuotas;
    // Column 0 takes the names, so the column number is the jornada number in the rest of the
    // code.
    cuotas.setCols(pena::Jornadas + 1);
    cuotas.setRows(1);
    cuotas.setFixedRows(1);
    // Keeps the names in sight while the jornadas scroll sideways.
    cuotas.setFixedCols(1);
    cuotas.setColWidth(0, 3500);
    cuotas.setText(0, 0, QStringLiteral("Apellidos y nombre"));
    for (int j = 1; j <= pena::Jornadas; ++j) {
        cuotas.setColWidth(j, 900);
        cuotas.setText(0, j, QStringLiteral("Jorn. %1").arg(j));
        cuotas.setCellAlignment(0, j, Qt::AlignCenter);
        cuotas.setColAlignment(j, Qt::AlignRight | Qt::AlignVCenter);
    }
    cuotas.setCellAlignment(0, 0, Qt::AlignCenter);

    LlenarFlex2();
    // Comes after the columns exist. A jornada text that is no number gives 0, which
    // desplazarCuotas ignores.
    desplazarCuotas(m_principal.jornada.toInt());
}

// Brings the jornada's column next to the names; a number outside 1 to pena::Jornadas leaves the
// grid where it is.
void VentanaPena::desplazarCuotas(int jornada)
{
    if (jornada >= 1 && jornada <= pena::Jornadas)
        rejillaCuotas->setLeftCol(jornada);
}

QString VentanaPena::nombrePena() const
{
    return etiquetaNombre->text();
}

QString VentanaPena::temporadaPena() const
{
    return etiquetaTemporada->text();
}

void VentanaPena::mostrarCabecera(const RegPena &cabecera)
{
    etiquetaNombre->setText(cabecera.Nombre.trimmed());
    // anadirApostante and the reports take the season from the last five characters of this label,
    // so nothing may be added after it.
    etiquetaTemporada->setText(QStringLiteral("Temporada ") + cabecera.Temporada.text());
}

// Leaves the window as if no jornada had been chosen. It touches the screen and m_hoja but not the
// files, and does not change Nom.
void VentanaPena::vaciarHoja()
{
    {
        // Clearing is no choice of the user: no option action may write anything.
        const BusyGuard ocupada(m_ocupada);
        listaJornadas->setCurrentIndex(-1);
        opcionAbierta->setChecked(true);
    }
    // Drops the sheet held in memory as well, not just its picture on the screen.
    m_hoja = {};
    casillaFecha->clear();
    rejillaHoja->setRows(1);
    for (QLabel *l : casillasTotales)
        l->clear();
    mostrarPanel({});
    casillaApostantes->clear();
    botonGuardar->setEnabled(false);
    botonDistribuir->setEnabled(false);
}

// Reads members and stakes afresh and rebuilds the list and the grid. The list follows the order
// of AbrirParticipes and the grid that of FilasOrdenadas, so a row number is no index into the
// members; elegirApostante looks them up by name for that reason.
void VentanaPena::LlenarFlex2()
{
    runGuarded(
        this,
        [this] {
            // Read before anything is cleared, so if this throws the list and the grid stay as
            // they were.
            const QList<RegParticipe> participes = pena::AbrirParticipes(Nom);
            Grid &g = *rejillaCuotas;
            g.setRows(1);
            listaApostantes->clear();
            for (const RegParticipe &p : participes)
                listaApostantes->addItem(p.Apostante.trimmed());
            // Adding the first name selected it; with nothing chosen, a stake cannot go to the
            // first member by oversight.
            listaApostantes->setCurrentIndex(-1);
            const QList<pena::FilaParticipe> filas =
                pena::FilasOrdenadas(participes, pena::LeerImportes(Nom));
            // One more for the heading, which is why row f shows filas[f - 1]. The jugado array,
            // by contrast, is indexed by the jornada itself, from 1.
            g.setRows(int(filas.size()) + 1);
            for (int f = 1; f <= filas.size(); ++f) {
                const pena::FilaParticipe &fila = filas[f - 1];
                g.setText(f, 0, fila.nombre);
                for (int j = 1; j <= pena::Jornadas; ++j)
                    g.setText(f, j, pena::TextoCentimos(fila.jugado[j]) + u' ');
            }
            // Row 0's height stands for that of the others. With rows of 240 twips, 24 rows need
            // 5760 and fit in a grid of 5880, while 25 need 6000 and bring up the vertical scroll
            // bar. Column 0 then becomes 7560 - 3530 = 4030 less the bar's width.
            if (g.rowHeightTwips(0) * g.rows() > pixelsToTwips(g.height())) {
                g.setColWidth(0, pixelsToTwips(g.width()) - 3530 - verticalScrollBarWidthTwips());
            }
        },
        Messages::ErrorIcon::None);
    // Outside the guarded block above, with a guard of its own, so it runs even when the refill
    // failed.
    avisarImportes();
}

// Called after each refill, so it speaks up only when the notice has changed. A notice shown once
// stays quiet at the next refill; if it goes away and later returns, it is shown again, because
// the empty text was remembered in between.
void VentanaPena::avisarImportes()
{
    QString aviso;
    // When the check itself fails, the remembered notice is left as it was.
    if (!runGuarded(
            this, [&] { aviso = pena::AvisoImportes(Nom); }, Messages::ErrorIcon::None))
        return;
    if (!aviso.isEmpty() && aviso != m_avisoImportes)
        Messages::information(this, aviso);
    m_avisoImportes = aviso;
}

// ---------------------------------------------------------------- views and header

void VentanaPena::cambiarVista()
{
    // The button's caption is the record of the current view: it names the view a click leads to.
    // The comparison includes the "&", so the text must match the ones set in crearBotones and
    // below.
    const bool aApostantes = botonCambiarVista->text() == QLatin1String("&Apostantes");
    panelRelacion->setVisible(aApostantes);
    panelApostantes->setVisible(aApostantes);
    for (QWidget *w :
         {static_cast<QWidget *>(etiquetaJornada), static_cast<QWidget *>(etiquetaFecha),
          static_cast<QWidget *>(casillaFecha), static_cast<QWidget *>(listaJornadas)})
        w->setVisible(!aApostantes);
    // The members view takes the place of the rest of the jornada view.
    for (QWidget *w : {static_cast<QWidget *>(panelJornada), static_cast<QWidget *>(marcoEstado),
                       static_cast<QWidget *>(etiquetaHoja), static_cast<QWidget *>(rejillaHoja),
                       static_cast<QWidget *>(etiquetaTotales)})
        w->setVisible(!aApostantes);
    for (QLabel *l : casillasTotales)
        l->setVisible(!aApostantes);
    if (aApostantes) {
        panelApostantes->move(twipsToPixels(7800), panelApostantes->y());
        // Both panels are siblings of the jornada controls and share their area, so they are
        // brought to the top.
        panelApostantes->raise();
        panelRelacion->raise();
        botonCambiarVista->setText(QStringLiteral("&Jornadas"));
        botonVisorImprimir->setText(QStringLiteral("&Imprimir"));
    } else {
        botonCambiarVista->setText(QStringLiteral("&Apostantes"));
        botonVisorImprimir->setText(QStringLiteral("&Visor Jornada"));
    }
}

// Hands the syndicate over to the dialog that edits its header, and closes this window once that
// dialog has been opened without error.
void VentanaPena::modificarPena()
{
    if (m_ocupada.isBusy())
        return;
    const bool hecho = runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const RegPena cabecera = pena::LeerCabecera(Nom);
            // The dialog gets the main window and not this one as its parent, since this window is
            // about to close and be destroyed.
            DialogoPena::mostrarModificar(m_principal.rutaTrabajo, m_principal.etiquetaTemporada,
                                          m_principal.ventana, Nom, cabecera);
        },
        Messages::ErrorIcon::None);
    // Outside the block, so m_ocupada is free again. If the header could not be read, the window
    // stays open.
    if (hecho)
        close();
}

// ---------------------------------------------------------------- members

QString VentanaPena::nombreFila() const
{
    // Needs NFila2 at 1 or more; row 0 would give the heading's text. The name is the key by which
    // the member functions find a member.
    return rejillaCuotas->text(NFila2, 0);
}

void VentanaPena::pulsarCuotas(int fila, Qt::MouseButton boton)
{
    // Set before anything else, because the menu's actions and the form take their member from
    // this row.
    NFila2 = fila;
    if (boton == Qt::RightButton) {
        if (m_ocupada.isBusy())
            return;
        // Leaving the menu without a choice matches neither action, so nothing happens.
        const QAction *elegida = runPopupMenu(*menuApostantes, QCursor::pos());
        if (elegida == accionEliminarApostante)
            eliminarApostante();
        else if (elegida == accionInformeIndividual)
            informeApostante();
        // A right click does not load the member into the form, so text being typed there survives
        // it.
        return;
    }
    if (boton == Qt::LeftButton)
        elegirApostante();
}

void VentanaPena::elegirApostante()
{
    // NFila2 below 1 means the heading or no row.
    if (m_ocupada.isBusy() || NFila2 < 1)
        return;
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const QList<RegParticipe> participes = pena::AbrirParticipes(Nom);
            // Searched in the file just read, since the grid may be older. If the name is gone,
            // the form and its buttons stay as they were.
            const int i = pena::BuscarApostante(participes, nombreFila());
            if (i < 0)
                return;
            const pena::TextosParticipe textos = pena::TextosDe(participes[i]);
            // TextosParticipe uses the box numbers of CajasApostante, so the texts are copied one
            // to one; textosFormulario makes the opposite trip.
            for (int k = 0; k < 10; ++k)
                textosApostante[k]->setText(textos[k]);
            botonModificar->setEnabled(true);
        },
        Messages::ErrorIcon::None);
}

pena::TextosParticipe VentanaPena::textosFormulario() const
{
    pena::TextosParticipe t;
    for (int k = 0; k < 10; ++k)
        t[k] = textosApostante[k]->text();
    return t;
}

void VentanaPena::vaciarFormulario()
{
    for (QLineEdit *c : textosApostante)
        c->clear();
}

namespace {

const QString AvisoSinNombre =
    QStringLiteral("Es preciso que cumplimente al menos el nombre del apostante.");

QString avisoExiste(const QString &nombre)
{
    return QStringLiteral("El apostante ") + pena::SinBlancos(nombre) +
           QStringLiteral(" ya existe en la base de datos y no puede haber dos apostantes con el "
                          "mismo nombre y apellidos.");
}

} // namespace

// Runs a change to the members with m_ocupada held from start to end, including the refill and the
// messages that cambio brings with it. The callers test isBusy() themselves before they get here.
void VentanaPena::cambiarParticipes(const std::function<void()> &cambio)
{
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            cambio();
        },
        Messages::ErrorIcon::None);
}

// Asks, checks and then changes, in that order. The check in admitir may be left out, and a
// refusal at either step leaves the files untouched.
void VentanaPena::cambiarApostante(const QString &pregunta, const std::function<bool()> &admitir,
                                   const std::function<void(const QString &nombre)> &cambio)
{
    // A copy, so the question and the change speak of the same member even after LlenarFlex2 has
    // replaced the grid's rows.
    const QString nombre = nombreFila();
    // No is the default, and an answer other than Yes gives up.
    if (Messages::question(this, pregunta + nombre + u'?', Buttons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    // Calling an empty std::function throws, and eliminarApostante passes one, so it is tested
    // first.
    if (admitir && !admitir())
        return;
    cambiarParticipes([&] { cambio(nombre); });
}

void VentanaPena::anadirApostante()
{
    if (m_ocupada.isBusy())
        return;
    if (!formularioConNombre())
        return;
    cambiarParticipes([this] {
        // The new member takes the season from the window's label. The focus returns to the name
        // box after a success, ready for the next member.
        if (apostanteGuardado(
                pena::AnadirParticipe(Nom, etiquetaTemporada->text().right(5), textosFormulario())))
            textosApostante[0]->setFocus();
    });
}

bool VentanaPena::formularioConNombre()
{
    // A name of blanks alone would be a key no one can tell apart.
    if (!pena::SinBlancos(textosApostante[0]->text()).isEmpty())
        return true;
    Messages::information(this, AvisoSinNombre);
    return false;
}

// Common end of adding and modifying. On Existe the form keeps its text, so that the user can
// correct the name and try again.
bool VentanaPena::apostanteGuardado(pena::Resultado resultado)
{
    if (resultado == pena::Resultado::Existe) {
        Messages::information(this, avisoExiste(textosApostante[0]->text()));
        return false;
    }
    vaciarFormulario();
    LlenarFlex2();
    // The refill may have moved the rows, so NFila2 can now point at another member. Modificar
    // waits until a member is picked again.
    botonModificar->setEnabled(false);
    return true;
}

void VentanaPena::modificarApostante()
{
    if (m_ocupada.isBusy())
        return;
    // The button can be on even so: a press on the heading row sets NFila2 to 0 without switching
    // the button off.
    if (NFila2 < 1) {
        Messages::information(
            this, QStringLiteral(
                      "Tiene que seleccionar un apostante del cuadro, pinchando sobre el mismo."));
        return;
    }
    cambiarApostante(
        QStringLiteral("¿Está seguro de que desea modificar los datos del apostante "),
        [this] { return formularioConNombre(); },
        [this](const QString &nombre) {
            // nombre is the name shown in the grid and finds the stored member, while the form
            // holds the new data. The two may differ, which is how a member is renamed.
            apostanteGuardado(pena::ModificarParticipe(Nom, nombre, textosFormulario()));
        });
}

void VentanaPena::eliminarApostante()
{
    if (m_ocupada.isBusy())
        return;
    // No check of the form here, since deleting uses just the name from the grid.
    cambiarApostante(
        QStringLiteral("¿Está seguro de que desea eliminar de la base de datos al apostante "), {},
        [this](const QString &nombre) {
            // A member with stakes is refused with a message. The refill below runs in both cases.
            if (pena::EliminarParticipe(Nom, nombre) == pena::Resultado::ConCuotas) {
                Messages::information(
                    this, QStringLiteral("No es posible eliminar de la base de datos al "
                                         "apostante ") +
                              nombre +
                              QStringLiteral(" porque tiene introducidas cuotas jugadas en "
                                             "algunas jornadas."));
            }
            LlenarFlex2();
        });
}

// ---------------------------------------------------------------- stakes

void VentanaPena::introducirCuotas()
{
    if (m_ocupada.isBusy())
        return;
    const QString mayor70 = QStringLiteral("El número de la Jornada tiene que ser como máximo 70.");
    // Returns nothing, which lets the switch below write "return rechazo(...)" to show the
    // message, move the focus and leave in one statement.
    const auto rechazo = [this](const QString &texto, QWidget *foco) {
        Messages::information(this, texto);
        foco->setFocus();
    };
    // A jornada's box holds its number or nothing: "Jornada 10" is neither jornada 0 nor 10.
    const auto noEsNumero = [&rechazo](QLineEdit *caja, const QString &cual) {
        // Blanks around the number are allowed. An empty text passes, because all_of is true for
        // no characters, and is left to ComprobarCuotas. "12" passes too, while "1a" and "-3" are
        // refused.
        const QString texto = caja->text().trimmed();
        if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        rechazo(QStringLiteral("La Jornada %1 tiene que ser un número: \"%2\" no lo es.")
                    .arg(cual, texto),
                caja);
        return true;
    };
    const pena::FalloCuotas fallo =
        pena::ComprobarCuotas(listaApostantes->currentIndex() >= 0, textoImporte->text(),
                              textoPrimeraJornada->text(), textoUltimaJornada->text());
    // The four results listed concern the member, the amount or a missing first jornada. They are
    // reported before the digits of the jornadas are looked at, so the user is sent to the earlier
    // box first.
    const bool conJornadas =
        fallo != pena::FalloCuotas::SinApostante && fallo != pena::FalloCuotas::SinImporte &&
        fallo != pena::FalloCuotas::ImporteNoValido && fallo != pena::FalloCuotas::SinPrimera;
    if (conJornadas && (noEsNumero(textoPrimeraJornada, QStringLiteral("inicial")) ||
                        noEsNumero(textoUltimaJornada, QStringLiteral("final"))))
        return;
    switch (fallo) {
    case pena::FalloCuotas::Ninguno:
        break;
    case pena::FalloCuotas::SinApostante:
        return rechazo(QStringLiteral("Tiene que seleccionar un apostante de la lista."),
                       listaApostantes);
    case pena::FalloCuotas::SinImporte:
        textoImporte->clear();
        return rechazo(QStringLiteral("Es preciso que introduzca el importe en euros que se "
                                      "juega por jornada."),
                       textoImporte);
    case pena::FalloCuotas::ImporteNoValido:
        // The message comes from reading the amount again, so it tells what is wrong with this
        // very text.
        return rechazo(LeerImporte(textoImporte->text()).aviso, textoImporte);
    case pena::FalloCuotas::SinPrimera:
        return rechazo(QStringLiteral("Es preciso que introduzca el número de la Jornada "
                                      "inicial, en la que quiere introducir cuotas."),
                       textoPrimeraJornada);
    case pena::FalloCuotas::FinalMenor:
        return rechazo(QStringLiteral("La Jornada final debe ser mayor o igual que la inicial."),
                       textoUltimaJornada);
    case pena::FalloCuotas::PrimeraMayor:
        return rechazo(mayor70, textoPrimeraJornada);
    case pena::FalloCuotas::UltimaMayor:
        return rechazo(mayor70, textoUltimaJornada);
    }
    // Copied before LlenarFlex2 empties the list. The sustituir callback refers to this variable,
    // so it must outlive the call to IntroducirCuotas.
    const QString nombre = listaApostantes->currentText();
    // The checks above have already turned away an amount that does not read, so the 0 is just the
    // fallback value_or demands.
    const qint64 importe = pena::ValorImporte(textoImporte->text()).value_or(0);
    // The questions and messages are handed in as functions, so IntroducirCuotas can consult the
    // user without knowing this window.
    pena::AvisosCuotas avisos;
    avisos.cerrada = [this](int j) {
        Messages::information(this, QStringLiteral("La jornada %1 está cerrada y no se pueden "
                                                   "modificar sus datos mientras no se abra.")
                                        .arg(j));
    };
    avisos.sustituir = [this, &nombre](int j, qint64 actual) {
        const Answer a = Messages::question(
            this,
            QStringLiteral("El apostante ") + nombre +
                QStringLiteral(" ya figura con una cuota de ") + pena::NumeroSimple(actual) +
                QStringLiteral(" euros en la Jornada ") + QString::number(j) +
                QStringLiteral(". ¿Desea sustituir esa cuota por esta nueva?"),
            Buttons::YesNoCancel, Answer::No);
        // An answer that is neither Yes nor No counts as Cancelar.
        return a == Answer::Yes  ? pena::Sustitucion::Si
               : a == Answer::No ? pena::Sustitucion::No
                                 : pena::Sustitucion::Cancelar;
    };
    runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            pena::IntroducirCuotas(Nom, nombre, importe,
                                   pena::ValorJornada(textoPrimeraJornada->text()),
                                   pena::ValorJornada(textoUltimaJornada->text()), avisos);
            // Reached only when IntroducirCuotas has not thrown; after a failure the typed values
            // stay for another try.
            textoImporte->clear();
            textoPrimeraJornada->clear();
            textoUltimaJornada->clear();
            listaApostantes->setFocus();
            LlenarFlex2();
            // The new stakes may belong to the jornada on the sheet, which LlenarFlex2 does not
            // refill.
            if (jornadaElegida() > 0)
                LlenarFlex1();
        },
        Messages::ErrorIcon::None);
}

// ---------------------------------------------------------------- keys

bool VentanaPena::teclaApostante(int i, const QKeyEvent *event)
{
    // Finds box i's place k in the Enter order and moves to the entry after it: from box 0 the
    // focus goes to box 9 and then to box 3. After the last entry, box 8, it goes to Añadir.
    for (std::size_t k = 0; k < std::size(CajasApostante); ++k) {
        if (CajasApostante[k].indice != i)
            continue;
        if (esEnter(event)) {
            if (k + 1 < std::size(CajasApostante))
                textosApostante[CajasApostante[k + 1].indice]->setFocus();
            else
                botonAnadir->setFocus();
            // Marks Enter as handled. Passed on, it would reach the QDialog, which presses its
            // default button.
            return true;
        }
        // What a key types meets the box's rule on its value, as any other road does.
        return false;
    }
    return false;
}

// Receives the events of the boxes that installed it before they do: true stops an event here,
// false lets the box have it.
bool VentanaPena::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the last jornada empty means a single one: with 12 in the first box, this box
    // becomes 12 as well and the range is 12 to 12. The event still goes on, as the box needs it
    // to lose the focus properly.
    if (event->type() == QEvent::FocusOut && watched == textoUltimaJornada &&
        textoUltimaJornada->text().isEmpty())
        textoUltimaJornada->setText(textoPrimeraJornada->text());
    if (event->type() != QEvent::KeyPress) {
        // The jornada view's controls are asked about other events too, not just keys.
        if (teclaJornada(watched, event))
            return true;
        return QDialog::eventFilter(watched, event);
    }
    // The cast holds because the other event types have returned above.
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (teclaJornada(watched, event))
        return true;
    for (int i = 0; i < 10; ++i) {
        if (watched == textosApostante[i])
            return teclaApostante(i, tecla);
    }
    // What a key types meets the box's rule on its value; Enter moves on.
    const std::pair<QObject *, QWidget *> cuotas[] = {
        {listaApostantes, textoImporte},
        {textoImporte, textoPrimeraJornada},
        {textoPrimeraJornada, textoUltimaJornada},
        {textoUltimaJornada, botonIntroducir},
    };
    // The Enter path of the stakes form: member, amount, first jornada, last jornada, button.
    // Other keys return false and reach the box as usual.
    for (const auto &[caja, siguiente] : cuotas) {
        if (watched != caja)
            continue;
        if (esEnter(tecla)) {
            siguiente->setFocus();
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
