/*
 * Edits the winning column of the current jornada, counts how many hits a file of bets scores
 * against it, and hands those counts on to the season's analysis and to a syndicate file. ColG is
 * the column as last loaded or saved, and the checks compare against it, not against the cells
 * being typed. A check fills the shared Resultado, finComprobacion copies its counts to m_cuentas,
 * and the labels, guardarDatos and copiarAPena read them from there. An edit clears counts and
 * disables the checks until guardar has stored the column again. Long jobs pump events while they
 * run, so they hold m_busy and the slots that test it return at once.
 */
#include "ventanacomprobacionaciertos.h"

#include "betfiles/ficherooficial.h"
#include "columns/ui/ventanacolumnasacertadas.h"
#include "columns/ui/ventanafallos.h"
#include "common/combinacion.h"
#include "common/oledate.h"
#include "common/pleno.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "common/serviciosventanas.h"
#include "conditions/estadocondiciones.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/eventpump.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace ComprobacionAciertos;

namespace {

// Ink of the results that were loaded or typed; mostrarCelda leaves the colour alone, so callers
// set it themselves.
const QColor Azul(0, 0, 255);

// The parent widget owns and deletes the label. The rectangle goes straight to setGeometry, which
// is why callers convert their twips with rectTwips first.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(r);
    return l;
}

// Returns the whole file or throws Error, so callers run it inside runGuarded. An empty file is no
// failure here and gives an empty array.
QByteArray leerArchivo(const QString &ruta)
{
    DataFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
    // Checked before readAll so that an oversized file is never loaded into memory.
    if (f.size() > FicheroOficial::TamanoMaximo)
        throw Error(QStringLiteral("El archivo %1 es demasiado grande.")
                        .arg(QDir::toNativeSeparators(ruta)));
    QByteArray bytes = f.readAll();
    // readAll cannot report a failure itself: it returns whatever it got, so a broken read would
    // pass for a short file without this test.
    if (f.error() != QFileDevice::NoError)
        throw Error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
    return bytes;
}

} // namespace

