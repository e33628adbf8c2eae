#include "pestanasbase.h"

#include "common/combinacion.h"
#include "common/operacionesprincipal.h"
#include "common/recordfile.h"
#include "forecast/infoequipos.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/graficopuestos.h"
#include "forecast/ui/ventanaponderacion.h"
#include "platform/folders.h"
#include "platform/ui/busy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTabBar>

namespace {

Grid *rejilla(QWidget *padre, const char *nombre, int filas, int columnas, QRect twips)
{
    auto *g = new Grid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setRows(filas);
    g->setCols(columnas);
    g->setDefaultRowHeightTwips(240);
    g->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return g;
}

QPushButton *boton(QWidget *padre, const char *nombre, const char *caption, QRect twips)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return b;
}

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

constexpr int AyudaAutomatico = 340;

const QString TextoManual = QStringLiteral(
    "Realice la Quiniela base manualmente. Cada vez que pinche en una fila de la Quiniela, "
    "aparecerá información de los dos Equipos. Posteriormente añada los dobles o triples que "
    "considere necesarios.");
const QString AvisoListas =
    QStringLiteral("Debe seleccionar el número de Dobles y Triples que va a tener la combinación.");
const QString AvisoSinDivision = QStringLiteral(
    "El número de dobles y triples seleccionados sólo se generarán correctamente si en la "
    "quinielan no entran más que equipos de 1ª o 2ª División.");

constexpr int AltoHistorialVacio = 252;
constexpr int SeparacionHistorial = 200;

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, QRect twips)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

// The number a list shows: its value, 0 when empty or not a number.
int valorLista(const QComboBox &lista)
{
    return lista.currentText().trimmed().toInt();
}

bool conValor(const QComboBox &lista)
{
    return !lista.currentText().trimmed().isEmpty();
}

struct Rapida
{
    const char *boton;
    const char *titulo;
    const char *texto;
    int ayuda;
};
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

PestanasBase::PestanasBase(OperacionesPrincipal &principal, CuadroBase &cuadro, QWidget *parent)
    : QTabWidget(parent), m_principal(principal), m_cuadro(cuadro)
{
    setObjectName(QStringLiteral("SSTab1"));
    auto *manual = new QWidget(this);
    auto *automatico = new QWidget(this);
    auto *rapida = new QWidget(this);
    addTab(manual, QStringLiteral("Manualmente"));
    addTab(automatico, QStringLiteral("Automáticamente"));
    addTab(rapida, QStringLiteral("Quiniela Rápida"));
    setTabEnabled(PestanaRapida, false);
    for (QWidget *pagina : {manual, automatico, rapida, static_cast<QWidget *>(tabBar())})
        pagina->installEventFilter(this);

    sorteo = [] { return int(QRandomGenerator::global()->bounded(3)); };
    crearPaginaManual(manual);
    crearPaginaAutomatica(automatico);
    crearPaginaRapida(rapida);
}

