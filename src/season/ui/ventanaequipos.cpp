/*
 * Builds and runs the window that edits the team lists of two divisions and starts a new season.
 * cargar fills the grids and boxes, and afterwards the grids are the lists in memory: listas reads
 * the names back from them for the checks. Fila and Indice hold the row and division that the
 * edit, delete and mode-change paths act on, while m_carpeta decides which season folder they
 * write to. Keys and focus changes in the boxes arrive through eventFilter, which hands them to
 * the tecla, entra and sale methods. Work that touches files runs inside runGuarded, mostly with
 * m_ocupado set, so that keys and closing are refused until it ends.
 */
#include "ventanaequipos.h"

#include "disposicion.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/number.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/metrics.h"
#include "platform/ui/textbox.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "season/nuevatemporada.h"
#include "season/temporada.h"
#include "teclas.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString AvisoNombre = QStringLiteral("Tiene que introducir el nombre del equipo.");
const QString AvisoFormatoTemporada =
    QStringLiteral("Tiene que introducir la Temporada en formato '13/14'.");
// The stored length of a team name: a longer one would be cut without a word.
constexpr int LargoNombreEquipo = 15;

// Turns an unreadable rating into a thrown Error, so a caller inside runGuarded stops at that
// point. Both callers read the rating before they write the record, which leaves the file and the
// list as they were when the text is refused.
int leerValoracionOError(const QString &texto)
{
    const std::optional<int> v = edicionequipos::leerValoracion(texto);
    if (!v)
        throw Error(QStringLiteral("La valoración tiene que ser un número entero de 0 a 255."));
    return *v;
}

} // namespace

