/*
 * Builds a dialog where a pools jornada is picked from a list, its matches are shown in a grid and
 * the results are typed into the grid's last column. The constructor creates the controls and then
 * runs cargarVentana, which colours the grid and lists the jornadas found in the season's pools
 * file. Choosing a jornada runs mostrarJornada, which refills the grid from that file; guardar
 * checks the result column and stores it. Keys and mouse presses on the grid go through
 * eventFilter, so the cells change only by the rules in teclaAbajo, teclaPulsada and the delete
 * menu. m_ocupada keeps loading and saving from running inside one another.
 */
#include "season/ui/ventanaresultadosquiniela.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "season/registros.h"
#include "season/resultadosquiniela.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/resultadoscontroles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace resultadosquiniela;
using namespace resultadoscontroles;

namespace {

constexpr int ColumnaResultado = 3;
// Rows count from 0, so this is the last row, and the one below it in number is the last that
// takes a 1, X or 2.
constexpr int FilaPleno = Partidos - 1;

// Bands the rows in alternating tones: rows 0 to 3 and 8 to 10 get the stronger one, 4 to 7 and
// those from 11 up to the Pleno the lighter. Row 7, shown as match 8, fails both tests and is
// light.
QColor fondoNumero(int fila)
{
    if (fila == FilaPleno)
        return QColor(255, 192, 192);
    const bool primerGrupo = fila <= 3 || (fila >= 8 && fila <= 10);
    return primerGrupo ? QColor(255, 128, 0) : QColor(255, 192, 128);
}

// Uses the same row bands as fondoNumero; a change to one must be made in the other, or the number
// cell and its match no longer line up.
QColor fondoPartido(int fila)
{
    if (fila == FilaPleno)
        return QColor(255, 192, 192);
    const bool primerGrupo = fila <= 3 || (fila >= 8 && fila <= 10);
    return primerGrupo ? QColor(255, 255, 128) : QColor(255, 255, 192);
}

} // namespace

VentanaResultadosQuiniela::VentanaResultadosQuiniela(const QString &rutaTemporada,
                                                     const QString &temporada,
                                                     const QString &jornadaPrincipal,
                                                     QWidget *parent)
    : PanelResultados(12, parent), m_rutaTemporada(rutaTemporada), m_temporada(temporada),
      m_jornadaPrincipal(jornadaPrincipal)
{
    setHelpContext(this, 400);
    prepararPanel(this, Controles::ventana, 6510, 7215);
    const QColor morado = colorFromBgr(0x800080);
    titulos(this, Controles::etiquetaTitulo, Controles::etiquetaSubtitulo,
            QStringLiteral("Jornadas de Quinielas "), twips(1080, 120, 4335, 375));
    etiquetaFecha = casillaFecha(this, Controles::etiquetaFecha, twips(1080, 1155, 1095, 285));
    etiqueta(this, Controles::etiquetaJornada.text(), QStringLiteral("Jornada: "),
             twips(3480, 1155, 1215, 255), letra(QStringLiteral("Arial"), 11.25, true), morado,
             Qt::AlignRight | Qt::AlignTop);

    listaJornadas = comboJornada(this, Controles::listaJornadas, twips(4680, 1080, 852, 444));
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so filling the
    // list loads nothing and showEvent has to call mostrarJornada itself.
    connect(listaJornadas, &QComboBox::activated, this, &VentanaResultadosQuiniela::mostrarJornada);

    rejillaResultados = cuadriculaResultados(this, Controles::rejillaResultados);
    rejillaResultados->setRows(Partidos);
    rejillaResultados->setFixedCols(1);
    const int anchoGrid = 5415;
    // The 900 is the number column plus the result column, 400 + 500. Each team gets 4515 / 2 - 12
    // = 2245 twips, so the columns add up to 5390 and fit within 5415.
    const int anchoEquipo = (anchoGrid - 900) / 2 - 12;
    rejillaResultados->setColWidth(0, 400);
    rejillaResultados->setColWidth(1, anchoEquipo);
    rejillaResultados->setColWidth(2, anchoEquipo);
    rejillaResultados->setColWidth(3, 500);
    // The height holds every row plus one twip each; the frame is already in pixels, so it is
    // added after the conversion.
    rejillaResultados->setGeometry(
        twipsToPixels(540), twipsToPixels(1680), twipsToPixels(anchoGrid),
        twipsToPixels(Partidos * (rejillaResultados->rowHeightTwips(0) + 1)) +
            2 * rejillaResultados->frameWidth());

    std::tie(botonGuardar, botonSalir, botonAyuda) = botonesResultados(
        this, {Controles::botonGuardar, Controles::botonSalir, Controles::botonAyuda}, 960, 1560,
        6360);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaResultadosQuiniela::guardar);
    connect(botonSalir, &QPushButton::clicked, this, [this] { salir(); });
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 400); });

    std::tie(menuEliminarCelda, accionEliminar) =
        menuEliminar(this, Controles::menuEliminarCelda, Controles::accionEliminar);
    connect(accionEliminar, &QAction::triggered, this, &VentanaResultadosQuiniela::borrarResultado);

    // Has to come after the controls are created, since it writes into the grid and the list.
    runGuarded(
        this, [this] { cargarVentana(); }, Messages::ErrorIcon::None);
}

