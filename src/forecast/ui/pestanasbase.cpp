/*
 * Builds a tab set for making the base forecast by hand, automatically or through three quick
 * ways, and runs the work behind its pages. The constructor creates the controls; disponer then
 * sizes and heads the grid columns, since it measures the grids' widths and fonts. On the
 * automatic page elegirLimites and elegirLimite keep the boxes consistent, and generarAutomatico
 * turns them into marks stored in the base and state of m_principal. On the manual page Info fills
 * the panel from season data read on each call, and mostrarHistorico lays a list of meetings over
 * it. The quick page just emits signals.
 */
#include "pestanasbase.h"

#include "common/combinacion.h"
#include "common/operacionescondiciones.h"
#include "common/recordfile.h"
#include "forecast/infoequipos.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/graficopuestos.h"
#include "forecast/ui/ventanaponderacion.h"
#include "platform/folders.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/busy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTabBar>

namespace {

// Takes its rectangle in twips and converts it to pixels. The default row height of 240 twips is
// what mostrarHistorico later adds up, through rowHeightTwips, to size the list of meetings.
Grid *rejilla(QWidget *padre, ControlName<Grid> nombre, int filas, int columnas, QRect twips)
{
    auto *g = new Grid(padre);
    setControlName(g, nombre);
    g->setRows(filas);
    g->setCols(columnas);
    g->setDefaultRowHeightTwips(240);
    g->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return g;
}

QPushButton *boton(QWidget *padre, const QString &nombre, const char *caption, QRect twips)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), padre);
    b->setObjectName(nombre);
    b->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return b;
}

// Column widths are set in twips while the widget knows its width in pixels, so disponer starts
// its sums from this.
int anchoTwips(const Grid *g)
{
    return pixelsToTwips(g->width());
}

// Pixels a cell needs to show the text whole: the style's text margins on both sides and one
// pixel of rounding each.
int anchoTexto(const Grid &g, const QString &texto)
{
    const int margen = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 2;
    return QFontMetrics(g.font()).horizontalAdvance(texto) + 2 * margen;
}

constexpr int AyudaBase = 1020;
constexpr int AyudaAutomatico = 340;
constexpr int AyudaManual = 1021;

// The texts hold accented letters, so literals that reach Qt as const char * in this file go
// through fromUtf8 when they aren't plain ASCII.
const QString TextoManual = QStringLiteral(
    "Realice la Quiniela base manualmente. Cada vez que pinche en una fila de la Quiniela, "
    "aparecerá información de los dos Equipos. Posteriormente añada los dobles o triples que "
    "considere necesarios.");
const QString AvisoListas =
    QStringLiteral("Debe seleccionar el número de Dobles y Triples que va a tener la combinación.");
const QString AvisoSinDivision = QStringLiteral(
    "El número de dobles y triples seleccionados sólo se generarán correctamente si en la "
    "quiniela no entran más que equipos de 1ª o 2ª División.");

// Both in twips: the height of the list of meetings with just its heading row, and the gap kept
// between its lower edge and botonHistorico.
constexpr int AltoHistorialVacio = 252;
constexpr int SeparacionHistorial = 200;

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, QRect twips)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

// The number a list shows: its value, 0 when empty or not a number.
int valorLista(const QComboBox &lista)
{
    return readNumber(lista.currentText().trimmed()).value_or(0);
}

bool conValor(const QComboBox &lista)
{
    return !lista.currentText().trimmed().isEmpty();
}

// One block of the quick page: button caption, heading, explanation and help context. The captions
// are UTF-8 and need fromUtf8.
struct Rapida
{
    const char *boton;
    const char *titulo;
    const char *texto;
    int ayuda;
};
// The position in this table is the index that rapidaPulsada emits, so reordering the entries
// changes what its receivers are told was clicked.
const Rapida Rapidas[] = {
    {"Generar Quin. Básica", "Quiniela Básica",
     "Puede crear una Quiniela rápida, con el número de columnas exacto que especifique, con los "
     "signos de la quiniela base introducidos y unas Condiciones mínimas. En un sólo paso tendrá "
     "la combinación dispuesta para imprimir",
     500},
    {"Quiniela muy reducida", "Quiniela muy reducida",
     "Quiniela reducida al 13, 12 o 11, sin Condiciones. En un sólo paso y optimizada.", 520},
    {"Quiniela por Porcentajes", "Quiniela por Porcentajes",
     "Con un número de columnas exacto y los porcentajes de Unos, Equis y Doses que determine.",
     510},
};

} // namespace