VentanaEquipos::VentanaEquipos(const QString &rutaTrabajo, const QString &carpetaTemporada,
                               QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_rutaTrabajo(rutaTrabajo),
      m_carpeta(carpetaTemporada)
{
    // The same help topic number, 420, is passed to showHelp by the Ayuda button; change both
    // together.
    setHelpContext(this, 420);
    setControlName(this, Controles::ventana);
    // The controls must exist before cargar runs, because it writes straight into the boxes, grids
    // and radio buttons.
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

void VentanaEquipos::crearControles()
{
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    // The value is ordered blue, green, red: blue 0x80 with green and red at 0xFF gives a pale
    // yellow.
    fondo.setColor(QPalette::Window, colorFromBgr(0x80FFFF));
    setPalette(fondo);

    etiquetaTemporada = new QLabel(QStringLiteral("Temporada"), this);
    setControlName(etiquetaTemporada, Controles::etiquetaTemporada);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(15.75);
    titulo.setBold(true);
    etiquetaTemporada->setFont(titulo);
    etiquetaTemporada->setStyleSheet(QStringLiteral("color: blue"));
    colocar(etiquetaTemporada, 960, 160, 2400, 400);

    textoTemporada = new QLineEdit(this);
    setControlName(textoTemporada, Controles::textoTemporada);
    textoTemporada->setMaxLength(5);
    textoTemporada->setAlignment(Qt::AlignCenter);
    colocar(textoTemporada, 3480, 200, 1000, 330);

    // Left edges of the two columns, shared by each grid and the name box under it so that they
    // line up. Index 0 is 1ª División and 1 is 2ª División here and in every other two-element
    // array of the class.
    const std::array<int, 2> x = {960, 3360};
    for (int i = 0; i < 2; ++i) {
        etiquetasDivision[i] = new QLabel(
            i == 0 ? QStringLiteral("1ª División") : QStringLiteral("2ª División"), this);
        setControlName(etiquetasDivision[i], Controles::etiquetasDivision, i);
        colocar(etiquetasDivision[i], i == 0 ? 1080 : 3480, 720, 1900, 300);

        etiquetasCuenta[i] = new QLabel(QStringLiteral("Nº de Equipos:"), this);
        setControlName(etiquetasCuenta[i], Controles::etiquetasCuenta, i);
        colocar(etiquetasCuenta[i], i == 0 ? 840 : 3240, 1080, 1560, 300);

        textosCuenta[i] = new QLineEdit(this);
        setControlName(textosCuenta[i], Controles::textosCuenta, i);
        textosCuenta[i]->setAlignment(Qt::AlignCenter);
        textosCuenta[i]->setMaxLength(2);
        textosCuenta[i]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        colocar(textosCuenta[i], i == 0 ? 2400 : 4800, 1080, 500, 300);

        rejillasEquipos[i] = new Grid(this);
        setControlName(rejillasEquipos[i], Controles::rejillasEquipos, i);
        rejillasEquipos[i]->setCols(1);
        rejillasEquipos[i]->setRows(0);
        colocar(rejillasEquipos[i], x[i], 1560, 2175, 3375);
        // The names keep clear of the scroll bar a long list shows.
        rejillasEquipos[i]->setColWidth(0, 2175 - 90 - verticalScrollBarWidthTwips());

        textosNombre[i] = new QLineEdit(this);
        setControlName(textosNombre[i], Controles::textosNombre, i);
        textosNombre[i]->setMaxLength(LargoNombreEquipo);
        colocar(textosNombre[i], x[i], 5520, 2175, 288);

        // A new team gets this 10 unless the box is changed, because enterNombre reads the box
        // even while it is hidden. teclaNombre is what reveals it.
        textosValoracion[i] = new QLineEdit(QStringLiteral("10"), this);
        setControlName(textosValoracion[i], Controles::textosValoracion, i);
        colocar(textosValoracion[i], i == 0 ? 600 : 5520, 5520, 372, 288);
        textosValoracion[i]->hide();

        for (QLineEdit *box : {textosCuenta[i], textosNombre[i], textosValoracion[i]})
            box->installEventFilter(this);
        setBoxRule(*textosCuenta[i], BoxKind::Digits);
        // The condition looks at the grid's rows when it is called, so the first team added locks
        // the count without further code, and removing the last one lifts this lock.
        setBoxLock(
            *textosCuenta[i],
            [this, i] { return m_ocupado.isBusy() || rejillasEquipos[i]->rows() > 0; }, QString());
        setBoxRule(*textosNombre[i], BoxKind::Name);
        setBoxRule(*textosValoracion[i], BoxKind::Name);
        for (QLineEdit *box : {textosNombre[i], textosValoracion[i]})
            setBoxLock(
                *box, [this] { return m_ocupado.isBusy(); }, QString());
        const int indice = i;
        // A press records the row and division in Fila and Indice through pulsarLista, whichever
        // button was used.
        connect(rejillasEquipos[i], &Grid::mousePressed, this,
                [this, indice](int fila, int, Qt::MouseButton boton) {
                    pulsarLista(indice, fila, boton);
                });
        // The row received here is only checked for range. menuModificar takes its target from
        // Fila and Indice, so it depends on pulsarLista having handled a press on the same row
        // first.
        connect(rejillasEquipos[i], &Grid::cellDoubleClicked, this, [this, indice](int fila, int) {
            if (fila >= 0 && fila < rejillasEquipos[indice]->rows())
                menuModificar();
        });
    }
    textoTemporada->installEventFilter(this);
    setBoxRule(*textoTemporada, BoxKind::Date,
               QStringLiteral("Tiene que introducir la Temporada en formato '00/01'."));
    // Once a list has teams the season is theirs: the box says so to whatever reaches it.
    setBoxLock(
        *textoTemporada, [this] { return m_ocupado.isBusy() || !listasVacias(); },
        QStringLiteral("La Temporada sólo puede cambiarse mientras las dos listas de Equipos "
                       "están vacías."));

    opcionAnadir = new QRadioButton(QStringLiteral("Añadir"), this);
    setControlName(opcionAnadir, Controles::opcionAnadir);
    colocar(opcionAnadir, 2040, 5160, 1100, 300);
    // Checked before the signals are connected, so setting the initial mode does not run
    // elegirAnadir.
    opcionAnadir->setChecked(true);
    opcionModificar = new QRadioButton(QStringLiteral("Modificar"), this);
    setControlName(opcionModificar, Controles::opcionModificar);
    colocar(opcionModificar, 3240, 5160, 1300, 300);
    // Switching mode makes both radio buttons emit toggled, one with true and one with false.
    // Acting on true alone runs one handler per switch, and checking a button that is already on
    // runs none.
    connect(opcionAnadir, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirAnadir();
    });
    connect(opcionModificar, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirModificar();
    });

    botonNuevaTemporada = new QPushButton(QStringLiteral("&Nueva Temporada"), this);
    setControlName(botonNuevaTemporada, Controles::botonNuevaTemporada);
    colocar(botonNuevaTemporada, 1920, 6000, 2600, 375);
    botonAyuda = new QPushButton(QStringLiteral("&Ayuda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    colocar(botonAyuda, 1920, 6480, 1200, 375);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = new QPushButton(QStringLiteral("&Salir"), this);
    setControlName(botonSalir, Controles::botonSalir);
    colocar(botonSalir, 3320, 6480, 1200, 375);
    setKeyRole(botonSalir, KeyRole::Escape);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a box could
    // press one of them. Here Enter belongs to the boxes, where it moves the focus or stores a
    // team.
    for (QPushButton *b : {botonSalir, botonAyuda, botonNuevaTemporada})
        b->setAutoDefault(false);
    connect(botonSalir, &QPushButton::clicked, this, &VentanaEquipos::reject);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            showHelp(this, 420);
    });
    connect(botonNuevaTemporada, &QPushButton::clicked, this, [this] { nuevaTemporada(); });

    menuEdicion = new QMenu(this);
    setControlName(menuEdicion, Controles::menuEdicion);
    accionModificarEquipo = menuEdicion->addAction(QStringLiteral("Modificar"));
    setControlName(accionModificarEquipo, Controles::accionModificarEquipo);
    accionEliminarEquipo = menuEdicion->addAction(QStringLiteral("Eliminar"));
    setControlName(accionEliminarEquipo, Controles::accionEliminarEquipo);
}

