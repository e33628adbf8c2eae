/*
 * Builds the frame that the condition pages share, gives them their route to the common state, and
 * supplies the Paginas helpers for lists, labels and grids. estado() reaches through the container
 * to the main state, so this class holds no copy of the conditions. A handler writes the state,
 * switches the condition with activar and repaints with mostrar; marking the combination as
 * changed is a separate call, which elegirMinimoOMaximo makes for its callers.
 */
#include "paginacondicion.h"

#include "common/bandas.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/numberformat.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The middle sign is lower case so that a plain sign stays distinct from the "X" pintarSigno puts
// on a marked cell.
const char *const SignosMinuscula[] = {"1", "x", "2"};
constexpr int AltoFila = 240;
} // namespace

PaginaCondicion::PaginaCondicion(ContenedorPaginas &pestanas, TipoCondicion tipo,
                                 const QString &titulo_, const QString &pista_, int estadisticas)
    : QWidget(&pestanas), m_pestanas(pestanas), m_tipo(tipo)
{
    const bool grupo = tipo == CondGrupos || tipo == CondAciertos;
    casillaActivar =
        new QCheckBox(grupo ? QStringLiteral("Activar Grupo") : QStringLiteral("Activar"), this);
    setControlName(casillaActivar, Controles::casillaActivar, int(tipo));
    casillaActivar->setGeometry(rectTwips(300, 120, 1590, 300));
    // clicked does not answer to setChecked, so mostrar and marcarCasilla can set the box without
    // calling pulsarActivar.
    connect(casillaActivar, &QCheckBox::clicked, this,
            [this](bool marcada) { m_pestanas.pulsarActivar(m_tipo, marcada); });

    titulo = Paginas::etiqueta(this, titulo_, QRect(1900, 120, 4500, 300));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    pista = Paginas::etiqueta(this, pista_, QRect(300, 6750, 6000, 650));
    pista->setWordWrap(true);
    QFont pequena = pista->font();
    pequena.setPointSize(7);
    pista->setFont(pequena);

    botonAyuda = new QPushButton(QStringLiteral("A&yuda"), this);
    setControlName(botonAyuda, Controles::botonAyuda, int(tipo));
    botonAyuda->setGeometry(rectTwips(3700, 6300, 1200, 380));
    setKeyRole(botonAyuda, KeyRole::Help);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!ocupada())
            showHelp(window(), helpContext(this));
    });
    if (estadisticas >= 0) {
        botonEstadisticas = new QPushButton(QStringLiteral("&Estadísticas"), this);
        setControlName(botonEstadisticas, Controles::botonEstadisticas, estadisticas);
        botonEstadisticas->setGeometry(rectTwips(2400, 6300, 1200, 380));
        connect(botonEstadisticas, &QPushButton::clicked, this,
                &PaginaCondicion::estadisticasPedidas);
    }
}

void PaginaCondicion::mostrar()
{
    casillaActivar->setChecked(estado().activas[m_tipo] == 1);
}

void PaginaCondicion::marcarCasilla(bool marcada)
{
    casillaActivar->setChecked(marcada);
}

void PaginaCondicion::enfocarCasilla()
{
    casillaActivar->setFocus();
}

EstadoCondiciones &PaginaCondicion::estado()
{
    return m_pestanas.principal().condiciones();
}

bool PaginaCondicion::ocupada() const
{
    return m_pestanas.principal().ocupada();
}

BusyState &PaginaCondicion::ocupado()
{
    return m_pestanas.ocupado();
}

void PaginaCondicion::marcarCambiada()
{
    m_pestanas.principal().estado().marcarCambiada();
}

void PaginaCondicion::activar(bool activa)
{
    m_pestanas.ponerActivacion(m_tipo, activa);
}

// `minimo` and `maximo` are the limits in force before the choice. With 3 and 7, a minimum of 8 or
// a maximum of 2 is refused, while a minimum of 7 passes. An empty list is compared as 0 but is
// not stored. The condition is switched on before the check, so a refused choice leaves it on too.
void PaginaCondicion::elegirMinimoOMaximo(const QComboBox &lista, bool esMaximo, int minimo,
                                          int maximo, const std::function<void(int)> &guardar)
{
    if (ocupada())
        return;
    QString rechazo;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        activar(true);
        const std::optional<int> valor = Paginas::numero(lista);
        if (!esMaximo && valor.value_or(0) > maximo)
            rechazo = QStringLiteral("El Mínimo no puede ser mayor que el Máximo.");
        else if (esMaximo && valor.value_or(0) < minimo)
            rechazo = QStringLiteral("El Máximo no puede ser menor que el Mínimo.");
        else if (valor)
            guardar(*valor);
        if (rechazo.isEmpty())
            marcarCambiada();
    });
    // Shown after the lambda ends, when the busy guard is gone. A refusal has not stored the
    // number, so the repaint below brings the old limit back into the list.
    if (!rechazo.isEmpty())
        Messages::information(this, rechazo);
    mostrar();
}

QPushButton *PaginaCondicion::botonReiniciar(ControlName<QPushButton> nombre)
{
    auto *b = new QPushButton(QStringLiteral("Re&iniciar"), this);
    setControlName(b, nombre);
    b->setGeometry(rectTwips(5000, 6300, 1200, 380));
    return b;
}

