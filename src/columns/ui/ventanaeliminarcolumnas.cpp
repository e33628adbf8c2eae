/*
 * Shows the columns of the combination ten at a time and lets the user take them out of play or
 * put them back, by a criterion, all at once or one by one with the right button. The state of
 * each column lives in the work file, from which the grid pages are read. The three commands
 * change that file and then go through terminarComando, which recounts the played columns,
 * refreshes the figures and saves if the command succeeded. m_busy keeps a second command or a
 * scroll from starting while one runs. Closing passes through cerrar, which does not let the last
 * slip hold a single column without asking.
 */
#include "ventanaeliminarcolumnas.h"

#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesboletos.h"
#include "controlesinforme.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int AnchoRejilla = 5412;
// The row under the captions (0) and the 14 matches (1 to 14); its colour tells whether the column
// is played.
constexpr int FilaEstado = 15;
// More than decoration: botonPulsado compares the state cell with this colour to learn whether the
// column is played, so whatever paints that row must use these two colours.
const QColor Jugada(128, 255, 128);
const QColor Excluida(255, 0, 0);

// The trailing space keeps the right-aligned figure off the frame of its label.
QString cuenta(qint64 n)
{
    return formatNumber(double(n), u"#,##0") + QLatin1Char(' ');
}

// Bands of matches 1-4, 5-8, 9-11 and 12-14, dark and light in turn; match 8 is light and match 9
// dark.
QColor colorBanda(int partido)
{
    const bool oscura = (partido >= 1 && partido <= 4) || (partido >= 9 && partido <= 11);
    return oscura ? QColor(193, 202, 253) : QColor(220, 232, 254);
}

} // namespace