// Built afresh on each call, so once nuevaTemporada replaces m_carpeta, later reads and writes go
// to the new season's folder. A path kept from before that point would still name the old one.
QString VentanaEquipos::rutaTemporada() const
{
    return RutaTemporada(m_rutaTrabajo, m_carpeta);
}

// Fills the window from two sources: the team counts come from the program settings, the season
// text and both team lists from the season folder. It then applies the locks that follow from what
// was loaded.
void VentanaEquipos::cargar()
{
    setTextUncut(*textosCuenta[0], Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                                 QStringLiteral("NEq1")));
    setTextUncut(*textosCuenta[1], Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                                 QStringLiteral("NEq2")));
    const QString ruta = rutaTemporada();
    const edicionequipos::EquiposTemporada equipos = edicionequipos::leerEquipos(ruta);
    textoTemporada->setText(equipos.temporada);
    m_temporadaGuardada = equipos.temporada;
    // Taken from the boxes and not from the settings, so cambiosSinGuardar compares like with like
    // and a freshly loaded window shows no change.
    for (int i = 0; i < 2; ++i)
        m_cuentasGuardadas[i] = textosCuenta[i]->text();
    for (int i = 0; i < 2; ++i) {
        rejillasEquipos[i]->setRows(int(equipos.listas[i].size()));
        for (int f = 0; f < equipos.listas[i].size(); ++f)
            rejillasEquipos[i]->setText(f, 0, equipos.listas[i][f]);
        // Read-only is decided once, at load. Teams added later lock the box through the grid's
        // row count instead, which is why saleCuenta and cambiosSinGuardar test both conditions.
        textosCuenta[i]->setReadOnly(!equipos.listas[i].isEmpty());
        ordenarLista(i);
    }
    // Once the league calendar has been started the teams are fixed, so both modes are switched
    // off and the name boxes only show text. The context menu is not disabled here, so
    // menuEliminar repeats the test itself. nuevaTemporada lifts these three locks again.
    const bool bloqueado = edicionequipos::calendarioIniciado(ruta);
    opcionAnadir->setEnabled(!bloqueado);
    opcionModificar->setEnabled(!bloqueado);
    for (QLineEdit *box : textosNombre)
        box->setReadOnly(bloqueado);
}

