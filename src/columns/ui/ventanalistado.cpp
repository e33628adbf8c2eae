/*
 * Pages through a work file of columns in a single modeless window and prints the whole file.
 * Mostrar reuses or creates the window, lets abrirLista set the title and load the first page, and
 * only then shows it. The title text doubles as state: listaCondicionada reads it to choose the
 * file and the record count, so it must be set before rutaLista or registrosLista is called. From
 * then on the scroll bar drives Escrol, which reads the page for the bar's value from the file
 * again. m_busy keeps paging, printing and the Salir button from overlapping.
 */
#include "ventanalistado.h"

#include "cabeceralistado.h"
#include "columns/listadocolumnas.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/lectorcolumnas.h"
#include "common/numberformat.h"
#include "common/win1252.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int AyudaListado = 280;
// The limit itself still prints without a question: 500 columns go straight through, 501 ask
// first.
constexpr int MaxSinPreguntar = 500;
const QColor Rojo(255, 0, 0);

// The QPointer turns null by itself when the window is destroyed, so a closed window is never
// reached through it. It is returned by reference so that Mostrar can store a new window in it.
QPointer<VentanaListado> &ventanaAbierta()
{
    static QPointer<VentanaListado> abierta;
    return abierta;
}

QString signosDe(const RegColumna &c)
{
    // The whole Signos array is converted by its size, so the record needs no terminating zero.
    return fromWindows1252(QByteArrayView(c.Signos.data(), qsizetype(c.Signos.size())));
}

QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                   const QRect &sitio)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    b->setGeometry(sitio);
    // Push buttons in a QDialog are auto-default, so Enter could press one that does not have the
    // focus; this turns that off.
    b->setAutoDefault(false);
    return b;
}

// The printer keeps its page-break mode from one job to the next: the list turns it on for its
// body only.
class SaltoAutomatico
{
public:
    // The mode found on entry is kept in m_antes, so the destructor restores what was there
    // instead of assuming it was off.
    explicit SaltoAutomatico(PrintSurface &s) : m_s(s), m_antes(s.autoPageBreak())
    {
        m_s.setAutoPageBreak(true);
    }
    // Runs on each way out of the print block: the normal end, the early return when the pages are
    // not confirmed, and an exception.
    ~SaltoAutomatico() { m_s.setAutoPageBreak(m_antes); }
    SaltoAutomatico(const SaltoAutomatico &) = delete;
    SaltoAutomatico &operator=(const SaltoAutomatico &) = delete;

private:
    PrintSurface &m_s;
    bool m_antes;
};

// The keys that walk the list, which the scroll bar answers.
bool recorreLista(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    // Left, Right and the other keys are not taken over and stay with the grid.
    default:
        return false;
    }
}

} // namespace

VentanaListado *VentanaListado::abierta()
{
    return ventanaAbierta();
}

VentanaListado *VentanaListado::Mostrar(EstadoPrincipal &principal, BusyState &ocupadaPrincipal,
                                        Lista lista, QWidget *parent)
{
    // Two separate busy states can refuse the list: the one principal reports and the one the
    // caller passes in.
    if (principal.ocupada() || ocupadaPrincipal.isBusy())
        return nullptr;
    QPointer<VentanaListado> &abierta = ventanaAbierta();
    // Remembered before anything can fail: after an error only a window created in this call may
    // be deleted, while one that was already open stays.
    const bool nueva = !abierta;
    if (nueva)
        abierta = new VentanaListado(principal, parent);
    QPointer<VentanaListado> ventana = abierta;
    // The guard gets the parent and not the list window, which may not be on screen yet and is
    // deleted below if it is new and the load failed.
    const bool hecho = runGuarded(parent, [&] { ventana->abrirLista(lista, ocupadaPrincipal); });
    if (!hecho) {
        // Deleting the window also clears the shared QPointer, so the next call starts with a new
        // one.
        if (nueva && ventana)
            delete ventana;
        return nullptr;
    }
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    ventana->botonSalir->setFocus();
    return ventana;
}

