/*
 * Shows the matches of one league jornada and takes their goals from the keyboard. Choosing a
 * división sizes the grid and fills the jornada list; choosing a jornada reads its matches from
 * the league file. Typed digits go into the goal cells and enable the save button. guardar writes
 * the results first and then brings the standings up to date, either for that jornada alone or
 * from the first one. m_ocupada keeps one step from starting inside another, so a step that leads
 * to the next must release it first.
 */
#include "season/ui/ventanaresultadosliga.h"

#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/number.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "season/calendario.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "season/ui/controlescomunes.h"
#include "season/ui/resultadoscontroles.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>

using namespace resultadoscontroles;

namespace {

constexpr int AnchoResultados = 4335;
constexpr int ColumnaLocal = 2;
constexpr int ColumnaVisitante = 3;

// Name of the setting with the highest jornada counted in the standings of a división: "1ª" gives
// "MaxJor1ª". Each división has its own.
QString clave(const QString &texto)
{
    return QStringLiteral("MaxJor") + texto;
}

// Any text other than "1ª" is taken as the second división. Without a stored setting there are 20
// teams in the first and 22 in the second; a setting that isn't a number gives 0, which
// cambiarDivision has to cope with.
int equiposDeDivision(const QString &division)
{
    const bool primera = division == QStringLiteral("1ª");
    return Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                         primera ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                         primera ? QStringLiteral("20") : QStringLiteral("22"))
        .toInt();
}

} // namespace

// Builds the panel and chooses 1ª División, but no jornada yet. The one that goes with the
// Quiniela date is looked up when the window is first shown.
VentanaResultadosLiga::VentanaResultadosLiga(const QString &rutaTemporada, const QString &temporada,
                                             const QString &fechaQuiniela, QWidget *parent)
    : PanelResultados(11, parent), m_rutaTemporada(rutaTemporada), m_temporada(temporada),
      m_fechaQuiniela(fechaQuiniela)
{
    setHelpContext(this, 390);
    prepararPanel(this, Controles::ventana, 6510, 7215);
    const QColor morado = colorFromBgr(0x800080);
    titulos(this, Controles::etiquetaTitulo, Controles::etiquetaSubtitulo,
            QStringLiteral("Jornadas de Liga "), twips(1320, 120, 3735, 375));

    listaDivisiones = comboDivision(this, Controles::listaDivisiones);
    listaDivisiones->setGeometry(twips(720, 1080, 735, 405));
    listaDivisiones->setFont(letra(QStringLiteral("Comic Sans MS"), 10.5, true));
    // activated isn't sent by setCurrentIndex. That is why elegirDivision and elegirJornada call
    // the handlers themselves.
    connect(listaDivisiones, &QComboBox::activated, this, &VentanaResultadosLiga::cambiarDivision);

    etiquetasListas[0] =
        etiqueta(this, Controles::etiquetasListas.element(0), QStringLiteral("División"),
                 twips(1560, 1155, 975, 255), letra(QStringLiteral("Arial"), 11.25, true), morado,
                 Qt::AlignLeft | Qt::AlignTop);
    etiquetaFecha = casillaFecha(this, Controles::etiquetaFecha, twips(2640, 1155, 1095, 285));
    etiquetasListas[1] =
        etiqueta(this, Controles::etiquetasListas.element(1), QStringLiteral("Jornada: "),
                 twips(3720, 1155, 1215, 255), letra(QStringLiteral("Arial"), 11.25, true), morado,
                 Qt::AlignRight | Qt::AlignTop);

    listaJornadas = comboJornada(this, Controles::listaJornadas, twips(4920, 1080, 852, 444));
    connect(listaJornadas, &QComboBox::activated, this, &VentanaResultadosLiga::mostrarJornada);
    for (QComboBox *lista : {listaDivisiones, listaJornadas}) {
        QPalette rojoOscuro = lista->palette();
        rojoOscuro.setColor(QPalette::ButtonText, colorFromBgr(0x0000C0));
        rojoOscuro.setColor(QPalette::Text, colorFromBgr(0x0000C0));
        lista->setPalette(rojoOscuro);
    }

    rejillaResultados = cuadriculaResultados(this, Controles::rejillaResultados);
    rejillaResultados->setGeometry(twips(1080, 1920, AnchoResultados, 3375));

    // The ranking table of the standings computation; never shown.
    rejillaClasificacion = new Grid(this);
    setControlName(rejillaClasificacion, Controles::rejillaClasificacion);
    // Clasifica writes up to column 12, so fewer than 13 columns wouldn't hold its figures.
    rejillaClasificacion->setCols(13);
    rejillaClasificacion->setRows(1);
    rejillaClasificacion->setFixedRows(1);
    rejillaClasificacion->setGeometry(twips(120, 5520, 1455, 495));
    rejillaClasificacion->hide();

    std::tie(botonGuardar, botonSalir, botonAyuda) = botonesResultados(
        this, {Controles::botonGuardar, Controles::botonSalir, Controles::botonAyuda}, 1200, 1440,
        6120);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaResultadosLiga::guardar);
    connect(botonSalir, &QPushButton::clicked, this, [this] { salir(); });
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 390); });

    std::tie(menuEliminarCelda, accionEliminar) =
        menuEliminar(this, Controles::menuEliminarCelda, Controles::accionEliminar);
    connect(accionEliminar, &QAction::triggered, this, &VentanaResultadosLiga::borrarResultado);

    m_preseleccionada = false;
    // This runs cambiarDivision, which resizes both grids and disables the save button, so it has
    // to come after all of them are created.
    elegirDivision(QStringLiteral("1ª"));
    // The team columns share what two goal columns of 400 leave: (4335 - 800) / 2 - 12 = 1755.5,
    // rounded to 1756. The four columns then take 4312 of the 4335 twips.
    const int anchoEquipo = int(std::lround((AnchoResultados - 800) / 2.0 - 12));
    rejillaResultados->setColWidth(0, anchoEquipo);
    rejillaResultados->setColWidth(1, anchoEquipo);
    rejillaResultados->setColWidth(ColumnaLocal, 400);
    rejillaResultados->setColWidth(ColumnaVisitante, 400);
}