namespace Paginas {

void llenar(QComboBox &lista, int desde, int hasta)
{
    const QSignalBlocker bloqueo(lista);
    lista.clear();
    for (int i = desde; i <= hasta; ++i)
        lista.addItem(QString::number(i));
    lista.setCurrentIndex(-1);
}

// A number the list lacks goes at its end, not in numeric order: 20 in a list of 0..14 becomes
// entry 15. Signals are blocked, so painting a page does not look like a new choice.
void seleccionar(QComboBox &lista, int valor)
{
    const QSignalBlocker bloqueo(lista);
    if (valor < 0) {
        lista.setCurrentIndex(-1);
        return;
    }
    const QString texto = QString::number(valor);
    int i = lista.findText(texto);
    if (i < 0) {
        lista.addItem(texto);
        i = lista.count() - 1;
    }
    lista.setCurrentIndex(i);
}

// Text that does not parse as a number counts as 0, which callers cannot tell from a real 0; an
// empty list gives no value.
std::optional<int> numero(const QComboBox &lista)
{
    if (lista.currentIndex() < 0 || lista.currentText().isEmpty())
        return std::nullopt;
    return int(parseNumber(lista.currentText()).value_or(0));
}

QComboBox *lista(QWidget *padre, const QString &nombre, QRect twips)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return c;
}

QLabel *etiqueta(QWidget *padre, const QString &texto, QRect twips)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

} // namespace Paginas

namespace Paginas {

// The bytes run blue, green, red: 00, FF, FF is full green and red, hence yellow.
const QColor Amarillo = colorFromBgr(0x00FFFF);
const QColor Magenta = colorFromBgr(0xFF00FF);

Grid *rejilla(QWidget *padre, const QString &nombre, int filas, int columnas, int fijasFila,
              int fijasColumna, QRect twips)
{
    auto *g = new Grid(padre);
    g->setObjectName(nombre);
    g->setRows(filas);
    g->setCols(columnas);
    g->setFixedRows(fijasFila);
    g->setFixedCols(fijasColumna);
    g->setFont(QFont(QStringLiteral("Arial"), 8));
    g->setDefaultRowHeightTwips(AltoFila);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height in `twips` is ignored: 14 rows give 14 * 240 + 80 = 3440 twips. The frame is
    // added afterwards so that it takes no room from the cells.
    const QRect r = rectTwips(twips.x(), twips.y(), twips.width(), filas * AltoFila + 80);
    g->setGeometry(r.adjusted(0, 0, 2 * g->frameWidth(), 2 * g->frameWidth()));
    return g;
}

void disponerSignos(Grid &g)
{
    g.hide();
    const int anchos[] = {pixelsToTwips(g.width()) - 700, 230, 230, 230};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int s = 0; s < 3; ++s)
            g.setCellBackColor(fila, s + 1, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    g.show();
}

// Text, colour and weight are all set on every call, so a cell going back from "X" loses its bold
// and its colour; `texto` matters only with `conX`.
void pintarSigno(Grid &g, int fila, int signo, bool conX, const QColor &texto)
{
    const int c = signo + 1;
    g.setText(fila, c, conX ? QStringLiteral("X") : QString::fromLatin1(SignosMinuscula[signo]));
    g.setCellForeColor(fila, c, conX ? texto : QColor(QRgb(Bandas::TextoSigno)));
    g.setCellBold(fila, c, conX);
}

void pintarFilaRango(Grid &g, int fila, int posibleMin, int posibleMax, int elegidoMin,
                     int elegidoMax, std::optional<bool> conMagentas)
{
    const bool amarillos = !(posibleMin == 0 && posibleMax == 0);
    const bool magentas =
        conMagentas.value_or(elegidoMin != posibleMin || elegidoMax != posibleMax);
    for (int v = 0; v <= 14; ++v) {
        QColor color = g.backColor();
        if (magentas && v >= elegidoMin && v <= elegidoMax)
            color = Magenta;
        else if (amarillos && v >= posibleMin && v <= posibleMax)
            color = Amarillo;
        g.setCellBackColor(fila, v + 1, color);
    }
}

// Reads the answer back from the cell colours, so it reflects the last painting of the row, not
// the state.
bool conMagenta(const Grid &g, int fila)
{
    for (int c = 1; c <= 15; ++c) {
        if (g.cellBackColor(fila, c) == Magenta)
            return true;
    }
    return false;
}

// With `maximo` 5, a 7 brings the message and becomes 6, while 6 is kept. The list is read again
// after the correction so that `tolerancia` matches what it shows; an empty list gives 0. Returns
// true when it had to correct.
bool corregirTolerancia(QWidget *padre, QComboBox &lista, int maximo, int &tolerancia,
                        const QString &mensaje)
{
    const int elegida = numero(lista).value_or(0);
    bool corregida = false;
    if (elegida > maximo + 1) {
        Messages::information(padre, mensaje);
        seleccionar(lista, maximo + 1);
        corregida = true;
    }
    tolerancia = numero(lista).value_or(0);
    return corregida;
}

} // namespace Paginas