VentanaListado::VentanaListado(EstadoPrincipal &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, AyudaListado);
    setWindowTitle(QStringLiteral("Corvanta [Listado de Apuestas]"));
    keepCenteredOnScreen(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // Closing destroys the window, which empties the pointer in ventanaAbierta; the next Mostrar
    // then builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(7380), twipsToPixels(7725 - 405));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, colorFromBgr(0xFFDBD5));
    setPalette(fondo);

    etiquetaTitulo = new QLabel(this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    etiquetaTitulo->setGeometry(rectTwips(120, 120, 7140, 375));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14.25);
    titulo.setBold(true);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);
    QPalette azul = etiquetaTitulo->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 255));
    etiquetaTitulo->setPalette(azul);

    etiquetaAviso = new QLabel(
        QStringLiteral("Aparecen en rojo las apuestas eliminadas manualmente de la combinación"),
        this);
    setControlName(etiquetaAviso, Controles::etiquetaAviso);
    etiquetaAviso->setGeometry(rectTwips(120, 555, 7140, 255));
    etiquetaAviso->setAlignment(Qt::AlignCenter);

    rejillaApuestas = new Grid(this);
    setControlName(rejillaApuestas, Controles::rejillaApuestas);
    rejillaApuestas->setGeometry(rectTwips(600, 900, 5700, 5460));
    // barraDesplazamiento is the list's one scroller: the grid never scrolls itself, so its top
    // row is always the record the bar stands at and a page step of the rows in view shows the
    // next records, none skipped. The wheel and the walking keys over the grid go to the bar.
    rejillaApuestas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaApuestas->setAutoScroll(false);
    // Two filters are needed because eventFilter looks for the wheel on the viewport and for the
    // keys on the grid itself.
    rejillaApuestas->viewport()->installEventFilter(this);
    rejillaApuestas->installEventFilter(this);
    rejillaApuestas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaApuestas->setFont(QFont(QStringLiteral("Arial"), 11));
    // Has to follow setFont and come before filasVisibles is first called, since that divides by
    // the default row height.
    rejillaApuestas->fitRowsToFont();
    // As many whole rows as the layout's room holds, the scroll bar as tall: the bar pages by
    // the rows in view, so the row a cut edge would half show starts the next page.
    rejillaApuestas->resize(rejillaApuestas->width(),
                            rejillaApuestas->heightForRows(filasVisibles()));
    rejillaApuestas->setCols(2);
    // There is no caption row: row 0 is already a record, and every row can be cleared with
    // setRows(0).
    rejillaApuestas->setRows(0);
    rejillaApuestas->setFixedRows(0);
    rejillaApuestas->setFixedCols(0);
    rejillaApuestas->setColWidth(0, 2000);
    // 2000 + 3690 = 5690, so the two columns stay 10 twips inside the 5700 of the grid.
    rejillaApuestas->setColWidth(1, 5700 - 2010);
    rejillaApuestas->setColAlignment(0, Qt::AlignRight | Qt::AlignBottom);
    rejillaApuestas->setColAlignment(1, Qt::AlignHCenter | Qt::AlignBottom);

    barraDesplazamiento = new QScrollBar(Qt::Vertical, this);
    setControlName(barraDesplazamiento, Controles::barraDesplazamiento);
    QRect sitioBarra = rectTwips(6300, 900, 255, 5460);
    sitioBarra.setHeight(rejillaApuestas->height());
    barraDesplazamiento->setGeometry(sitioBarra);
    barraDesplazamiento->setRange(0, 0);
    barraDesplazamiento->setSingleStep(1);
    barraDesplazamiento->setPageStep(filasVisibles());
    barraDesplazamiento->setFocusPolicy(Qt::StrongFocus);
    // Paging is skipped while m_busy is held, so a reload cannot start inside another reload or in
    // the middle of a print.
    connect(barraDesplazamiento, &QScrollBar::valueChanged, this, [this] {
        if (!m_busy.isBusy())
            Escrol();
    });

    botonImprimir = boton(this, Controles::botonImprimir, QStringLiteral("&Imprimir"),
                          rectTwips(840, 6600, 1455, 375));
    botonAyuda = boton(this, Controles::botonAyuda, QStringLiteral("Ay&uda"),
                       rectTwips(2880, 6600, 1455, 375));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(this, Controles::botonSalir, QStringLiteral("&Salir"),
                       rectTwips(4920, 6600, 1455, 375));
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaListado::imprimir);
    connect(botonAyuda, &QPushButton::clicked, this, &VentanaListado::ayuda);
    connect(botonSalir, &QPushButton::clicked, this, &VentanaListado::salir);
}