// Builds the controls, wires them, and leaves the loading of the column to cargar at the very end.
VentanaComprobacionAciertos::VentanaComprobacionAciertos(ServiciosVentanas &principal,
                                                         QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setHelpContext(this, 70);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Comprobación de Aciertos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(fondo);

    etiquetaTitulo =
        etiqueta(this, Controles::etiquetaTitulo.text(), QStringLiteral("Comprobación de Aciertos"),
                 rectTwips(240, 120, 6030, 480));
    etiquetaTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"), 14);
    titulo.setBold(true);
    etiquetaTitulo->setFont(titulo);
    etiquetaColumna = etiqueta(this, Controles::etiquetaColumna.text(),
                               QStringLiteral("Columna ganadora"), rectTwips(240, 720, 2300, 300));
    etiquetaAviso = etiqueta(this, Controles::etiquetaAviso.text(),
                             QStringLiteral("Asegúrese de que la columna ganadora es la correcta"),
                             rectTwips(240, 5700, 2400, 600));
    etiquetaAviso->setWordWrap(true);
    etiquetaNumColumnas = etiqueta(this, Controles::etiquetaNumColumnas.text(),
                                   QStringLiteral("Nº Columnas"), rectTwips(4800, 1080, 1470, 300));
    etiquetaNumColumnas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    etiquetaPosibilidad =
        etiqueta(this, Controles::etiquetaPosibilidad.text(), QStringLiteral("Posibilidad de:"),
                 rectTwips(2880, 720, 3390, 330));
    QFont rojo12(QStringLiteral("Arial"), 12);
    rojo12.setBold(true);
    etiquetaPosibilidad->setFont(rojo12);
    // One red palette serves both this label and etiquetaEnhorabuena below.
    QPalette rojo = etiquetaPosibilidad->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    etiquetaPosibilidad->setPalette(rojo);
    etiquetaPosibilidad->hide();
    etiquetaEnhorabuena =
        etiqueta(this, Controles::etiquetaEnhorabuena.text(), QStringLiteral("Enhorabuena !!!"),
                 rectTwips(2880, 4200, 3390, 540));
    QFont rojo18(QStringLiteral("Arial"), 18);
    rojo18.setBold(true);
    etiquetaEnhorabuena->setFont(rojo18);
    etiquetaEnhorabuena->setPalette(rojo);
    etiquetaEnhorabuena->setAlignment(Qt::AlignCenter);
    etiquetaEnhorabuena->hide();

    // The order fixes the meaning of index k throughout the class: k stands for 15 - k hits, so 0
    // is fifteen, 1 is fourteen and 6 is nine. m_cuentas and the label arrays share it.
    static const char *const clases[] = {"Quince Aciertos", "Catorce Aciertos", "Trece Aciertos",
                                         "Doce Aciertos",   "Once Aciertos",    "Diez Aciertos",
                                         "Nueve Aciertos"};
    // Box widths in twips, growing as the hits fall. The boxes share the right edge at 6270, so
    // each starts at 6270 - width: 5655 for fifteen hits, 4335 for nine. The name beside it ends
    // 60 twips earlier; for nine hits it is 6270 - 1935 - 2940 = 1395 wide from 2880, ending at
    // 4275.
    static constexpr int anchos[] = {615, 735, 975, 1215, 1455, 1695, 1935};
    constexpr int derecha = 6270;
    for (int k = 0; k < 7; ++k) {
        const int y = 1440 + k * 360;
        auto *cuenta = etiqueta(this, Controles::etiquetasCuentas.element(k), QString(),
                                rectTwips(derecha - anchos[k], y, anchos[k], 300));
        cuenta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cuenta->setFrameShape(QFrame::Box);
        cuenta->setAutoFillBackground(true);
        QPalette p = cuenta->palette();
        p.setColor(QPalette::Window, k == 6 ? QColor(255, 200, 132) : QColor(Qt::white));
        cuenta->setPalette(p);
        etiquetasCuentas[std::size_t(k)] = cuenta;
        auto *nombre =
            etiqueta(this, Controles::etiquetasClases.element(k), QString::fromUtf8(clases[k]),
                     rectTwips(2880, y, derecha - anchos[k] - 2940, 300));
        etiquetasClases[std::size_t(k)] = nombre;
    }

    rejillaGanadora = new Grid(this);
    setControlName(rejillaGanadora, Controles::rejillaGanadora);
    rejillaGanadora->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaGanadora->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rejillaGanadora->setRows(EdicionColumna::Filas);
    rejillaGanadora->setCols(2);
    // With no heading rows, a grid row number is directly the index into m_edicion.celdas.
    rejillaGanadora->setFixedRows(0);
    rejillaGanadora->setFixedCols(0);
    // The filter sees the keys before the grid does, which is how eventFilter turns them into
    // results.
    rejillaGanadora->installEventFilter(this);
    connect(rejillaGanadora, &Grid::mousePressed, this,
            [this](int fila, int, Qt::MouseButton boton) { pulsarRejilla(fila, boton); });

    menuEliminar = new QMenu(QStringLiteral("PEliminar"), this);
    setControlName(menuEliminar, Controles::menuEliminar);
    accionEliminar = menuEliminar->addAction(QStringLiteral("Eliminar resultado"));
    setControlName(accionEliminar, Controles::accionEliminar);
    accionEliminarTodos = menuEliminar->addAction(QStringLiteral("Eliminar todos"));
    setControlName(accionEliminarTodos, Controles::accionEliminarTodos);

    // Places a button by its column and row in the block under the counts, in steps of 1710 by 420
    // twips: column 1, row 4 lands at 4590, 6540.
    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int columna, int fila) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setGeometry(rectTwips(2880 + columna * 1710, 4860 + fila * 420, 1650, 372));
        // With auto-default on, QDialog would let Enter press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    botonGuardar = boton(Controles::botonGuardar, QStringLiteral("&Guardar"), 0, 0);
    botonAvance = boton(Controles::botonAvance, QStringLiteral("A&vance"), 1, 0);
    botonAciertos = boton(Controles::botonAciertos, QStringLiteral("&Aciertos"), 0, 1);
    botonOtras = boton(Controles::botonOtras, QStringLiteral("&Otras"), 1, 1);
    botonFallos = boton(Controles::botonFallos, QStringLiteral("&Fallos"), 0, 2);
    botonColumnas = boton(Controles::botonColumnas, QStringLiteral("Colu&mnas"), 1, 2);
    botonDatos = boton(Controles::botonDatos, QStringLiteral("&Datos"), 0, 3);
    botonAPena = boton(Controles::botonAPena, QStringLiteral("A &Peña"), 1, 3);
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), 0, 4);
    botonSalir = boton(Controles::botonSalir, QStringLiteral("&Salir"), 1, 4);
    setKeyRole(botonAyuda, KeyRole::Help);
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonSalir, &QPushButton::clicked, this, &VentanaComprobacionAciertos::salir);
    connect(botonAciertos, &QPushButton::clicked, this,
            &VentanaComprobacionAciertos::comprobarJugada);
    connect(botonAyuda, &QPushButton::clicked, this, &VentanaComprobacionAciertos::ayuda);
    connect(botonFallos, &QPushButton::clicked, this, &VentanaComprobacionAciertos::verFallos);
    connect(botonColumnas, &QPushButton::clicked, this, &VentanaComprobacionAciertos::verColumnas);
    connect(botonOtras, &QPushButton::clicked, this, &VentanaComprobacionAciertos::comprobarOtras);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaComprobacionAciertos::guardar);
    connect(botonAvance, &QPushButton::clicked, this, &VentanaComprobacionAciertos::calcularAvance);
    connect(botonDatos, &QPushButton::clicked, this, &VentanaComprobacionAciertos::guardarDatos);
    connect(botonAPena, &QPushButton::clicked, this, &VentanaComprobacionAciertos::copiarAPena);
    // These start disabled and are opened up by cargar, guardar or a finished check, according to
    // what data there is for them to work on.
    for (QPushButton *b : {botonAvance, botonAciertos, botonOtras, botonFallos, botonColumnas,
                           botonDatos, botonAPena})
        b->setEnabled(false);

    // The two timers take turns to blink the congratulation, half a second shown and half a second
    // hidden. Each handler stops its own timer and starts the other.
    temporizadorMostrar = new QTimer(this);
    setControlName(temporizadorMostrar, Controles::temporizadorMostrar);
    temporizadorMostrar->setInterval(500);
    temporizadorOcultar = new QTimer(this);
    setControlName(temporizadorOcultar, Controles::temporizadorOcultar);
    temporizadorOcultar->setInterval(500);
    connect(temporizadorMostrar, &QTimer::timeout, this,
            &VentanaComprobacionAciertos::mostrarEnhorabuena);
    connect(temporizadorOcultar, &QTimer::timeout, this,
            &VentanaComprobacionAciertos::ocultarEnhorabuena);

    // Has to come last: it writes to the grid, the labels and the buttons created above.
    cargar();
}

