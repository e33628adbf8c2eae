/*
 * Builds the widgets that the print windows have in common and runs their shared buttons. A
 * derived window calls crearVentana, then crearPanel, then the button builders, and conectarMarco
 * once the buttons exist; setVista then picks which widgets show. The button handlers check
 * m_ocupado or the calibration boxes where needed and hand the differing work to the virtual
 * hooks. Printing and storing run inside runGuarded, so a throw skips the steps that follow it in
 * the same block.
 */
#include "marcoimpresion.h"

#include "dialogoimpresora.h"
#include "dialogorangoimpresion.h"
#include "platform/eventpump.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/haltedprinters.h"
#include "platform/ui/help.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "printing/importacionabierta.h"
#include "season/ui/teclas.h"
#include "teclasajuste.h"
#include "vistaboleto.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

namespace {

// In twips: the button row starts at 4920 and is 420 high, so it ends at 5340 and leaves 180 below
// it.
constexpr int AltoVentana = 5520;

} // namespace

// Creates no widgets: the pointers stay null until the derived constructor calls the builders, so
// nothing that touches a button may run before that.
MarcoImpresion::MarcoImpresion(FuenteBoletos fuente, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_fuente(std::move(fuente))
{
}

MarcoImpresion::~MarcoImpresion() = default;

void MarcoImpresion::crearVentana(ControlName<MarcoImpresion> nombre, const char *titulo, int ancho,
                                  QPoint sitioVista)
{
    setControlName(this, nombre);
    setWindowTitle(QString::fromUtf8(titulo));
    setFixedSize(twipsToPixels(ancho), twipsToPixels(AltoVentana));
    vistaBoleto = new VistaBoleto(m_fuente.conjunto, this);
    vistaBoleto->move(twipsToPixels(sitioVista.x()), twipsToPixels(sitioVista.y()));
}

// Must come before cajaNumerica, crearBotonesPanel and letra, whose widgets are children of the
// panel or of its drawing. The panel spans 120 to 4740 twips down, which keeps it 180 above the
// button row.
void MarcoImpresion::crearMarcoPanel(int anchoVentana)
{
    panelAjuste = new QFrame(this);
    setControlName(panelAjuste, Controles::panelAjuste);
    panelAjuste->setFrameShape(QFrame::StyledPanel);
    panelAjuste->setGeometry(rectTwips(120, 120, anchoVentana - 240, 4620));
}

// The drawing is already a child of panelAjuste when it arrives from crearPanel. The rectangle
// goes to setGeometry as it is, with no conversion here.
void MarcoImpresion::ponerDibujo(QWidget *dibujo, const QRect &sitio)
{
    dibujoAjuste = dibujo;
    setControlName(dibujoAjuste, Controles::dibujoAjuste);
    dibujoAjuste->setGeometry(sitio);
}

QLineEdit *MarcoImpresion::cajaNumerica(const QRect &sitio)
{
    auto *caja = new QLineEdit(panelAjuste);
    caja->setGeometry(sitio);
    caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sinMenuContextual(caja);
    // The filter lets eventFilter see each key before the box does; it acts only on boxes in
    // m_cajasNumericas, so both this call and the push_back below are needed.
    caja->installEventFilter(this);
    setBoxRule(*caja, BoxKind::Digits);
    m_cajasNumericas.push_back(caja);
    return caja;
}

QPushButton *MarcoImpresion::boton(QWidget *padre, ControlName<QPushButton> nombre,
                                   const char *texto, const QRect &sitio)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), padre);
    setControlName(b, nombre);
    b->setGeometry(sitio);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// Seven buttons share four places: the third holds botonAjustar, botonImprimir and botonAceptar,
// the fourth botonSalir and botonCancelar. Nothing is hidden here, so they overlap until setVista
// has run.
void MarcoImpresion::crearBotonesVista(const int (&columnas)[4])
{
    const auto sitio = [&columnas](int columna) {
        return rectTwips(columnas[columna], FilaBotones, AnchoBoton, AltoBoton);
    };
    botonImprimirUno = boton(this, Controles::botonImprimirUno, "Imprimir U&no", sitio(0));
    botonImprimirTodos = boton(this, Controles::botonImprimirTodos, "Imprimir &Todos", sitio(1));
    botonAjustar = boton(this, Controles::botonAjustar, "&Ajustar Impresora", sitio(2));
    botonSalir = boton(this, Controles::botonSalir, "&Salir", sitio(3));
    setKeyRole(botonSalir, KeyRole::Escape);
    botonImprimir = boton(this, Controles::botonImprimir, "I&mprimir", sitio(2));
    botonAceptar = boton(this, Controles::botonAceptar, "&Aceptar", sitio(2));
    // Shown in place of "&Salir" while the window only adjusts.
    botonCancelar = boton(this, Controles::botonCancelar, "&Cancelar", sitio(3));
    setKeyRole(botonCancelar, KeyRole::Escape);
}