void PestanasBase::crearPaginaManual(QWidget *manual)
{
    Label15_0 = etiqueta(manual, "Label15_0", TextoManual, QRect(60, 60, 6360, 640));
    Label15_0->setWordWrap(true);
    Label15_0->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MSFlexGrid9 = rejilla(manual, "MSFlexGrid9", 4, 18, QRect(60, 720, 6360, 1000));
    MSFlexGrid9->setFixedRows(2);

    grafico = new GraficoPuestos(manual);
    grafico->setGeometry(rectTwips(60, 1760, 6360, 2460));
    Label37 = etiqueta(grafico, "Label37", QStringLiteral("Casa"), QRect(3500, 40, 1400, 220));
    Label38 = etiqueta(grafico, "Label38", QStringLiteral("Fuera"), QRect(4950, 40, 1400, 220));
    for (auto [l, color] : {std::pair{Label37, QColor(Qt::blue)}, {Label38, QColor(Qt::red)}}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }

    Label39_4 = etiqueta(manual, "Label39_4", QStringLiteral("Ultimos partidos jugados"),
                         QRect(60, 4260, 3000, 240));
    MSFlexGrid10 = rejilla(manual, "MSFlexGrid10", 4, 9, QRect(60, 4520, 6360, 1000));
    MSFlexGrid10->setFixedRows(0);
    for (Grid *g : {MSFlexGrid9, MSFlexGrid10}) {
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    Command56 = boton(manual, "Command56", "Histórico", QRect(60, 5640, 1400, 380));
    MSFlexGrid12 = rejilla(manual, "MSFlexGrid12", 1, 6, QRect(60, 2400, 6360, 252));
    MSFlexGrid12->setFixedRows(1);
    MSFlexGrid12->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid12->hide();
    for (Grid *g : {MSFlexGrid9, MSFlexGrid10})
        connect(g, &Grid::mousePressed, MSFlexGrid12, &QWidget::hide);
    connect(Command56, &QPushButton::clicked, this, &PestanasBase::Command56_Click);
}

void PestanasBase::crearPaginaAutomatica(QWidget *automatico)
{
    Frame2 = new QGroupBox(automatico);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rectTwips(240, 240, 6000, 3000));
    auto *grupo = new QButtonGroup(this);
    const char *const opciones[] = {"Sin límites", "Con Límites"};
    for (int i = 0; i < 2; ++i) {
        Option4[i] = new QRadioButton(QString::fromUtf8(opciones[i]), Frame2);
        Option4[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        Option4[i]->setGeometry(rectTwips(360, 300 + 400 * i, 2400, 300));
        grupo->addButton(Option4[i], i);
        connect(Option4[i], &QRadioButton::clicked, this, &PestanasBase::Option4_Click);
    }
    Option4[0]->setChecked(true);
    const char *const captions[] = {"Dobles", "Triples", "Sorpresas"};
    for (int i = 0; i < 3; ++i) {
        Label58[i] = etiqueta(Frame2, "", QString::fromLatin1(captions[i]),
                              QRect(3000, 300 + 400 * i, 1000, 300));
        Label58[i]->setObjectName(QStringLiteral("Label58_%1").arg(i));
        Label58[i]->setEnabled(false);
    }
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(Frame2);
        c->setObjectName(QStringLiteral("Combo15_%1").arg(i));
        for (int n = 0; n <= PronosticoBase::Partidos; ++n)
            c->addItem(QString::number(n));
        c->setCurrentIndex(-1);
        c->setGeometry(rectTwips(4100, 280 + 400 * i, 900, 315));
        c->setEnabled(false);
        connect(c, &QComboBox::activated, this, [this, i] { Combo15_Click(i); });
        Combo15[i] = c;
    }
    Combo16 = new QComboBox(Frame2);
    Combo16->setObjectName(QStringLiteral("Combo16"));
    Combo16->setEditable(true);
    Combo16->setGeometry(rectTwips(4100, 1080, 900, 315));
    Combo16->setEnabled(false);
    Check3 = new QCheckBox(QStringLiteral("Ponderar manualmente"), Frame2);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(rectTwips(360, 1600, 3000, 300));
    Command2 = boton(Frame2, "Command2", "&Generar  automáticamente", QRect(1600, 2300, 2800, 420));
    connect(Command2, &QPushButton::clicked, this, &PestanasBase::Command2_Click);

    Command46 =
        boton(automatico, "Command46", "G&enerar catorce Triples", QRect(1840, 3500, 2800, 420));
    Command22 = boton(automatico, "Command22", "A&yuda", QRect(1840, 4100, 2800, 420));
    connect(Command22, &QPushButton::clicked, this, [this] { showHelp(this, AyudaAutomatico); });
}

void PestanasBase::crearPaginaRapida(QWidget *pagina)
{
    // One access key each, none taken by the menu bar; the letters of "Ayuda" run out at the
    // third.
    const char *const ayudas[] = {"A&yuda", "Ayu&da", "Ayuda"};
    for (int i = 0; i < 3; ++i) {
        const Rapida &r = Rapidas[i];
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
        Command3[i] = boton(pagina, "", r.boton, QRect(240, y + 1280, 2800, 420));
        Command3[i]->setObjectName(QStringLiteral("Command3_%1").arg(i));
        Command24[i] = boton(pagina, "", ayudas[i], QRect(3240, y + 1280, 1200, 420));
        Command24[i]->setObjectName(QStringLiteral("Command24_%1").arg(i));
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { emit rapidaPulsada(i); });
        connect(Command24[i], &QPushButton::clicked, this,
                [this, ayuda = r.ayuda] { showHelp(this, ayuda); });
    }
}

// ---------------------------------------------------------------- automatic forecast