VentanaComprobacionAciertos::~VentanaComprobacionAciertos() = default;

// A single static Resultado, shared by every instance of the dialog, so its counts and lists
// outlive the window. empezarComprobacion empties it before a new check.
Resultado &VentanaComprobacionAciertos::resultado()
{
    static Resultado r;
    return r;
}

// The jornada as a number for the file routines; text that is not a number gives 0.
int VentanaComprobacionAciertos::jornada()
{
    return m_principal.datosJornada().jornada.trimmed().toInt();
}

// The jornada just as the main window holds it, untrimmed, for use in messages.
QString VentanaComprobacionAciertos::jornadaTexto()
{
    return m_principal.datosJornada().jornada;
}

// Blanks the grid, then fills it from the season if a column is stored for this jornada, and sets
// the buttons to match. Without a stored column ColG stays empty and the checks stay disabled.
void VentanaComprobacionAciertos::cargar()
{
    const int alto = rejillaGanadora->rowHeightTwips(0);
    // Allows one twip more than the row height for each row, so that all rows fit with the scroll
    // bars switched off.
    rejillaGanadora->setGeometry(rectTwips(240, 1080, 2300, (alto + 1) * EdicionColumna::Filas));
    rejillaGanadora->setColWidth(1, 500);
    // The two columns add up to 1790 + 500 = 2290, leaving 10 twips of the grid's 2300 free.
    rejillaGanadora->setColWidth(0, 2300 - 510);
    for (int r = 0; r < EdicionColumna::Filas; ++r) {
        // The bands follow the blocks of the printed coupon: matches 1-4 and 9-11 dark, 5-8 and
        // 12-14 light, and the Pleno al 15 in pink.
        const bool bloqueA = r <= 3 || (r >= 8 && r <= 10);
        const QColor c0 = r == 14   ? QColor(255, 192, 192)
                          : bloqueA ? QColor(255, 128, 0)
                                    : QColor(255, 192, 128);
        const QColor c1 = r == 14   ? QColor(255, 192, 192)
                          : bloqueA ? QColor(193, 202, 253)
                                    : QColor(220, 232, 254);
        rejillaGanadora->setText(r, 0, QString::number(r + 1) + QLatin1Char(' '));
        rejillaGanadora->setCellBackColor(r, 0, c0);
        rejillaGanadora->setCellBackColor(r, 1, c1);
        // A single blank stands for a result not yet entered.
        m_edicion.celdas[std::size_t(r)] = QStringLiteral(" ");
        mostrarCelda(r);
    }

    ColG.clear();
    QByteArray columna;
    const QString ruta = m_principal.rutaTemporada();
    // The stored column has one character for each of the 14 matches, followed by a single code
    // character for the goals of the Pleno al 15.
    if (!ruta.isEmpty() && LeerColumna(ruta, m_principal.temporada(), jornada(), columna)) {
        botonAciertos->setEnabled(true);
        botonOtras->setEnabled(true);
        botonAvance->setEnabled(true);
        for (int k = 0; k < 14; ++k)
            m_edicion.celdas[std::size_t(k)] = QString(QLatin1Char(columna.at(k)));
        const QString g = GolesDeCodigo(QString(QLatin1Char(columna.at(14))));
        // The cell shows the two goal marks apart: \"21\" becomes \"2 1\". A code that yields no
        // goals leaves the cell blank.
        m_edicion.celdas[14] = g.isEmpty() ? QStringLiteral(" ") : g.left(1) + u' ' + g.right(1);
        for (int r = 0; r < EdicionColumna::Filas; ++r) {
            mostrarCelda(r);
            rejillaGanadora->setCellForeColor(r, 1, Azul);
        }
        ColG = ColGDe(columna);
        // A blank anywhere means matches are still to be played, so only the forecast makes sense;
        // a full column allows the real checks instead. The two sets of buttons exclude each
        // other.
        if (columna.contains(' ')) {
            botonAciertos->setEnabled(false);
            botonOtras->setEnabled(false);
            etiquetaPosibilidad->show();
        } else {
            botonAvance->setEnabled(false);
        }
    }
    // These buttons work on the combination being played, so they go off when it has no file. It
    // must follow the block above, which may just have enabled them. Otras is left out because the
    // user picks its file.
    if (m_principal.estado().ArchivoCombinacion.isEmpty()) {
        for (QPushButton *b : {botonAciertos, botonFallos, botonColumnas, botonAvance})
            b->setEnabled(false);
    }
    rejillaGanadora->setCurrentRow(0);
    rejillaGanadora->setCurrentCol(1);
}