VentanaEliminarColumnas::VentanaEliminarColumnas(OperacionesBoletos &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 120);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));

    const QString titulos[] = {QStringLiteral("Eliminar columnas manualmente"),
                               QStringLiteral("de la combinación")};
    tituloDosLineas(this, lineasTitulo, Controles::lineasTitulo, titulos, QColor(0, 0, 192));

    rejillaColumnas = new Grid(this);
    setControlName(rejillaColumnas, Controles::rejillaColumnas);
    rejillaSinBarras(rejillaColumnas, 16, 11, 1, 1);
    barraPaginas = new QScrollBar(Qt::Horizontal, this);
    setControlName(barraPaginas, Controles::barraPaginas);
    barraPaginas->setPageStep(5);
    barraPaginas->setSingleStep(1);

    marcoCriterio = new QGroupBox(QStringLiteral("Eliminar columnas que tengan"), this);
    setControlName(marcoCriterio, Controles::marcoCriterio);
    marcoCriterio->setGeometry(rectTwips(600, 5160, 5412, 852));
    comboComparacion = new QComboBox(marcoCriterio);
    setControlName(comboComparacion, Controles::comboComparacion);
    // The order matters: eliminarPorCriterio gets the index, 0 for more, 1 for fewer and 2 for
    // equal.
    comboComparacion->addItems(
        {QStringLiteral("Más"), QStringLiteral("Menos"), QStringLiteral("Igual")});
    comboComparacion->setGeometry(rectTwips(120, 360, 972, 315));
    etiquetaDeA = new QLabel(QStringLiteral("de"), marcoCriterio);
    setControlName(etiquetaDeA, Controles::etiquetaDeA);
    etiquetaDeA->setGeometry(rectTwips(1200, 360, 300, 315));
    comboCantidad = new QComboBox(marcoCriterio);
    setControlName(comboCantidad, Controles::comboCantidad);
    for (int n = 0; n <= 14; ++n)
        comboCantidad->addItem(QString::number(n));
    comboCantidad->setGeometry(rectTwips(1560, 360, 732, 315));
    comboSigno = new QComboBox(marcoCriterio);
    setControlName(comboSigno, Controles::comboSigno);
    // This choice is passed on by its text, through cuentaDeTexto, so a changed wording must still
    // be one that function knows.
    comboSigno->addItems({QStringLiteral("Unos"), QStringLiteral("Equis"), QStringLiteral("Doses"),
                          QStringLiteral("Variantes")});
    comboSigno->setGeometry(rectTwips(2400, 360, 1332, 315));
    // Qt selects the first item when a combo is filled. Clearing the selection leaves the text
    // empty, which is how eliminarSegunCriterio sees that a parameter was not chosen.
    for (QComboBox *c : {comboComparacion, comboCantidad, comboSigno})
        c->setCurrentIndex(-1);
    // Keeps the phrase grammatical: "Más de 5" and "Menos de 5", but "Igual a 5".
    connect(comboComparacion, &QComboBox::activated, this, [this](int indice) {
        etiquetaDeA->setText(indice == 2 ? QStringLiteral("a") : QStringLiteral("de"));
    });
    botonEliminar = botonVentana(marcoCriterio, Controles::botonEliminar,
                                 QStringLiteral("&Eliminar"), rectTwips(3840, 340, 1452, 295));

    const QString captions[] = {QStringLiteral("Total Combinación:"), QStringLiteral("Eliminadas:"),
                                QStringLiteral("Jugadas")};
    // Parallel to captions and nombres: position k gives the caption, the member that receives the
    // label and its name. The figures follow the same order: 0 total, 1 eliminated, 2 played.
    QLabel **etiquetas[] = {&etiquetaTotal, &etiquetaEliminadas, &etiquetaJugadas};
    const ControlName<QLabel> nombres[] = {Controles::etiquetaTotal, Controles::etiquetaEliminadas,
                                           Controles::etiquetaJugadas};
    for (int k = 0; k < 3; ++k) {
        // Lines at 6240, 6480 and 6720 twips.
        const int linea = 6240 + 240 * k;
        *etiquetas[k] = new QLabel(captions[k], this);
        setControlName(*etiquetas[k], nombres[k]);
        (*etiquetas[k])->setGeometry(rectTwips(600, linea, 1600, 255));
        cifrasCuentas[k] = new QLabel(this);
        setControlName(cifrasCuentas[k], Controles::cifrasCuentas, k);
        cifrasCuentas[k]->setGeometry(rectTwips(2280, linea, 1335, 255));
        cifrasCuentas[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cifrasCuentas[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        cifrasCuentas[k]->setAutoFillBackground(true);
        QPalette p = cifrasCuentas[k]->palette();
        // Paints the figure on the background colour of entry fields instead of that of the
        // window.
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        cifrasCuentas[k]->setPalette(p);
    }
    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, QRect r) {
        return botonVentana(this, nombre, texto, r);
    };
    botonJugarTodas = boton(Controles::botonJugarTodas, QStringLiteral("Jugar &Todas"),
                            rectTwips(3720, 6240, 2292, 295));
    botonAyuda =
        boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), rectTwips(3720, 6600, 1092, 295));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir =
        boton(Controles::botonSalir, QStringLiteral("&Salir"), rectTwips(4920, 6600, 1092, 295));
    setKeyRole(botonSalir, KeyRole::Escape);

    menuColumna = new QMenu(QStringLiteral("Eliminar"), this);
    setControlName(menuColumna, Controles::menuColumna);
    accionJugar = menuColumna->addAction(QStringLiteral("Jugar columna"));
    setControlName(accionJugar, Controles::accionJugar);
    accionNoJugar = menuColumna->addAction(QStringLiteral("No jugar columna"));
    setControlName(accionNoJugar, Controles::accionNoJugar);

    connect(botonEliminar, &QPushButton::clicked, this,
            &VentanaEliminarColumnas::eliminarSegunCriterio);
    connect(botonJugarTodas, &QPushButton::clicked, this,
            &VentanaEliminarColumnas::jugarTodasLasColumnas);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 120); });
    connect(botonSalir, &QPushButton::clicked, this, [this] { accept(); });
    // Connected before the range is set below, so Escrol can already be called during
    // construction; its checks on Paso and m_busy make it return then.
    connect(barraPaginas, &QScrollBar::valueChanged, this, &VentanaEliminarColumnas::Escrol);
    connect(rejillaColumnas, &Grid::mousePressed, this, &VentanaEliminarColumnas::botonPulsado);

    runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        rejillaColumnas->setColWidth(0, 1008);
        // The ten columns share what the caption column leaves: (5412 - 1008 - 10) / 10 = 439.4,
        // rounded to 439. Together they take 1008 + 4390 = 5398 of the 5412 twips.
        const int ancho = int(std::lround((AnchoRejilla - 1008 - 10) / 10.0));
        for (int c = 1; c <= 10; ++c) {
            rejillaColumnas->setColWidth(c, ancho);
            rejillaColumnas->setColAlignment(c, Qt::AlignCenter);
        }
        // The height depends on the row height of the grid, so grid and scroll bar are placed
        // here, the bar right below the 16 rows.
        const int alto = 16 * (rejillaColumnas->rowHeightTwips(0) + 1);
        rejillaColumnas->setGeometry(rectTwips(600, 1080, AnchoRejilla, alto));
        barraPaginas->setGeometry(rectTwips(600, 1080 + alto, AnchoRejilla, 252));
        // Row 0 is merged, so the same text goes into columns 1 to 10 to read as one caption.
        rejillaColumnas->setMergeRow(0, true);
        for (int c = 1; c <= 10; ++c)
            rejillaColumnas->setText(0, c, QStringLiteral("Col. 1"));
        for (int r = 1; r <= 14; ++r) {
            rejillaColumnas->setText(r, 0, QStringLiteral("P. %1").arg(r));
            for (int c = 1; c <= 10; ++c)
                rejillaColumnas->setCellBackColor(r, c, colorBanda(r));
        }
        rejillaColumnas->setText(FilaEstado, 0, QStringLiteral("Eliminada"));
        const qint64 n = registros();
        cifrasCuentas[0]->setText(cuenta(n));
        mostrarCuentas();
        if (n > 0) {
            // Columns of the set count from 1, while the page and Signos are indexed from 0. With
            // fewer than ten columns the remaining grid columns stay blank.
            const auto pagina = leerPagina(archivos().trabajo, 1, int(std::min<qint64>(n, 10)));
            for (int c = 1; c <= int(pagina.size()); ++c) {
                for (int r = 1; r <= 14; ++r)
                    rejillaColumnas->setText(r, c,
                                             QString(QLatin1Char(pagina[c - 1].Signos[r - 1])));
                rejillaColumnas->setCellBackColor(FilaEstado, c,
                                                  pagina[c - 1].Estado == '0' ? Jugada : Excluida);
            }
        }
        const int paso = pasoEscrol(n);
        // The upper end is at least 1, so the range stays valid with an empty set. Moving the
        // minimum to 1 lifts the bar from 0 and fires valueChanged.
        barraPaginas->setRange(1, int(std::max<qint64>(1, maximoEscrol(n, paso))));
        // Set after the range: Escrol does nothing while Paso is 0.
        Paso = paso;
        rejillaColumnas->setCurrentCol(0);
    });
}