void VentanaResultadosQuiniela::cargarVentana()
{
    BusyGuard ocupada(m_ocupada);
    m_jornadaTomada = false;
    for (int fila = 0; fila < Partidos; ++fila) {
        rejillaResultados->setText(fila, 0, QString::number(fila + 1));
        rejillaResultados->setCellBackColor(fila, 0, fondoNumero(fila));
        for (int columna = 1; columna <= ColumnaResultado; ++columna)
            rejillaResultados->setCellBackColor(fila, columna, fondoPartido(fila));
        rejillaResultados->setCellBold(fila, ColumnaResultado, fila < FilaPleno);
    }
    rejillaResultados->setColAlignment(ColumnaResultado, Qt::AlignLeft | Qt::AlignBottom);
    rejillaResultados->setCurrentCell(0, ColumnaResultado);

    const auto jquin = readRecords<RegPartidoQuiniela>(joinPath(m_rutaTemporada, ArchivoQuiniela));
    for (int jornada : jornadasListadas(jquin))
        listaJornadas->addItem(QString::number(jornada));
    // A combo box selects the first item added to it when empty; -1 undoes that, and guardar
    // relies on it to tell that no jornada was chosen.
    listaJornadas->setCurrentIndex(-1);
}

void VentanaResultadosQuiniela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listaJornadas->setFocus();
    // Only the first showing takes over the main window's jornada; later ones keep what the user
    // has on screen.
    if (!m_jornadaTomada && !m_jornadaPrincipal.isEmpty()) {
        const int indice = listaJornadas->findText(m_jornadaPrincipal);
        if (indice >= 0) {
            listaJornadas->setCurrentIndex(indice);
            mostrarJornada();
        }
    }
    // Set even when there was no jornada or it is not in the list, so a later showing does not try
    // again.
    m_jornadaTomada = true;
}

void VentanaResultadosQuiniela::vaciarCuadricula()
{
    for (int fila = 0; fila < Partidos; ++fila) {
        rejillaResultados->setText(fila, 0, QString::number(fila + 1));
        for (int columna = 1; columna <= ColumnaResultado; ++columna)
            rejillaResultados->setText(fila, columna, QString());
    }
}

void VentanaResultadosQuiniela::mostrarJornada()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        // Cleared before reading, so a failed read leaves no results of the previous jornada under
        // the new number, and rows beyond cargada.partidos stay blank.
        vaciarCuadricula();
        etiquetaFecha->clear();
        const int jornada = listaJornadas->currentText().toInt();
        const JornadaCargada cargada = cargarJornada(
            readRecords<RegPartidoQuiniela>(joinPath(m_rutaTemporada, ArchivoQuiniela)), jornada);
        for (int fila = 0; fila < cargada.partidos; ++fila) {
            rejillaResultados->setText(fila, 1, cargada.locales[fila]);
            rejillaResultados->setText(fila, 2, cargada.visitantes[fila]);
            ponerResultado(rejillaResultados, fila, ColumnaResultado, cargada.resultados[fila]);
        }
        if (cargada.fecha.isValid())
            etiquetaFecha->setText(formatShortDate(cargada.fecha));
        rejillaResultados->setCurrentCell(0, ColumnaResultado);
        rejillaResultados->setFocus();
    });
}