// Copies one cell from m_edicion, which holds the real contents, to the grid. The grid is never
// the source when editing, so call this after each change to a cell.
void VentanaComprobacionAciertos::mostrarCelda(int fila)
{
    rejillaGanadora->setText(fila, 1, m_edicion.celdas[std::size_t(fila)]);
    rejillaGanadora->setCellBold(fila, 1, true);
    rejillaGanadora->setCellAlignment(fila, 1, Qt::AlignCenter);
}

// Makes the window forget what was worked out for the previous column. A count that is reset is
// empty, which differs from 0: its box goes blank and guardarDatos refuses to store it.
void VentanaComprobacionAciertos::trasEditar(bool todasLasCuentas)
{
    // The hits it congratulated on were counted against the column as it stood.
    temporizadorMostrar->stop();
    temporizadorOcultar->stop();
    etiquetaEnhorabuena->hide();
    // ColG still holds the column as last saved, so a check now would count against something
    // other than what is on show. guardar enables the checks again.
    for (QPushButton *b : {botonAciertos, botonFallos, botonColumnas, botonOtras, botonAvance})
        b->setEnabled(false);
    // With false, the loop covers k = 1 to 5, fourteen down to ten hits, and leaves the first and
    // last boxes as they were.
    for (int k = todasLasCuentas ? 0 : 1; k < (todasLasCuentas ? NumClases : 6); ++k) {
        m_cuentas[std::size_t(k)].reset();
        etiquetasCuentas[std::size_t(k)]->clear();
    }
}

// Passes a typed character to m_edicion for the grid's current row, redraws that row and follows
// the cursor to wherever the edit moved it. trasEditar runs whatever m_edicion did with the key.
void VentanaComprobacionAciertos::teclearSigno(QChar c)
{
    m_edicion.fila = std::clamp(rejillaGanadora->currentRow(), 0, EdicionColumna::FilaPleno);
    // Kept before calling tecla, which may move m_edicion.fila on; the cell to redraw is the one
    // that was typed in.
    const int fila = m_edicion.fila;
    m_edicion.tecla(c);
    mostrarCelda(fila);
    rejillaGanadora->setCellForeColor(fila, 1, Azul);
    trasEditar();
    // The row may have advanced past the Pleno al 15, the last one, so it is held there.
    rejillaGanadora->setCurrentRow(std::min(m_edicion.fila, int(EdicionColumna::FilaPleno)));
    rejillaGanadora->setCurrentCol(1);
}

// Clears a result with Delete or Backspace; m_edicion.borrar is told which of the two it was. When
// it returns false the counts and buttons are left untouched.
void VentanaComprobacionAciertos::teclaBorrar(int key)
{
    if (key != Qt::Key_Delete && key != Qt::Key_Backspace)
        return;
    m_edicion.fila = std::clamp(rejillaGanadora->currentRow(), 0, EdicionColumna::FilaPleno);
    if (!m_edicion.borrar(key == Qt::Key_Backspace))
        return;
    // Stopped before events are processed, so that the blinking cannot go on during that call.
    temporizadorMostrar->stop();
    temporizadorOcultar->stop();
    QApplication::processEvents();
    mostrarCelda(m_edicion.fila);
    trasEditar();
    etiquetaPosibilidad->hide();
    etiquetaEnhorabuena->hide();
}