PestanasBase::PestanasBase(OperacionesCondiciones &principal, CuadroBase &cuadro, QWidget *parent)
    : QTabWidget(parent), m_principal(principal), m_cuadro(cuadro)
{
    setObjectName(QStringLiteral("SSTab1"));
    auto *manual = new QWidget(this);
    auto *automatico = new QWidget(this);
    auto *rapida = new QWidget(this);
    addTab(manual, QStringLiteral("Manualmente"));
    addTab(automatico, QStringLiteral("Automáticamente"));
    addTab(rapida, QStringLiteral("Quiniela Rápida"));
    setHelpContext(this, AyudaBase);
    setHelpContext(manual, AyudaManual);
    setHelpContext(automatico, AyudaAutomatico);
    // Needs the three addTab calls done, as the page is addressed by its index, 2. The page starts
    // disabled but is still built below.
    setTabEnabled(PestanaRapida, false);
    // The cast gives the four pointers one common type, which the braced list needs. The filter is
    // installed before rejillaEnfrentamientos exists; that works because eventFilter touches the
    // grid just for mouse presses, and none arrive while the constructor runs.
    for (QWidget *pagina : {manual, automatico, rapida, static_cast<QWidget *>(tabBar())})
        pagina->installEventFilter(this);

    // bounded(3) yields 0, 1 or 2, the upper end being excluded. The member is public and handed
    // to PronosticoAutomatico on each run, so a caller can put a fixed sequence in its place.
    sorteo = [] { return int(QRandomGenerator::global()->bounded(3)); };
    crearPaginaManual(manual);
    crearPaginaAutomatica(automatico);
    crearPaginaRapida(rapida);
}