// Copies the names out of the grids, index 0 for the first division. The result is a snapshot:
// changing it does not change what the window shows.
ListasEquipos VentanaEquipos::listas() const
{
    ListasEquipos l;
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < rejillasEquipos[i]->rows(); ++f)
            l[i] << rejillasEquipos[i]->text(f, 0);
    }
    return l;
}

bool VentanaEquipos::listasVacias() const
{
    return rejillasEquipos[0]->rows() == 0 && rejillasEquipos[1]->rows() == 0;
}

// Sorts a copy of the names and writes it back over the same rows, so the row count stays as it
// was. Only names move, which is enough because ratings are looked up by name and not by row. A
// row number noted before the call may stand for another team afterwards.
void VentanaEquipos::ordenarLista(int indice)
{
    QStringList nombres = listas()[indice];
    edicionequipos::ordenarEquipos(nombres);
    for (int f = 0; f < nombres.size(); ++f)
        rejillasEquipos[indice]->setText(f, 0, nombres[f]);
}

// Makes the pressed row the current target and, for the right button, offers the edit menu on it.
// A press outside the rows leaves the previous target alone.
void VentanaEquipos::pulsarLista(int indice, int fila, Qt::MouseButton boton)
{
    Grid *lista = rejillasEquipos[indice];
    if (fila < 0 || fila >= lista->rows())
        return;
    Fila = fila;
    Indice = indice;
    lista->setCurrentCell(fila, 0);
    // If a change of name was under way, this drops it: the switch runs elegirAnadir, which clears
    // both name boxes. If Añadir was already on, no signal fires and a half-typed new name
    // survives the click.
    opcionAnadir->setChecked(true);
    if (boton != Qt::RightButton)
        return;
    // The target is already in Fila and Indice when the menu opens, since the menu actions take no
    // arguments. If nothing is picked, neither comparison below matches and the press was just a
    // selection.
    QAction *elegida = runPopupMenu(*menuEdicion, QCursor::pos());
    if (elegida == accionModificarEquipo)
        menuModificar();
    else if (elegida == accionEliminarEquipo)
        menuEliminar();
}

// Loads the target team into the boxes below its list and switches to change mode. Nothing is
// stored until Enter in the name or rating box.
void VentanaEquipos::menuModificar()
{
    runGuarded(this, [this] {
        const QString nombre = rejillasEquipos[Indice]->text(Fila, 0).trimmed();
        textosNombre[Indice]->setText(nombre);
        if (const std::optional<int> v = edicionequipos::valoracionDe(rutaTemporada(), nombre))
            textosValoracion[Indice]->setText(QString::number(*v));
        // Checking the button runs elegirModificar, which fills the same boxes from the same row.
        // The focus moves last, so that the user can type the new name at once.
        opcionModificar->setChecked(true);
        textosNombre[Indice]->setFocus();
    });
}