// Either mouse button moves the cursor to the results column of the row pressed; the right one
// also opens the deletion menu. A negative row means that no row was hit.
void VentanaComprobacionAciertos::pulsarRejilla(int fila, Qt::MouseButton boton)
{
    if (fila < 0)
        return;
    // Remembered because eliminarResultado takes its row from here rather than from the grid's
    // cursor.
    Fila2 = fila;
    rejillaGanadora->setCurrentRow(Fila2);
    rejillaGanadora->setCurrentCol(1);
    if (boton != Qt::RightButton)
        return;
    accionEliminar->setEnabled(m_edicion.puedeEliminar(Fila2));
    QAction *elegida = runPopupMenu(*menuEliminar, QCursor::pos());
    // Closing the menu without a choice matches neither action, so nothing is deleted.
    if (elegida == accionEliminar && accionEliminar->isEnabled())
        eliminarResultado();
    else if (elegida == accionEliminarTodos)
        eliminarTodos();
}

// Works on Fila2, so it relies on pulsarRejilla having set the row first.
void VentanaComprobacionAciertos::eliminarResultado()
{
    m_edicion.eliminarResultado(Fila2);
    mostrarCelda(Fila2);
    trasEditar(false);
}

void VentanaComprobacionAciertos::eliminarTodos()
{
    m_edicion.eliminarTodos();
    for (int r = 0; r < EdicionColumna::Filas; ++r)
        mostrarCelda(r);
    trasEditar(false);
}

// Turns key presses on the grid into edits. Returning true keeps the key from the grid; whatever
// is not handled here, such as the arrows, goes on to it as usual.
bool VentanaComprobacionAciertos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == rejillaGanadora && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Delete and Backspace are dealt with ahead of the text test below, since the control
        // character they can carry would otherwise be taken for a typed sign.
        if (tecla->key() == Qt::Key_Delete) {
            teclaBorrar(Qt::Key_Delete);
            return true;
        }
        if (tecla->key() == Qt::Key_Backspace) {
            teclaBorrar(Qt::Key_Backspace);
            // Backspace takes both paths: the deletion first, then the character itself, which
            // lets m_edicion handle the cursor as it does for typed keys.
            teclearSigno(QChar(u'\b'));
            return true;
        }
        // The digits of the numeric keypad come with their own modifier.
        const auto sinControl = Qt::ShiftModifier | Qt::KeypadModifier;
        // Tested before the text branch because Enter also carries text, a carriage return.
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && (tecla->modifiers() & ~sinControl) == 0) {
            // Enter goes on to the next match as a key does there; the Pleno al 15 stays.
            rejillaGanadora->setCurrentRow(
                std::min(rejillaGanadora->currentRow() + 1, int(EdicionColumna::FilaPleno)));
            rejillaGanadora->setCurrentCol(1);
            return true;
        }
        // Keys held with Ctrl or Alt are not typed into the cell; they continue on their normal
        // way.
        if (!tecla->text().isEmpty() && (tecla->modifiers() & ~sinControl) == 0) {
            teclearSigno(tecla->text().at(0));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The visible half of the blink. If Parpadeo::arrancarSegundo returns false, neither timer is left
// running and the message stays on show.
void VentanaComprobacionAciertos::mostrarEnhorabuena()
{
    etiquetaEnhorabuena->show();
    temporizadorMostrar->stop();
    if (Parpadeo::arrancarSegundo())
        temporizadorOcultar->start();
}

// The hidden half of the blink; it hands over to temporizadorMostrar, so just one of the two
// timers is running at a time.
void VentanaComprobacionAciertos::ocultarEnhorabuena()
{
    etiquetaEnhorabuena->hide();
    temporizadorMostrar->start();
    temporizadorOcultar->stop();
}

void VentanaComprobacionAciertos::salir()
{
    // A running check pumps events, so this click can arrive in the middle of one; closing then
    // would end the dialog under a job that still uses it.
    if (m_busy.isBusy())
        return;
    temporizadorMostrar->stop();
    temporizadorOcultar->stop();
    m_principal.SoltarBotonBarra(14);
    done(QDialog::Rejected);
}

void VentanaComprobacionAciertos::ayuda()
{
    if (m_busy.isBusy())
        return;
    showHelp(this, 70);
}

// Stores the cells as the column of this jornada, takes ColG from what was stored, and chooses
// between the real checks and the forecast.
void VentanaComprobacionAciertos::guardar()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        // Released when the lambda ends, also when an error is thrown, so a failed save does not
        // leave the window locked.
        BusyGuard ocupada(m_busy);
        temporizadorMostrar->stop();
        temporizadorOcultar->stop();
        QApplication::processEvents();
        etiquetaPosibilidad->hide();
        etiquetaEnhorabuena->hide();
        // Emptied first, so that an error on the way leaves no old column behind to be checked
        // against.
        ColG.clear();
        const QString ruta = m_principal.rutaTemporada();
        if (ruta.isEmpty())
            throw Error(QStringLiteral("No hay una temporada abierta."));
        ColG = GuardarColumna(ruta, m_principal.temporada(), jornada(), m_edicion.celdas);
        // A full ColG has 14 signs and then two characters for the Pleno al 15, hence the 16. A
        // shorter one, or a blank among the signs, counts as incomplete.
        const bool completa = ColG.size() >= 16 && !ColG.left(14).contains(u' ');
        // What these buttons offer came from a check against the previous column, so a new check
        // is needed first.
        for (QPushButton *b : {botonFallos, botonColumnas, botonAPena})
            b->setEnabled(false);
        botonAciertos->setEnabled(completa);
        botonAvance->setEnabled(!completa);
        if (completa)
            botonOtras->setEnabled(true);
        etiquetaPosibilidad->setVisible(!completa);
    });
}