void PestanasBase::crearPaginaManual(QWidget *manual)
{
    etiquetaManual =
        etiqueta(manual, Controles::etiquetaManual.text(), TextoManual, QRect(60, 60, 6360, 640));
    etiquetaManual->setWordWrap(true);
    etiquetaManual->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rejillaClasificacion =
        rejilla(manual, Controles::rejillaClasificacion, 4, 18, QRect(60, 720, 6360, 1000));
    // Rows 0 and 1 hold the group captions and column headings; the two teams go in rows 2 and 3.
    rejillaClasificacion->setFixedRows(2);

    grafico = new GraficoPuestos(manual);
    grafico->setGeometry(rectTwips(60, 1760, 6360, 2460));
    // The legend labels are children of grafico, so their rectangles count from the graph's corner
    // and not from the page's.
    etiquetaLocal = etiqueta(grafico, Controles::etiquetaLocal.text(), QStringLiteral("Casa"),
                             QRect(3500, 40, 1400, 220));
    etiquetaVisitante = etiqueta(grafico, Controles::etiquetaVisitante.text(),
                                 QStringLiteral("Fuera"), QRect(4950, 40, 1400, 220));
    for (auto [l, color] :
         {std::pair{etiquetaLocal, QColor(Qt::blue)}, {etiquetaVisitante, QColor(Qt::red)}}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }

    etiquetaUltimos =
        etiqueta(manual, Controles::etiquetaUltimos.text(),
                 QStringLiteral("Últimos partidos jugados"), QRect(60, 4260, 3000, 240));
    rejillaUltimos = rejilla(manual, Controles::rejillaUltimos, 4, 9, QRect(60, 4520, 6360, 1000));
    rejillaUltimos->setFixedRows(0);
    // Without scroll bars, whatever exceeds the grid's width can't be reached, so the column
    // widths in disponer have to add up to less than it.
    for (Grid *g : {rejillaClasificacion, rejillaUltimos}) {
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    botonHistorico =
        boton(manual, Controles::botonHistorico.text(), "Histórico", QRect(60, 5640, 1400, 380));
    // Position and height here are provisional: mostrarHistorico keeps x and width and works out
    // the rest from the number of meetings. The grid overlaps the graph and stays hidden until
    // then.
    rejillaEnfrentamientos =
        rejilla(manual, Controles::rejillaEnfrentamientos, 1, 6, QRect(60, 2400, 6360, 252));
    rejillaEnfrentamientos->setFixedRows(1);
    rejillaEnfrentamientos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaEnfrentamientos->hide();
    // The event filter watches the pages and the tab bar, not the grids on them, so these two
    // grids hide the list through their own signal.
    for (Grid *g : {rejillaClasificacion, rejillaUltimos})
        connect(g, &Grid::mousePressed, rejillaEnfrentamientos, &QWidget::hide);
    connect(botonHistorico, &QPushButton::clicked, this, &PestanasBase::mostrarHistorico);
}

void PestanasBase::crearPaginaAutomatica(QWidget *automatico)
{
    marcoAutomatico = new QGroupBox(automatico);
    setControlName(marcoAutomatico, Controles::marcoAutomatico);
    marcoAutomatico->setGeometry(rectTwips(240, 240, 6000, 3000));
    auto *grupo = new QButtonGroup(this);
    const char *const opciones[] = {"Sin límites", "Con Límites"};
    for (int i = 0; i < 2; ++i) {
        opcionesLimites[i] = new QRadioButton(QString::fromUtf8(opciones[i]), marcoAutomatico);
        setControlName(opcionesLimites[i], Controles::opcionesLimites, i);
        opcionesLimites[i]->setGeometry(rectTwips(360, 300 + 400 * i, 2400, 300));
        grupo->addButton(opcionesLimites[i], i);
        // clicked comes from the user and not from setChecked, so the setChecked below doesn't run
        // elegirLimites, which would use lists that are still null at that point.
        connect(opcionesLimites[i], &QRadioButton::clicked, this, &PestanasBase::elegirLimites);
    }
    opcionesLimites[0]->setChecked(true);
    const char *const captions[] = {"Dobles", "Triples", "Sorpresas"};
    for (int i = 0; i < 3; ++i) {
        etiquetasLimites[i] =
            etiqueta(marcoAutomatico, Controles::etiquetasLimites.element(i),
                     QString::fromLatin1(captions[i]), QRect(3000, 300 + 400 * i, 1000, 300));
        // Disabled by hand to match "Sin límites", the option checked at the start, because
        // elegirLimites doesn't run during construction.
        etiquetasLimites[i]->setEnabled(false);
    }
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(marcoAutomatico);
        setControlName(c, Controles::listasLimites, i);
        for (int n = 0; n <= PronosticoBase::Partidos; ++n)
            c->addItem(QString::number(n));
        // Adding the first item to an empty combo box selects it. Index -1 brings back the state
        // without a choice, which conValor tells apart from "0".
        c->setCurrentIndex(-1);
        c->setGeometry(rectTwips(4100, 280 + 400 * i, 900, 315));
        c->setEnabled(false);
        // activated is emitted for the user's choices alone, so when elegirLimite changes the
        // other list it doesn't call itself again.
        connect(c, &QComboBox::activated, this, [this, i] { elegirLimite(i); });
        listasLimites[i] = c;
    }
    listaSorpresas = new QComboBox(marcoAutomatico);
    setControlName(listaSorpresas, Controles::listaSorpresas);
    // The user may type a number, so generarAutomatico has to check the text against the list. The
    // list starts without items; elegirLimite fills it once doubles or triples are chosen.
    listaSorpresas->setEditable(true);
    listaSorpresas->lineEdit()->setMaxLength(2);
    setBoxRule(*listaSorpresas, BoxKind::Digits);
    listaSorpresas->setGeometry(rectTwips(4100, 1080, 900, 315));
    listaSorpresas->setEnabled(false);
    casillaPonderar = new QCheckBox(QStringLiteral("Ponderar manualmente"), marcoAutomatico);
    setControlName(casillaPonderar, Controles::casillaPonderar);
    casillaPonderar->setGeometry(rectTwips(360, 1600, 3000, 300));
    botonGenerarAutomatico = boton(marcoAutomatico, Controles::botonGenerarAutomatico.text(),
                                   "&Generar automáticamente", QRect(1600, 2300, 2800, 420));
    connect(botonGenerarAutomatico, &QPushButton::clicked, this, &PestanasBase::generarAutomatico);

    botonCatorceTriples = boton(automatico, Controles::botonCatorceTriples.text(),
                                "G&enerar catorce Triples", QRect(1840, 3500, 2800, 420));
    connect(botonCatorceTriples, &QPushButton::clicked, this, &PestanasBase::catorceTriplesPulsado);
    botonAyudaAutomatico = boton(automatico, Controles::botonAyudaAutomatico.text(), "A&yuda",
                                 QRect(1840, 4100, 2800, 420));
    setKeyRole(botonAyudaAutomatico, KeyRole::Help);
    connect(botonAyudaAutomatico, &QPushButton::clicked, this,
            [this] { showHelp(this, AyudaAutomatico); });
}

