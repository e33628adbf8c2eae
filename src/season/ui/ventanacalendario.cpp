/*
 * Lets the user choose a división and a jornada, fill the matches from the team list and store
 * them with their date. Choosing a división sizes the match grid and lists the jornadas; choosing
 * a jornada then loads into that grid, so the order matters. Teams pass between the grids through
 * the last pressed positions: Fila1 for the team, Fila2 and Columna2 for the match cell. Cambios,
 * Sust and CambFecha decide whether guardar closes, updates or adds. Loads and saves hold
 * m_ocupado, which the handlers test before starting another operation.
 */
#include "ventanacalendario.h"

#include "common/oledate.h"
#include "controlescomunes.h"
#include "disposicion.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "season/calendario.h"
#include "season/edicionequipos.h"
#include "teclas.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int AyudaCalendario = 1510;
constexpr int AnchoEquipos = 2175;
constexpr int AnchoJornada = 3630;

const QString AvisoAntes = QStringLiteral(
    "Antes de introducir los Equipos tiene que seleccionar la Jornada e indicar la Fecha.");

} // namespace

VentanaCalendario::VentanaCalendario(const QString &rutaTemporada, QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ruta(rutaTemporada)
{
    setHelpContext(this, AyudaCalendario);
    setControlName(this, Controles::ventana);
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

void VentanaCalendario::crearControles()
{
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));

    etiquetaTitulo = tituloJornadas(this, Controles::etiquetaTitulo,
                                    QStringLiteral("Jornadas de Liga "), 240, 160, 6030);

    listaDivisiones = comboDivision(this, Controles::listaDivisiones);
    colocar(listaDivisiones, 600, 720, 1000, 315);
    listaJornadas = new QComboBox(this);
    setControlName(listaJornadas, Controles::listaJornadas);
    colocar(listaJornadas, 2280, 720, 1000, 315);
    textoFecha = new QLineEdit(this);
    setControlName(textoFecha, Controles::textoFecha);
    textoFecha->setAlignment(Qt::AlignCenter);
    colocar(textoFecha, 3960, 720, 1500, 315);
    mostrarMarcadorFecha(textoFecha);
    textoFecha->installEventFilter(this);
    setBoxRule(*textoFecha, BoxKind::Date, AvisoFormatoFecha);
    setBoxLock(
        *textoFecha, [this] { return m_ocupado.isBusy(); }, QString());
    // Catches edits that teclaFecha does not flag, such as a paste. setText and clear do not emit
    // textEdited, so loading a jornada leaves CambFecha false.
    connect(textoFecha, &QLineEdit::textEdited, this, [this] { CambFecha = true; });

    rejillaEquipos = new Grid(this);
    setControlName(rejillaEquipos, Controles::rejillaEquipos);
    rejillaEquipos->setCols(1);
    rejillaEquipos->setRows(0);
    colocar(rejillaEquipos, 240, 1260, AnchoEquipos, 5040);
    rejillaJornada = new Grid(this);
    setControlName(rejillaJornada, Controles::rejillaJornada);
    rejillaJornada->setCols(2);
    rejillaJornada->setRows(0);
    colocar(rejillaJornada, 2640, 1260, AnchoJornada, 5040);

    std::tie(botonGuardar, botonSalir, botonAyuda) = botonesGuardarSalirAyuda(
        this, {Controles::botonGuardar, Controles::botonSalir, Controles::botonAyuda}, 600, 1905,
        6540, 1500);

    std::tie(menuAgregarEquipo, accionAgregarCompletando, accionAgregarSustituyendo) =
        menuAgregar(this, Controles::menuAgregarEquipo, Controles::accionAgregarCompletando,
                    Controles::accionAgregarSustituyendo);
    std::tie(menuEliminarCelda, accionEliminar) =
        menuEliminar(this, Controles::menuEliminarCelda, Controles::accionEliminar);

    connect(listaDivisiones, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            elegirDivision();
    });
    connect(listaJornadas, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            elegirJornada();
    });
    connect(rejillaEquipos, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { pulsarEquipos(fila, boton); });
    connect(rejillaEquipos, &Grid::cellDoubleClicked, this, [this] { dobleClicEquipos(); });
    connect(rejillaJornada, &Grid::mousePressed, this, &VentanaCalendario::pulsarJornada);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaCalendario::guardar);
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            done(QDialog::Rejected);
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, AyudaCalendario); });
}

void VentanaCalendario::cargar()
{
    m_temporada = edicionequipos::leerEquipos(m_ruta).temporada;
    etiquetaTitulo->setText(QStringLiteral("Jornadas de Liga ") + m_temporada);
    listaDivisiones->setCurrentIndex(0);
    // The columns stay a little narrower than their grids: 2175 - 60 = 2115 twips for the teams,
    // and 3630 / 2 - 42 = 1773 for each side of a match, 3546 of 3630 together.
    rejillaEquipos->setColWidth(0, AnchoEquipos - 60);
    rejillaJornada->setColWidth(0, AnchoJornada / 2 - 42);
    rejillaJornada->setColWidth(1, AnchoJornada / 2 - 42);
}