// The buttons stand 120 twips apart: the first ends at 120 + 1320 = 1440 and the next starts at
// 1560. The last ends at 4440 + 2400 = 6840, so the panel must be at least that wide, which means
// a window of 7080 or more.
void MarcoImpresion::crearBotonesPanel(const char *ayuda)
{
    botonPrueba = boton(panelAjuste, Controles::botonPrueba, "&Prueba",
                        rectTwips(120, 3960, 1320, AltoBoton));
    botonRestaurar = boton(panelAjuste, Controles::botonRestaurar, "&Restaurar",
                           rectTwips(1560, 3960, 1320, AltoBoton));
    botonAyudaAjuste = boton(panelAjuste, Controles::botonAyudaAjuste, ayuda,
                             rectTwips(3000, 3960, 1320, AltoBoton));
    setKeyRole(botonAyudaAjuste, KeyRole::Help);
    botonSeleccionarImpresora =
        boton(panelAjuste, Controles::botonSeleccionarImpresora, "S&eleccionar Impresora",
              rectTwips(4440, 3960, 2400, AltoBoton));
}

// Call it once, after crearBotonesVista and crearBotonesPanel: a connect on a null button makes no
// connection, and a second call would run each handler twice per click.
void MarcoImpresion::conectarMarco()
{
    connect(botonAjustar, &QPushButton::clicked, this, &MarcoImpresion::ajustarImpresora);
    connect(botonImprimirUno, &QPushButton::clicked, this, &MarcoImpresion::imprimirUno);
    connect(botonImprimirTodos, &QPushButton::clicked, this, &MarcoImpresion::imprimirTodos);
    connect(botonAyudaAjuste, &QPushButton::clicked, this, &MarcoImpresion::mostrarAyuda);
    connect(botonSalir, &QPushButton::clicked, this, &MarcoImpresion::salir);
    connect(botonSeleccionarImpresora, &QPushButton::clicked, this,
            &MarcoImpresion::seleccionarImpresora);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(botonRestaurar, &QPushButton::clicked, this, &MarcoImpresion::restaurar);
    connect(botonPrueba, &QPushButton::clicked, this, &MarcoImpresion::probar);
    connect(botonImprimir, &QPushButton::clicked, this, &MarcoImpresion::guardarEImprimir);
    connect(botonAceptar, &QPushButton::clicked, this, &MarcoImpresion::aceptarAjuste);
}

QLabel *MarcoImpresion::letra(ControlName<QLabel> nombre, const char *texto, QPoint centro)
{
    auto *l = new QLabel(QString::fromLatin1(texto), dibujoAjuste);
    setControlName(l, nombre);
    l->setAlignment(Qt::AlignCenter);
    QFont negrita = l->font();
    negrita.setBold(true);
    l->setFont(negrita);
    l->setStyleSheet(QStringLiteral("color: blue"));
    l->resize(16, 16);
    // Half the 16 pixel size is taken off so that the middle of the label falls on centro: for
    // (40, 30) its corner goes to (32, 22).
    l->move(centro - QPoint(8, 8));
    return l;
}

bool MarcoImpresion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *caja : m_cajasNumericas) {
            if (watched != caja)
                continue;
            const auto *tecla = static_cast<QKeyEvent *>(event);
            // Returning true swallows the key, so it reaches neither the box nor the dialog behind
            // it.
            if (esTeclaEnter(tecla) || teclaNoNumerica(tecla))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tests m_ocupado but does not set it, so a body that must keep other commands out takes its own
// BusyGuard. The pump lives only for this call; cuerpo must not keep the reference.
void MarcoImpresion::imprimirGuardado(const std::function<void(EventPump &)> &cuerpo)
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [&cuerpo] {
        applyPrinterSetting();
        EventPump bomba;
        bomba.flush();
        cuerpo(bomba);
    });
}