// Resets the shared result and sets the counts to 0, not to empty, so the boxes show zeros from
// the start. m_contando records that the reset took place: an error before it leaves the earlier
// counts on show.
void VentanaComprobacionAciertos::empezarComprobacion()
{
    m_contando = true;
    resultado().vaciar();
    m_cuentas.fill(0);
    mostrarCuentas(false);
}

// An empty count gives a blank box. While a check runs, 12 is shown plainly as \"12 \"; the final
// figure goes through TextoCuenta instead.
void VentanaComprobacionAciertos::mostrarCuentas(bool final)
{
    for (int k = 0; k < NumClases; ++k) {
        const auto &c = m_cuentas[std::size_t(k)];
        etiquetasCuentas[std::size_t(k)]->setText(!c      ? QString()
                                                  : final ? TextoCuenta(*c)
                                                          : QString::number(*c) + QLatin1Char(' '));
    }
}

// Closes a check that ran to its end: copies the final counts, offers the columns if any were
// listed, and tells the user.
void VentanaComprobacionAciertos::finComprobacion()
{
    const Resultado &r = resultado();
    for (int k = 0; k < NumClases; ++k)
        m_cuentas[std::size_t(k)] = r.cuentas[std::size_t(k)];
    if (r.hayListas())
        botonColumnas->setEnabled(true);
    mostrarCuentas(true);
    // Index 1 is the fourteen-hit class; a single such column is enough to start the blinking.
    if (r.cuentas[1] != 0)
        temporizadorMostrar->start();
    Messages::information(this, QStringLiteral("Comprobación finalizada."));
}

// Works out which file of columns is being played, or returns an empty string after telling the
// user why there is none. The caller's empezar does its own reset of the counts.
QString VentanaComprobacionAciertos::archivoJugado(const std::function<void()> &empezar)
{
    const QString documento = m_principal.estado().ArchivoCombinacion;
    // Still needed although cargar disables the buttons, because guardar enables them again
    // without looking at the combination.
    if (documento.isEmpty()) {
        Messages::information(this, QStringLiteral("La Quiniela que se juega no está guardada."));
        return QString();
    }
    const QString juega = readRecord<RegCombinacion>(documento, 1).Juega.text();
    // Called once the record has been read: an error in reading keeps the old counts, while a
    // Quiniela that is not generated already shows zeros.
    empezar();
    if (juega != QStringLiteral("cnd") && juega != QStringLiteral("red")) {
        Messages::information(
            this, QStringLiteral("La Quiniela que se juega no está generada. Vaya a BOLETOS "
                                 "(último botón verde) e indique si se juega la combinación "
                                 "Condicionada o Reducida."));
        return QString();
    }
    // Swaps the last four characters, a dot and three letters, for the type being played:
    // \"semana.xyz\" with \"red\" gives \"semana.red\".
    return documento.left(documento.size() - 4) + QLatin1Char('.') + juega;
}

// Checks the file being played against ColG. It is the only place that enables Fallos, Datos and A
// Peña, so a check of another file does not open them.
void VentanaComprobacionAciertos::comprobarJugada()
{
    if (m_busy.isBusy())
        return;
    const bool terminada = runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        const QString ruta = archivoJugado([this] { empezarComprobacion(); });
        if (ruta.isEmpty())
            return;
        EventPump pump;
        ContarJugadas(ruta, ColG.toLatin1(), resultado(), [&] { refrescar(pump); });
        finComprobacion();
        for (QPushButton *b : {botonFallos, botonDatos, botonAPena})
            b->setEnabled(true);
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    // Lowered on every outcome, so that a later error arising before its own reset does not
    // overwrite the counts on show.
    m_contando = false;
}

// Called over and over by the counting routines. It repaints and processes events only when the
// pump says it is due, which keeps the window alive without slowing the count at each column.
void VentanaComprobacionAciertos::refrescar(EventPump &pump)
{
    if (!pump.due())
        return;
    mostrarAlcanzado();
    pump();
}

// Shows the counts as they stand in the shared result, in their running form, during a check or
// after one that failed.
void VentanaComprobacionAciertos::mostrarAlcanzado()
{
    const Resultado &r = resultado();
    for (int k = 0; k < NumClases; ++k)
        m_cuentas[std::size_t(k)] = r.cuentas[std::size_t(k)];
    mostrarCuentas(false);
}