void PestanasBase::Option4_Click()
{
    const bool con = Option4[1]->isChecked();
    if (!con) {
        for (QComboBox *c : {Combo15[0], Combo15[1], Combo16}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    }
    for (QComboBox *c : {Combo15[0], Combo15[1], Combo16})
        c->setEnabled(con);
    for (QLabel *l : Label58)
        l->setEnabled(con);
}

void PestanasBase::Combo15_Click(int indice)
{
    QComboBox &otra = *Combo15[1 - indice];
    const int c = valorLista(*Combo15[indice]);
    if (conValor(*Combo15[indice]) && conValor(otra) && c + valorLista(otra) > 14)
        otra.setCurrentIndex(otra.findText(QString::number(14 - c)));
    const int maximo = maximoSorpresas(valorLista(*Combo15[0]), valorLista(*Combo15[1]));
    Combo16->clear();
    for (int n = 0; n <= maximo; ++n)
        Combo16->addItem(QString::number(n));
    Combo16->setCurrentIndex(-1);
    Combo16->setEditText(QString());
    Combo16->setEnabled(maximo > 0);
    Label58[2]->setEnabled(maximo > 0);
}

void PestanasBase::ponderar(Ponderaciones &local, Ponderaciones &visitante)
{
    VentanaPonderacion ventana(m_principal.base(), local, visitante, window());
    ventana.Command2_Click();
    ventana.Command1->setEnabled(false);
    ventana.adjustSize();
    centerOnOwner(&ventana, window());
    runModal(ventana);
}

void PestanasBase::Command2_Click()
{
    if (m_principal.ocupada())
        return;
    OpcionesAutomatico opciones;
    opciones.conLimites = Option4[1]->isChecked();
    if (opciones.conLimites && !conValor(*Combo15[0]) && !conValor(*Combo15[1])) {
        Messages::information(this, AvisoListas);
        return;
    }
    runGuarded(this, [&] {
        // Read whole first: a season file that can't be read changes nothing.
        const DatosTemporada datos = leerDatosTemporada(m_principal.rutaTemporada());
        if (Check3->isChecked())
            ponderar(opciones.ponderacionLocal, opciones.ponderacionVisitante);
        opciones.dobles = valorLista(*Combo15[0]);
        opciones.triples = valorLista(*Combo15[1]);
        opciones.sorpresas = valorLista(*Combo16);
        const ResultadoAutomatico r =
            PronosticoAutomatico(m_principal.base(), datos, opciones, sorteo);
        if (r.sinDivision)
            Messages::information(this, AvisoSinDivision);
        m_principal.base().setMarcas(r.marcas);

        EstadoCombinacion &estado = m_principal.estado();
        estado.setPasoHabilitado(1, true);
        estado.setPasoHabilitado(2, true);
        estado.setPasoHabilitado(3, false);
        estado.setPasoHabilitado(4, false);
        estado.marcarCambiada();
        estado.CambiosQB = true;
        m_principal.QuinComp(PronosticoBase::Partidos - 1, CuadroBase::ColPrimerSigno + 2);
    });
}

// ---------------------------------------------------------------- two-team panel

void PestanasBase::vaciarPanel()
{
    for (int f = 2; f < 4; ++f)
        for (int c = 0; c < 18; ++c)
            MSFlexGrid9->setText(f, c, QString());
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 9; ++c)
            MSFlexGrid10->setText(f, c, QString());
}

void PestanasBase::Info(const QString &local, const QString &visitante, int division)
{
    DatosTemporada datos;
    try {
        datos = leerDatosTemporada(m_principal.rutaTemporada());
    } catch (...) {
        vaciarPanel();
        InfoEquipos::ocultarLinea(grafico->local);
        InfoEquipos::ocultarLinea(grafico->visitante);
        grafico->update();
        throw;
    }
    const bool conEquipos = !local.isEmpty() || !visitante.isEmpty();
    if (conEquipos && datos.nEq(division) >= 1) {
        Label37->setText(local);
        Label38->setText(visitante);
    }
    if (conEquipos)
        InfoEquipos::dibujarLineas(grafico->local, grafico->visitante, datos, local, visitante,
                                   division);
    else
        InfoEquipos::dibujarLineas(grafico->local, grafico->visitante, DatosTemporada(), {}, {}, 0);
    grafico->update();

    vaciarPanel();
    if (!conEquipos)
        return;
    const auto [filaLocal, filaVisitante] =
        InfoEquipos::filasClasificacion(datos.equipos, local, visitante);
    for (const auto &[fila, valores] : {std::pair{2, filaLocal}, {3, filaVisitante}}) {
        if (valores)
            for (int c = 0; c < 18; ++c)
                MSFlexGrid9->setText(fila, c, (*valores)[c]);
    }
    const InfoEquipos::UltimosPartidos ultimos =
        InfoEquipos::ultimosPartidos(datos, local, visitante, division);
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 9; ++c)
            MSFlexGrid10->setText(f, c, ultimos[f][c]);
}

