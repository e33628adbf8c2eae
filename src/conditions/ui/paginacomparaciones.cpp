/*
 * Lets the user list matches under A to D and compare the count of a sign in one list with the
 * count of a sign in another. Grid clicks rewrite the match lists in the shared condition state;
 * choices in a row's five lists go through elegirEnFila and marcarFila, which store the row once
 * it is complete and accepted. State codes count from 1, with 0 for no choice, while combo boxes
 * count from 0, with -1 for none. disponer prepares the grid, and mostrar fills the controls from
 * the state.
 */
#include "paginacomparaciones.h"

#include "common/bandas.h"
#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// An entry's position plus 1 is the code kept in the state, so reordering any of these lists would
// change what stored comparisons mean: "X" is 2, "C" is 3, ">=" is 4.
const QStringList Signos = {"1", "X", "2"};
const QStringList Columnas = {"A", "B", "C", "D"};
const QStringList Operadores = {"<", "<=", "=", ">=", ">"};

// Qt makes the first entry added to an empty combo box current, so without the final -1 a row
// would start out showing a choice. The blocker keeps these steps from being signalled as changes.
void llenar(QComboBox &lista, const QStringList &entradas)
{
    const QSignalBlocker bloqueo(lista);
    lista.clear();
    lista.addItems(entradas);
    lista.setCurrentIndex(-1);
}

// Signs come in the order 1, X, 2: marks 0 and 2 give "12". No mark gives an empty string, which
// pulsarCasilla takes as a match that cannot be listed.
QString signosDe(const PronosticoBase &base, int partido)
{
    QString signos;
    for (int s = 0; s < 3; ++s) {
        if (base.marcado(partido, s))
            signos += QLatin1Char("1X2"[s]);
    }
    return signos;
}

// Slots run from 1 to CompNum[l] and hold match numbers from 1, while `partido` counts from 0: a
// slot holding 3 answers for partido 2. The cap at NumPartidos stops a larger stored count from
// leading the search past the last match slot.
bool enLista(const EstadoCondiciones &e, int l, int partido)
{
    for (int i = 1; i <= std::min<int>(e.CompNum[l], NumPartidos); ++i) {
        if (e.CompPartidos[l][i] == partido + 1)
            return true;
    }
    return false;
}

// The rows lie 394 twips apart and their window shows four of them whole; the scroll bar counts
// the rows above the window, from 0 to the four below it.
constexpr int PasoFila = 394;
constexpr int FilasEnVentana = 4;
constexpr int FilasDebajo = NumFilasComparacion - FilasEnVentana;

// Where the panel stands, in pixels, with `filas` rows above the window.
int desplazamiento(int filas)
{
    return twipsToPixels(filas * PasoFila);
}

} // namespace

