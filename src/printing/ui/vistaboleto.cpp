/*
 * Draws one slip of the played set at a time and moves between slips with a scroll bar. The
 * constructor only lays out the controls; Cargar then reads the set, fixes the bar's range and
 * shows slip 1. After that a change of the bar's value runs Escrol, which asks m_conjunto for the
 * set again and redraws the grid. The bar's value is the one record of which slip is shown, while
 * m_boletos keeps the full 64-bit count that the bar may have to cut.
 */
#include "vistaboleto.h"

#include "common/numberformat.h"
#include "common/win1252.h"
#include "platform/error.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QScrollBar>
#include <limits>

namespace {

constexpr int Partidos = 14;
constexpr int AltoFila = 240; // twips
constexpr int AnchoRejilla = 2880;

QString caracter(char c)
{
    return QString(fromWindows1252(c));
}

QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto,
                 const QRect &sitio)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    l->setGeometry(sitio);
    return l;
}

} // namespace

VistaBoleto::VistaBoleto(std::function<ConjuntoJugado()> conjunto, QWidget *parent)
    : QFrame(parent), m_conjunto(std::move(conjunto))
{
    setControlName(this, Controles::vistaBoleto);
    setFrameShape(QFrame::StyledPanel);
    resize(twipsToPixels(3120), twipsToPixels(4680));

    rejillaColumnas = new Grid(this);
    setControlName(rejillaColumnas, Controles::rejillaColumnas);
    rejillaColumnas->setGeometry(rectTwips(120, 120, AnchoRejilla, Partidos * AltoFila));
    rejillaColumnas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaColumnas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaColumnas->setFont(QFont(QStringLiteral("Arial"), 8));
    rejillaColumnas->setRows(Partidos);
    rejillaColumnas->setCols(9);
    rejillaColumnas->setFixedRows(0);
    rejillaColumnas->setFixedCols(1);
    rejillaColumnas->setDefaultRowHeightTwips(AltoFila);
    const int ancho = AltoFila;
    // What the sign columns leave goes to the match numbers: with eight columns of 240 twips, 2880
    // - 1920 = 960.
    rejillaColumnas->setColWidth(0, AnchoRejilla - ColumnasPorBoleto * ancho);
    for (int c = 1; c <= ColumnasPorBoleto; ++c) {
        rejillaColumnas->setColWidth(c, ancho);
        rejillaColumnas->setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    }
    for (int r = 0; r < Partidos; ++r) {
        rejillaColumnas->setRowHeightTwips(r, AltoFila);
        // The last row's position is final only once the heights of the rows above it are set, so
        // the grid is measured on the last pass, in its own pixels; the frame counts twice, for
        // the top and bottom borders.
        if (r == Partidos - 1)
            // The 14 rows whole inside the grid's own border.
            rejillaColumnas->resize(rejillaColumnas->width(),
                                    rejillaColumnas->rowViewportPosition(r) +
                                        rejillaColumnas->rowHeight(r) +
                                        2 * rejillaColumnas->frameWidth());
        rejillaColumnas->setText(r, 0, QString::number(r + 1) + u' ');
        // Matches 1 to 4 and 9 to 11 in the darker pair, the others in the lighter one.
        const bool oscura = r <= 3 || (r >= 8 && r <= 10);
        rejillaColumnas->setCellBackColor(r, 0,
                                          oscura ? QColor(255, 128, 0) : QColor(255, 192, 128));
        for (int c = 1; c <= ColumnasPorBoleto; ++c) {
            rejillaColumnas->setCellBackColor(
                r, c, oscura ? QColor(193, 202, 253) : QColor(220, 232, 254));
        }
    }

    // 120 + 3360 + 120 = 3600 twips. The labels then start at 3600 and 3915 and the scroll bar at
    // 4290, ending at 4545 inside the 4680 of the frame.
    const int abajo = 120 + Partidos * AltoFila + 120;
    etiquetaPleno = etiqueta(this, Controles::etiquetaPleno, QStringLiteral("Pleno al 15"),
                             rectTwips(120, abajo, 1200, 255));
    etiquetaSignosPleno =
        etiqueta(this, Controles::etiquetaSignosPleno, QString(), rectTwips(1380, abajo, 600, 255));
    etiquetaBoleto = etiqueta(this, Controles::etiquetaBoleto, QStringLiteral("BOLETO"),
                              rectTwips(120, abajo + 315, 1200, 255));
    etiquetaNumeroBoleto = etiqueta(this, Controles::etiquetaNumeroBoleto, QString(),
                                    rectTwips(1380, abajo + 315, 1000, 255));
    etiquetaNumeroBoleto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {etiquetaSignosPleno, etiquetaNumeroBoleto}) {
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setFont(negrita);
    }

    barraBoletos = new QScrollBar(Qt::Horizontal, this);
    setControlName(barraBoletos, Controles::barraBoletos);
    barraBoletos->setGeometry(rectTwips(120, abajo + 690, AnchoRejilla, 255));
    barraBoletos->setRange(1, 1);
    barraBoletos->setValue(1);
    // Connected after the range and value are set, so building the preview does not run Escrol and
    // read the set.
    connect(barraBoletos, &QScrollBar::valueChanged, this, &VistaBoleto::Escrol);
}

