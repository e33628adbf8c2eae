/*
 * Lets the user type the 14 signs of a column by hand and adds it to the played set. The
 * constructor builds the window and lists the jornada's matches; keys and mouse change only the
 * sign column of the grid, and incluir checks the signs, writes the files, updates the counts and
 * saves. While m_busy is held, including and closing are refused. Completo is false while the user
 * still owes a column that he chose to add by hand, and done then supplies a random one on
 * closing.
 */
#include "ventanaanadircolumnas.h"

#include "columns/edicioncolumnas.h"
#include "common/combinacion.h"
#include "common/operacionesboletos.h"
#include "controlesinforme.h"
#include "forecast/jornadabase.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int AnchoRejilla = 5412;
const QColor AzulSigno(0, 0, 255);

// Matches 1 to 4 and 9 to 11 get the dark shade, 5 to 8 and 12 to 14 the light one, so the rows
// read in blocks.
bool bandaOscura(int fila)
{
    const int partido = fila + 1;
    return (partido >= 1 && partido <= 4) || (partido >= 9 && partido <= 11);
}

} // namespace

VentanaAnadirColumnas::VentanaAnadirColumnas(OperacionesBoletos &principal, QWidget *parent)
    : QDialog(parent), m_principal(principal)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1041);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, colorFromBgr(0xFFC0C0));
    setPalette(fondo);

    const QString titulos[] = {QStringLiteral("Añadir columnas manualmente"),
                               QStringLiteral("a la combinación")};
    tituloDosLineas(this, lineasTitulo, Controles::lineasTitulo, titulos, QColor(0, 0, 128));

    rejillaColumna = new Grid(this);
    setControlName(rejillaColumna, Controles::rejillaColumna);
    rejillaColumna->setGeometry(rectTwips(600, 1080, AnchoRejilla, 4620));
    rejillaSinBarras(rejillaColumna, 14, 4, 0, 1);

    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto, int izquierda,
                     int arriba) {
        return botonVentana(this, nombre, texto, rectTwips(izquierda, arriba, 1452, 372));
    };
    botonIncluir = boton(Controles::botonIncluir, QStringLiteral("&Incluir"), 600, 6240);
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"), 2580, 6240);
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(Controles::botonSalir, QStringLiteral("&Salir"), 4560, 6240);
    setKeyRole(botonSalir, KeyRole::Escape);
    connect(botonIncluir, &QPushButton::clicked, this, &VentanaAnadirColumnas::incluir);
    connect(botonSalir, &QPushButton::clicked, this, &VentanaAnadirColumnas::salir);
    connect(botonAyuda, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            showHelp(this, 1041);
    });

    menuEliminarCelda = new QMenu(this);
    setControlName(menuEliminarCelda, Controles::menuEliminarCelda);
    accionEliminar = menuEliminarCelda->addAction(QStringLiteral("Eliminar"));
    setControlName(accionEliminar, Controles::accionEliminar);

    // The filter lets this window see a key before the grid does.
    rejillaColumna->installEventFilter(this);
    connect(rejillaColumna, &Grid::mousePressed, this, &VentanaAnadirColumnas::botonPulsado);

    runGuarded(
        this,
        [this] {
            BusyGuard ocupada(m_busy);
            Completo = true;
            rejillaColumna->setColWidth(0, 300);
            // (5412 - 700) / 2 - 12 gives 2344 for each team column. With 300 for the number and
            // 400 for the sign the columns take 5388 of the grid's 5412 twips.
            const int ancho = int(std::lround((AnchoRejilla - 700) / 2.0 - 12));
            rejillaColumna->setColWidth(1, ancho);
            rejillaColumna->setColWidth(2, ancho);
            rejillaColumna->setColWidth(3, 400);
            rejillaColumna->setColAlignment(3, Qt::AlignLeft | Qt::AlignBottom);
            for (int r = 0; r < 14; ++r) {
                rejillaColumna->setText(r, 0, QString::number(r + 1));
                const bool oscura = bandaOscura(r);
                rejillaColumna->setCellBackColor(
                    r, 0, oscura ? QColor(255, 128, 0) : QColor(255, 192, 128));
                for (int c = 1; c <= 3; ++c) {
                    rejillaColumna->setCellBackColor(
                        r, c, oscura ? QColor(255, 255, 128) : QColor(255, 255, 192));
                    rejillaColumna->setCellBold(r, c, c == 3);
                }
            }
            rejillaColumna->setCurrentCol(3);
            const auto partidos = partidosJornada(
                m_principal.rutaTemporada(), numeroDeJornada(m_principal.datosJornada().jornada));
            int ultima = -1;
            for (int r = 0; r < 14; ++r) {
                // The matches fill the list from the top, so the first empty one ends it. The rows
                // left without names keep their number, and incluir still asks for their sign.
                if (!partidos[r])
                    break;
                rejillaColumna->setText(r, 1, partidos[r]->local);
                rejillaColumna->setText(r, 2, partidos[r]->visitante);
                rejillaColumna->setCellAlignment(r, 3, Qt::AlignCenter);
                rejillaColumna->setCellForeColor(r, 3, AzulSigno);
                rejillaColumna->setCellBold(r, 3, true);
                ultima = r;
            }
            if (ultima >= 0)
                rejillaColumna->setCurrentRow(ultima);
        },
        Messages::ErrorIcon::None);
}