// Removes the target team after a confirmation. The calendar is checked first, because with the
// rounds created no team may go.
void VentanaEquipos::menuEliminar()
{
    runGuarded(this, [this] {
        const QString ruta = rutaTemporada();
        if (edicionequipos::calendarioIniciado(ruta)) {
            Messages::information(this,
                                  QStringLiteral("Al estar creadas las Jornadas de Liga ya no "
                                                 "se puede eliminar ningún Equipo."));
            return;
        }
        Grid *lista = rejillasEquipos[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        const QString nombre = lista->text(Fila, 0).trimmed();
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea eliminar el Equipo %1?").arg(nombre),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        // The record goes before the row: if the deletion throws, the list still shows the team.
        edicionequipos::eliminarEquipo(ruta, nombre);
        // Fila is not moved, so it now names the team that followed, or lies past the end. With 3
        // rows and row 2 removed, 2 rows are left and Fila 2 fails the later Fila >= rows() tests.
        lista->removeRow(Fila);
    });
}

// Empties both name boxes, so a name loaded for changing cannot be taken for a new team. It runs
// on each switch to Añadir, including those made by code after a change is stored.
void VentanaEquipos::elegirAnadir()
{
    for (QLineEdit *box : textosNombre)
        box->clear();
}

// Loads the target team for changing. Fila and Indice start at 0, so without any click the target
// is the first team of 1ª División; if that list is empty, 0 >= 0 holds and the mode falls back to
// Añadir.
void VentanaEquipos::elegirModificar()
{
    Grid *lista = rejillasEquipos[Indice];
    if (Fila < 0 || Fila >= lista->rows()) {
        // No team to change: stay adding.
        opcionAnadir->setChecked(true);
        return;
    }
    const QString nombre = lista->text(Fila, 0).trimmed();
    textosNombre[Indice]->setText(nombre);
    lista->setCurrentCell(Fila, 0);
    // A change of name also stores the (usually hidden) rating box: it must hold this team's
    // rating, not one left from an earlier operation.
    runGuarded(this, [&] {
        if (const std::optional<int> v = edicionequipos::valoracionDe(rutaTemporada(), nombre))
            textosValoracion[Indice]->setText(QString::number(*v));
    });
}

// Handles Enter in a name box: adds the team or renames the target one, depending on the mode. The
// count, the season, its format and the name are checked in that order, and each failure but the
// last moves the focus to the box that needs mending.
void VentanaEquipos::enterNombre(int i)
{
    if (textosCuenta[i]->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir el número de equipos que "
                                                   "hay en la categoría."));
        textosCuenta[i]->setFocus();
        return;
    }
    if (textoTemporada->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la Temporada."));
        textoTemporada->setFocus();
        return;
    }
    if (temporadaPendiente()) {
        Messages::information(this, AvisoFormatoTemporada);
        textoTemporada->setFocus();
        return;
    }
    const QString nombre = textosNombre[i]->text().trimmed();
    if (nombre.isEmpty()) {
        Messages::information(this, AvisoNombre);
        return;
    }
    runGuarded(this, [&] {
        // Released when the lambda ends, by an early return or a throw as well. Until then the
        // tecla methods swallow keys and reject does nothing, so the window cannot close or start
        // a second store while a message is open.
        BusyGuard ocupado(m_ocupado);
        const QString ruta = rutaTemporada();
        if (opcionAnadir->isChecked()) {
            const QString aviso =
                edicionequipos::comprobarAdicion(listas(), i, textosCuenta[i]->text(), nombre);
            if (!aviso.isEmpty()) {
                Messages::information(this, aviso);
                textosNombre[i]->setFocus();
                return;
            }
            const int valoracion = leerValoracionOError(textosValoracion[i]->text());
            // The divisions are numbered from 1 in the record, so index 0 is stored as 1 and index
            // 1 as 2. The season text goes along with the team, and this is where an edited season
            // gets stored.
            edicionequipos::agregarEquipo(ruta, textoTemporada->text(), nombre, i + 1, valoracion);
            m_temporadaGuardada = textoTemporada->text();
            emit equiposGuardados();
            // The grid grows only after the record is written. The name is put in a new last row
            // and then sorted into place, so it need not end up at the bottom.
            Grid *lista = rejillasEquipos[i];
            lista->setRows(lista->rows() + 1);
            lista->setText(lista->rows() - 1, 0, nombre);
            ordenarLista(i);
            lista->scrollToBottom();
            textosNombre[i]->clear();
            return;
        }
        // Read again from the season folder instead of relying on the disabled controls, since the
        // calendar decides whether a rename is still allowed.
        if (edicionequipos::calendarioIniciado(ruta)) {
            Messages::information(this,
                                  QStringLiteral("Al estar creadas las Jornadas de Liga ya no "
                                                 "se puede modificar ningún Equipo."));
            return;
        }
        Grid *lista = rejillasEquipos[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        // The name as stored before the edit identifies the record to change, so it must be read
        // from the grid before the row is overwritten.
        const QString anterior = lista->text(Fila, 0).trimmed();
        const QString aviso = edicionequipos::comprobarCambioNombre(listas(), Indice, Fila, nombre);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            textosNombre[i]->setFocus();
            return;
        }
        // Renaming stores the rating too, which is why the box has to hold this team's value by
        // now; a text that is not a valid rating stops the change before the question is asked.
        const int valoracion = leerValoracionOError(textosValoracion[i]->text());
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea modificar el Equipo %1?").arg(anterior),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        edicionequipos::modificarEquipo(ruta, anterior, nombre, valoracion);
        // The row keeps its position after a rename, so Fila still names the same team. Sorting
        // takes place at load and after an addition.
        lista->setText(Fila, 0, nombre);
        textosNombre[Indice]->clear();
        // Returns to adding, which also clears both name boxes through elegirAnadir.
        opcionAnadir->setChecked(true);
    });
}