void VentanaResultadosQuiniela::guardar()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        if (listaJornadas->currentIndex() < 0) {
            Messages::information(this,
                                  QStringLiteral("Tiene que seleccionar la Jornada de Quinielas."));
            listaJornadas->setFocus();
            return;
        }
        Celdas resultados;
        for (int fila = 0; fila < Partidos; ++fila)
            resultados[fila] = rejillaResultados->text(fila, ColumnaResultado);
        // An empty text means the column can be saved; otherwise the text is shown and nothing is
        // written.
        const QString aviso = comprobarResultados(resultados);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        guardarColumna(m_rutaTemporada, listaJornadas->currentText().toInt(), m_temporada,
                       columnaGanadora(resultados));
    });
}

// Acts on Fila2, the row variable handed to pulsarCuadricula on a mouse press, and not on the
// grid's current row. The result column is the one cleared, whatever Columna2 holds.
void VentanaResultadosQuiniela::borrarResultado()
{
    rejillaResultados->setText(Fila2, ColumnaResultado, QStringLiteral(" "));
}

bool VentanaResultadosQuiniela::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rejillaResultados && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // Left to the normal handling so that focus can leave the grid.
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
            return false;
        // Typing in any column lands in the result column; the row is raised to 0 when the grid
        // has no current cell and reports -1.
        rejillaResultados->setCurrentCell(std::max(rejillaResultados->currentRow(), 0),
                                          ColumnaResultado);
        if (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace) {
            teclaAbajo(tecla);
            return true;
        }
        // Keys that carry text stop here even if teclaPulsada rejects them; arrows carry none and
        // go on to the grid.
        if (!tecla->text().isEmpty()) {
            teclaPulsada(tecla->text());
            return true;
        }
        return false;
    }
    // In a Qt scroll area the mouse presses reach the viewport, not the grid widget itself.
    if (watched == rejillaResultados->viewport() && event->type() == QEvent::MouseButtonPress) {
        pulsarCuadricula(rejillaResultados, *menuEliminarCelda, *static_cast<QMouseEvent *>(event),
                         Fila2, Columna2);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Both keys empty the whole cell, so Backspace on "1M" does not leave "1".
void VentanaResultadosQuiniela::teclaAbajo(QKeyEvent *event)
{
    const int fila = rejillaResultados->currentRow();
    if (event->key() == Qt::Key_Delete ||
        !rejillaResultados->text(fila, ColumnaResultado).isEmpty())
        rejillaResultados->setText(fila, ColumnaResultado, QString());
}

void VentanaResultadosQuiniela::teclaPulsada(const QString &texto)
{
    const int fila = rejillaResultados->currentRow();
    const QString tecla = texto.toUpper();
    if (fila < FilaPleno) {
        if (tecla != QLatin1String("1") && tecla != QLatin1String("X") &&
            tecla != QLatin1String("2"))
            return;
        ponerResultado(rejillaResultados, fila, ColumnaResultado, tecla);
        // Moves on so a column can be typed without arrows; fila is below FilaPleno here, so the
        // next row exists.
        rejillaResultados->setCurrentCell(fila + 1, ColumnaResultado);
        return;
    }
    // Two goal keys in a row make the Pleno al 15, home first; a third key starts over.
    const QString pleno = rejillaResultados->text(fila, ColumnaResultado);
    const bool gol = tecla == QLatin1String("0") || tecla == QLatin1String("1") ||
                     tecla == QLatin1String("2") || tecla == QLatin1String("M");
    // From an empty cell, "2" gives "2" and "m" then gives "2M". A third key only empties the cell
    // and is not kept itself, and so does a key that is no goal, such as "X".
    rejillaResultados->setText(fila, ColumnaResultado,
                               gol && pleno.size() < 2 ? pleno + tecla : QString());
}