void PestanasBase::crearPaginaRapida(QWidget *pagina)
{
    // One access key each, none taken by the menu bar; the letters of "Ayuda" run out at the
    // third.
    const char *const ayudas[] = {"A&yuda", "Ayu&da", "Ayuda"};
    for (int i = 0; i < 3; ++i) {
        const Rapida &r = Rapidas[i];
        // Blocks start 2100 twips apart, at 240, 2340 and 4440. Each one ends 1700 below its start
        // (1280 + 420), which leaves 400 before the next.
        const int y = 240 + 2100 * i;
        auto *titulo = new QLabel(QString::fromUtf8(r.titulo), pagina);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        titulo->setGeometry(rectTwips(240, y, 6000, 300));
        auto *texto = new QLabel(QString::fromUtf8(r.texto), pagina);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        texto->setGeometry(rectTwips(240, y + 320, 6000, 900));
        botonesRapidas[i] = boton(pagina, Controles::botonesRapidas.element(i), r.boton,
                                  QRect(240, y + 1280, 2800, 420));
        botonesAyudaRapidas[i] = boton(pagina, Controles::botonesAyudaRapidas.element(i), ayudas[i],
                                       QRect(3240, y + 1280, 1200, 420));
        setHelpContext(botonesAyudaRapidas[i], r.ayuda);
        // F1 on this page opens the help of its first way.
        if (i == 0) {
            setKeyRole(botonesAyudaRapidas[i], KeyRole::Help);
            setHelpContext(pagina, r.ayuda);
        }
        // The index is captured by value because the loop variable is gone by the time of the
        // click.
        connect(botonesRapidas[i], &QPushButton::clicked, this,
                [this, i] { emit rapidaPulsada(i); });
        connect(botonesAyudaRapidas[i], &QPushButton::clicked, this,
                [this, ayuda = r.ayuda] { showHelp(this, ayuda); });
    }
}

// ---------------------------------------------------------------- automatic forecast