PaginaComparaciones::PaginaComparaciones(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondComparaciones, QStringLiteral("Comparaciones"),
                      QStringLiteral("Incluya los partidos que quiera en cada columna y "
                                     "establezca comparaciones de Unos, Equis o Doses entre las "
                                     "columnas"))
{
    rejillaColumnas = Paginas::rejilla(this, Controles::rejillaColumnas.text(), 14, 5, 0, 1,
                                       QRect(150, 800, 2400, 0));
    connect(rejillaColumnas, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (boton == Qt::LeftButton && fila >= 0)
                    pulsarCasilla(fila, columna);
            });
    for (int l = 0; l < 4; ++l) {
        cabecerasColumnas[l] = new QLineEdit(Columnas[l], this);
        setControlName(cabecerasColumnas[l], Controles::cabecerasColumnas, l);
        cabecerasColumnas[l]->setReadOnly(true);
        cabecerasColumnas[l]->setAlignment(Qt::AlignCenter);
        cabecerasColumnas[l]->setGeometry(rectTwips(950 + 400 * l, 520, 400, 280));
    }

    // The rows show through a window of their own that clips them and moves them as the scroll bar
    // says, so the rows hidden below are known to be scrolled in, not cut off.
    auto *ventana = new QScrollArea(this);
    setControlName(ventana, Controles::ventanaFilas);
    constexpr int AltoVentana = FilasEnVentana * PasoFila;
    ventana->setGeometry(rectTwips(300, 4350, 4800, AltoVentana));
    ventana->setFrameShape(QFrame::NoFrame);
    ventana->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ventana->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ventana->viewport()->setAutoFillBackground(false);
    ventanaFilas = ventana;
    panelFilas = new QWidget;
    setControlName(panelFilas, Controles::panelFilas);
    // Tall enough for the scroll bar's whole travel: a shorter panel stops the window scrolling
    // before the bar reaches its end, and the last rows would show cut.
    panelFilas->setGeometry(0, 0, ventana->width(),
                            ventana->height() + desplazamiento(FilasDebajo));
    ventana->setWidget(panelFilas);
    // Must come after setWidget, which turns the panel's background filling on and makes the
    // window its owner.
    panelFilas->setAutoFillBackground(false);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const int y = 60 + PasoFila * i;
        casillasComparacion[i] = new QCheckBox(panelFilas);
        setControlName(casillasComparacion[i], Controles::casillasComparacion, i);
        casillasComparacion[i]->setGeometry(rectTwips(0, y, 250, 315));
        // clicked, like activated below, does not answer to setChecked or setCurrentIndex, so
        // marcarFila and mostrar can set the controls without starting these handlers again.
        connect(casillasComparacion[i], &QCheckBox::clicked, this,
                [this, i](bool marcada) { marcarFila(i, marcada); });
        Paginas::etiqueta(panelFilas, QStringLiteral("Nº de"), QRect(260, y + 30, 450, 285));
        const auto lista = [&](Filas &a, ControlName<QComboBox> nombre, int x, int ancho) {
            a[i] = Paginas::lista(panelFilas, nombre.element(i), QRect(x, y, ancho, 315));
            connect(a[i], &QComboBox::activated, this, [this, i] { elegirEnFila(i); });
        };
        lista(listasSigno1, Controles::listasSigno1, 710, 550);
        Paginas::etiqueta(panelFilas, QStringLiteral(" de"), QRect(1270, y + 30, 250, 285));
        lista(listasColumna1, Controles::listasColumna1, 1510, 550);
        lista(listasOperador, Controles::listasOperador, 2080, 620);
        Paginas::etiqueta(panelFilas, QStringLiteral(" Nº de"), QRect(2710, y + 30, 540, 285));
        lista(listasSigno2, Controles::listasSigno2, 3260, 550);
        Paginas::etiqueta(panelFilas, QStringLiteral(" de"), QRect(3820, y + 30, 240, 285));
        lista(listasColumna2, Controles::listasColumna2, 4060, 550);
        llenar(*listasSigno1[i], Signos);
        llenar(*listasColumna1[i], Columnas);
        llenar(*listasOperador[i], Operadores);
        llenar(*listasSigno2[i], Signos);
        llenar(*listasColumna2[i], Columnas);
    }
    barraFilas = new QScrollBar(Qt::Vertical, this);
    setControlName(barraFilas, Controles::barraFilas);
    barraFilas->setGeometry(rectTwips(5120, 4350, 255, AltoVentana));
    barraFilas->setRange(0, FilasDebajo);
    barraFilas->setSingleStep(1);
    barraFilas->setPageStep(FilasEnVentana);
    // The panel moves a whole row at a time, so no row shows cut at the window's edges.
    connect(barraFilas, &QScrollBar::valueChanged, this, [ventana](int filas) {
        ventana->verticalScrollBar()->setValue(desplazamiento(filas));
    });
    // The window also scrolls itself, under the wheel or to show the row the focus went to: the
    // scroll bar follows it to the next whole row the way it went.
    connect(ventana->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, ventana](int pixeles) {
                // A stop between rows 2 and 3 becomes 3 when scrolling down and 2 when scrolling
                // up. Setting the bar moves the window through the connection above, which comes
                // back here with `pixeles` equal to the row's offset; then neither loop moves and
                // the exchange ends.
                int filas = barraFilas->value();
                const bool baja = pixeles > desplazamiento(filas);
                while (baja && filas < FilasDebajo && desplazamiento(filas) < pixeles)
                    ++filas;
                while (!baja && filas > 0 && desplazamiento(filas) > pixeles)
                    --filas;
                barraFilas->setValue(filas);
                ventana->verticalScrollBar()->setValue(desplazamiento(filas));
            });
    botonReiniciarComparaciones = botonReiniciar(Controles::botonReiniciarComparaciones);
    connect(botonReiniciarComparaciones, &QPushButton::clicked, this,
            &PaginaComparaciones::ReiniciarComparaciones);
}

