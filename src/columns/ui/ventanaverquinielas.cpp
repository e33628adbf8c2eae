/*
 * Shows the played columns one slip at a time and prints the slip on view. The constructor lays
 * out the controls, then cargar fills in the match names, counts the slips, sets the scroll bar's
 * range and loads slip 1. From then on each move of the bar runs Escrol, which empties the grid
 * and has llenarBoleto read the new slip into m_columnas and the grid. imprimirUna prints from
 * m_columnas, the grid and the labels, so it does not read the played set again.
 */
#include "ventanaverquinielas.h"

#include "cabeceralistado.h"
#include "columns/boletos.h"
#include "columns/conjuntojuega.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/numberformat.h"
#include "common/win1252.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "visorquinielas.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <limits>

namespace {

constexpr int Partidos = 14;
constexpr int AyudaVerQuinielas = 430;
// Both widths are in twips. AnchoRejilla is the width of the grid control and also the total that
// cargar shares out among the columns.
constexpr int AnchoSigno = 230;
constexpr int AnchoRejilla = 4935;

// Returned by reference so that Mostrar can store a new window in it. The QPointer turns null by
// itself when the window is destroyed, so no closing code has to clear it.
QPointer<VentanaVerQuinielas> &ventanaAbierta()
{
    static QPointer<VentanaVerQuinielas> abierta;
    return abierta;
}

QString caracter(char c)
{
    return QString(fromWindows1252(c));
}

QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto,
                 const QRect &sitio, const QFont &fuente)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    l->setGeometry(sitio);
    l->setFont(fuente);
    return l;
}

QFont fuente(const QString &nombre, double puntos, bool negrita)
{
    QFont f(nombre);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

} // namespace

VentanaVerQuinielas *VentanaVerQuinielas::abierta()
{
    return ventanaAbierta();
}

// The busy test comes first, so a busy main window gives null even when a viewer is already open.
// With one open, principal and parent are ignored; a new one keeps principal by reference, so
// principal has to outlive it.
VentanaVerQuinielas *VentanaVerQuinielas::Mostrar(EstadoPrincipal &principal, QWidget *parent)
{
    if (principal.ocupada())
        return nullptr;
    QPointer<VentanaVerQuinielas> &abierta = ventanaAbierta();
    if (!abierta)
        abierta = new VentanaVerQuinielas(principal, parent);
    abierta->show();
    abierta->raise();
    abierta->activateWindow();
    return abierta;
}