// Number of the chosen división: "1ª" gives 1. It is 0 when none is chosen.
int VentanaResultadosLiga::division() const
{
    return listaDivisiones->currentText().left(1).toInt();
}

void VentanaResultadosLiga::elegirDivision(const QString &division)
{
    listaDivisiones->setCurrentIndex(listaDivisiones->findText(division));
    cambiarDivision();
}

// A jornada that isn't in the list gives index -1, and mostrarJornada then just empties the grid.
void VentanaResultadosLiga::elegirJornada(int jornada)
{
    listaJornadas->setCurrentIndex(listaJornadas->findText(QString::number(jornada)));
    mostrarJornada();
}

// Rebuilds the jornada list and the grid for the chosen división, then shows the same jornada
// number again if the new list has it.
void VentanaResultadosLiga::cambiarDivision()
{
    if (m_ocupada.isBusy())
        return;
    int recordada = -1;
    const bool hecho = runGuarded(this, [&] {
        // The guard ends with this lambda. It must, because elegirJornada is called after it and
        // mostrarJornada does nothing while the window is busy.
        BusyGuard ocupada(m_ocupada);
        // Noted before the list is cleared, which loses the choice.
        if (listaJornadas->currentIndex() >= 0)
            recordada = listaJornadas->currentText().toInt();
        const int equipos = equiposDeDivision(listaDivisiones->currentText());
        // One row for the headings and one for each team.
        rejillaClasificacion->setRows(equipos + 1);
        listaJornadas->clear();
        // Each team meets every other twice: 20 teams give 38 jornadas and 22 give 42. With 0
        // teams the limit is -2 and the list stays empty.
        for (int j = 1; j <= 2 * equipos - 2; ++j)
            listaJornadas->addItem(QString::number(j));
        // Adding to an empty list makes its first item current. Without this, jornada 1 would look
        // chosen with no matches shown.
        listaJornadas->setCurrentIndex(-1);
        // Both limits guard against a bad team count: a negative one isn't passed on, and the grid
        // never gets a negative number of rows.
        const int filas = std::max(calendario::partidosPorJornada(std::max(equipos, 0)), 0);
        rejillaResultados->setRows(filas);
        // The height follows the number of matches, so the grid ends with its last row. The width
        // stays as it was.
        rejillaResultados->resize(
            rejillaResultados->width(),
            twipsToPixels((rejillaResultados->rowHeightTwips(0) + 1) * filas) +
                2 * rejillaResultados->frameWidth());
        vaciarResultados();
        botonGuardar->setEnabled(false);
    });
    // A jornada beyond the new división's list stays unchosen: there is nothing to show.
    if (hecho && recordada > 0 && listaJornadas->findText(QString::number(recordada)) >= 0)
        elegirJornada(recordada);
}

void VentanaResultadosLiga::vaciarResultados()
{
    rejillaResultados->clearTexts();
    etiquetaFecha->clear();
}