void PaginaComparaciones::disponer()
{
    Grid &g = *rejillaColumnas;
    // 1610 is the four list columns of 400 twips plus 10 to spare; the number column takes the
    // rest of the grid's width.
    const int anchos[] = {pixelsToTwips(g.width()) - 1610, 400, 400, 400, 400};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c <= 4; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    for (int c = 1; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
}

void PaginaComparaciones::mostrarListas()
{
    const EstadoCondiciones &e = estado();
    const PronosticoBase &base = m_pestanas.principal().base();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int l = 0; l < 4; ++l)
            rejillaColumnas->setText(m, l + 1, enLista(e, l, m) ? signosDe(base, m) : QString());
    }
}

void PaginaComparaciones::mostrar()
{
    mostrarListas();
    const EstadoCondiciones &e = estado();
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const std::pair<QComboBox *, quint8> filas[] = {{listasSigno1[i], e.CompSigno1[i]},
                                                        {listasColumna1[i], e.CompCol1[i]},
                                                        {listasOperador[i], e.CompOperador[i]},
                                                        {listasSigno2[i], e.CompSigno2[i]},
                                                        {listasColumna2[i], e.CompCol2[i]}};
        // marcarFila leaves zeros in the state of an inactive row, so painting it would wipe
        // choices the user is still making in its lists.
        if (e.CompActiva[i] == 1) {
            for (const auto &[lista, valor] : filas)
                lista->setCurrentIndex(valor >= 1 && valor <= lista->count() ? valor - 1 : -1);
        }
        casillasComparacion[i]->setChecked(e.CompActiva[i] == 1);
    }
    PaginaCondicion::mostrar();
}

// Reads the controls, not the state. An empty list has index -1 and so gives 0; X, A, >=, 1, C
// give {2, 1, 4, 1, 3}. marcarFila stores the codes by position, so both must keep the same order.
std::array<int, 5> PaginaComparaciones::codigos(int i) const
{
    return {listasSigno1[i]->currentIndex() + 1, listasColumna1[i]->currentIndex() + 1,
            listasOperador[i]->currentIndex() + 1, listasSigno2[i]->currentIndex() + 1,
            listasColumna2[i]->currentIndex() + 1};
}

// Unlike mostrar, it loads the lists of inactive rows too and lets elegirEnFila decide again which
// rows are on. A row with a missing code goes off silently; a refused one shows its message.
void PaginaComparaciones::revisarFilas()
{
    EstadoCondiciones &e = estado();
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const quint8 valores[] = {e.CompSigno1[i], e.CompCol1[i], e.CompOperador[i],
                                  e.CompSigno2[i], e.CompCol2[i]};
        const Filas *listas[] = {&listasSigno1, &listasColumna1, &listasOperador, &listasSigno2,
                                 &listasColumna2};
        for (int k = 0; k < 5; ++k) {
            QComboBox &lista = *(*listas[k])[i];
            const int v = valores[k];
            lista.setCurrentIndex(v >= 1 && v <= lista.count() ? v - 1 : -1);
        }
        // The lists must be set by now: this call first zeroes the row in the state, then reads
        // the choices back from the lists.
        elegirEnFila(i);
    }
    activar(std::any_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; }));
    m_pestanas.NumeroDeCondiciones();
}

// Rows are accepted against the marks of the base, so a change there drops them. Their lists still
// show the choices, and ticking a row's box puts it through the check again. When no list holds
// the match, nothing is touched.
bool PaginaComparaciones::cambioDeBase(int partido)
{
    const EstadoCondiciones &e = estado();
    bool listado = false;
    for (int l = 0; l < 4; ++l)
        listado = listado || enLista(e, l, partido);
    if (!listado)
        return false;
    mostrarListas();
    for (int i = 0; i < NumFilasComparacion; ++i)
        marcarFila(i, false);
    return true;
}