// Handles Enter in a rating box. It stores the rating together with whatever name is in the name
// box, so an edited name is saved by the same step.
void VentanaEquipos::enterValoracion(int i)
{
    if (textosNombre[i]->text().isEmpty()) {
        Messages::information(this, AvisoNombre);
        textosNombre[i]->setFocus();
        return;
    }
    if (textosValoracion[i]->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la valoración."));
        return;
    }
    // While adding, the rating just waits in its box: Enter in the name box is what reads it and
    // creates the team.
    if (!opcionModificar->isChecked())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_ocupado);
        Grid *lista = rejillasEquipos[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        const QString anterior = lista->text(Fila, 0).trimmed();
        const QString nombre = textosNombre[i]->text().trimmed();
        const int valoracion = leerValoracionOError(textosValoracion[i]->text());
        const QString aviso = edicionequipos::comprobarCambioNombre(listas(), Indice, Fila, nombre);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea modificar la valoración del Equipo %1?")
                    .arg(anterior),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        edicionequipos::modificarEquipo(rutaTemporada(), anterior, nombre, valoracion);
        lista->setText(Fila, 0, nombre);
        textosNombre[Indice]->clear();
        opcionAnadir->setChecked(true);
    });
}

// Starts a new season by asking for its text and both team counts, then creating the folder. All
// questions and checks come before the first change, so giving up or a refused answer at any of
// them leaves the current season as it was.
void VentanaEquipos::nuevaTemporada()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea empezar una nueva Temporada de Liga?"),
                Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
            return;
        const QString texto = inputBox(
            this, QStringLiteral("Por favor introduzca la nueva Temporada en formato 'aa/aa', Por "
                                 "ejemplo: 01/02."));
        if (!nuevatemporada::textoTemporadaValido(texto)) {
            Messages::information(
                this, QStringLiteral("No ha introducido la Temporada en formato 'aa/aa'."));
            return;
        }
        const QString aviso =
            nuevatemporada::comprobarCarpetaNueva(m_rutaTrabajo, m_carpeta, texto);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        std::array<int, 2> equipos{};
        const std::array<QString, 2> preguntas = {
            QStringLiteral("Por favor indique el número de equipos que va a tener la 1ª División."),
            QStringLiteral("Ahora indique el número de equipos que va a tener la 2ª División.")};
        for (int i = 0; i < 2; ++i) {
            const nuevatemporada::NumeroEquipos n =
                nuevatemporada::leerNumeroEquipos(inputBox(this, preguntas[i]));
            if (!n.valor) {
                Messages::information(this, n.aviso);
                return;
            }
            equipos[i] = *n.valor;
        }

        // Set only from here, once the questions are answered. It also covers the signal and the
        // final message, so the window cannot be closed until that message is dismissed.
        BusyGuard ocupado(m_ocupado);
        // From this assignment on rutaTemporada points at the new folder. If the creation throws,
        // m_carpeta keeps the old one and none of the steps below run.
        m_carpeta = nuevatemporada::crearNuevaTemporada(m_rutaTrabajo, m_carpeta, texto);
        textoTemporada->setText(texto);
        m_temporadaGuardada = texto;
        // The stored copies follow the new values, so the window does not later report them as
        // unsaved changes. The grids are left alone: the teams shown stay listed, and the closing
        // message asks the user to remove those that no longer belong.
        for (int i = 0; i < 2; ++i) {
            textosCuenta[i]->setText(QString::number(equipos[i]));
            m_cuentasGuardadas[i] = textosCuenta[i]->text();
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                           i == 0 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                           QString::number(equipos[i]));
            textosNombre[i]->setReadOnly(false);
        }
        opcionAnadir->setEnabled(true);
        opcionModificar->setEnabled(true);
        // Sent after the folder and the counts are in place, so a receiver can already work with
        // the new season.
        emit temporadaCambiada(m_carpeta, texto);
        Messages::information(
            this, QStringLiteral(
                      "Se ha creado la nueva Temporada. Ahora debe eliminar los equipos que ya no "
                      "pertenecen a las categorías, pinchando sobre ellos con el botón derecho del "
                      "ratón, "
                      "y después introducir los nuevos equipos de 1ª y 2ª División. A continuación "
                      "reinicie el programa e introduzca las jornadas de Liga y de Quinielas."));
    });
}

