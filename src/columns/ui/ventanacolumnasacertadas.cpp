/*
 * Lists the bets that hit in a grid, one row a bet, and prints that list page by page. llenar
 * sorts the bets and writes the cells; imprimir later reads the text back from those cells, so the
 * paper shows what the grid holds at that moment. Screen and paper share the caption texts and the
 * choice of grid columns. The page count is worked out before the first row is printed, by a loop
 * that has to take the same steps as the one that draws.
 */
#include "ventanacolumnasacertadas.h"

#include "cabeceralistado.h"
#include "columns/columnasacertadas.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/numberformat.h"
#include "controlesinforme.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int AnchoRejilla = 4092;
// Where the printed cells of columns 0, 2 and 3 end, and where their captions start.
constexpr double FinColumna[] = {3000, 4200, 5620};
constexpr double Titulos[] = {2500, 3700, 5050};
// Grid columns shown and printed, in their order on paper. The position in this array, 0 to 2, is
// also the index into Titulos, FinColumna and titulo(), so the four must change together.
constexpr int ColumnasImpresas[] = {0, 2, 3};

// k is a position in ColumnasImpresas, 0 to 2, not a grid column: grid column 3 has the caption
// titulo(2). The array is static because a reference into it is returned.
const QString &titulo(int k)
{
    static const QString textos[] = {QStringLiteral("Boleto"), QStringLiteral("Columna"),
                                     QStringLiteral("Aciertos")};
    return textos[k];
}

// Used to draw the captions and, in paginasLista, to measure them, so a change here reaches both.
const PrintFont FuenteTitulos{QStringLiteral("Courier New"), 12, false, false, true};
constexpr double BajoTitulos = 100;

// Line 4 of the heading: the captions of the three printed columns, then 100 twips more.
void imprimirTitulos(PrintSurface &p)
{
    p.setFont(FuenteTitulos);
    for (int k = 0; k < 3; ++k) {
        p.setCurrentX(Titulos[k]);
        // The first two captions leave the print position on the line; the third ends it, which
        // moves Y down before the gap is added.
        p.print(titulo(k), k < 2 ? PrintSurface::End::Stay : PrintSurface::End::LineEnd);
    }
    p.setCurrentY(p.currentY() + BajoTitulos);
    // Only the underline goes: the rows that follow are printed, and measured, in the rest of the
    // caption font.
    p.setFontUnderline(false);
}

// Where the captions of every page after the first start, and the gap under each row.
constexpr double ArribaSiguientes = 600;
constexpr double SeparacionFilas = 50;

// The pages `filas` rows take from the surface's position on, with its font, breaking as
// imprimir() does: the same steps, so the count matches the pages drawn.
qint64 paginasLista(const PrintSurface &p, qint64 filas)
{
    // Needs the surface as imprimirTitulos leaves it: the row height comes from the current font,
    // and y starts under the captions.
    const double alto = p.textHeight();
    const double fondo = p.printableHeight();
    const double arriba =
        ArribaSiguientes + QFontMetricsF(FuenteTitulos.qfont()).height() + BajoTitulos;
    double y = p.currentY();
    // Starts at 1 because the page with the heading exists even with no rows.
    qint64 paginas = 1;
    for (qint64 r = 0; r < filas; ++r) {
        // A row that ends exactly at the bottom still fits. With alto 240, fondo 3500 and y 3000,
        // the first row ends at 3240 and y becomes 3290; the second would end at 3530, so it opens
        // page 2 at arriba.
        if (y + alto > fondo) {
            ++paginas;
            y = arriba;
        }
        y += alto;
        y += SeparacionFilas;
    }
    return paginas;
}

} // namespace

VentanaColumnasAcertadas::VentanaColumnasAcertadas(EstadoPrincipal &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1044);
    setWindowTitle(QStringLiteral("Corvanta [Columnas acertadas]"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(5055 - 90), twipsToPixels(5925 - 405));

    etiquetaTitulo = new QLabel(QStringLiteral("Localización de Columnas acertadas"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    // The title reaches 120 twips past the grid on either side: the desktop's bold face is wider
    // than the layout's.
    etiquetaTitulo->setGeometry(rectTwips(360, 240, AnchoRejilla + 240, 612));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont negrita(QStringLiteral("Arial"), 12);
    negrita.setBold(true);
    etiquetaTitulo->setFont(negrita);
    colorearTitulo(etiquetaTitulo, QColor(0, 0, 128));

    rejillaAciertos = new Grid(this);
    setControlName(rejillaAciertos, Controles::rejillaAciertos);
    rejillaAciertos->setGeometry(rectTwips(480, 960, AnchoRejilla, AnchoRejilla));
    rejillaAciertos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaAciertos->setCols(4);
    rejillaAciertos->setRows(1);
    rejillaAciertos->setFixedRows(1);
    rejillaAciertos->setFixedCols(0);
    const int barra = pixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The width left by the scroll bar is split in three, less 10 twips a column, so that columns
    // and bar stay inside the grid. With a bar of 255: 3837 / 3 - 10 = 1269, and 3 x 1269 + 255 =
    // 4062 of the 4092.
    const int ancho = int(roundHalfEven((AnchoRejilla - barra) / 3.0 - 10));
    for (int c : ColumnasImpresas) {
        rejillaAciertos->setColWidth(c, ancho);
        rejillaAciertos->setColAlignment(c, Qt::AlignCenter);
    }
    // Zero width hides the plain slip number, which llenar still fills in.
    rejillaAciertos->setColWidth(1, 0);
    for (int k = 0; k < 3; ++k)
        rejillaAciertos->setText(0, ColumnasImpresas[k], titulo(k));

    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int izquierda) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setGeometry(rectTwips(izquierda, 5280, 1212, 372));
        // Otherwise Qt could let Enter press one of these buttons while the focus is elsewhere in
        // the dialog.
        b->setAutoDefault(false);
        return b;
    };
    botonCancelar = boton(Controles::botonCancelar, QStringLiteral("&Cancelar"), 1200);
    setKeyRole(botonCancelar, KeyRole::Escape);
    botonImprimir = boton(Controles::botonImprimir, QStringLiteral("&Imprimir"), 2640);
    connect(botonCancelar, &QPushButton::clicked, this, &VentanaColumnasAcertadas::cancelar);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaColumnasAcertadas::imprimir);
}