// Typed keys are ours: the grid's own search by the typed text would move the current cell.
bool VentanaAnadirColumnas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != rejillaColumna || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Runs for every key, since it also brings the current cell back to the sign column. Printable
    // keys are then consumed even when they are no sign; Escape and the two delete keys stop here
    // too, and the rest, such as the arrows, go on to the grid.
    teclaPulsada(tecla->key());
    const bool borrar = tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace;
    if (!borrar && !tecla->text().isEmpty() && tecla->text().at(0).isPrint())
        textoTecleado(tecla->text());
    else if (!borrar && tecla->key() != Qt::Key_Escape)
        return false;
    return true;
}

void VentanaAnadirColumnas::ponerSigno(int fila, const QString &signo)
{
    rejillaColumna->setText(fila, 3, signo);
    rejillaColumna->setCellForeColor(fila, 3, AzulSigno);
    rejillaColumna->setCellBold(fila, 3, true);
    rejillaColumna->setCellAlignment(fila, 3, Qt::AlignCenter);
}

void VentanaAnadirColumnas::teclaPulsada(int tecla)
{
    rejillaColumna->setCurrentCol(3);
    const int fila = rejillaColumna->currentRow();
    if (fila < 0)
        return;
    if (tecla == Qt::Key_Delete)
        rejillaColumna->setText(fila, 3, QString());
    else if (tecla == Qt::Key_Backspace && !rejillaColumna->text(fila, 3).isEmpty())
        rejillaColumna->setText(fila, 3, QString());
}

// Accepts 1, 2 and X, the last in either case, and ignores other text. The current cell then moves
// down, so "1x2" typed from the first row fills rows 0 to 2 and leaves row 3 current; on the last
// row it stays put.
void VentanaAnadirColumnas::textoTecleado(const QString &texto)
{
    QString signo = texto.toUpper();
    if (signo != QLatin1String("1") && signo != QLatin1String("2") && signo != QLatin1String("X"))
        return;
    rejillaColumna->setCurrentCol(3);
    // With no current row the sign goes to the first one.
    const int fila = std::max(0, rejillaColumna->currentRow());
    ponerSigno(fila, signo);
    if (fila < 13)
        rejillaColumna->setCurrentRow(fila + 1);
}

// A right click on a cell with text, a team name included, offers the menu, but what it clears is
// the sign of that row.
void VentanaAnadirColumnas::botonPulsado(int fila, int columna, Qt::MouseButton boton)
{
    if (fila < 0 || columna < 0)
        return;
    Fila2 = fila;
    Columna2 = columna;
    rejillaColumna->setCurrentRow(fila);
    rejillaColumna->setCurrentCol(columna);
    if (boton != Qt::RightButton || rejillaColumna->text(fila, columna).isEmpty())
        return;
    if (runPopupMenu(*menuEliminarCelda, QCursor::pos()) == accionEliminar)
        rejillaColumna->setText(Fila2, 3, QString());
}