VentanaListado::~VentanaListado() = default;

bool VentanaListado::eventFilter(QObject *watched, QEvent *event)
{
    const bool rueda = event->type() == QEvent::Wheel && watched == rejillaApuestas->viewport();
    // The type test comes first, so the cast to QKeyEvent is reached only for a key press.
    const bool tecla = event->type() == QEvent::KeyPress && watched == rejillaApuestas &&
                       recorreLista(static_cast<const QKeyEvent *>(event)->key());
    if (rueda || tecla) {
        // sendEvent delivers at once, and returning true keeps the grid from acting on the same
        // event as well.
        QApplication::sendEvent(barraDesplazamiento, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int VentanaListado::filasVisibles() const
{
    // maximumViewportSize is the room without scroll bars, and the integer division drops a cut
    // row: 455 pixels with rows of 20 give 22. The inner max avoids dividing by zero. The clamp
    // keeps at least one row and never more than a page loads, as a longer step would skip
    // records.
    const int alto = rejillaApuestas->maximumViewportSize().height();
    return std::clamp(alto / std::max(rejillaApuestas->verticalHeader()->defaultSectionSize(), 1),
                      1, FilasListado);
}

bool VentanaListado::listaCondicionada() const
{
    // "Apuestas Condicionadas" ends in "adas" and "Apuestas Reducidas" in "idas". Changing the
    // wording of either title in abrirLista can therefore switch the file that is read.
    return etiquetaTitulo->text().right(4) == QLatin1String("adas");
}

QString VentanaListado::rutaLista() const
{
    return joinPath(RutaTrabajo(),
                    listaCondicionada() ? QStringLiteral("Cmb.tmp") : QStringLiteral("Red.tmp"));
}

qint64 VentanaListado::registrosLista() const
{
    const EstadoCombinacion &e = m_principal.estado();
    return listaCondicionada() ? e.NumRegCnd : e.NumRegRed;
}

void VentanaListado::agregarFila(const QString &numero, const RegColumna &columna)
{
    rejillaApuestas->addItem(numero + u'\t' + signosDe(columna));
    // Only the signs cell turns red, the number keeps its colour. The row just added is the last
    // one, hence rows() - 1.
    if (columna.Estado == '1')
        rejillaApuestas->setCellForeColor(rejillaApuestas->rows() - 1, 1, Rojo);
}

void VentanaListado::abrirLista(Lista lista, BusyState &ocupadaPrincipal)
{
    const bool condicionadas = lista == Lista::Condicionadas;
    // Set before anything is read, because registrosLista and rutaLista below take their source
    // from this text.
    etiquetaTitulo->setText(condicionadas ? QStringLiteral("Apuestas Condicionadas")
                                          : QStringLiteral("Apuestas Reducidas"));
    rejillaApuestas->setRows(0);
    // Holds the main window's state, not m_busy, and releases it on return or on an exception.
    BusyGuard ocupada(ocupadaPrincipal);
    rejillaApuestas->setCurrentCol(1);
    const qint64 registros = registrosLista();
    // Records are numbered from 1 while the bar starts at 0. This page ends at number 50 at most,
    // so its numbers need no thousands separator, unlike those in Escrol.
    const QList<FilaListado> filas = paginaListado(rutaLista(), registros, 1);
    for (const FilaListado &f : filas)
        agregarFila(QString::number(f.numero), f.columna);
    // Reached only once the first page has been read; until then Escrol returns without doing
    // anything.
    m_abierta = true;
    // Changing the range or the value can emit valueChanged, and m_busy is free here, so without
    // the blocker Escrol would read the page just loaded again.
    const QSignalBlocker sinEscrol(barraDesplazamiento);
    barraDesplazamiento->setPageStep(filasVisibles());
    barraDesplazamiento->setRange(0, maximoListado(registros, filasVisibles()));
    barraDesplazamiento->setValue(0);
}

void VentanaListado::Escrol()
{
    if (!m_abierta)
        return;
    runGuarded(
        this,
        [this] {
            BusyGuard ocupada(m_busy);
            const qint64 registros = registrosLista();
            const qint64 inicio = inicioPagina(barraDesplazamiento->value(), registros);
            // The old rows go before the file is read, so if the read fails the grid is left empty
            // instead of showing a page that does not match the bar.
            rejillaApuestas->setRows(0);
            rejillaApuestas->setCurrentCol(1);
            for (const FilaListado &f : paginaListado(rutaLista(), registros, inicio)) {
                agregarFila(formatNumber(double(f.numero), u"#,##0"), f.columna);
            }
        },
        Messages::ErrorIcon::None);
}

void VentanaListado::imprimir()
{
    if (m_busy.isBusy())
        return;
    const qint64 registros = registrosLista();
    // No is the preset answer, and any answer other than Yes cancels the print.
    if (registros > MaxSinPreguntar &&
        Messages::question(this,
                           QStringLiteral("La combinación tiene ") +
                               formatNumber(double(registros), u"#,##0") +
                               QStringLiteral(" columnas. ¿Desea no obstante imprimirlas?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    runGuarded(
        this,
        [&] {
            // Held for the whole print, so the bar, the Salir button and a second print request
            // are ignored until it ends.
            BusyGuard ocupada(m_busy);
            applyPrinterSetting();
            // The pages are known once the captions are drawn on the printer's page.
            printWithProgress(this, 0, [&](PrintStop &detener) {
                PrintSurface &p = printerSurface(detener);
                PrintJob trabajo(p);
                ImprimirCabeceraListado(p, 1500, 600, true);
                p.setFont({QStringLiteral("Courier New"), 16, true, false, false});
                p.setCurrentX(1500);
                p.setCurrentY(1000);
                p.print(etiquetaTitulo->text());
                p.setFontSize(12);
                p.setCurrentX(1500);
                p.print(QStringLiteral("Jornada") + m_principal.datosJornada().jornada +
                        QStringLiteral(", ") + m_principal.estado().nombre());
                p.setCurrentY(p.currentY() + 200);

                p.setFont({QStringLiteral("Courier New"), 12, false, false, false});
                // Declared after trabajo, so it is destroyed first and the old page-break mode is
                // back before the job object goes.
                SaltoAutomatico salto(p);
                // Asked only now, with the captions drawn and the list's own font set, because
                // both affect how many lines fit.
                const qint64 paginas = p.pagesForLines(registros);
                if (!detener.confirmPages(this, paginas))
                    return;
                detener.setPages(paginas);
                LectorColumnas lector(rutaLista(), registros);
                RegColumna c;
                // Starts at the page the captions are on, so only page turns made by the list are
                // counted in the loop.
                int hoja = p.page();
                while (lector.siguiente(c)) {
                    // Only X is set for each column; Y runs on from line to line and the surface
                    // starts new pages itself.
                    p.setCurrentX(2200);
                    p.print(signosDe(c));
                    if (p.page() != hoja) {
                        hoja = p.page();
                        detener.page();
                    }
                }
                // The last page is not followed by a turn, so it is reported here: three pages
                // give two reports in the loop and this one.
                detener.page();
                // Reached only when the reader has no more records; a refused page count or an
                // exception leaves trabajo to its destructor.
                trabajo.end();
            });
        },
        Messages::ErrorIcon::None);
}

void VentanaListado::ayuda()
{
    showHelp(this, AyudaListado);
}

void VentanaListado::salir()
{
    // Closing deletes the window, which a running print still uses, so the button does nothing
    // while m_busy is held.
    if (!m_busy.isBusy())
        close();
}