// Reads the chosen jornada of the chosen división into the grid. It starts from an empty grid, so
// with no choice or after a failed read no old results remain.
void VentanaResultadosLiga::mostrarJornada()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        // The save stays off until teclaPulsada changes a result.
        botonGuardar->setEnabled(false);
        vaciarResultados();
        if (listaJornadas->currentIndex() < 0)
            return;
        // The league file is read again each time, so results saved a moment ago show up when the
        // jornada is chosen again.
        const auto cargada = resultadosliga::cargarJornada(
            readRecords<RegPartidoLiga>(joinPath(m_rutaTemporada, ArchivoLiga)),
            listaJornadas->currentText().toInt(), division(), rejillaResultados->rows());
        for (int fila = 0; fila < int(cargada.filas.size()); ++fila) {
            const resultadosliga::Fila &f = cargada.filas[std::size_t(fila)];
            // The first row with neither a home team nor home goals ends the filling; the rows
            // after it stay blank.
            if (f.local.isEmpty() && f.golesLocal.isEmpty())
                break;
            rejillaResultados->setText(fila, 0, f.local);
            rejillaResultados->setText(fila, 1, f.visitante);
            ponerResultado(rejillaResultados, fila, ColumnaLocal, f.golesLocal);
            ponerResultado(rejillaResultados, fila, ColumnaVisitante, f.golesVisitante);
        }
        if (cargada.fecha.isValid())
            etiquetaFecha->setText(formatShortDate(cargada.fecha));
        // The first goal cell becomes current so that the user can type at once. A división
        // without matches has no such cell.
        if (rejillaResultados->rows() > 0)
            rejillaResultados->setCurrentCell(0, ColumnaLocal);
    });
}

// The flag goes up at the end of preseleccionarJornada. Later shows then keep the user's choice,
// while an attempt that threw is repeated the next time.
void VentanaResultadosLiga::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listaJornadas->setFocus();
    if (!m_preseleccionada)
        runGuarded(
            this, [this] { preseleccionarJornada(); }, Messages::ErrorIcon::None);
}

// Chooses the league jornada played on the date of the Quiniela jornada. With no date, or none
// that matches, the list stays unchosen and that still counts as done.
void VentanaResultadosLiga::preseleccionarJornada()
{
    if (!m_fechaQuiniela.isEmpty()) {
        const QDate fecha = parseShortDate(m_fechaQuiniela);
        // Thrown before the flag is set; showEvent runs this under runGuarded.
        if (!fecha.isValid())
            throw Error(QStringLiteral("La fecha de la jornada de quinielas no es válida: %1")
                            .arg(m_fechaQuiniela));
        const auto jornada = resultadosliga::jornadaDeFecha(
            readRecords<RegPartidoLiga>(joinPath(m_rutaTemporada, ArchivoLiga)), fecha);
        if (jornada)
            elegirJornada(*jornada);
    }
    m_preseleccionada = true;
}

// Computes the standings up to the given jornada from the season's files and copies them into the
// hidden grid. It relies on guardar having written the results before.
void VentanaResultadosLiga::Clasifica(int jornada)
{
    const ResultadoClasifica resultado = ClasificaArchivos(m_rutaTemporada, jornada, division());
    // If the jornada doesn't count as played, the grid keeps what it had.
    if (!resultado.jugada)
        return;
    rejillaClasificacion->clearTexts();
    // Row 0 is for the headings, so team i goes to row i + 1 and the grid needs one row more than
    // there are teams.
    rejillaClasificacion->setRows(int(resultado.filas.size()) + 1);
    for (int i = 0; i < int(resultado.filas.size()); ++i) {
        const FilaClasificacion &f = resultado.filas[i];
        rejillaClasificacion->setText(i + 1, 1, f.nombre);
        rejillaClasificacion->setText(i + 1, 10, QString::number(f.puntos));
        rejillaClasificacion->setText(i + 1, 11, QString::number(f.enfrentamientos));
        rejillaClasificacion->setText(i + 1, 12, QString::number(f.diferenciaGoles));
    }
}

