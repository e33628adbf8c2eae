/*
 * Lets the user put together one Quiniela jornada: its date, its league jornadas and the two teams
 * of each match. Choosing or typing a jornada number loads it into the grid and boxes through
 * elegirJornada. A press on the team list or on the box of other teams sets the source of the next
 * entry, a press on the match grid sets its target, and the menu or a double click places it.
 * guardarJornada checks the controls, gathers them into DatosJornada and rewrites the stored
 * jornada or adds a new one. Handlers return at once while m_ocupado is busy.
 */
#include "ventanajornadasquiniela.h"

#include "common/oledate.h"
#include "controlescomunes.h"
#include "disposicion.h"
#include "platform/error.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "season/edicionequipos.h"
#include "season/jornadasquiniela.h"
#include "season/registros.h"
#include "teclas.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using jornadasquiniela::PartidosQuiniela;

namespace {

// As wide as the other windows docked beside the main window, which it would overhang.
constexpr int AnchoVentana = 6510;
constexpr int AnchoEquipos = 1980;
constexpr int IzquierdaJornada = 2400;
constexpr int AnchoJornada = 3870;
constexpr int AnchoNumero = 420;
// Column of the match grid that holds the división digit of each row. Its width is set to zero, so
// the user doesn't see it; marcas() reads it back for the checks and the save.
constexpr int ColMarca = 3;

const QString AvisoAntes = QStringLiteral(
    "Antes de introducir los Equipos tiene que seleccionar la Jornada e indicar la Fecha.");

QLabel *etiqueta(QWidget *padre, const QString &texto, int x, int y, int ancho)
{
    auto *l = new QLabel(texto, padre);
    colocar(l, x, y, ancho, 300);
    return l;
}

// The league jornada typed in a box: empty is 0.
int jornadaLiga(const QLineEdit *box)
{
    if (box->text().isEmpty())
        return 0;
    // A text that readNumber refuses ends in an Error. guardarJornada calls this before it writes,
    // so a bad number leaves the stored jornadas as they were.
    const std::optional<int> v = readNumber(box->text(), MaxJornadaLiga);
    if (!v)
        throw Error(
            QStringLiteral("El número de la Jornada de Liga '%1' no es válido.").arg(box->text()));
    return *v;
}

} // namespace