void PestanasBase::elegirLimites()
{
    const bool con = opcionesLimites[1]->isChecked();
    if (!con) {
        for (QComboBox *c : {listasLimites[0], listasLimites[1], listaSorpresas}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    }
    for (QComboBox *c : {listasLimites[0], listasLimites[1], listaSorpresas})
        c->setEnabled(con);
    for (QLabel *l : etiquetasLimites)
        l->setEnabled(con);
}

// Runs after the user picks a number of doubles (0) or triples (1). It first makes the pair fit in
// 14 matches, then rebuilds the surprises list for that pair, which drops an earlier choice of
// surprises.
void PestanasBase::elegirLimite(int indice)
{
    // 1 - indice is the other list of the pair: 0 gives 1 and 1 gives 0.
    QComboBox &otra = *listasLimites[1 - indice];
    const int c = valorLista(*listasLimites[indice]);
    // The list just changed wins and the other gives way. With 9 doubles chosen, picking 7 triples
    // makes 16, so doubles drop to 14 - 7 = 7. An empty list isn't touched, as it limits nothing
    // yet.
    if (conValor(*listasLimites[indice]) && conValor(otra) && c + valorLista(otra) > 14)
        otra.setCurrentIndex(otra.findText(QString::number(14 - c)));
    // Read after the correction above, so the limit belongs to the final pair. A list still empty
    // counts as 0.
    const int maximo =
        maximoSorpresas(valorLista(*listasLimites[0]), valorLista(*listasLimites[1]));
    listaSorpresas->clear();
    for (int n = 0; n <= maximo; ++n)
        listaSorpresas->addItem(QString::number(n));
    // Undoes the selection of "0" that filling an empty combo box causes, so that nothing appears
    // chosen.
    listaSorpresas->setCurrentIndex(-1);
    listaSorpresas->setEditText(QString());
    // With a maximum of 0 there is nothing to choose, so the box and its label are disabled.
    listaSorpresas->setEnabled(maximo > 0);
    etiquetasLimites[2]->setEnabled(maximo > 0);
}

// Shows the weighting window, which writes its sums straight into the two arguments. The result of
// runModal isn't used: VentanaPonderacion::done stores the weights however the window is closed.
void PestanasBase::ponderar(Ponderaciones &local, Ponderaciones &visitante)
{
    VentanaPonderacion ventana(m_principal.base(), local, visitante, window());
    // Loads match 1 before the window appears; without it there would be no team names and
    // "Anterior" would not be disabled at the first match.
    ventana.mover(1, false);
    ventana.adjustSize();
    centerOnOwner(&ventana, window());
    runModal(ventana);
}

// Checks the boxes first, then reads the season, asks for weights if wanted, computes the forecast
// and stores it. The early returns leave the base and the state as they were.
void PestanasBase::generarAutomatico()
{
    if (m_principal.ocupada())
        return;
    OpcionesAutomatico opciones;
    opciones.conLimites = opcionesLimites[1]->isChecked();
    // One filled list is enough; the empty one then counts as 0. Both empty would be
    // indistinguishable from choosing 0 and 0 once valorLista has read them, hence conValor.
    if (opciones.conLimites && !conValor(*listasLimites[0]) && !conValor(*listasLimites[1])) {
        Messages::information(this, AvisoListas);
        return;
    }
    // A typed number of surprises is one of those the list offers, or none is chosen.
    const int maximo = listaSorpresas->count() - 1;
    // Starting at 0 makes an empty box mean no surprises; the value is missing just when the text
    // was not accepted. A list filled with 0 to 3 has count 4, so maximo is 3. A list not yet
    // filled gives -1, raised to 0 for both the check and the message.
    std::optional<int> sorpresas = 0;
    if (conValor(*listaSorpresas))
        sorpresas = readNumber(listaSorpresas->currentText(), std::max(maximo, 0));
    if (!sorpresas) {
        Messages::information(this, QStringLiteral("El número de Sorpresas tiene que estar entre "
                                                   "0 y %1: \"%2\" no lo es.")
                                        .arg(std::max(maximo, 0))
                                        .arg(listaSorpresas->currentText()));
        listaSorpresas->setFocus();
        return;
    }
    // An error thrown inside leaves the lambda at once. The marks and the state are written at its
    // end, so a failure in reading or computing skips those writes.
    runGuarded(this, [&] {
        // Read whole first: a season file that can't be read changes nothing.
        const DatosTemporada datos = leerDatosTemporada(m_principal.rutaTemporada());
        if (casillaPonderar->isChecked())
            ponderar(opciones.ponderacionLocal, opciones.ponderacionVisitante);
        // Without limits these are 0, because elegirLimites has emptied the lists.
        opciones.dobles = valorLista(*listasLimites[0]);
        opciones.triples = valorLista(*listasLimites[1]);
        opciones.sorpresas = *sorpresas;
        const ResultadoAutomatico r =
            PronosticoAutomatico(m_principal.base(), datos, opciones, sorteo);
        // Just a notice: the marks are stored all the same.
        if (r.sinDivision)
            Messages::information(this, AvisoSinDivision);
        m_principal.base().setMarcas(r.marcas);

        EstadoCombinacion &estado = m_principal.estado();
        // New marks alter the combination, so steps 1 and 2 are opened, 3 and 4 are closed, and
        // the state is flagged as changed.
        estado.setPasoHabilitado(1, true);
        estado.setPasoHabilitado(2, true);
        estado.setPasoHabilitado(3, false);
        estado.setPasoHabilitado(4, false);
        estado.marcarCambiada();
        estado.CambiosQB = true;
        // Comes last so that it works on the new marks and flags. The first argument is the
        // 0-based index of the last match.
        m_principal.QuinComp(PronosticoBase::Partidos - 1, CuadroBase::ColPrimerSigno + 2);
    });
}

// ---------------------------------------------------------------- two-team panel

void PestanasBase::vaciarPanel()
{
    for (int f = 2; f < 4; ++f)
        for (int c = 0; c < 18; ++c)
            rejillaClasificacion->setText(f, c, QString());
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 9; ++c)
            rejillaUltimos->setText(f, c, QString());
}