// Checks a file the user picks. The file is read once here to tell JSON from the other format, and
// the chosen method reads it again under its own BusyGuard.
void VentanaComprobacionAciertos::comprobarOtras()
{
    if (m_busy.isBusy())
        return;
    FileRequest pedido;
    pedido.filter = QStringLiteral("Archivos de apuestas (*.json *.*)");
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    bool json = false;
    if (!runGuarded(this, [&] { json = PareceJson(leerArchivo(ruta)); }))
        return;
    if (json)
        AciertosJSON(ruta);
    else
        AciertosAD243(ruta);
}

// Checks a JSON file of bets for this jornada. A file that does not fit is explained to the user
// and leaves the counts as they are, without reaching finComprobacion.
void VentanaComprobacionAciertos::AciertosJSON(const QString &ruta)
{
    if (ruta.isEmpty())
        return;
    const bool terminada = runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        QApplication::processEvents();
        empezarComprobacion();
        const QByteArray bytes = leerArchivo(ruta);
        // The base's date box shows the year in two digits ("23/08/15").
        const QDate fecha = parseShortDate(m_principal.datosJornada().fecha);
        EventPump pump;
        // A date that cannot be parsed is passed on as year 0.
        const ComprobacionJson c =
            ContarJson(bytes, jornada(), fecha.isValid() ? fecha.year() : 0, ColG.toLatin1(),
                       resultado(), [&] { refrescar(pump); });
        // Just a warning: the outcome is still decided by c.estado below.
        if (c.avisoFormato)
            Messages::information(
                this, QStringLiteral("Posiblemente este archivo no tenga formato JSON."));
        // The wrong year is thrown as an error, so runGuarded reports it; the other states are
        // shown as plain information.
        if (c.estado == EstadoArchivo::AnioIncorrecto)
            throw Error(Mensaje(c.estado, jornadaTexto()));
        if (c.estado != EstadoArchivo::Correcto) {
            Messages::information(this, Mensaje(c.estado, jornadaTexto()));
            return;
        }
        finComprobacion();
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    m_contando = false;
}

// The same course as AciertosJSON for the other file format, but with no year to compare, so each
// state other than Correcto ends in an information message.
void VentanaComprobacionAciertos::AciertosAD243(const QString &ruta)
{
    if (ruta.isEmpty())
        return;
    const bool terminada = runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        empezarComprobacion();
        const QByteArray bytes = leerArchivo(ruta);
        EventPump pump;
        const EstadoArchivo e =
            ContarAD243(bytes, jornada(), ColG.toLatin1(), resultado(), [&] { refrescar(pump); });
        if (e != EstadoArchivo::Correcto) {
            Messages::information(this, Mensaje(e, jornadaTexto()));
            return;
        }
        finComprobacion();
    });
    // An error mid-check leaves the counts it had reached on show.
    if (!terminada && m_contando)
        mostrarAlcanzado();
    m_contando = false;
}

// Estimates, for a column with matches still open, what the played file can reach. It shares the
// count boxes with the checks but never touches resultado(), so the lists of an earlier check
// survive.
void VentanaComprobacionAciertos::calcularAvance()
{
    if (m_busy.isBusy())
        return;
    runGuarded(
        this,
        [this] {
            BusyGuard ocupada(m_busy);
            etiquetaPosibilidad->show();
            const QString ruta = archivoJugado([this] {
                m_cuentas.fill(0);
                mostrarCuentas(false);
                QApplication::processEvents();
            });
            if (ruta.isEmpty())
                return;
            // Counted here rather than in resultado(), and copied to m_cuentas whenever the pump
            // is due.
            std::array<qint64, NumClases> cuentas{};
            EventPump pump;
            Avance(ruta, ColG.toLatin1(), cuentas, [&] {
                if (pump.due()) {
                    // Starts at 1 because the fifteen-hit figure is not known until the count has
                    // ended; its box stays at 0 meanwhile.
                    for (int k = 1; k < NumClases; ++k)
                        m_cuentas[std::size_t(k)] = cuentas[std::size_t(k)];
                    mostrarCuentas(false);
                    pump();
                }
            });
            // Fifteen hits are derived from the final fourteen-hit count and the Pleno al 15: the
            // cell as shown, the two characters of ColG after the 14 signs, and the pleno played.
            cuentas[0] = CuentaQuince(cuentas[1], rejillaGanadora->text(14, 1), ColG.mid(14, 2),
                                      m_principal.estado().Pleno15Base);
            for (int k = 0; k < NumClases; ++k)
                m_cuentas[std::size_t(k)] = cuentas[std::size_t(k)];
            mostrarCuentas(true);
        },
        Messages::ErrorIcon::None);
}