// The controls have to exist before cargar runs, because it fills the title, the match grid and
// the jornada list. cargar goes through runGuarded so that a failed read is dealt with here and
// doesn't leave the constructor as an exception.
VentanaJornadasQuiniela::VentanaJornadasQuiniela(const QString &rutaTemporada, QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ruta(rutaTemporada)
{
    setHelpContext(this, 260);
    setControlName(this, Controles::ventana);
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

VentanaJornadasQuiniela::~VentanaJornadasQuiniela()
{
    // The typed jornada is committed as its box loses the focus, which happens again as the
    // window goes: by then there is no window to load it into.
    listaJornadas->disconnect(this);
    // The line edit is a sender of its own: disconnecting the combo box leaves its textEdited
    // connection in place, so it needs its own call.
    listaJornadas->lineEdit()->disconnect(this);
}

// Builds the controls, with positions and sizes in twips. The lists, grids and buttons are
// connected at the end, when every control their handlers touch has been created.
void VentanaJornadasQuiniela::crearControles()
{
    setFixedSize(twipsToPixels(AnchoVentana), twipsToPixels(7800));

    etiquetaTitulo =
        tituloJornadas(this, Controles::etiquetaTitulo, QStringLiteral("Jornadas de Quinielas "),
                       240, 120, AnchoVentana - 480);

    listaDivisiones = comboDivision(this, Controles::listaDivisiones);
    colocar(listaDivisiones, 240, 1320, 900, 315);

    etiqueta(this, QStringLiteral("Jornada"), IzquierdaJornada, 660, 800);
    listaJornadas = new QComboBox(this);
    setControlName(listaJornadas, Controles::listaJornadas);
    listaJornadas->setEditable(true);
    // Enter in the box must not add the typed text to the list. Entries come from cargar and from
    // a successful save of a new jornada.
    listaJornadas->setInsertPolicy(QComboBox::NoInsert);
    listaJornadas->lineEdit()->setMaxLength(2);
    setBoxRule(*listaJornadas, BoxKind::Jornada);
    colocar(listaJornadas, IzquierdaJornada + 840, 620, 800, 315);

    textoFecha = new QLineEdit(this);
    setControlName(textoFecha, Controles::textoFecha);
    textoFecha->setAlignment(Qt::AlignCenter);
    colocar(textoFecha, IzquierdaJornada + 1920, 620, 1400, 315);

    etiqueta(this, QStringLiteral("Jorn."), IzquierdaJornada, 1020, 600);
    etiqueta(this, QStringLiteral("de 1ª Div. -"), IzquierdaJornada + 1200, 1020, 1100);
    etiqueta(this, QStringLiteral("de 2ª Div."), IzquierdaJornada + 2880, 1020, 1000);
    // Index 0 is the box of 1ª División, at x = 2400 + 600 = 3000, and index 1 that of 2ª, at 2400
    // + 2280 = 4680. The same index is used for the missing league jornada in guardarJornada.
    for (int i = 0; i < 2; ++i) {
        textosJornadaLiga[i] = new QLineEdit(this);
        setControlName(textosJornadaLiga[i], Controles::textosJornadaLiga, i);
        textosJornadaLiga[i]->setAlignment(Qt::AlignCenter);
        colocar(textosJornadaLiga[i], IzquierdaJornada + (i == 0 ? 600 : 2280), 1000, 540, 315);
    }
    // These three boxes share the key filter, the lock while the window is busy and the change
    // flag.
    for (QLineEdit *box : {textoFecha, textosJornadaLiga[0], textosJornadaLiga[1]}) {
        box->installEventFilter(this);
        setBoxLock(
            *box, [this] { return m_ocupado.isBusy(); }, QString());
        // textEdited comes from the user's typing and not from setText, so filling the boxes in
        // elegirJornada doesn't mark the jornada as changed.
        connect(box, &QLineEdit::textEdited, this, [this] { Cambios = true; });
    }
    setBoxRule(*textoFecha, BoxKind::Date, AvisoFormatoFecha);
    for (QLineEdit *box : textosJornadaLiga)
        setBoxRule(*box, BoxKind::Jornada,
                   QStringLiteral("Sólo tiene que introducir el número de la Jornada de Liga."));
    // The marker is real text in the box, not a Qt placeholder. puedeAgregar compares the text
    // with it, and eventFilter has it removed when the box gets the focus.
    mostrarMarcadorFecha(textoFecha);

    rejillaEquipos = new Grid(this);
    setControlName(rejillaEquipos, Controles::rejillaEquipos);
    rejillaEquipos->setCols(1);
    // The list has no rows until a división is chosen. Origen and Fila1 start out pointing at its
    // row 0, which entradaDisponible then refuses as out of range.
    rejillaEquipos->setRows(0);
    colocar(rejillaEquipos, 240, 1740, AnchoEquipos, 4500);
    rejillaEquipos->setColWidth(0, AnchoEquipos - 60);

    etiqueta(this, QStringLiteral("Otros Equipos"), 240, 6300, AnchoEquipos);
    textoOtrosEquipos = new QLineEdit(this);
    setControlName(textoOtrosEquipos, Controles::textoOtrosEquipos);
    // The right button is the window's own, which adds a team.
    textoOtrosEquipos->setContextMenuPolicy(Qt::NoContextMenu);
    textoOtrosEquipos->installEventFilter(this);
    setBoxRule(*textoOtrosEquipos, BoxKind::Name);
    colocar(textoOtrosEquipos, 240, 6600, AnchoEquipos, 315);

    rejillaJornada = new Grid(this);
    setControlName(rejillaJornada, Controles::rejillaJornada);
    rejillaJornada->setRows(PartidosQuiniela);
    rejillaJornada->setCols(4);
    rejillaJornada->setFixedCols(1);
    colocar(rejillaJornada, IzquierdaJornada, 1740, AnchoJornada, 5000);
    rejillaJornada->setColWidth(0, AnchoNumero);
    // The two team columns share what the number column leaves: (3870 - 420) / 2 - 42 = 1683 twips
    // each. With the 420 of the numbers that makes 3786, so 84 twips of the grid's width stay
    // free.
    rejillaJornada->setColWidth(1, (AnchoJornada - AnchoNumero) / 2 - 42);
    rejillaJornada->setColWidth(2, (AnchoJornada - AnchoNumero) / 2 - 42);
    rejillaJornada->setColWidth(ColMarca, 0);
    // Replaces the height of 5000 given above with the exact one for all the rows plus the frame,
    // so the matches fit without scrolling. It needs the row count set before.
    rejillaJornada->setFixedHeight(PartidosQuiniela * rejillaJornada->rowHeight(0) +
                                   2 * rejillaJornada->frameWidth() + 2);

    std::tie(botonGuardar, botonSalir, botonAyuda) = botonesGuardarSalirAyuda(
        this, {Controles::botonGuardar, Controles::botonSalir, Controles::botonAyuda},
        IzquierdaJornada, 1320, 7200, 1230);

    std::tie(menuAgregarEquipo, accionAgregarCompletando, accionAgregarSustituyendo) =
        menuAgregar(this, Controles::menuAgregarEquipo, Controles::accionAgregarCompletando,
                    Controles::accionAgregarSustituyendo);
    std::tie(menuEliminarCelda, accionEliminar) =
        menuEliminar(this, Controles::menuEliminarCelda, Controles::accionEliminar);

    // activated is sent for a choice by the user, not for setCurrentIndex, so cargar and
    // guardarJornada can reset the list without loading anything.
    connect(listaDivisiones, &QComboBox::activated, this, [this] { elegirDivision(); });
    connect(listaJornadas, &QComboBox::activated, this, [this] { elegirJornada(); });
    // Each keystroke loads what the box holds at that moment: typing 12 loads jornada 1 first and
    // then 12. The marker goes back in when the loaded jornada brought no date.
    connect(listaJornadas->lineEdit(), &QLineEdit::textEdited, this, [this] {
        elegirJornada();
        if (textoFecha->text().isEmpty())
            mostrarMarcadorFecha(textoFecha);
    });
    connect(rejillaEquipos, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { pulsarEquipos(fila, boton); });
    // The press that begins a double click has already gone through pulsarEquipos, so Origen and
    // Fila1 point at the clicked team by now.
    connect(rejillaEquipos, &Grid::cellDoubleClicked, this, [this] { dobleClic(); });
    connect(rejillaJornada, &Grid::mousePressed, this, &VentanaJornadasQuiniela::pulsarJornada);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaJornadasQuiniela::guardar);
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            done(QDialog::Rejected);
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            showHelp(this, 260);
    });
}