void PestanasBase::Info(const QString &local, const QString &visitante, int division)
{
    DatosTemporada datos;
    // On a read error the panel is emptied before the error goes on to the caller; otherwise the
    // previous match's figures would stay beside the newly clicked row.
    try {
        datos = leerDatosTemporada(m_principal.rutaTemporada());
    } catch (...) {
        vaciarPanel();
        InfoEquipos::ocultarLinea(grafico->local);
        InfoEquipos::ocultarLinea(grafico->visitante);
        grafico->update();
        throw;
    }
    // One name is enough to look for data. The legend changes just if the division has teams;
    // otherwise it keeps its earlier texts.
    const bool conEquipos = !local.isEmpty() || !visitante.isEmpty();
    if (conEquipos && datos.nEq(division) >= 1) {
        etiquetaLocal->setText(local);
        etiquetaVisitante->setText(visitante);
    }
    if (conEquipos)
        InfoEquipos::dibujarLineas(grafico->local, grafico->visitante, datos, local, visitante,
                                   division);
    else
        InfoEquipos::dibujarLineas(grafico->local, grafico->visitante, DatosTemporada(), {}, {}, 0);
    grafico->update();

    // Needed before filling, since a team not found in the standings writes nothing and its row
    // would keep the previous team's figures.
    vaciarPanel();
    if (!conEquipos)
        return;
    const auto [filaLocal, filaVisitante] =
        InfoEquipos::filasClasificacion(datos.equipos, local, visitante);
    for (const auto &[fila, valores] : {std::pair{2, filaLocal}, {3, filaVisitante}}) {
        if (valores)
            for (int c = 0; c < 18; ++c)
                rejillaClasificacion->setText(fila, c, (*valores)[c]);
    }
    const InfoEquipos::UltimosPartidos ultimos =
        InfoEquipos::ultimosPartidos(datos, local, visitante, division);
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 9; ++c)
            rejillaUltimos->setText(f, c, ultimos[f][c]);
}

// Rebuilds the list of meetings from the files on each click, sizes it to its contents and shows
// it above the button. Without a match in the current row it shows the heading alone.
void PestanasBase::mostrarHistorico()
{
    if (m_principal.ocupada())
        return;
    runGuarded(this, [&] {
        // Taken after the ocupada check, which it would otherwise trip over. Being local to the
        // lambda, it is released on an error too, before runGuarded deals with it.
        BusyGuard ocupado(m_principal.estadoOcupado());
        const QString temporada = m_principal.temporada().right(5);
        const int maxJor1 = valorEntero(QStringLiteral("MaxJor1ª"));
        const int maxJor2 = valorEntero(QStringLiteral("MaxJor2ª"));
        Grid &g = *rejillaEnfrentamientos;
        // Drops the meetings of the previous click and keeps the heading row.
        g.setRows(1);
        int alto = AltoHistorialVacio;
        // currentRow may be outside the forecast's rows, for instance negative with no current
        // cell, so it is checked before indexing the base.
        const int fila = m_cuadro.rejillaBase->currentRow();
        const auto &partido = fila >= 0 && fila < PronosticoBase::Filas
                                  ? m_principal.base().partido(fila)
                                  : std::optional<PronosticoBase::Partido>();
        if (partido) {
            const QString ruta = m_principal.rutaTemporada();
            const auto historico =
                readRecords<RegPartidoLiga>(joinPath(RutaTrabajo(), ArchivoHistorico));
            // Without a season folder there is no league file to read, and the list is made from
            // the historical records alone.
            const auto liga = ruta.isEmpty()
                                  ? QList<RegPartidoLiga>()
                                  : readRecords<RegPartidoLiga>(joinPath(ruta, ArchivoLiga));
            for (const auto &e :
                 InfoEquipos::historial(historico, liga, temporada, maxJor1, maxJor2,
                                        partido->local, partido->visitante)) {
                g.addItem(InfoEquipos::filaEncuentro(e));
                // rows() already counts the heading and the new row, so the height grows for the
                // first eight meetings and later ones are reached by scrolling. With rows of 240
                // twips, 3 meetings give 252 + 3 * 240 = 972, and 12 give 252 + 8 * 240 = 2172.
                if (g.rows() < 10)
                    alto += g.rowHeightTwips(0);
            }
        }
        // The lower edge stays fixed and the list grows upwards. With the button at 5640 and a
        // height of 972, the top is 5640 - 972 - 200 = 4468.
        const int arriba = pixelsToTwips(botonHistorico->y()) - alto - SeparacionHistorial;
        g.setGeometry(g.x(), twipsToPixels(arriba), g.width(), twipsToPixels(alto));
        g.show();
        // The list lies over the graph and the grid of last matches, so it has to be brought to
        // the front.
        g.raise();
        // The click moved the focus to the button; giving it back lets the user go on through the
        // matches with the keyboard.
        m_cuadro.rejillaBase->setFocus();
    });
}

