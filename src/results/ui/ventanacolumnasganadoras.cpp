/*
 * Lists the winning columns of a chosen season and prints that list. The constructor prepares the
 * grid and fills the season combo from the jornadas file, leaving nothing selected. Choosing a
 * season makes mostrarTemporada read the file again and refill the grid, and imprimir prints the
 * texts of the grid, not the file. These steps hold m_ocupada while they run, and a load, a print
 * or the exit button does nothing when it is already busy.
 */
#include "results/ui/ventanacolumnasganadoras.h"

#include "columns/ui/cabeceralistado.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "results/columnasganadoras.h"
#include "results/estadisticasganadoras.h"
#include "season/registros.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// 372 twips square at 96 dots an inch.
QImage iconoPrograma(const QWidget *ventana)
{
    // Without an application icon the style's computer icon stands in, so the printed heading
    // still has a picture.
    QIcon icono = QApplication::windowIcon();
    if (icono.isNull())
        icono = ventana->style()->standardIcon(QStyle::SP_ComputerIcon);
    QImage imagen = icono.pixmap(25, 25).toImage();
    if (imagen.isNull())
        return imagen;
    // pixmap can return fewer pixels than asked, or more on a high-density screen, so the image is
    // brought to exactly 25 x 25.
    imagen = imagen.scaled(25, 25);
    // Dots per metre for 96 dots an inch: 96 / 0.0254 = 3779.5, rounded up. This fixes the image's
    // physical size, whatever the screen's density.
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    return imagen;
}

} // namespace

VentanaColumnasGanadoras::VentanaColumnasGanadoras(const QString &rutaTemporada, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ruta(rutaTemporada)
{
    setHelpContext(this, 1520);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Columnas Ganadoras]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    etiquetaTitulo = new QLabel(QStringLiteral("Columnas Ganadoras"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    QFont cabecera = etiquetaTitulo->font();
    cabecera.setBold(true);
    cabecera.setPointSize(cabecera.pointSize() + 4);
    etiquetaTitulo->setFont(cabecera);
    etiquetaTemporada = new QLabel(QStringLiteral("Temporada"), this);
    setControlName(etiquetaTemporada, Controles::etiquetaTemporada);
    comboTemporada = new QComboBox(this);
    setControlName(comboTemporada, Controles::comboTemporada);
    rejillaColumnas = new Grid(this);
    setControlName(rejillaColumnas, Controles::rejillaColumnas);
    rejillaColumnas->setFixedWidth(380);
    botonImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    setControlName(botonImprimir, Controles::botonImprimir);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    setKeyRole(botonSalir, KeyRole::Escape);
    iconoCabecera = iconoPrograma(this);

    auto *temporada = new QHBoxLayout;
    temporada->addWidget(etiquetaTemporada);
    temporada->addWidget(comboTemporada, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonImprimir);
    botones->addWidget(botonSalir);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(etiquetaTitulo, 0, Qt::AlignHCenter);
    capa->addLayout(temporada);
    capa->addWidget(rejillaColumnas);
    capa->addLayout(botones);

    // activated comes only from the user's choice, so filling the combo or clearing its selection
    // in code loads nothing. Picking the same season again does reload it.
    connect(comboTemporada, &QComboBox::activated, this,
            &VentanaColumnasGanadoras::mostrarTemporada);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaColumnasGanadoras::imprimir);
    // Closing deletes the window, so the button is ignored while a load or a print is still using
    // it.
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            close();
    });

    // What the window shows on opening.
    const BusyGuard ocupada(m_ocupada);
    // The order matters: the row height follows from the font, and the grid's fixed height from
    // the row height.
    rejillaColumnas->setFont(QFont(QStringLiteral("Courier New"), 12));
    rejillaColumnas->fitRowsToFont();
    // The heading and 18 jornadas, whole.
    rejillaColumnas->setFixedHeight(rejillaColumnas->heightForRows(19));
    rejillaColumnas->setRows(1);
    rejillaColumnas->setCols(2);
    rejillaColumnas->setFixedRows(1);
    rejillaColumnas->setFixedCols(0);
    rejillaColumnas->setColWidth(0, 700);
    // The second column takes what the first one's 700 twips leave, less 15, which is one pixel at
    // 96 dots an inch. There, 380 pixels are 5700 twips, and the column gets 4985.
    rejillaColumnas->setColWidth(1, pixelsToTwips(rejillaColumnas->width()) - 715);
    rejillaColumnas->setText(0, 0, QStringLiteral("Jorn."));
    rejillaColumnas->setText(0, 1, QStringLiteral("Columna"));
    const QFont arial(QStringLiteral("Arial"), 10, QFont::Bold);
    for (int c = 0; c < 2; ++c) {
        // Only the two heading cells change to Arial; the rows below keep the fixed-width font, in
        // which the signs of all columns line up.
        rejillaColumnas->setCellFont(0, c, arial);
        rejillaColumnas->setColAlignment(c, Qt::AlignHCenter | Qt::AlignBottom);
    }
    runGuarded(this, [this] {
        // A season whose records lie in separate stretches of the file is offered once for each
        // stretch.
        comboTemporada->addItems(EstadisticasGanadoras::ListaTemporadas(
            readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas))));
        // Adding items to an empty combo selects the first one, so the selection is cleared to
        // agree with the grid, which shows no season yet.
        comboTemporada->setCurrentIndex(-1);
    });

    // Fixed only after the combo and the grid are set up, since both count in the size hint, and
    // before centring, which needs the final size.
    setFixedSize(sizeHint());
    centerOnScreen(this);
}