// Reads the season's name, which a later save of a new jornada also needs, and lists the stored
// jornadas without choosing one.
void VentanaJornadasQuiniela::cargar()
{
    m_temporada = edicionequipos::leerEquipos(m_ruta).temporada;
    etiquetaTitulo->setText(QStringLiteral("Jornadas de Quinielas ") + m_temporada);
    numerarPartidos();
    for (int j : jornadasquiniela::jornadasGuardadas(m_ruta))
        listaJornadas->addItem(QString::number(j));
    // Qt makes the first item added to an empty combo box the current one, so the choice has to be
    // taken back after the loop.
    listaJornadas->setCurrentIndex(-1);
    listaJornadas->setEditText(QString());
}

void VentanaJornadasQuiniela::numerarPartidos()
{
    for (int r = 0; r < PartidosQuiniela; ++r)
        rejillaJornada->setText(r, 0, QString::number(r + 1));
}

// Fills the team list with the sorted teams of the chosen división. They are asked for again on
// each choice, not kept in the window.
void VentanaJornadasQuiniela::elegirDivision()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        // The first character of the entry is its number: "1ª" gives 1 and list 0, and anything
        // else takes list 1.
        const int d = listaDivisiones->currentText().left(1).toInt();
        QStringList equipos = edicionequipos::leerEquipos(m_ruta).listas[d == 1 ? 0 : 1];
        edicionequipos::ordenarEquipos(equipos);
        // The new list can be shorter than the old one. Fila1 isn't reset here, which is why
        // entradaDisponible checks it against the row count.
        rejillaEquipos->setRows(int(equipos.size()));
        for (int f = 0; f < equipos.size(); ++f)
            rejillaEquipos->setText(f, 0, equipos[f]);
    });
}