// Chooses between the two sets. registros, jugadas and archivos each ask it again, so counts and
// files belong to the same set.
bool VentanaEliminarColumnas::condicionada() const
{
    return m_principal.juegaCondicionada();
}

qint64 VentanaEliminarColumnas::registros() const
{
    return registrosDe(m_principal.estado(), condicionada());
}

qint64 VentanaEliminarColumnas::jugadas() const
{
    return jugadasDe(m_principal.estado(), condicionada());
}

ArchivosConjunto VentanaEliminarColumnas::archivos() const
{
    return archivosConjunto(m_principal.estado(), condicionada(), RutaTrabajo());
}

// The eliminated figure is derived, not stored: 100 columns with 92 played give 8. The total is
// written once, in the constructor.
void VentanaEliminarColumnas::mostrarCuentas()
{
    cifrasCuentas[1]->setText(cuenta(registros() - jugadas()));
    cifrasCuentas[2]->setText(cuenta(jugadas()));
}

// Number, from 1, of the set's column shown in grid column 1. The lower limit of 1 covers the time
// before Paso is set.
qint64 VentanaEliminarColumnas::primeraColumna() const
{
    return primeraDePagina(std::max(Paso, 1), barraPaginas->value());
}

// Redraws the page at the bar's position. The commands also call it to show new states, and they
// must do so after releasing m_busy, since it returns at once while busy.
void VentanaEliminarColumnas::Escrol()
{
    if (Paso == 0 || m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        const qint64 f = primeraColumna();
        const qint64 n = registros();
        // The last page may be short: with 23 columns and f at 21, 3 are read and grid columns 4
        // to 10 are cleared. Past the end the result is 0 and the file is not read.
        const int cuantas = int(std::clamp<qint64>(n - f + 1, 0, 10));
        const auto pagina =
            cuantas > 0 ? leerPagina(archivos().trabajo, f, cuantas) : QList<RegColumna>{};
        for (int c = 1; c <= 10; ++c) {
            // Goes by what was actually read, so a page shorter than asked for leaves blanks.
            const bool hay = c <= pagina.size();
            for (int r = 1; r <= 14; ++r) {
                rejillaColumnas->setText(
                    r, c, hay ? QString(QLatin1Char(pagina[c - 1].Signos[r - 1])) : QString());
            }
            if (hay)
                rejillaColumnas->setCellBackColor(FilaEstado, c,
                                                  pagina[c - 1].Estado == '0' ? Jugada : Excluida);
            else
                rejillaColumnas->setCellBackColor(FilaEstado, c, rejillaColumnas->backColor());
        }
        // The caption gives the number of the first column on the page only.
        const QString cabecera = QStringLiteral("Col. ") + formatNumber(double(f), u"#,##0");
        for (int c = 1; c <= 10; ++c)
            rejillaColumnas->setText(0, c, cabecera);
        rejillaColumnas->setCurrentCol(0);
    });
}