// The signs are checked first, then the duplicate, and only then is anything written. Files come
// before counts, and counts before the save, so that Guardar works on a state that already
// includes the new column.
void VentanaAnadirColumnas::incluir()
{
    if (m_busy.isBusy())
        return;
    RegColumna columna;
    for (int r = 0; r < 14; ++r) {
        const QString s = rejillaColumna->text(r, 3);
        if (s.isEmpty()) {
            Messages::information(
                this, QStringLiteral("tiene que introducir todos los signos de la columna."));
            return;
        }
        columna.Signos[r] = s.at(0).toLatin1();
    }
    runGuarded(
        this,
        [&] {
            EstadoCombinacion &e = m_principal.estado();
            // Pads or cuts to exactly two characters so that both at() calls are valid: "3"
            // becomes "30" and an empty text "00".
            const QString goles = e.Pleno15Base.leftJustified(2, QLatin1Char('0'), true);
            columna.Pleno = {goles.at(0).toLatin1(), goles.at(1).toLatin1()};
            columna.Estado = '0';
            const bool cnd = m_principal.juegaCondicionada();
            // Held in an optional so that it can be released before the end of the block: the
            // messages and the random completion below run with the window no longer marked busy.
            std::optional<BusyGuard> ocupada(std::in_place, m_busy);
            const ArchivosConjunto archivos = archivosConjunto(e, cnd, RutaTrabajo());
            const Duplicada d = buscarDuplicada(archivos.guardado, columna.Signos);
            if (d.numero > 0) {
                ocupada.reset();
                Messages::information(this, textoDuplicada(d));
                return;
            }
            anadirColumna(archivos, columna);
            // Reached only when both files have the column, as anadirColumna throws otherwise.
            // Both counts go up because the new column is a played one.
            ++registrosDe(e, cnd);
            ++jugadasDe(e, cnd);
            mostrarConjuntoEditado(m_principal, cnd);
            e.Anadida = true;
            Completo = true;
            m_principal.Guardar();
            ocupada.reset();
            // A slip takes 8 columns, and the question comes when the last one would hold a single
            // column: with 17 played, 17 % 8 is 1, while 18 leaves 2 and nothing is asked.
            if (jugadasDe(e, cnd) % 8 == 1) {
                const Answer a = Messages::question(
                    this,
                    QStringLiteral("Es preciso agregar una columna para completar el último "
                                   "boleto. ¿Desea añadirla manualmente?"),
                    Buttons::YesNo, Answer::Yes);
                // The window stays open for the next column, whose inclusion sets Completo back to
                // true.
                if (a == Answer::Yes)
                    Completo = false;
                else
                    completarAleatoria(m_principal, cnd);
            }
            // The signs are cleared only at the end, so after a duplicate or a failed write they
            // are still there to be corrected or tried again.
            for (int r = 0; r < 14; ++r)
                rejillaColumna->setText(r, 3, QString());
        },
        Messages::ErrorIcon::None);
}

void VentanaAnadirColumnas::salir()
{
    if (m_busy.isBusy())
        return;
    accept();
}

// QDialog sends both accept and reject through here, so a column still owed is added whichever way
// the window is closed. While work is in progress the window stays open.
void VentanaAnadirColumnas::done(int result)
{
    if (m_busy.isBusy())
        return;
    if (!Completo) {
        // Cleared before the attempt, so a further call to done does not add a second random
        // column.
        Completo = true;
        runGuarded(
            this,
            [this] {
                completarAleatoria(m_principal, m_principal.juegaCondicionada());
                m_principal.estado().Anadida = true;
            },
            Messages::ErrorIcon::None);
    }
    QDialog::done(result);
}