void PestanasBase::Command56_Click()
{
    if (m_principal.ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_principal.estadoOcupado());
        const QString temporada = m_principal.temporada().right(5);
        const int maxJor1 = valorEntero(QStringLiteral("MaxJor1ª"));
        const int maxJor2 = valorEntero(QStringLiteral("MaxJor2ª"));
        Grid &g = *MSFlexGrid12;
        g.setRows(1);
        int alto = AltoHistorialVacio;
        const int fila = m_cuadro.MSFlexGrid1->currentRow();
        const auto &partido = fila >= 0 && fila < PronosticoBase::Filas
                                  ? m_principal.base().partido(fila)
                                  : std::optional<PronosticoBase::Partido>();
        if (partido) {
            const QString ruta = m_principal.rutaTemporada();
            const auto historico =
                readRecords<RegPartidoLiga>(joinPath(RutaTrabajo(), ArchivoHistorico));
            const auto liga = ruta.isEmpty()
                                  ? QList<RegPartidoLiga>()
                                  : readRecords<RegPartidoLiga>(joinPath(ruta, ArchivoLiga));
            for (const auto &e :
                 InfoEquipos::historial(historico, liga, temporada, maxJor1, maxJor2,
                                        partido->local, partido->visitante)) {
                g.addItem(InfoEquipos::filaEncuentro(e));
                if (g.rows() < 10)
                    alto += g.rowHeightTwips(0);
            }
        }
        const int arriba = pixelsToTwips(Command56->y()) - alto - SeparacionHistorial;
        g.setGeometry(g.x(), twipsToPixels(arriba), g.width(), twipsToPixels(alto));
        g.show();
        g.raise();
        m_cuadro.MSFlexGrid1->setFocus();
    });
}

bool PestanasBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && objeto != MSFlexGrid12)
        MSFlexGrid12->hide();
    return QTabWidget::eventFilter(objeto, event);
}

void PestanasBase::mousePressEvent(QMouseEvent *event)
{
    MSFlexGrid12->hide();
    QTabWidget::mousePressEvent(event);
}

void PestanasBase::disponer()
{
    Grid &g9 = *MSFlexGrid9;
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
    g9.setColWidth(1, anchoTwips(&g9) - otras - 90);
    for (int c = 0; c < 18; ++c)
        g9.setCellBackColor(0, c, QColor(QRgb(0xFFC0C0)));
    const std::tuple<int, int, const char *> grupos[] = {
        {0, 1, "Clasificación"}, {2, 9, "Total"}, {10, 13, "Casa"}, {14, 17, "Fuera"}};
    for (const auto &[desde, hasta, caption] : grupos) {
        for (int c = desde; c <= hasta; ++c)
            g9.setText(0, c, QString::fromUtf8(caption));
        g9.setSpan(0, desde, 1, hasta - desde + 1);
        g9.setCellAlignment(0, desde, Qt::AlignCenter);
    }
    for (int c = 0; c < 18; ++c)
        g9.setText(1, c, QString::fromUtf8(cabecera[c]));

    Grid &g10 = *MSFlexGrid10;
    g10.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int w10 = anchoTwips(&g10);
    const int cuarto = w10 - 1156;
    const int anchos10[] = {264, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220};
    for (int c = 0; c < 9; ++c)
        g10.setColWidth(c, anchos10[c]);
    for (int fila = 0; fila < 4; ++fila) {
        for (int c = 5; c <= 8; ++c)
            g10.setCellBackColor(fila, c, QColor(QRgb(0xC0C0C0)));
        g10.setCellBackColor(fila, 0, QColor(QRgb(0xFFFFC0)));
    }

    Grid &g12 = *MSFlexGrid12;
    const int barra = pixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int mitad = qRound((anchoTwips(&g12) - 1670 - barra) / 2.0);
    const int anchos12[] = {850, mitad, mitad, 400, 400, 0};
    for (int c = 0; c < 6; ++c)
        g12.setColWidth(c, anchos12[c]);
    const char *const cabecera12[] = {"Fecha", "Local", "Visitante", "Gol.", "Gol."};
    for (int c = 0; c < 5; ++c)
        g12.setText(0, c, QString::fromLatin1(cabecera12[c]));
}