// Replaces everything shown with the jornada whose number is in the combo box, whether it was
// typed or picked from the list.
void VentanaJornadasQuiniela::elegirJornada()
{
    if (m_ocupado.isBusy())
        return;
    // Both flags go down before the load. Sust goes up again below if the jornada turns out to be
    // stored, and if the load fails it stays false.
    Sust = false;
    Cambios = false;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_ocupado);
        // Emptied before the read, so a failed load doesn't leave the former jornada's teams under
        // the new number.
        rejillaJornada->clearTexts();
        numerarPartidos();
        vaciarFecha(textoFecha);
        for (QLineEdit *box : textosJornadaLiga)
            box->clear();
        const jornadasquiniela::JornadaQuiniela cargada = jornadasquiniela::cargarJornadaQuiniela(
            m_ruta, jornadasquiniela::valorInicial(listaJornadas->currentText()));
        // The cells count their columns from 0 and the grid has the match number in its column 0,
        // so cell 0 goes to column 1 and cell 1 to column 2.
        for (int r = 0; r < PartidosQuiniela; ++r) {
            rejillaJornada->setText(r, 1, cargada.celdas[std::size_t(r)][0]);
            rejillaJornada->setText(r, 2, cargada.celdas[std::size_t(r)][1]);
            rejillaJornada->setText(r, ColMarca, cargada.marcas[r]);
        }
        // The league jornadas are shown for a stored jornada; otherwise both boxes stay empty.
        // From here on guardarJornada rewrites instead of adding.
        if (cargada.sust) {
            Sust = true;
            textosJornadaLiga[0]->setText(cargada.liga1);
            textosJornadaLiga[1]->setText(cargada.liga2);
        }
        // The date doesn't depend on sust: it is shown whenever the load gives a valid one.
        if (cargada.fecha.isValid())
            textoFecha->setText(formatShortDate(cargada.fecha));
    });
}

// Teams can be added once there is a jornada number and the date box no longer shows its marker.
// The date itself isn't parsed here; that waits for the save.
bool VentanaJornadasQuiniela::puedeAgregar() const
{
    return !listaJornadas->currentText().isEmpty() && textoFecha->text() != MarcadorFecha;
}

// The enabled state of these actions is more than looks: dobleClic reads it to decide between
// adding the team and telling the user what is needed first.
void VentanaJornadasQuiniela::activarAgregar(bool activo)
{
    accionAgregarCompletando->setEnabled(activo);
    accionAgregarSustituyendo->setEnabled(activo);
}

// Copies the team columns in grid order, so index r is match r + 1. Both the search for a gap and
// the save work on this copy, not on the grid.
CeldasJornada VentanaJornadasQuiniela::celdas() const
{
    CeldasJornada c(PartidosQuiniela);
    for (int r = 0; r < PartidosQuiniela; ++r)
        c[std::size_t(r)] = {rejillaJornada->text(r, 1), rejillaJornada->text(r, 2)};
    return c;
}

