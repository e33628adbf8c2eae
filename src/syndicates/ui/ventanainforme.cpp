/*
 * Builds and fills the parts that the season reports have in common. A derived constructor calls
 * construirDetalle to create the grid and the buttons, which vaciar, ponerCabeceras and the
 * derived loading code then rely on. A load runs vaciar first, then mostrarTotales and
 * ponerCabeceras, and the derived window appends its rows last.
 */
#include "syndicates/ui/ventanainforme.h"

#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/metrics.h"
#include "platform/ui/windowkeys.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/ventanapena.h"

namespace {

constexpr int AnchoColumna = 1750;

} // namespace

VentanaInforme::VentanaInforme(QWidget *parent, ControlName<VentanaInforme> nombre,
                               const QString &titulo, int anchoTwips, int altoTwips)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint)
{
    setControlName(this, nombre);
    setWindowTitle(titulo);
    // Closing destroys the window, so the derived windows are remembered through a QPointer and
    // not a plain pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(anchoTwips), twipsToPixels(altoTwips));
}

void VentanaInforme::construirDetalle(const QString &titulo, int yTitulo, int ancho,
                                      const std::array<int, 3> &xBotones, int yBotones)
{
    etiquetasTitulo[1] = etiqueta(this, Controles::etiquetasTitulo, 1, titulo);
    QFont negrita = etiquetasTitulo[1]->font();
    negrita.setBold(true);
    etiquetasTitulo[1]->setFont(negrita);
    // The caption is 300 twips high and the grid 3000. With yTitulo 3240 the grid runs from 3540
    // to 6540, so buttons at 6720 stand 180 below it.
    colocar(etiquetasTitulo[1], 120, yTitulo, ancho, 300);
    rejillaJornadas = new Grid(this);
    setControlName(rejillaJornadas, Controles::rejillaJornadas);
    colocar(rejillaJornadas, 120, yTitulo + 300, ancho, 3000);

    botonVisor = boton(this, Controles::botonVisor, QStringLiteral("&Visor"));
    botonAyuda = boton(this, Controles::botonAyuda, QStringLiteral("Ay&uda"));
    botonSalir = boton(this, Controles::botonSalir, QStringLiteral("&Salir"));
    colocar(botonVisor, xBotones[0], yBotones, 1680, 375);
    colocar(botonAyuda, xBotones[1], yBotones, 1680, 375);
    colocar(botonSalir, xBotones[2], yBotones, 1680, 375);
    setKeyRole(botonAyuda, KeyRole::Help);
    setKeyRole(botonSalir, KeyRole::Escape);
    // The help context is looked up at the click, so the one set by the derived constructor
    // applies.
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, helpContext(this)); });
    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Needs the grid from construirDetalle and at least four boxes, since box 3 holds the result.
void VentanaInforme::vaciar(std::span<QLabel *const> casillas, int columnas)
{
    for (QLabel *l : casillas)
        l->clear();
    colorTexto(casillas[3], pena::ColorPerdida);
    Grid &g = *rejillaJornadas;
    g.setRows(1);
    g.setCols(columnas);
    g.setFixedRows(1);
    g.setFixedCols(0);
}

// Reads boxes 0 to 4 by position; a window with more boxes fills the others itself.
void VentanaInforme::mostrarTotales(std::span<QLabel *const> casillas, int jornadas,
                                    qint64 invertido, qint64 obtenido, qint64 resultado)
{
    casillas[0]->setText(pena::TextoJornadasJugadas(jornadas));
    casillas[1]->setText(pena::TextoValorInforme(invertido));
    casillas[2]->setText(pena::TextoValorInforme(obtenido));
    casillas[3]->setText(pena::TextoValorInforme(resultado));
    colorTexto(casillas[3], pena::ColorResultado(resultado));
    casillas[4]->setText(pena::TextoRentabilidad(resultado, invertido));
}

// Expects as many headings as the columns given to vaciar.
void VentanaInforme::ponerCabeceras(const QStringList &cabeceras)
{
    Grid &g = *rejillaJornadas;
    const int columnas = int(cabeceras.size());
    for (int c = 1; c < columnas; ++c)
        g.setColWidth(c, AnchoColumna);
    // The scroll bar's width is set aside even while the rows fit. Four headings on a grid of 7560
    // twips leave 7560 - 3 * 1750 = 2310 less the bar.
    g.setColWidth(0, pixelsToTwips(g.width()) - verticalScrollBarWidthTwips() -
                         AnchoColumna * (columnas - 1));
    for (int c = 0; c < columnas; ++c)
        g.setText(0, c, cabeceras[c]);
}

void VentanaInforme::rotular(const VentanaPena &pena, const QString &titulo)
{
    etiquetaPena->setText(pena.nombrePena());
    // The last five characters of the label carry the season; titulo brings its own "Temporada ".
    etiquetasTitulo[0]->setText(titulo + pena.temporadaPena().right(5));
}

void VentanaInforme::mostrarAlFrente()
{
    // On a window already visible show() changes nothing, so raise() and activateWindow() bring it
    // forward.
    show();
    raise();
    activateWindow();
}