void MarcoImpresion::pruebaGuardada(const std::function<void(PrintSurface &)> &cuerpo,
                                    const std::function<void()> &despues)
{
    runGuarded(this, [&cuerpo, &despues, this] {
        // Held to the end of the block, so the mark is lifted after a stop or a throw as well. It
        // still holds while despues runs: a handler that tests m_ocupado would do nothing if
        // called from there.
        const BusyGuard ocupado(m_ocupado);
        applyPrinterSetting();
        // A false result leaves before despues, so that step follows only a print that ran
        // through.
        if (!printWithProgress(this, 1, [&](PrintStop &detener) {
                PrintSurface &s = printerSurface(detener);
                PrintJob trabajo(s);
                cuerpo(s);
                trabajo.end();
            }))
            return;
        EventPump().flush();
        // The default argument is an empty function, and calling that would throw.
        if (despues)
            despues();
    });
}

// Needs all the widgets built, since it uses them unchecked. In each view exactly one button shows
// at the third place and one at the fourth. m_vista is set first and vistaCambiada comes last, so
// the hook sees the new view and can override what was shown.
void MarcoImpresion::setVista(Vista vista)
{
    m_vista = vista;
    const bool impresion = vista == Vista::Impresion;
    const bool calibracion = vista == Vista::Calibracion;
    const bool soloAjuste = vista == Vista::SoloAjuste;
    vistaBoleto->setVisible(impresion);
    panelAjuste->setVisible(!impresion);
    botonImprimirUno->setVisible(impresion);
    botonImprimirTodos->setVisible(impresion);
    botonAjustar->setVisible(impresion);
    botonImprimir->setVisible(calibracion);
    botonSalir->setVisible(!soloAjuste);
    botonAceptar->setVisible(soloAjuste);
    botonCancelar->setVisible(soloAjuste);
    vistaCambiada();
}

void MarcoImpresion::ajustarImpresora()
{
    if (m_ocupado.isBusy())
        return;
    setVista(Vista::Calibracion);
}

// A single slip is a range with equal ends: with slip 7 shown, it prints 7 to 7.
void MarcoImpresion::imprimirUno()
{
    const int boleto = vistaBoleto->boletoMostrado();
    imprimirRango(boleto, boleto);
}

void MarcoImpresion::imprimirTodos()
{
    DialogoRangoImpresion rango(*this, this);
    runModal(rango);
}

void MarcoImpresion::mostrarAyuda()
{
    showHelp(this, helpContext(this));
}

void MarcoImpresion::salir()
{
    if (m_ocupado.isBusy())
        return;
    reject();
}

void MarcoImpresion::seleccionarImpresora()
{
    DialogoImpresora dialogo(this);
    runModal(dialogo);
}

void MarcoImpresion::restaurar()
{
    if (m_ocupado.isBusy())
        return;
    restaurarCajas();
}

void MarcoImpresion::probar()
{
    // The busy test comes first, so cajasValidas, which may show a message, is not run during a
    // print.
    if (m_ocupado.isBusy() || !cajasValidas())
        return;
    imprimirPrueba();
}

void MarcoImpresion::guardarEImprimir()
{
    if (m_ocupado.isBusy() || !cajasValidas())
        return;
    // The view changes before the calibration is stored, so if storing fails the window is already
    // back in the print view. The hidden boxes keep their text for guardarParaImprimir to read.
    setVista(Vista::Impresion);
    runGuarded(this, [this] { guardarParaImprimir(); });
}

void MarcoImpresion::aceptarAjuste()
{
    if (!cajasValidas())
        return;
    // The order matters: the import window is handed the stored calibration, so storing comes
    // first. If either step throws, accept is not reached and the window stays open. With no
    // import window open, the calibration is just stored.
    runGuarded(this, [this] {
        guardarAjuste();
        if (ImportacionAbierta *importacion = importacionAbierta())
            entregarAjuste(*importacion);
        accept();
    });
}

void MarcoImpresion::closeEvent(QCloseEvent *event)
{
    if (m_ocupado.isBusy()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void MarcoImpresion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // At each opening, not as the window comes back from the task bar: a printer that stopped
    // since it was last told is told before the player prints on it.
    if (!event->spontaneous())
        tellHaltedPrintersOnOpen(this);
}
