/*
 * Builds the parts of the results panels: frame, titles, date box, jornada combo, grid and
 * buttons. Labels are made by etiqueta and buttons by boton, so a change in either reaches the
 * builders that call it. The controls are children of the widget passed in, which owns them. Two
 * functions work on the finished grid: ponerResultado writes a styled cell, and pulsarCuadricula
 * turns a mouse press into the current cell and, where it applies, a pop-up menu.
 */
#include "season/ui/resultadoscontroles.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace resultadoscontroles {

QRect twips(int left, int top, int width, int height)
{
    return rectTwips(left, top, width, height);
}

QFont letra(const QString &familia, double puntos, bool negrita, bool subrayada)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setUnderline(subrayada);
    return f;
}

void prepararPanel(QDialog *panel, ControlName<QDialog> nombre, int ancho, int alto)
{
    setControlName(panel, nombre);
    // These flags replace the earlier ones and leave the dialog without a caption. Qt hides a
    // visible window when its flags change, so this has to run before the panel is shown.
    panel->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    panel->setFixedSize(twipsToPixels(ancho), twipsToPixels(alto));
    panel->setAutoFillBackground(true);
    QPalette fondo = panel->palette();
    fondo.setColor(QPalette::Window, colorFromBgr(0xCAD7EC));
    panel->setPalette(fondo);
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &lugar,
                 const QFont &letra, const QColor &color, Qt::Alignment alineacion)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    // Inside this body `letra` is the font parameter, which hides the function of the same name.
    l->setFont(letra);
    l->setAlignment(alineacion);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                   const QRect &lugar)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    b->setGeometry(lugar);
    b->setFont(letra(QStringLiteral("Arial"), 9, false));
    // Enter in a grid must never press a button of the panel.
    b->setAutoDefault(false);
    return b;
}

void titulos(QWidget *padre, ControlName<QLabel> nombreTitulo, ControlName<QLabel> nombreSubtitulo,
             const QString &titulo, const QRect &lugar)
{
    // colorFromBgr takes blue in the high byte, so 0xC00000 is a dark blue and not the dark red it
    // would be as RGB.
    const QColor azulOscuro = colorFromBgr(0xC00000);
    etiqueta(padre, nombreTitulo.text(), titulo, lugar, letra(QStringLiteral("Arial"), 15.75, true),
             azulOscuro);
    // Only the title's place is up to the caller. The subtitle always starts at 480 twips from the
    // top, so a title reaching below that would overlap it.
    etiqueta(padre, nombreSubtitulo.text(), QStringLiteral("Introducir o Ver Resultados"),
             twips(1200, 480, 3975, 375), letra(QStringLiteral("Arial"), 12, true, true),
             azulOscuro);
}

QLabel *casillaFecha(QWidget *padre, ControlName<QLabel> nombre, const QRect &lugar)
{
    QLabel *l = etiqueta(padre, nombre.text(), QString(), lugar,
                         letra(QStringLiteral("Arial"), 9, false), Qt::black, Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // Without this the white Window colour set below would not be painted behind the text.
    l->setAutoFillBackground(true);
    QPalette blanco = l->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    l->setPalette(blanco);
    return l;
}

QComboBox *comboJornada(QWidget *padre, ControlName<QComboBox> nombre, const QRect &lugar)
{
    auto *c = new QComboBox(padre);
    setControlName(c, nombre);
    c->setGeometry(lugar);
    c->setFont(letra(QStringLiteral("Comic Sans MS"), 12, true));
    return c;
}

Grid *cuadriculaResultados(QWidget *ventana, ControlName<Grid> nombre)
{
    auto *g = new Grid(ventana);
    setControlName(g, nombre);
    g->setCols(4);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Like the classic grid: a long text is cut at the cell edge, never shortened with "...".
    g->setTextElideMode(Qt::ElideNone);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keys go to the grid itself but mouse events go to its viewport, so the window has to filter
    // both to see them in its eventFilter.
    g->installEventFilter(ventana);
    g->viewport()->installEventFilter(ventana);
    return g;
}

std::tuple<QPushButton *, QPushButton *, QPushButton *>
botonesResultados(QWidget *padre, const NombresGuardarSalirAyuda &nombres, int x, int paso, int y)
{
    QPushButton *guardar =
        boton(padre, nombres.guardar, QStringLiteral("&Guardar"), twips(x, y, 1335, 372));
    QPushButton *ayuda =
        boton(padre, nombres.ayuda, QStringLiteral("Ay&uda"), twips(x + paso, y, 1335, 372));
    QPushButton *salir =
        boton(padre, nombres.salir, QStringLiteral("&Salir"), twips(x + 2 * paso, y, 1335, 372));
    setKeyRole(ayuda, KeyRole::Help);
    setKeyRole(salir, KeyRole::Escape);
    // The order returned differs from the order on screen, which is Guardar, Ayuda, Salir from
    // left to right. The three pointers have the same type, so swapping them when unpacking would
    // still compile.
    return {guardar, salir, ayuda};
}

void ponerResultado(Grid *grid, int fila, int columna, const QString &texto)
{
    grid->setText(fila, columna, texto);
    // The style is set again with each text, so a cell needs no preparation before its first
    // result.
    grid->setCellForeColor(fila, columna, QColor(0, 0, 255));
    grid->setCellBold(fila, columna, true);
    grid->setCellAlignment(fila, columna, Qt::AlignCenter);
}

void pulsarCuadricula(Grid *grid, QMenu &menu, const QMouseEvent &event, int &fila, int &columna)
{
    // indexAt expects viewport coordinates, so the event must be one that the viewport received,
    // not the grid.
    const QModelIndex indice = grid->indexAt(event.position().toPoint());
    // A press outside the cells leaves `fila` and `columna` with the values of the earlier press.
    if (!indice.isValid())
        return;
    fila = indice.row();
    columna = indice.column();
    // The cell is stored and made current before the menu opens, so an action chosen there can act
    // on the pressed cell.
    grid->setCurrentCell(fila, columna);
    grid->setFocus();
    // An empty cell is still selected by a right click, but it gets no menu.
    if (event.button() == Qt::RightButton && !grid->text(fila, columna).isEmpty())
        runPopupMenu(menu, event.globalPosition().toPoint());
}

} // namespace resultadoscontroles