// Toggles a match by rebuilding its whole list, which keeps it ascending and without duplicates:
// clicking the third row under A with 2 and 5 listed leaves 2, 3, 5 and a count of 3.
void PaginaComparaciones::pulsarCasilla(int fila, int columna)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    BusyGuard ocupado_(ocupado());
    if (columna < 1 || columna > 4)
        return;
    EstadoCondiciones &e = estado();
    const int l = columna - 1;
    // Membership is copied out first because enLista reads the very arrays that are cleared below.
    std::array<bool, NumPartidos> en{};
    for (int m = 0; m < NumPartidos; ++m)
        en[m] = enLista(e, l, m);
    // A match the base marks nothing for gives an empty cell, which the list does not hold.
    en[fila] = !en[fila] && !signosDe(m_pestanas.principal().base(), fila).isEmpty();
    e.CompNum[l] = 0;
    e.CompPartidos[l].fill(0);
    for (int m = 0; m < NumPartidos; ++m) {
        if (en[m])
            e.CompPartidos[l][++e.CompNum[l]] = quint8(m + 1);
    }
    mostrarListas();
}

// A new choice first withdraws the comparison stored for the row, so the state does not keep the
// old one while the lists show another. With all five chosen the row is offered again; with fewer
// it stays off without a message.
void PaginaComparaciones::elegirEnFila(int i)
{
    marcarFila(i, false);
    const std::array<int, 5> c = codigos(i);
    if (std::all_of(c.begin(), c.end(), [](int v) { return v > 0; }))
        marcarFila(i, true);
}

// Sets the box and the state together, and is where a row's codes get stored. The user can tick a
// box with choices still missing, so the codes checked here may include zeros; elegirEnFila passes
// true only when there are none.
void PaginaComparaciones::marcarFila(int i, bool marcada)
{
    EstadoCondiciones &e = estado();
    casillasComparacion[i]->setChecked(marcada);
    if (marcada) {
        const std::array<int, 5> c = codigos(i);
        const QString rechazo =
            rechazoComparacion(e, marcasDe(m_pestanas.principal().base().marcas()), c);
        if (rechazo.isEmpty()) {
            e.CompSigno1[i] = quint8(c[0]);
            e.CompCol1[i] = quint8(c[1]);
            e.CompOperador[i] = quint8(c[2]);
            e.CompSigno2[i] = quint8(c[3]);
            e.CompCol2[i] = quint8(c[4]);
            e.CompActiva[i] = 1;
            activar(true);
            return;
        }
        // A refused row falls through to the same clearing as an unticked one, so its codes return
        // to zero while its lists keep showing the choices.
        Messages::information(this, rechazo);
        casillasComparacion[i]->setChecked(false);
    }
    e.CompActiva[i] = e.CompSigno1[i] = e.CompCol1[i] = 0;
    e.CompOperador[i] = e.CompSigno2[i] = e.CompCol2[i] = 0;
    if (std::none_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; }))
        activar(false);
}

void PaginaComparaciones::subirFilas()
{
    barraFilas->setValue(0);
}

// The combo boxes are refilled here because mostrar leaves the lists of inactive rows alone and
// would go on showing the old choices. The scroll position is not touched; subirFilas does that.
void PaginaComparaciones::ReiniciarComparaciones()
{
    EstadoCondiciones &e = estado();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int c = 1; c <= 4; ++c)
            rejillaColumnas->setText(m, c, QString());
    }
    e.CompNum.fill(0);
    for (auto &lista : e.CompPartidos)
        lista.fill(0);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        e.CompActiva[i] = e.CompSigno1[i] = e.CompCol1[i] = 0;
        e.CompOperador[i] = e.CompSigno2[i] = e.CompCol2[i] = 0;
        casillasComparacion[i]->setChecked(false);
        llenar(*listasSigno1[i], Signos);
        llenar(*listasColumna1[i], Columnas);
        llenar(*listasOperador[i], Operadores);
        llenar(*listasSigno2[i], Signos);
        llenar(*listasColumna2[i], Columnas);
    }
    activar(false);
    m_pestanas.NumeroDeCondiciones();
}