VentanaVerQuinielas::VentanaVerQuinielas(EstadoPrincipal &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, AyudaVerQuinielas);
    setWindowTitle(QStringLiteral("Corvanta [Ver Quinielas]"));
    keepCenteredOnScreen(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(7905 - 90), twipsToPixels(5460 - 405));

    rejillaBoleto = new Grid(this);
    setControlName(rejillaBoleto, Controles::rejillaBoleto);
    rejillaBoleto->setGeometry(rectTwips(360, 360, AnchoRejilla, 3945));
    rejillaBoleto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaBoleto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Whole pixels a row: the rows of the slip must add up to no more than the grid's height.
    rejillaBoleto->setDefaultRowHeightTwips(
        pixelsToTwips((twipsToPixels(3945) - 2 * rejillaBoleto->frameWidth()) / Partidos));
    // Row r holds match r + 1. Column 0 holds the match name, so column k of m_columnas, counted
    // from 0, goes to grid column k + 1.
    rejillaBoleto->setRows(Partidos);
    rejillaBoleto->setCols(1 + ColumnasPorBoleto);
    rejillaBoleto->setFixedRows(0);
    rejillaBoleto->setFixedCols(0);

    const QFont arial9 = fuente(QStringLiteral("Arial"), 9, false);
    const QFont arial9b = fuente(QStringLiteral("Arial"), 9, true);
    etiquetaTituloPleno =
        etiqueta(this, Controles::etiquetaTituloPleno, QStringLiteral("Pleno al 15"),
                 rectTwips(360, 4335, 1095, 255), arial9b);
    etiquetaPleno = etiqueta(this, Controles::etiquetaPleno, QString(),
                             rectTwips(1440, 4320, 615, 255), arial9b);
    etiquetaPleno->setFrameShape(QFrame::Box);
    etiquetaPleno->setAlignment(Qt::AlignCenter);
    etiquetaTituloQuiniela = etiqueta(this, Controles::etiquetaTituloQuiniela,
                                      QStringLiteral("QUINIELA"), rectTwips(360, 4710, 1095, 255),
                                      fuente(QStringLiteral("MS Sans Serif"), 8.25, true));
    etiquetaNumeroBoleto = etiqueta(this, Controles::etiquetaNumeroBoleto, QString(),
                                    rectTwips(1440, 4680, 855, 255), arial9);
    etiquetaNumeroBoleto->setFrameShape(QFrame::Box);
    etiquetaNumeroBoleto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A child label does not paint its palette's Window colour unless told to fill its background,
    // so the white set below needs this.
    etiquetaNumeroBoleto->setAutoFillBackground(true);
    QPalette blanco = etiquetaNumeroBoleto->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    etiquetaNumeroBoleto->setPalette(blanco);

    barraBoletos = new QScrollBar(Qt::Horizontal, this);
    setControlName(barraBoletos, Controles::barraBoletos);
    barraBoletos->setGeometry(rectTwips(2640, 4680, 2655, 252));
    barraBoletos->setRange(1, 1);
    barraBoletos->setValue(1);

    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int arriba, int alto) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setGeometry(rectTwips(5880, arriba, 1575, alto));
        b->setFont(arial9);
        // Otherwise QDialog could let Enter press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    botonVerTodas = boton(Controles::botonVerTodas, QStringLiteral("&Ver Todas"), 3120, 375);
    botonImprimirUna =
        boton(Controles::botonImprimirUna, QStringLiteral("I&mprimir Una"), 3600, 372);
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), 4080, 372);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(Controles::botonSalir, QStringLiteral("&Salir"), 4560, 372);
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonVerTodas, &QPushButton::clicked, this, &VentanaVerQuinielas::verTodas);
    connect(botonImprimirUna, &QPushButton::clicked, this, &VentanaVerQuinielas::imprimirUna);
    connect(botonAyuda, &QPushButton::clicked, this, &VentanaVerQuinielas::ayuda);
    connect(botonSalir, &QPushButton::clicked, this, &VentanaVerQuinielas::salir);

    cargar();
    // Connected only after cargar, so nothing it does to the bar can set off Escrol; cargar loads
    // slip 1 itself.
    connect(barraBoletos, &QScrollBar::valueChanged, this, &VentanaVerQuinielas::Escrol);
}

VentanaVerQuinielas::~VentanaVerQuinielas() = default;

void VentanaVerQuinielas::cargar()
{
    Grid &g = *rejillaBoleto;
    for (int c = 0; c <= ColumnasPorBoleto; ++c)
        g.setColWidth(c, AnchoSigno);
    // Replaces the width the loop gave column 0: the match name takes what the sign columns leave,
    // so the widths add up to AnchoRejilla. With 8 columns a slip that is 4935 - 8 * 230 = 3095
    // twips.
    g.setColWidth(0, AnchoRejilla - ColumnasPorBoleto * AnchoSigno);
    for (int c = 1; c <= ColumnasPorBoleto; ++c)
        g.setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    const DatosJornada jornada = m_principal.datosJornada();
    for (int r = 0; r < Partidos; ++r) {
        g.setText(r, 0, jornada.partidos.at(r));
        // Matches 1 to 4 and 9 to 11 in the darker pair, the others in the lighter one.
        const bool oscura = r <= 3 || (r >= 8 && r <= 10);
        g.setCellBackColor(r, 0, oscura ? QColor(255, 128, 0) : QColor(255, 192, 128));
        for (int c = 1; c <= ColumnasPorBoleto; ++c)
            g.setCellBackColor(r, c, oscura ? QColor(193, 202, 253) : QColor(220, 232, 254));
    }
    runGuarded(
        this,
        [this] {
            const ConjuntoJugado jugado = conjuntoSegunJuega(m_principal.estado());
            m_boletos = NumBoletos(jugado.jugadas);
            // The bar works in int while the count is qint64, and slip 1 must stay in range. A
            // count of 0 gives 1 to 1 and 3000000000 gives 1 to 2147483647; m_boletos keeps the
            // real count.
            barraBoletos->setRange(
                1, int(std::clamp<qint64>(m_boletos, 1, std::numeric_limits<int>::max())));
            llenarBoleto(1);
            etiquetaNumeroBoleto->setText(QStringLiteral("1 "));
        },
        Messages::ErrorIcon::None);
}