// Common end of the commands. guardar is false after a failure: the counts are then brought in
// line with the file, but nothing is saved.
void VentanaEliminarColumnas::terminarComando(bool guardar)
{
    const bool cnd = condicionada();
    // Makes cerrar show the edited set again on closing.
    m_editada = true;
    // Counted afresh from the work file, so the figure is also right when a command failed
    // halfway. It has to precede the two calls that display the counts, and jugadasDe gives access
    // to the stored count itself.
    jugadasDe(m_principal.estado(), cnd) = qint32(contarJugadas(archivos().trabajo));
    mostrarConjuntoEditado(m_principal, cnd);
    mostrarCuentas();
    if (guardar)
        m_principal.Guardar();
}

void VentanaEliminarColumnas::eliminarSegunCriterio()
{
    if (m_busy.isBusy())
        return;
    if (comboComparacion->currentText().isEmpty() || comboCantidad->currentText().isEmpty() ||
        comboSigno->currentText().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que seleccionar los tres parámetros."));
        return;
    }
    // Some columns are already out, and the criterion would add to them; Cancel leaves everything
    // as it was.
    if (registros() - jugadas() != 0) {
        Message m;
        m.text = QStringLiteral("Esta eliminación de apuestas es acumulativa a la realizada "
                                "anteriormente. Para que no sea acumulativa utilice antes el "
                                "botón 'Jugar todas'.");
        m.buttons = Buttons::OkCancel;
        if (Messages::show(this, m) == Answer::Cancel)
            return;
    }
    runGuarded(
        this,
        [this] {
            {
                // Held only in this inner block, so that it is released before the Escrol below,
                // which would otherwise return without redrawing.
                BusyGuard ocupada(m_busy);
                const std::optional<Cuenta> signo = cuentaDeTexto(comboSigno->currentText());
                bool esNumero = false;
                const int lim = comboCantidad->currentText().trimmed().toInt(&esNumero);
                // Thrown ahead of the inner try, so terminarComando does not run: nothing has been
                // changed yet.
                if (!signo || !esNumero)
                    throw Error(QStringLiteral("No coinciden los tipos"));
                EventPump pump;
                try {
                    // The callback pumps events so the window stays alive during the work; the
                    // handlers those events reach find m_busy set and return.
                    eliminarPorCriterio(archivos(), comboComparacion->currentIndex(), lim, *signo,
                                        [&pump] { pump(); });
                } catch (const Error &) {
                    // The file may be partly changed: recount without saving, then pass the error
                    // on to runGuarded, which skips the redraw.
                    terminarComando(false);
                    throw;
                }
                terminarComando(true);
            }
            Escrol();
        },
        Messages::ErrorIcon::None);
}

// Works like eliminarSegunCriterio, with the same inner block for m_busy and the same recount on
// failure, but asks for no confirmation.
void VentanaEliminarColumnas::jugarTodasLasColumnas()
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            {
                BusyGuard ocupada(m_busy);
                EventPump pump;
                try {
                    jugarTodas(archivos(), [&pump] { pump(); });
                } catch (const Error &) {
                    terminarComando(false);
                    throw;
                }
                terminarComando(true);
            }
            Escrol();
        },
        Messages::ErrorIcon::None);
}