int VentanaCalendario::division() const
{
    return listaDivisiones->currentText().left(1).toInt();
}

// Gives 0 when no jornada is chosen, since an empty text converts to 0; guardarJornada relies on
// that.
int VentanaCalendario::jornada() const
{
    return listaJornadas->currentText().toInt();
}

// Rebuilds what depends on the división: the jornada list, the rows of the match grid and the
// sorted team list. The match texts are left for elegirJornada to clear.
void VentanaCalendario::elegirDivision()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        const int d = division();
        // The team count comes from the settings, by default 20 for 1ª and 22 for 2ª, and the
        // number of jornadas and match rows follows from it. A división other than 1 is handled as
        // the second.
        const int equipos = Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                          d == 1 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                                          d == 1 ? QStringLiteral("20") : QStringLiteral("22"))
                                .toInt();
        {
            // Adding the first item to an empty combo selects it, which would signal a choice
            // nobody made. With the signals blocked the list ends at -1, and the user has to pick
            // a jornada.
            const QSignalBlocker sinSenales(listaJornadas);
            listaJornadas->clear();
            for (int j = 1; j <= calendario::jornadasDeLiga(equipos); ++j)
                listaJornadas->addItem(QString::number(j));
            listaJornadas->setCurrentIndex(-1);
        }
        const int filas = calendario::partidosPorJornada(equipos);
        rejillaJornada->setRows(filas);
        // The height fits the rows, taking row 0 as the measure: ten rows of 17 pixels in a frame
        // of 1 give 170 + 2 + 2 = 174.
        rejillaJornada->setFixedHeight(filas * rejillaJornada->rowHeight(0) +
                                       2 * rejillaJornada->frameWidth() + 2);

        QStringList equiposDivision = edicionequipos::leerEquipos(m_ruta).listas[d == 1 ? 0 : 1];
        edicionequipos::ordenarEquipos(equiposDivision);
        rejillaEquipos->setRows(int(equiposDivision.size()));
        for (int f = 0; f < equiposDivision.size(); ++f)
            rejillaEquipos->setText(f, 0, equiposDivision[f]);
    });
}

// Resets the flags, the grid and the date before loading, so that nothing of the previous jornada
// stays if the load fails. The row count passed to the load is the one elegirDivision set.
void VentanaCalendario::elegirJornada()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        Sust = false;
        Cambios = false;
        CambFecha = false;
        rejillaJornada->clearTexts();
        vaciarFecha(textoFecha);
        const calendario::JornadaLiga cargada =
            calendario::cargarJornadaLiga(m_ruta, jornada(), division(), rejillaJornada->rows());
        for (int f = 0; f < int(cargada.celdas.size()); ++f) {
            rejillaJornada->setText(f, 0, cargada.celdas[std::size_t(f)][0]);
            rejillaJornada->setText(f, 1, cargada.celdas[std::size_t(f)][1]);
        }
        // Set only once the load has returned; when true, guardarJornada updates the jornada
        // instead of adding it.
        Sust = cargada.sust;
        if (cargada.fecha.isValid())
            textoFecha->setText(formatShortDate(cargada.fecha));
    });
}

// Only the placeholder counts as a missing date here. A box emptied by elegirJornada or by taking
// the focus passes, and guardar asks for its date later.
bool VentanaCalendario::puedeAgregar() const
{
    return !listaJornadas->currentText().isEmpty() && textoFecha->text() != MarcadorFecha;
}

CeldasJornada VentanaCalendario::celdas() const
{
    CeldasJornada c(std::size_t(rejillaJornada->rows()));
    for (int f = 0; f < rejillaJornada->rows(); ++f)
        c[std::size_t(f)] = {rejillaJornada->text(f, 0), rejillaJornada->text(f, 1)};
    return c;
}

void VentanaCalendario::pulsarEquipos(int fila, Qt::MouseButton boton)
{
    if (fila < 0 || fila >= rejillaEquipos->rows())
        return;
    // Remembered for a left press too, because the add methods read Fila1 instead of taking an
    // argument; a double click uses the row its first press left here.
    Fila1 = fila;
    rejillaEquipos->setCurrentCell(fila, 0);
    const bool activo = puedeAgregar();
    accionAgregarCompletando->setEnabled(activo);
    accionAgregarSustituyendo->setEnabled(activo);
    if (boton != Qt::RightButton || m_ocupado.isBusy())
        return;
    QAction *elegida = runPopupMenu(*menuAgregarEquipo, QCursor::pos());
    if (elegida == accionAgregarCompletando)
        agregarCompletando();
    else if (elegida == accionAgregarSustituyendo)
        agregarSustituyendo();
}

void VentanaCalendario::dobleClicEquipos()
{
    if (m_ocupado.isBusy() || rejillaEquipos->rows() == 0)
        return;
    if (puedeAgregar())
        agregarCompletando();
    else
        Messages::information(this, AvisoAntes);
}