// Writes the goals of the jornada on screen and then updates the standings of its división. All of
// it runs under one guard, so the jornada can't be changed between the two.
void VentanaResultadosLiga::guardar()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_ocupada);
        std::vector<resultadosliga::Fila> filas(std::size_t(rejillaResultados->rows()));
        for (int i = 0; i < rejillaResultados->rows(); ++i)
            filas[std::size_t(i)] = {rejillaResultados->text(i, 0), rejillaResultados->text(i, 1),
                                     rejillaResultados->text(i, ColumnaLocal),
                                     rejillaResultados->text(i, ColumnaVisitante)};
        // Gaps are allowed if the user agrees. Any answer but Yes leaves before a file is touched.
        if (resultadosliga::primeraFilaIncompleta(filas) >= 0 &&
            Messages::question(this,
                               QStringLiteral("No están introducidos todos los resultados, ¿desea "
                                              "no obstante continuar?"),
                               Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;

        const int jornada = listaJornadas->currentText().toInt();
        // This has to come first: the standings below are computed from the season's path, not
        // from the rows in the grid.
        resultadosliga::guardarResultados(m_rutaTemporada, RutaTrabajo(), jornada, division(),
                                          m_temporada, filas);

        const QString claveMax = clave(listaDivisiones->currentText());
        const int maxima = Settings::get(Settings::kMainApp, QStringLiteral("Valores"), claveMax,
                                         QStringLiteral("0"))
                               .toInt();
        // With 12 as the stored maximum, saving jornada 10 recomputes up to 12 and leaves the
        // maximum alone. Saving 13 computes that one and raises the maximum to 13.
        if (jornada <= maxima) {
            // Jornadas already counted changed: rebuild the división from jornada 1.
            ReclasificaArchivos(m_rutaTemporada, division(), maxima);
        } else {
            Clasifica(jornada);
            // Raised after Clasifica, so if that throws the jornada isn't taken as counted.
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"), claveMax,
                           listaJornadas->currentText());
        }
    });
}

// Runs from the menu on the cell kept in Fila2 and Columna2, which come from the last press
// handled by pulsarCuadricula. The team names can't be removed this way.
void VentanaResultadosLiga::borrarResultado()
{
    if (Columna2 == ColumnaLocal || Columna2 == ColumnaVisitante)
        rejillaResultados->setText(Fila2, Columna2, QString());
}

// Takes over the typing and the mouse presses of the results grid. Keys with text are consumed
// even when teclaPulsada ignores them, so Enter doesn't go on to the dialog.
bool VentanaResultadosLiga::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rejillaResultados && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace) {
            teclaAbajo(tecla->key());
            return true;
        }
        // Tab carries a text of its own, so it is named here to keep moving the focus. Arrows and
        // other keys without text go to the grid, which moves the current cell.
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
            tecla->text().isEmpty())
            return false;
        teclaPulsada(tecla->text());
        return true;
    }
    // Mouse presses reach the viewport inside the grid, not the grid itself, while keys reach the
    // grid. Hence the two different objects tested here.
    if (watched == rejillaResultados->viewport() && event->type() == QEvent::MouseButtonPress) {
        pulsarCuadricula(rejillaResultados, *menuEliminarCelda, *static_cast<QMouseEvent *>(event),
                         Fila2, Columna2);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Empties the current goal cell for Delete or Backspace. Columns before the goals are left alone
// because they hold the team names.
void VentanaResultadosLiga::teclaAbajo(int tecla)
{
    if (m_ocupada.isBusy())
        return;
    const int fila = rejillaResultados->currentRow();
    const int columna = rejillaResultados->currentColumn();
    if (fila < 0 || columna < ColumnaLocal)
        return;
    if (tecla == Qt::Key_Delete || !rejillaResultados->text(fila, columna).isEmpty())
        rejillaResultados->setText(fila, columna, QString());
}

// Takes one digit as the whole value of the current goal cell, so typing replaces and never
// appends: goals go from 0 to 9.
void VentanaResultadosLiga::teclaPulsada(const QString &texto)
{
    const int fila = rejillaResultados->currentRow();
    const int columna = rejillaResultados->currentColumn();
    if (texto.size() != 1 || !isAsciiDigit(texto.at(0)) || fila < 0 || columna < ColumnaLocal)
        return;
    // Typing the digit that is already there, or typing in a row without a home team, doesn't
    // enable the save.
    if (!rejillaResultados->text(fila, 0).trimmed().isEmpty() &&
        texto != rejillaResultados->text(fila, columna))
        botonGuardar->setEnabled(true);
    ponerResultado(rejillaResultados, fila, columna, texto);
    // The current cell moves on by itself: typing 2 and 1 on the first row enters 2-1 and ends at
    // the home goals of the second. After the last visitor cell it stays put.
    if (columna == ColumnaLocal)
        rejillaResultados->setCurrentCell(fila, ColumnaVisitante);
    else if (fila + 1 < rejillaResultados->rows())
        rejillaResultados->setCurrentCell(fila + 1, ColumnaLocal);
}