// Clears the sign cells and leaves column 0, which holds the match numbers written once by the
// constructor.
void VistaBoleto::vaciarColumnas()
{
    for (int r = 0; r < Partidos; ++r) {
        for (int c = 1; c <= ColumnasPorBoleto; ++c)
            rejillaColumnas->setText(r, c, QString());
    }
}

// Column p of the list goes to grid column p + 1. Cells beyond the list keep their text, so a
// redraw must call vaciarColumnas first. The Pleno comes from the first column; an empty list
// leaves its label as it was.
void VistaBoleto::mostrarColumnas(const QList<RegColumna> &columnas)
{
    for (qsizetype p = 0; p < columnas.size(); ++p) {
        const RegColumna &c = columnas.at(p);
        for (int m = 0; m < Partidos; ++m)
            rejillaColumnas->setText(m, int(p) + 1, caracter(c.Signos[m]));
        if (p == 0)
            etiquetaSignosPleno->setText(caracter(c.Pleno[0]) + u'-' + caracter(c.Pleno[1]));
    }
}

void VistaBoleto::Cargar()
{
    try {
        const ConjuntoJugado jugado = m_conjunto();
        m_boletos = NumBoletos(jugado.jugadas);
        // Without the blocker a change of value here would run Escrol, which reads the set a
        // second time and reports a failure in a message, while the load must stay silent. The
        // destructor unblocks the bar on an exception too.
        const QSignalBlocker bloqueo(barraBoletos);
        // An empty set still gives the range 1 to 1, and a count too large for int is cut to the
        // largest int.
        barraBoletos->setRange(
            1, int(std::clamp<qint64>(m_boletos, 1, std::numeric_limits<int>::max())));
        barraBoletos->setValue(1);
        mostrarColumnas(ColumnasBoleto(jugado.ruta, jugado.registros, 1));
        etiquetaNumeroBoleto->setText(QStringLiteral("1 "));
    } catch (const std::exception &) {
        // The window loads all the same; the preview stays empty.
    }
}

// With slip 40 shown and 25 slips left, the lower maximum moves the value to 25, and that change
// runs Escrol. If the slip is still in range, no signal comes and the grid is not read again.
void VistaBoleto::Recontar(qint64 boletos)
{
    m_boletos = boletos;
    barraBoletos->setMaximum(int(std::clamp<qint64>(boletos, 1, std::numeric_limits<int>::max())));
}

int VistaBoleto::boletoMostrado() const
{
    return barraBoletos->value();
}

void VistaBoleto::Escrol()
{
    const int boleto = barraBoletos->value();
    rejillaColumnas->hide();
    // A slip with fewer columns than the one before would otherwise keep the old signs in its last
    // columns.
    vaciarColumnas();
    try {
        const ConjuntoJugado jugado = m_conjunto();
        mostrarColumnas(ColumnasBoleto(jugado.ruta, jugado.registros, boleto));
    } catch (const std::exception &) {
        Messages::error(this, currentErrorDescription(), Messages::ErrorIcon::None);
        return;
    }
    rejillaColumnas->show();
    etiquetaNumeroBoleto->setText(formatNumber(boleto, u"#,##0") + u' ');
}