VentanaColumnasAcertadas::~VentanaColumnasAcertadas() = default;

bool VentanaColumnasAcertadas::llenar(std::vector<std::pair<qint64, int>> filas,
                                      const AvanceDetenible &avance)
{
    // A bet's ordinal orders it by slip and then column.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    Grid &g = *rejillaAciertos;
    // One row more than the bets, for the captions in row 0; an empty list leaves the captions
    // alone.
    g.setRows(int(filas.size()) + 1);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto [ordinal, clase] = filas[i];
        const UbicacionApuesta u = ubicarApuesta(ordinal);
        const int fila = int(i) + 1;
        g.setText(fila, 0, formatNumber(double(u.boleto), u"#,##0"));
        g.setText(fila, 1, QString::number(u.boleto));
        g.setText(fila, 2, QString::number(u.columna));
        g.setText(fila, 3, QString::number(clase));
        // Asked after the row is written, so the first call gets 1. A true answer ends the filling
        // with the grid already at its full number of rows, those below not written by this call.
        if (avance && avance(qint64(i) + 1))
            return false;
    }
    return true;
}

void VentanaColumnasAcertadas::cancelar()
{
    done(QDialog::Rejected);
}

void VentanaColumnasAcertadas::imprimir()
{
    runGuarded(
        this,
        [this] {
            BusyGuard ocupada(m_busy);
            applyPrinterSetting();
            // The pages are known once the captions are drawn on the printer's page.
            printWithProgress(this, 0, [&](PrintStop &detener) {
                PrintSurface &p = printerSurface(detener);
                PrintJob trabajo(p);
                ImprimirCabeceraListado(p, 1500, 600, false);
                p.setFont({QStringLiteral("Courier New"), 14, true, false, false});
                p.setCurrentX(1500);
                p.setCurrentY(1000);
                p.print(QStringLiteral("Jornada ") + m_principal.datosJornada().jornada +
                        QStringLiteral(", ") + m_principal.estado().nombre());
                p.setFont({QStringLiteral("Courier New"), 14, false, false, true});
                p.setCurrentX(1500);
                p.print(QStringLiteral("Localización de Columnas acertadas"));
                p.setCurrentY(p.currentY() + 300);
                // Has to come right before paginasLista, which starts from the position and font
                // it leaves.
                imprimirTitulos(p);

                const qint64 paginas = paginasLista(p, rejillaAciertos->rows() - 1);
                // A refusal returns before any row is printed and before trabajo.end().
                if (!detener.confirmPages(this, paginas))
                    return;
                // The progress was opened with 0 pages; from here it has the real count.
                detener.setPages(paginas);
                for (int r = 1; r < rejillaAciertos->rows(); ++r) {
                    // A row that does not fit goes on a new page under the captions again.
                    if (p.currentY() + p.textHeight() > p.printableHeight()) {
                        // Reports the page just finished, before the next one starts. The call
                        // after the loop reports the last, so a list of 3 pages reports 3 times,
                        // as setPages announced.
                        detener.page();
                        p.newPage();
                        p.setCurrentY(ArribaSiguientes);
                        imprimirTitulos(p);
                    }
                    for (int k = 0; k < 3; ++k) {
                        const QString texto = rejillaAciertos->text(r, ColumnasImpresas[k]);
                        // Aligns the cell to the right: a text 600 wide in the first column starts
                        // at 3000 - 600 = 2400.
                        p.setCurrentX(FinColumna[k] - p.textWidth(texto));
                        p.print(texto,
                                k < 2 ? PrintSurface::End::Stay : PrintSurface::End::LineEnd);
                    }
                    // paginasLista adds this same gap after each row; if the two differ, the
                    // announced count no longer matches the pages drawn.
                    p.setCurrentY(p.currentY() + SeparacionFilas);
                }
                detener.page();
                trabajo.end();
            });
        },
        Messages::ErrorIcon::None);
}