// boleto counts from 1. Only the columns the slip has are written, so the grid must be blank
// beforehand: cargar calls this on a new grid and Escrol clears it first. A slip of 3 columns
// fills grid columns 1 to 3 and leaves the rest empty.
void VentanaVerQuinielas::llenarBoleto(qint64 boleto)
{
    const ConjuntoJugado jugado = conjuntoSegunJuega(m_principal.estado());
    m_columnas = ColumnasBoleto(jugado.ruta, jugado.registros, boleto);
    for (qsizetype k = 0; k < m_columnas.size(); ++k) {
        const RegColumna &c = m_columnas.at(k);
        for (int m = 0; m < Partidos; ++m)
            rejillaBoleto->setText(m, int(k) + 1, caracter(c.Signos[m]));
    }
    // first() needs a column to exist. Goal characters 2 and 1 show as 2-1.
    if (!m_columnas.isEmpty()) {
        const RegColumna &primera = m_columnas.first();
        etiquetaPleno->setText(caracter(primera.Pleno[0]) + u'-' + caracter(primera.Pleno[1]));
    }
}

void VentanaVerQuinielas::Escrol()
{
    const int boleto = barraBoletos->value();
    rejillaBoleto->hide();
    // Cleared before the read, so that if it fails imprimirUna has no columns of the former slip
    // left to print.
    m_columnas.clear();
    for (int r = 0; r < Partidos; ++r) {
        for (int c = 1; c <= ColumnasPorBoleto; ++c)
            rejillaBoleto->setText(r, c, QString());
    }
    runGuarded(
        this,
        [&] {
            llenarBoleto(boleto);
            rejillaBoleto->show();
            etiquetaNumeroBoleto->setText(formatNumber(double(boleto), u"#,##0") + u' ');
        },
        Messages::ErrorIcon::None);
}

void VentanaVerQuinielas::imprimirUna()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        // Held until the lambda ends, by an exception too. Meanwhile a second print is refused and
        // salir will not close the window, whose grid, labels and m_columnas the job is still
        // reading.
        BusyGuard ocupada(m_busy);
        applyPrinterSetting();
        printWithProgress(this, 1, [&](PrintStop &detener) {
            PrintSurface &p = printerSurface(detener);
            PrintJob trabajo(p);
            const DatosJornada jornada = m_principal.datosJornada();
            ImprimirCabeceraListado(p, 1000, 500, false);
            p.setFontSize(12);
            p.setFontItalic(false);
            p.setFontUnderline(false);
            p.setCurrentX(1000);
            p.setCurrentY(900);
            p.print(QStringLiteral("JORNADA ") + jornada.jornada + QStringLiteral(",  Fecha ") +
                    jornada.fecha);
            p.setFontSize(11);
            p.setCurrentX(1000);
            p.print(m_principal.estado().nombre());
            p.setFont({QStringLiteral("Courier New"), 11, true, false, true});
            p.setCurrentX(1000);
            p.setCurrentY(2100);
            p.print(QStringLiteral("Quiniela Nº") + etiquetaNumeroBoleto->text());
            p.setFontBold(false);
            p.setFontUnderline(false);
            p.setCurrentY(p.currentY() + 200);
            // Top of the match rows. The names print downwards from here, and each sign column
            // starts again from this height so that its signs line up with the names.
            const double arriba = p.currentY();
            for (int r = 0; r < Partidos; ++r) {
                p.setCurrentX(1000);
                p.print(rejillaBoleto->text(r, 0));
            }
            for (qsizetype k = 0; k < m_columnas.size(); ++k) {
                p.setCurrentY(arriba);
                for (int m = 0; m < Partidos; ++m) {
                    p.setCurrentX(5000 + 400 * double(k));
                    p.print(caracter(m_columnas.at(k).Signos[m]));
                }
            }
            p.setFontBold(true);
            p.setCurrentX(1000);
            // The position is below row 14 here, left there by the last sign column or, with no
            // columns, by the names.
            p.setCurrentY(p.currentY() + 200);
            p.print(QStringLiteral("Pleno al 15: ") + etiquetaPleno->text());
            trabajo.end();
        });
    });
}

void VentanaVerQuinielas::verTodas()
{
    // Given this window's parent and not the window itself, so the preview does not depend on a
    // dialog that is deleted when closed.
    VisorQuinielas::Mostrar(m_principal, parentWidget());
}

void VentanaVerQuinielas::ayuda()
{
    showHelp(this, AyudaVerQuinielas);
}

void VentanaVerQuinielas::salir()
{
    if (!m_busy.isBusy())
        close();
}