// Hides the list of meetings on a press on a page or the tab bar. The event isn't consumed here,
// so the press still does its normal work, such as changing tab.
bool PestanasBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && objeto != rejillaEnfrentamientos)
        rejillaEnfrentamientos->hide();
    return QTabWidget::eventFilter(objeto, event);
}

void PestanasBase::ocultarEnfrentamientos()
{
    rejillaEnfrentamientos->hide();
}

// Covers presses that reach the tab widget itself and not one of the filtered widgets.
void PestanasBase::mousePressEvent(QMouseEvent *event)
{
    rejillaEnfrentamientos->hide();
    QTabWidget::mousePressEvent(event);
}

void PestanasBase::disponer()
{
    Grid &g9 = *rejillaClasificacion;
    // Set before measuring, since anchoTexto uses the grid's current font.
    g9.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const char *const cabecera[] = {"Nº", "Equipo", "Pt.", "J", "G", "E",   "P", "GF", "GC",
                                    "DG", "Pt.",    "G",   "E", "P", "Pt.", "G", "E",  "P"};
    // A heading wider than its 282 twips in the system's face ("GF", "GC", "DG") widens its
    // column; the team column gives up the width.
    int otras = 0;
    for (int c = 0; c < 18; ++c) {
        if (c == 1)
            continue;
        const int ancho =
            std::max(282, pixelsToTwips(anchoTexto(g9, QString::fromUtf8(cabecera[c]))));
        g9.setColWidth(c, ancho);
        otras += ancho;
    }
    // The team column takes what is left, less 90 twips of slack. If the 17 others all stay at 282
    // they use 4794, so a grid of 6360 leaves 6360 - 4794 - 90 = 1476.
    g9.setColWidth(1, anchoTwips(&g9) - otras - 90);
    for (int c = 0; c < 18; ++c)
        g9.setCellBackColor(0, c, QColor(QRgb(0xFFC0C0)));
    const std::tuple<int, int, const char *> grupos[] = {
        {0, 1, "Clasificación"}, {2, 9, "Total"}, {10, 13, "Casa"}, {14, 17, "Fuera"}};
    // The ranges are inclusive and together cover the 18 columns without gaps. "Total", from 2 to
    // 9, spans 9 - 2 + 1 = 8 columns.
    for (const auto &[desde, hasta, caption] : grupos) {
        for (int c = desde; c <= hasta; ++c)
            g9.setText(0, c, QString::fromUtf8(caption));
        g9.setSpan(0, desde, 1, hasta - desde + 1);
        g9.setCellAlignment(0, desde, Qt::AlignCenter);
    }
    for (int c = 0; c < 18; ++c)
        g9.setText(1, c, QString::fromUtf8(cabecera[c]));

    Grid &g10 = *rejillaUltimos;
    g10.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int w10 = anchoTwips(&g10);
    // After column 0 come two blocks of four columns: two wide ones and two of 220. For a width of
    // 6360, cuarto is 5204 and a quarter 1301, so the wide columns get 1293 and 1294. The sum is
    // 6318, which stays inside the grid.
    const int cuarto = w10 - 1156;
    const int anchos10[] = {264, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220};
    for (int c = 0; c < 9; ++c)
        g10.setColWidth(c, anchos10[c]);
    for (int fila = 0; fila < 4; ++fila) {
        // The grey background sets the second block of four columns apart from the first.
        for (int c = 5; c <= 8; ++c)
            g10.setCellBackColor(fila, c, QColor(QRgb(0xC0C0C0)));
        g10.setCellBackColor(fila, 0, QColor(QRgb(0xFFFFC0)));
    }

    Grid &g12 = *rejillaEnfrentamientos;
    // Unlike the other two grids, this one can scroll vertically, so the bar's width is set aside
    // before the club columns share the rest. With a bar of 240 twips: (6360 - 1670 - 240) / 2 =
    // 2225 each.
    const int barra = pixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int mitad = qRound((anchoTwips(&g12) - 1670 - barra) / 2.0);
    // The sixth column has width 0, so its contents stay out of sight, and it gets no heading
    // below.
    const int anchos12[] = {850, mitad, mitad, 400, 400, 0};
    for (int c = 0; c < 6; ++c)
        g12.setColWidth(c, anchos12[c]);
    const char *const cabecera12[] = {"Fecha", "Local", "Visitante", "Gol.", "Gol."};
    for (int c = 0; c < 5; ++c)
        g12.setText(0, c, QString::fromLatin1(cabecera12[c]));
}