QStringList VentanaJornadasQuiniela::marcas() const
{
    QStringList m;
    for (int r = 0; r < PartidosQuiniela; ++r)
        m << rejillaJornada->text(r, ColMarca);
    return m;
}

// A team of the list needs a row of the list; one typed by hand needs a name.
bool VentanaJornadasQuiniela::entradaDisponible() const
{
    // The row is tested because the list may have been refilled since it was pressed, or never
    // filled. The división must be there too, as colocarEntrada takes the row's marker from it.
    if (Origen == 1)
        return Fila1 >= 0 && Fila1 < rejillaEquipos->rows() &&
               !listaDivisiones->currentText().isEmpty();
    return !textoOtrosEquipos->text().trimmed().isEmpty();
}

// Makes the pressed team the source of the next entry, with either button; the right one also
// opens the menu.
void VentanaJornadasQuiniela::pulsarEquipos(int fila, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || fila >= rejillaEquipos->rows())
        return;
    Origen = 1;
    Fila1 = fila;
    rejillaEquipos->setCurrentCell(fila, 0);
    // Refreshed at each press, and before the menu or the second click of a double click makes use
    // of it.
    activarAgregar(puedeAgregar());
    if (boton == Qt::RightButton)
        abrirMenuAgregar();
}

// Makes the text typed in the box the source of the next entry. It is called from eventFilter,
// since a line edit has no signal for mouse presses.
void VentanaJornadasQuiniela::pulsarOtros(Qt::MouseButton boton)
{
    if (m_ocupado.isBusy())
        return;
    Origen = 2;
    if (boton == Qt::RightButton)
        abrirMenuAgregar();
}

void VentanaJornadasQuiniela::abrirMenuAgregar()
{
    if (!puedeAgregar())
        activarAgregar(false);
    // Any result other than the two actions, such as closing the menu, leaves the grid as it is.
    QAction *elegida = runPopupMenu(*menuAgregarEquipo, QCursor::pos());
    if (elegida == accionAgregarCompletando)
        agregarCompletando();
    else if (elegida == accionAgregarSustituyendo)
        agregarSustituyendo();
}

// Shared by a double click on the team list, a double click on the box of other teams and Enter in
// that box. It does the same as the menu's completing action.
void VentanaJornadasQuiniela::dobleClic()
{
    if (m_ocupado.isBusy())
        return;
    if (accionAgregarCompletando->isEnabled())
        agregarCompletando();
    else
        Messages::information(this, AvisoAntes);
}

// Places the entry in the gap found by buscarHuecoCompletando, without regard to the cell last
// pressed.
void VentanaJornadasQuiniela::agregarCompletando()
{
    if (m_ocupado.isBusy() || !entradaDisponible())
        return;
    runGuarded(this, [this] {
        if (Origen == 1) {
            const int d = listaDivisiones->currentText().left(1).toInt();
            // A listed team needs the league jornada of its división before it goes in. A team
            // typed by hand skips this, because it carries no división marker.
            if (textosJornadaLiga[d == 1 ? 0 : 1]->text().isEmpty()) {
                Messages::information(this, QStringLiteral("Debe introducir el número de la "
                                                           "jornada de Liga de %1ª División de "
                                                           "que se trate.")
                                                .arg(d == 1 ? 1 : 2));
                textosJornadaLiga[d == 1 ? 0 : 1]->setFocus();
                return;
            }
        }
        // Taken after the check above, so the window isn't busy while the focus moves to the box
        // that has to be filled in.
        BusyGuard ocupado(m_ocupado);
        Cambios = true;
        const QString entrada =
            Origen == 1 ? rejillaEquipos->text(Fila1, 0) : textoOtrosEquipos->text();
        const Agregado a = buscarHuecoCompletando(celdas(), entrada);
        if (a.resultado == ResultadoAgregar::Colocado) {
            // The search counts team columns from 0 and the grid from 1: a gap at row 3, column 1
            // is filled at grid row 3, column 2.
            colocarEntrada(a.fila, a.columna + 1);
        } else if (a.resultado == ResultadoAgregar::Duplicado) {
            Messages::information(this, QStringLiteral("Este Equipo ya está introducido."));
            // The current cell moves to the position the search gave, so the user can see where to
            // look.
            rejillaJornada->setCurrentCell(a.fila, a.columna + 1);
        }
    });
}