// The row does not matter: a right click anywhere in a grid column, caption included, acts on that
// column.
void VentanaEliminarColumnas::botonPulsado(int fila, int columna, Qt::MouseButton boton)
{
    Q_UNUSED(fila);
    if (boton != Qt::RightButton || m_busy.isBusy())
        return;
    // Only a grid column that shows a column of the set has a menu.
    if (columna < 1 || columna > 10 || primeraColumna() + columna - 1 > registros())
        return;
    rejillaColumnas->setCurrentCol(columna);
    // Only the action that changes the present state is enabled.
    const bool jugada = rejillaColumnas->cellBackColor(FilaEstado, columna) == Jugada;
    accionJugar->setEnabled(!jugada);
    accionNoJugar->setEnabled(jugada);
    QAction *elegida = runPopupMenu(*menuColumna, QCursor::pos());
    // Any other result, such as the menu being dismissed, changes nothing.
    if (elegida == accionJugar || elegida == accionNoJugar)
        cambiarColumna(columna, elegida == accionJugar);
}

// c is a grid column, 1 to 10. With the page starting at 21, c = 3 is column 23 of the set.
void VentanaEliminarColumnas::cambiarColumna(int c, bool jugar)
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [&] {
            BusyGuard ocupada(m_busy);
            const qint64 r = primeraColumna() + c - 1;
            try {
                // In the work file '0' means played and '1' eliminated.
                cambiarEstado(archivos(), r, jugar ? '0' : '1');
            } catch (const Error &) {
                terminarComando(false);
                throw;
            }
            terminarComando(true);
            // Just the one cell is repainted, as the rest of the page has not changed. After an
            // error this is not reached and the old colour stays.
            rejillaColumnas->setCellBackColor(FilaEstado, c, jugar ? Jugada : Excluida);
            rejillaColumnas->setCurrentCol(0);
        },
        Messages::ErrorIcon::None);
}

// The last-slip check: false while the window must stay open.
bool VentanaEliminarColumnas::cerrar()
{
    const bool cnd = condicionada();
    // Slips hold 8 columns, so a remainder of 1 is a lone column on the last: 17 played is two
    // full slips and one over, while 16, 18 or 0 pass.
    if (jugadas() % 8 == 1) {
        Message m;
        m.text = QStringLiteral("El último boleto tiene una sola columna. ¿Desea mantener una de "
                                "las columnas eliminadas?");
        m.icon = Icon::Question;
        m.buttons = Buttons::YesNo;
        m.defaultAnswer = Answer::Yes;
        if (Messages::show(this, m) == Answer::Yes) {
            Messages::information(this, QStringLiteral("Rehabilite una de las columnas "
                                                       "eliminadas pinchando sobre ella con el "
                                                       "botón derecho del ratón."));
            // The window stays open so the user can put a column back; closing again repeats the
            // check.
            return false;
        }
        runGuarded(
            this,
            [&] {
                const Answer a = Messages::question(
                    this,
                    QStringLiteral("Es preciso agregar una columna para completar el último "
                                   "boleto. ¿Desea añadirla manualmente?"),
                    Buttons::YesNo, Answer::Yes);
                bool anadida = false;
                if (a == Answer::Yes) {
                    // AnadirColumnasManual reports through this flag, so it is cleared first; a
                    // true left from an earlier time would pass for a column added now.
                    m_principal.estado().Anadida = false;
                    m_principal.AnadirColumnasManual();
                    anadida = m_principal.estado().Anadida;
                }
                m_editada = true;
                // Both refusing to type a column and leaving that window without adding one end in
                // the random column.
                if (anadida)
                    m_principal.Guardar();
                else
                    completarAleatoria(m_principal, cnd);
            },
            Messages::ErrorIcon::None);
    }
    if (m_editada)
        mostrarConjuntoEditado(m_principal, cnd);
    return true;
}

// QDialog's accept and reject both end here, so the button and the Escape key go through the same
// check. While a command runs, or when cerrar says no, the dialog simply stays open.
void VentanaEliminarColumnas::done(int result)
{
    if (m_busy.isBusy() || !cerrar())
        return;
    QDialog::done(result);
}