// Sends key presses and focus changes of the boxes to their handlers. A key handler returning true
// keeps the key from the box; focus events return false, so the box still processes them itself.
// Only focus changes that esFocoDelUsuario accepts start the checks.
bool VentanaEquipos::eventFilter(QObject *watched, QEvent *event)
{
    auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    if (watched == textoTemporada) {
        if (key)
            return teclaTemporada(key);
        if (event->type() == QEvent::FocusOut &&
            esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
            saleTemporada();
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == textosCuenta[i]) {
            if (key)
                return teclaCuenta(i, key);
            if (event->type() == QEvent::FocusIn &&
                esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
                entraCuenta();
            if (event->type() == QEvent::FocusOut &&
                esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
                saleCuenta(i);
            return false;
        }
        if (watched == textosNombre[i] && key)
            return teclaNombre(i, key);
        if (watched == textosValoracion[i] && key)
            return teclaValoracion(i, key);
    }
    return QDialog::eventFilter(watched, event);
}

// Enter acts as a way onward and not as input: with a pending season it shows the format notice
// and stays, otherwise it moves to Salir. Navigation keys pass even when the season is locked, so
// the user can still leave the box.
bool VentanaEquipos::teclaTemporada(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Enter) {
        if (temporadaPendiente())
            Messages::information(this, AvisoFormatoTemporada);
        else
            botonSalir->setFocus();
        return true;
    }
    if (clase == ClaseTecla::Navegacion)
        return false;
    // What a key types meets the box's rule, which tells what it refuses.
    return !listasVacias();
}

bool VentanaEquipos::temporadaPendiente() const
{
    // Once a list has teams the box takes no typing, so it cannot be mended either.
    return listasVacias() && !nuevatemporada::textoTemporadaValido(textoTemporada->text());
}

bool VentanaEquipos::focoHaciaSalida() const
{
    // While a box loses the focus the application already names the widget that gains it.
    const QWidget *destino = QApplication::focusWidget();
    // Nueva Temporada is not in this list, so moving to it from a badly filled season or count box
    // still brings the notice.
    return destino == botonSalir || destino == botonAyuda;
}

void VentanaEquipos::saleTemporada()
{
    // Leaving for "&Salir" or "&Ayuda" is never refused, or a half-typed box would trap the user.
    if (!temporadaPendiente() || focoHaciaSalida())
        return;
    Messages::information(this, AvisoFormatoTemporada);
    // The focus is still changing hands at this moment, so it is taken back from the event loop
    // once that is over. Tying the timer to the box cancels the call if the window is destroyed
    // first.
    QTimer::singleShot(0, textoTemporada, [this] { textoTemporada->setFocus(); });
}

// Tells whether closing would lose something typed. An edited season counts only while both lists
// are empty, since the first added team stores it: 13/14 changed to 14/15 is pending until then.
bool VentanaEquipos::cambiosSinGuardar() const
{
    if (listasVacias() && textoTemporada->text() != m_temporadaGuardada)
        return true;
    for (int i = 0; i < 2; ++i) {
        if (!textosCuenta[i]->isReadOnly() && rejillasEquipos[i]->rows() == 0 &&
            textosCuenta[i]->text() != m_cuentasGuardadas[i])
            return true;
        // Qt resets the modified flag on setText, so a name loaded for changing does not count
        // until the user edits it. Blank text is ruled out separately.
        if (textosNombre[i]->isModified() && !textosNombre[i]->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

// The common way out for Salir and Escape. While busy it does nothing; the question appears only
// if there is something to lose, and any answer but Yes keeps the window open.
void VentanaEquipos::reject()
{
    if (m_ocupado.isBusy())
        return;
    if (cambiosSinGuardar() &&
        Messages::question(this,
                           QStringLiteral("Hay cambios sin guardar que se perderán. ¿Desea salir "
                                          "de todos modos?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    PanelDatos::reject();
}

void VentanaEquipos::keyPressEvent(QKeyEvent *event)
{
    // Unlike the other data panels this one starts with the focus in a box that refuses to be
    // left half typed, so Escape must always offer the way out.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    PanelDatos::keyPressEvent(event);
}

// Enter only moves the focus to the name box; checking and saving the number is left to saleCuenta
// when the count box loses it. With teams in the list other typing is swallowed, but navigation
// still works.
bool VentanaEquipos::teclaCuenta(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Enter) {
        textosNombre[i]->setFocus();
        return true;
    }
    if (clase == ClaseTecla::Navegacion)
        return false;
    return rejillasEquipos[i]->rows() > 0;
}

// Shown on entering a count box, except when saleCuenta is the one putting the focus back; the
// user has then just read the notice about the refused number.
void VentanaEquipos::entraCuenta()
{
    if (m_devolviendoFoco)
        return;
    Messages::information(this, QStringLiteral("Sólo se puede cambiar el número de Equipos de la "
                                               "categoría mientras que no aparezca introducido "
                                               "ningún Equipo."));
}

void VentanaEquipos::saleCuenta(int i)
{
    // A box that cannot be edited is not checked: its number could never be mended.
    if (textosCuenta[i]->isReadOnly() || rejillasEquipos[i]->rows() > 0 || focoHaciaSalida())
        return;
    if (!edicionequipos::leerNumeroEquipos(textosCuenta[i]->text())) {
        Messages::information(
            this, QStringLiteral("El número de Equipos debe estar comprendido entre 18 y 25."));
        // The flag is up only around setFocus, which is when the focus event reaches entraCuenta.
        // Being delayed, the call runs after the current focus change has finished. The early
        // return below skips the save, so the setting keeps its earlier number.
        QTimer::singleShot(0, textosCuenta[i], [this, i] {
            m_devolviendoFoco = true;
            textosCuenta[i]->setFocus();
            m_devolviendoFoco = false;
        });
        return;
    }
    runGuarded(this, [&] {
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                       i == 0 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                       textosCuenta[i]->text());
        // Follows the save inside the same guarded block, so if saving throws, the number still
        // counts as an unsaved change.
        m_cuentasGuardadas[i] = textosCuenta[i]->text();
    });
    Messages::information(this,
                          QStringLiteral("Si no está seguro del número de equipos de la categoría "
                                         "rectifíquelo ahora, pues cuando introduzca equipos ya no "
                                         "lo podrá modificar."));
}

bool VentanaEquipos::teclaNombre(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    // Typing in a name box makes its division the current one, so Indice equals i by the time
    // enterNombre runs.
    Indice = i;
    // Shift+V reveals the rating boxes of both divisions. The key is not consumed, so the V is
    // also passed on to the name being typed, and the boxes then stay visible.
    if (event->key() == Qt::Key_V && event->modifiers() == Qt::ShiftModifier) {
        for (QLineEdit *box : textosValoracion)
            box->show();
    }
    if (claseTecla(event) != ClaseTecla::Enter)
        return false;
    enterNombre(i);
    return true;
}

bool VentanaEquipos::teclaValoracion(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    if (claseTecla(event) != ClaseTecla::Enter)
        return false;
    enterValoracion(i);
    return true;
}