void VentanaCalendario::agregarCompletando()
{
    // Fila1 can be left over from a longer list: row 21 of 22 teams is refused once the list has
    // 20. An empty list is refused the same way, as 0 >= 0.
    if (m_ocupado.isBusy() || Fila1 >= rejillaEquipos->rows())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        Cambios = true;
        const QString equipo = rejillaEquipos->text(Fila1, 0);
        const Agregado a = buscarHuecoCompletando(celdas(), equipo);
        if (a.resultado == ResultadoAgregar::Colocado) {
            rejillaJornada->setText(a.fila, a.columna, equipo);
        } else if (a.resultado == ResultadoAgregar::Duplicado) {
            Messages::information(this, QStringLiteral("Este Equipo ya está introducido."));
            rejillaJornada->setCurrentCell(a.fila, a.columna);
        }
    });
}

// Writes over the match cell pressed last, whatever it holds. Until a cell is pressed that is row
// 0, column 0; a row beyond the present grid is refused.
void VentanaCalendario::agregarSustituyendo()
{
    if (m_ocupado.isBusy() || Fila1 >= rejillaEquipos->rows() || Fila2 >= rejillaJornada->rows())
        return;
    rejillaJornada->setText(Fila2, Columna2, rejillaEquipos->text(Fila1, 0));
    rejillaJornada->setCurrentCell(Fila2, Columna2);
    Cambios = true;
}

void VentanaCalendario::pulsarJornada(int fila, int columna, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || columna < 0)
        return;
    Fila2 = fila;
    Columna2 = columna;
    rejillaJornada->setCurrentCell(fila, columna);
    if (boton != Qt::RightButton || rejillaJornada->text(fila, columna).isEmpty())
        return;
    if (runPopupMenu(*menuEliminarCelda, QCursor::pos()) == accionEliminar) {
        rejillaJornada->setText(Fila2, Columna2, QString());
        rejillaJornada->setCurrentCell(Fila2, Columna2);
    }
}

// Returning true swallows the event and false lets the box handle it. The focus event still
// reaches the box once the placeholder is gone, while keys follow teclaFecha's answer.
bool VentanaCalendario::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textoFecha) {
        if (event->type() == QEvent::FocusIn)
            quitarMarcadorFecha(textoFecha);
        if (event->type() == QEvent::KeyPress)
            return teclaFecha(static_cast<QKeyEvent *>(event));
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

bool VentanaCalendario::teclaFecha(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    // The :: is needed: inside the class, the member of the same name hides the free function that
    // classifies the key.
    switch (::teclaFecha(event)) {
    case TeclaFecha::Enter:
        botonGuardar->setFocus();
        return true;
    case TeclaFecha::Aceptada:
        // Set before the box handles the key, so Backspace in an empty box counts as a date edit
        // too.
        CambFecha = true;
        return false;
    case TeclaFecha::Rechazada: // the box's rule tells it
    case TeclaFecha::Libre:
        break;
    }
    return false;
}

void VentanaCalendario::guardar()
{
    if (m_ocupado.isBusy())
        return;
    if (textoFecha->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la fecha de la Jornada."));
        textoFecha->setFocus();
        return;
    }
    // With nothing to store the window closes as accepted. A changed date alone counts only when
    // Sust is set; otherwise Cambios is needed.
    if (!Cambios && !(Sust && CambFecha)) {
        done(QDialog::Accepted);
        return;
    }
    runGuarded(this, [this] { guardarJornada(); });
}

void VentanaCalendario::guardarJornada()
{
    BusyGuard ocupado(m_ocupado);
    // A change of división empties the jornada list but keeps the grid: without a jornada the
    // matches would be stored under jornada 0.
    if (jornada() < 1) {
        Messages::information(this, QStringLiteral("Tiene que seleccionar la Jornada de Liga."));
        listaJornadas->setFocus();
        return;
    }
    const CeldasJornada c = celdas();
    if (Cambios && !jornadaCompleta(c)) {
        Messages::information(this, QStringLiteral("No están introducidos todos los Equipos."));
        return;
    }
    const QDate fecha = leerFechaJornada(textoFecha->text());
    if (Sust) {
        calendario::actualizarJornadaLiga(m_ruta, jornada(), division(), fecha,
                                          Cambios ? &c : nullptr, CambFecha);
        return;
    }
    // Reached only with Cambios set, because guardar lets a date edit through without it only when
    // Sust holds. The cells have therefore passed jornadaCompleta.
    calendario::agregarJornadaLiga(m_ruta, m_temporada, jornada(), division(), fecha, c);
    rejillaJornada->clearTexts();
    mostrarMarcadorFecha(textoFecha);
    // Moves on to the next jornada and wraps at the end: with 38 entries, index 36 leads to 37,
    // and 37 back to 0.
    const int siguiente = listaJornadas->currentIndex() + 1 < listaJornadas->count()
                              ? listaJornadas->currentIndex() + 1
                              : 0;
    // elegirJornada returns at once while m_ocupado is busy, so the hold taken above is lifted for
    // the move to the next jornada.
    IdleGuard libre(m_ocupado);
    // With a single entry the index would not change and the combo would emit no signal, so the
    // load is called directly.
    if (siguiente == listaJornadas->currentIndex())
        elegirJornada();
    else
        listaJornadas->setCurrentIndex(siguiente);
}