// Overwrites the cell last pressed in the match grid, which is the first team of the first match
// if none was pressed yet. Unlike the completing way it doesn't ask for the league jornada;
// guardarJornada does so at the save.
void VentanaJornadasQuiniela::agregarSustituyendo()
{
    if (m_ocupado.isBusy() || !entradaDisponible())
        return;
    colocarEntrada(Fila2, Columna2);
    rejillaJornada->setCurrentCell(Fila2, Columna2);
    Cambios = true;
}

// Puts the entry in the cell; the last team placed in a row decides its división marker.
void VentanaJornadasQuiniela::colocarEntrada(int fila, int columna)
{
    if (Origen == 1) {
        rejillaJornada->setText(fila, columna, rejillaEquipos->text(Fila1, 0));
        // If a team of 1ª goes into a row and then one of 2ª, the row ends up with "2".
        rejillaJornada->setText(fila, ColMarca, listaDivisiones->currentText().left(1));
    } else {
        rejillaJornada->setText(fila, columna, textoOtrosEquipos->text());
        // A typed team belongs to neither list, so the row loses its marker, even if the other
        // team of the row had set one.
        rejillaJornada->setText(fila, ColMarca, QString());
        // Emptying the box makes entradaDisponible refuse a second attempt until another name is
        // typed.
        textoOtrosEquipos->clear();
    }
}

// Makes the pressed cell the target of agregarSustituyendo. The number column and the hidden
// marker column aren't accepted. The right button offers to empty a cell that holds a team.
void VentanaJornadasQuiniela::pulsarJornada(int fila, int columna, Qt::MouseButton boton)
{
    if (m_ocupado.isBusy() || fila < 0 || (columna != 1 && columna != 2))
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

// Returning true keeps the event from the box. The focus and mouse cases go on to the base class
// instead, so the box still gets its cursor and selection.
bool VentanaJornadasQuiniela::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (watched == textoFecha) {
        if (tipo == QEvent::FocusIn)
            quitarMarcadorFecha(textoFecha);
        if (tipo == QEvent::KeyPress)
            return teclaFecha(static_cast<QKeyEvent *>(event));
    } else if (watched == textosJornadaLiga[0] || watched == textosJornadaLiga[1]) {
        if (tipo == QEvent::KeyPress)
            return teclaLiga(static_cast<QKeyEvent *>(event));
    } else if (watched == textoOtrosEquipos) {
        if (tipo == QEvent::MouseButtonPress)
            pulsarOtros(static_cast<QMouseEvent *>(event)->button());
        if (tipo == QEvent::MouseButtonDblClick)
            dobleClic();
        // Enter is consumed here. Otherwise it would go on from the line edit to the dialog, which
        // may press its default button.
        if (tipo == QEvent::KeyPress &&
            claseTecla(static_cast<QKeyEvent *>(event)) == ClaseTecla::Enter) {
            dobleClic();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true for keys the box must not see. While the window is busy that is every key, so the
// text can't change under a running step.
bool VentanaJornadasQuiniela::teclaFecha(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    // The leading :: is needed: inside the class the plain name means this method, which would
    // call itself.
    const TeclaFecha tecla = ::teclaFecha(event);
    if (tecla == TeclaFecha::Libre)
        return false;
    // Any key that isn't Libre counts as a change, Enter included, so the save that follows does
    // write.
    Cambios = true;
    if (tecla == TeclaFecha::Enter) {
        botonGuardar->setFocus();
        return true;
    }
    // A refused character is the box's rule's to tell.
    return false;
}

// The same scheme as teclaFecha for the league boxes: navigation keys pass without marking a
// change, and Enter moves on to the save button.
bool VentanaJornadasQuiniela::teclaLiga(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Navegacion)
        return false;
    Cambios = true;
    if (clase == ClaseTecla::Enter) {
        botonGuardar->setFocus();
        return true;
    }
    // A refused character is the box's rule's to tell.
    return false;
}

// The busy test stands outside runGuarded, because guardarJornada takes the guard itself as its
// first step.
void VentanaJornadasQuiniela::guardar()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] { guardarJornada(); });
}