void VentanaColumnasGanadoras::mostrarTemporada()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupada(m_ocupada);
        // The old rows go before the file is read, so a failed read leaves the heading alone and
        // not another season's columns under the new choice.
        rejillaColumnas->setRows(1);
        const auto filas =
            ColumnasGanadoras(readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas)),
                              comboTemporada->currentText());
        // One row more than the records, for the heading: 38 records make 39 rows, and record i
        // goes to row i + 1.
        rejillaColumnas->setRows(int(filas.size()) + 1);
        for (int i = 0; i < filas.size(); ++i) {
            rejillaColumnas->setText(i + 1, 0, QString::number(filas[i].jornada));
            rejillaColumnas->setText(i + 1, 1, filas[i].columna);
        }
    });
}

// With no season chosen, the printout has a title without a season and the grid's heading line
// alone.
void VentanaColumnasGanadoras::imprimir()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupada(m_ocupada);
        applyPrinterSetting();
        printWithProgress(this, 1, [this](PrintStop &detener) {
            PrintJob trabajo(printerSurface(detener));
            PrintSurface &p = trabajo.surface();
            // Rows past the end of the sheet go on to a new one.
            p.setAutoPageBreak(true);
            ImprimirCabeceraListado(p, 1400, 900, iconoCabecera);
            p.setFontItalic(false);
            p.setCurrentX(1400);
            p.setCurrentY(1400);
            p.setFontSize(14);
            p.print(QStringLiteral("Col. Ganadoras Temporada ") + comboTemporada->currentText());
            p.setCurrentY(p.currentY() + 200);
            p.setFontUnderline(false);
            p.setFontBold(false);
            p.setFontName(QStringLiteral("Courier New"));
            p.setFontSize(11);
            // Starts at row 0, so the grid's own heading becomes the first line of the list. It is
            // printed once and not repeated on further sheets.
            for (int f = 0; f < rejillaColumnas->rows(); ++f) {
                p.setCurrentX(1600);
                // Stay keeps the position on this line, so the signs are printed beside the
                // jornada; the second print omits it and moves on to the next line.
                p.print(rejillaColumnas->text(f, 0), PrintSurface::End::Stay);
                p.setCurrentX(2600);
                p.print(rejillaColumnas->text(f, 1));
            }
            trabajo.end();
        });
    });
}