// Gathers the counts, the make-up of the combination and its failed conditions into one analysis
// record for the season.
void VentanaComprobacionAciertos::guardarDatos()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        BusyGuard ocupada(m_busy);
        // One empty count is enough to stop: an edit has cleared it since the check. This also
        // guarantees that the counts can be dereferenced further down.
        for (const auto &c : m_cuentas) {
            if (!c) {
                Messages::information(
                    this, QStringLiteral("La columna ganadora ha cambiado y los aciertos se han "
                                         "borrado. Guárdela y compruebe de nuevo los aciertos."));
                return;
            }
        }
        const QString ruta = m_principal.rutaTemporada();
        if (ruta.isEmpty())
            throw Error(QStringLiteral("No hay una temporada abierta."));
        const EstadoCombinacion &e = m_principal.estado();
        DatosAnalisis d;
        d.jornada = jornada();
        d.alDirecto = e.alDirecto();
        d.condicionadas = e.condicionadas();
        for (int i = 0; i < 4; ++i)
            d.reducidas[std::size_t(i)] = e.reducidas(i);
        d.dobles = e.dobles().value_or(0);
        d.triples = e.triples().value_or(0);
        for (int k = 0; k < NumClases; ++k)
            d.cuentas[std::size_t(k)] = *m_cuentas[std::size_t(k)];
        const EstadoCondiciones &cond = m_principal.condiciones();
        for (int i = 0; i < 11; ++i)
            d.check1[std::size_t(i)] = cond.activas[std::size_t(i)] == 1;
        d.NumRegCnd = e.NumRegCnd;
        d.NumColCnd = e.NumColCnd;
        d.NumRegRed = e.NumRegRed;
        d.NumColRed = e.NumColRed;
        for (const FilaAnalisis &f : VentanaFallos::filasFallos(m_principal, ColG.left(14)))
            d.filasFallos.push_back(f.condicion);
        GuardarAnalisis(QDir(ruta).filePath(QStringLiteral("Rean.rar")), ComponerAnalisis(d));
        Messages::information(this, QStringLiteral("Se han guardado los datos."));
        // Another save needs a new check of the played file, as comprobarJugada is what enables
        // this button again.
        botonDatos->setEnabled(false);
    });
}

// Flattens the lists of the last check into pairs of column ordinal and hits, and shows them in
// their own window.
void VentanaComprobacionAciertos::verColumnas()
{
    runGuarded(this, [this] {
        VentanaColumnasAcertadas ventana(m_principal, this);
        const Resultado &r = resultado();
        std::vector<std::pair<qint64, int>> filas;
        for (int l = 0; l < NumListas; ++l) {
            for (qint32 ordinal : r.listas[std::size_t(l)])
                filas.emplace_back(ordinal, 15 - l);
        }
        bool lleno = false;
        {
            // The inner block ends the progress display before the window opens. The total is
            // taken here, while filas still has its contents; the next statement moves them away.
            JobProgress avance(this, QStringLiteral("Preparando la lista de columnas..."),
                               qint64(filas.size()));
            lleno = ventana.llenar(std::move(filas), [&](qint64 n) { return avance(n); });
        }
        // If the filling did not complete, the window is not shown at all.
        if (lleno)
            runModal(ventana);
    });
}

void VentanaComprobacionAciertos::verFallos()
{
    if (m_busy.isBusy())
        return;
    runGuarded(this, [this] {
        VentanaFallos ventana(m_principal, ColG, this);
        runModal(ventana);
    });
}

// Copies the counts of the first NumListas classes to this jornada of a syndicate file, after the
// user confirms and picks the file.
void VentanaComprobacionAciertos::copiarAPena()
{
    if (m_busy.isBusy())
        return;
    if (Messages::question(this,
                           QStringLiteral("¿Desea copiar el número de aciertos obtenidos a la "
                                          "jornada correspondiente de una Peña?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;
    const QString penas = joinPath(RutaTrabajo(), QStringLiteral("Peñas"));
    // The dialog lists no syndicate that a creation cut short left half made.
    if (!runGuarded(this, [&] { FileSetSave::recoverFolder(penas, true); }))
        return;
    FileRequest pedido;
    // Falls back to the working folder when no syndicate folder exists yet.
    pedido.folder = QDir(penas).exists() ? penas : RutaTrabajo();
    pedido.filter = QStringLiteral("Peña de Corvanta (*.nmp)|*.nmp|");
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        std::array<qint64, NumListas> cuentas{};
        // A count that is empty is passed on as 0.
        for (int k = 0; k < NumListas; ++k)
            cuentas[std::size_t(k)] = m_cuentas[std::size_t(k)].value_or(0);
        CopiarAPena(ruta, jornada(), cuentas);
        Messages::information(this, QStringLiteral("Datos copiados."));
    });
}