// Checks go from the date to the completeness of the grid, and each failed one tells the user and
// leaves without writing. An unchanged jornada closes the window instead, but only after the date
// and the league jornadas have passed.
void VentanaJornadasQuiniela::guardarJornada()
{
    BusyGuard ocupado(m_ocupado);
    if (textoFecha->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la fecha de la Jornada."));
        textoFecha->setFocus();
        return;
    }
    // Gives the index of the box that lacks its number, or a negative value if none does. Index 0
    // is reported as 1ª and gets the focus in box 0.
    const int falta = jornadasquiniela::jornadaLigaQueFalta(
        marcas(), textosJornadaLiga[0]->text().isEmpty(), textosJornadaLiga[1]->text().isEmpty());
    if (falta >= 0) {
        Messages::information(this, QStringLiteral("Tiene que consignar la Jornada de %1ª "
                                                   "División que entra en la Quiniela.")
                                        .arg(falta + 1));
        textosJornadaLiga[falta]->setFocus();
        return;
    }
    if (!Cambios) {
        done(QDialog::Accepted);
        return;
    }

    jornadasquiniela::DatosJornada datos;
    // The bound of 999 just has to let the number through; jornadaValida decides on the range.
    const std::optional<int> jornada = readNumber(listaJornadas->currentText(), 999);
    if (!jornada || !jornadasquiniela::jornadaValida(*jornada)) {
        Messages::information(
            this, QStringLiteral("El número de la Jornada tiene que estar entre 1 y 70."));
        listaJornadas->setFocus();
        return;
    }
    datos.jornada = *jornada;
    datos.celdas = celdas();
    datos.marcas = marcas();
    if (!jornadaCompleta(datos.celdas)) {
        Messages::information(this, QStringLiteral("No están introducidos todos los Equipos."));
        return;
    }
    // The texts are converted before either write below, so an Error from jornadaLiga leaves the
    // files untouched.
    datos.fecha = leerFechaJornada(textoFecha->text());
    datos.liga1 = jornadaLiga(textosJornadaLiga[0]);
    datos.liga2 = jornadaLiga(textosJornadaLiga[1]);

    // A rewritten jornada stays on screen for further changes. Its number is already in the list,
    // so neither the list nor the main window needs to be told.
    if (Sust) {
        jornadasquiniela::reescribirJornadaQuiniela(m_ruta, datos);
        return;
    }
    // A new jornada is stored first and announced afterwards, so a failed write doesn't reach the
    // listeners. The controls are then emptied for the next one.
    jornadasquiniela::agregarJornadaQuiniela(m_ruta, m_temporada, datos);
    const QString texto = QString::number(datos.jornada);
    emit jornadaAgregada(texto);
    rejillaJornada->clearTexts();
    mostrarMarcadorFecha(textoFecha);
    listaJornadas->addItem(texto);
    // If the list was empty, Qt has just made the new item current. The box must end up without a
    // number, ready for the next jornada.
    listaJornadas->setCurrentIndex(-1);
    listaJornadas->setEditText(QString());
}
