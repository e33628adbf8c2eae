/*
 * Runs the step on the slips: the player picks the set to play, conditioned or reduced, may adjust
 * its number of columns, and gets the output buttons. A choice ends in elegido, which records it
 * in the document, completes a last slip of one column, refreshes price, counts and buttons, and
 * saves. An adjustment goes through ejecutarAjuste, which checks the number, grows or shrinks the
 * work file and saves. Both paths work on the EstadoCombinacion reached through m_principal, whose
 * counts have to follow the work files.
 */
#include "panelboletos.h"

#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesboletos.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "common/regcombinacion.h"
#include "generation/ajuste.h"
#include "generation/archivocolumnas.h"
#include "generation/ui/botonayuda.h"
#include "generation/ui/trabajolargo.h"
#include "platform/folders.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <optional>

namespace {

constexpr int AyudaReducirPregunta = 450;
constexpr int AyudaSalidas = 1033;

QString cuenta(qint64 n)
{
    return QLatin1Char(' ') + formatNumber(double(n), u"#,##0");
}

// Record 1 is read, given its new Juega and written back whole, so its other fields keep their
// saved values.
void escribirJuega(const QString &documento, QStringView juega)
{
    auto reg = readRecord<RegCombinacion>(documento, 1);
    reg.Juega = juega;
    writeRecord(documento, 1, reg);
}

// The whole number a box holds, 0 for an empty box, none for a text that isn't one: "12x9" is
// no 12.
std::optional<qint64> valorDe(const QString &texto)
{
    qint64 n = 0;
    for (QChar c : texto.trimmed()) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Capped at 2^40 after each digit, so a long row of digits cannot overflow. The cap is far
        // above the 3^14 columns that fourteen matches can give, so such a number is still refused
        // as too large.
        n = std::min<qint64>(n * 10 + (c.unicode() - '0'), qint64(1) << 40);
    }
    return n;
}

} // namespace

PanelBoletos::PanelBoletos(OperacionesBoletos &principal, QWidget *parent)
    : QFrame(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("Picture4"));
    setHelpContext(this, 160);
    setFrameShape(QFrame::StyledPanel);
    // Captures the panel and not an answer, so each click asks for the state of that moment.
    const auto ocupada = [this] { return m_principal.ocupada(); };

    auto *titulo = new QLabel(QStringLiteral("Generación de Boletos"), this);
    titulo->setGeometry(rectTwips(300, 200, 4000, 300));
    opcionCondicionada = new QRadioButton(QStringLiteral("Condicionada"), this);
    setControlName(opcionCondicionada, Controles::opcionCondicionada);
    opcionCondicionada->setGeometry(rectTwips(300, 700, 2000, 330));
    opcionReducida = new QRadioButton(QStringLiteral("Reducida"), this);
    setControlName(opcionReducida, Controles::opcionReducida);
    opcionReducida->setGeometry(rectTwips(2500, 700, 2000, 330));
    // Neither is chosen until the player picks one, and the window checks them itself: as
    // buttons of a group (or exclusive ones) Tab and the arrows would reach only the checked one.
    for (QRadioButton *opcion : {opcionCondicionada, opcionReducida})
        opcion->setAutoExclusive(false);
    botonAyudaJugada =
        botonAyuda(this, Controles::botonAyudaJugada, QStringLiteral("A&yuda"), 160, ocupada);
    botonAyudaJugada->setGeometry(rectTwips(4900, 650, 1300, 420));
    setKeyRole(botonAyudaJugada, KeyRole::Help);

    (new QLabel(QStringLiteral("Apuestas que se juegan en total "), this))
        ->setGeometry(rectTwips(300, 1250, 3000, 300));
    etiquetaJugadas = new QLabel(this);
    setControlName(etiquetaJugadas, Controles::etiquetaJugadas);
    etiquetaJugadas->setFrameShape(QFrame::Panel);
    etiquetaJugadas->setFrameShadow(QFrame::Sunken);
    etiquetaJugadas->setGeometry(rectTwips(3300, 1230, 1500, 330));

    auto *etiquetaAjuste = new QLabel(QStringLiteral("Ajustar nº de apuestas a:"), this);
    etiquetaAjuste->setGeometry(rectTwips(300, 1720, 3000, 300));
    textoAjuste = new QLineEdit(this);
    setControlName(textoAjuste, Controles::textoAjuste);
    textoAjuste->setGeometry(rectTwips(3300, 1700, 1500, 330));
    textoAjuste->installEventFilter(this);
    setBoxRule(*textoAjuste, BoxKind::Digits);
    setBoxLock(
        *textoAjuste, [this] { return m_principal.ocupada(); }, QString());
    botonAjustar = new QPushButton(QStringLiteral("Ajustar"), this);
    setControlName(botonAjustar, Controles::botonAjustar);
    botonAjustar->setGeometry(rectTwips(4900, 1650, 1300, 420));
    botonAjustar->setEnabled(false);
    // What the guide's step on the slips has the player choose, type and press.
    for (QWidget *guia : std::initializer_list<QWidget *>{opcionReducida, etiquetaAjuste,
                                                          textoAjuste, botonAjustar})
        keepInSightOfHelp(guia, HelpSight::Then);
    botonDetener = new QPushButton(QStringLiteral("Detener"), this);
    setControlName(botonDetener, Controles::botonDetener);
    botonDetener->setGeometry(rectTwips(4900, 2120, 1300, 420));
    // A cursor set on the button itself stays even when a parent widget is given another one.
    botonDetener->setCursor(Qt::ArrowCursor);
    botonDetener->hide();
    botonAyudaAjuste =
        botonAyuda(this, Controles::botonAyudaAjuste, QStringLiteral("Ayu&da"), 170, ocupada);
    botonAyudaAjuste->setGeometry(rectTwips(4900, 1180, 1300, 420));

    // Each row carries the address of the member to fill, so one loop creates the six buttons and
    // hands each to its member.
    const std::tuple<QPushButton **, ControlName<QPushButton>, const char *> botones[] = {
        {&botonImprimirCara, Controles::botonImprimirCara, "Imp. en &cara de Boletos"},
        {&botonArchivoTxt, Controles::botonArchivoTxt, "Generar archivo txt"},
        {&botonArchivoOficial, Controles::botonArchivoOficial, "Generar archivo &Oficial"},
        {&botonImprimirDorso, Controles::botonImprimirDorso, "Imp. dorso &Boletos o papel"},
        {&botonAnadirColumnas, Controles::botonAnadirColumnas, "Añadir columnas manual."},
        {&botonEliminarColumnas, Controles::botonEliminarColumnas, "Eliminar columnas manual."}};
    int i = 0;
    for (const auto &[miembro, nombre, caption] : botones) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        setControlName(b, nombre);
        // Two columns of three rows: i = 3 lands at x = 300 + 3100 = 3400 and y = 2700 + 550 =
        // 3250 twips.
        b->setGeometry(rectTwips(300 + 3100 * (i % 2), 2700 + 550 * (i / 2), 2900, 420));
        b->setEnabled(false);
        *miembro = b;
        ++i;
    }
    botonAyudaSalidas = botonAyuda(this, Controles::botonAyudaSalidas, QStringLiteral("Ayuda"),
                                   AyudaSalidas, ocupada);
    botonAyudaSalidas->setGeometry(rectTwips(300, 4450, 1300, 420));

    // The signal is clicked, which setChecked does not emit, so the handlers can set both buttons
    // without starting themselves again.
    connect(opcionCondicionada, &QRadioButton::clicked, this, &PanelBoletos::elegirCondicionada);
    connect(opcionReducida, &QRadioButton::clicked, this, [this] {
        opcionCondicionada->setChecked(false);
        opcionReducida->setChecked(true);
        elegido(false);
    });
    connect(textoAjuste, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // A number typed before a set is chosen leaves Ajustar disabled; elegido enables it once
        // the choice is made.
        if (!texto.isEmpty() && (opcionCondicionada->isChecked() || opcionReducida->isChecked()))
            botonAjustar->setEnabled(true);
    });
    connect(botonAjustar, &QPushButton::clicked, this, &PanelBoletos::ajustar);
    connect(botonDetener, &QPushButton::clicked, this, &PanelBoletos::detener);
    connect(botonImprimirCara, &QPushButton::clicked, this, &PanelBoletos::imprimirCara);
    connect(botonImprimirDorso, &QPushButton::clicked, this, &PanelBoletos::imprimirDorso);
    connect(botonArchivoTxt, &QPushButton::clicked, this, &PanelBoletos::archivoTxt);
    connect(botonArchivoOficial, &QPushButton::clicked, this, &PanelBoletos::archivoOficial);
    connect(botonAnadirColumnas, &QPushButton::clicked, this,
            [this] { m_principal.AnadirColumnasManual(); });
    connect(botonEliminarColumnas, &QPushButton::clicked, this, [this] {
        if (!m_principal.ocupada())
            emit eliminarManual();
    });
}

// ---------------------------------------------------------------- played set

void PanelBoletos::elegirCondicionada()
{
    // The question comes before anything is changed. On a No the mark set by the click is taken
    // back and opcionReducida stays as it was.
    if (!m_principal.ocupada() && !dejarReducida()) {
        opcionCondicionada->setChecked(false);
        return;
    }
    // The buttons are not exclusive, so the other one has to be cleared by hand.
    opcionReducida->setChecked(false);
    opcionCondicionada->setChecked(true);
    elegido(true);
}

// Does from code what a click on Reducida does. Both buttons are set first because elegido reads
// them, and no question is needed since this choice does not drop the reduced set.
void PanelBoletos::elegirReducida()
{
    opcionCondicionada->setChecked(false);
    opcionReducida->setChecked(true);
    elegido(false);
}

// Playing the conditioned set takes the reduced counts off the status frame, so the next save
// removes the document's reduced set. That set may have been adjusted or edited by hand and
// cannot be made again by reducing: the player decides.
bool PanelBoletos::dejarReducida()
{
    const EstadoCombinacion &e = m_principal.estado();
    bool contada = false;
    for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k)
        contada = contada || e.reducidas(k).has_value();
    // There is something to lose only when a level shows a count and the reduced set has records;
    // otherwise the change goes ahead unasked.
    if (!contada || e.NumRegRed <= 0)
        return true;
    return Messages::question(this,
                              QStringLiteral("Si juega la combinación Condicionada se borrará la "
                                             "combinación Reducida. ¿Desea continuar?"),
                              Buttons::YesNo, Answer::No) == Answer::Yes;
}

// Makes the chosen set the one in play. The last slip is completed before price, counts and
// buttons are worked out, because that can change the number of columns, and Guardar comes at the
// end so that it saves the final values.
void PanelBoletos::elegido(bool condicionada)
{
    if (m_principal.ocupada())
        return;
    runGuarded(
        this,
        [&] {
            // Lives for the whole body, questions included, and is also released when an exception
            // leaves it.
            BusyGuard ocupado(m_principal.estadoOcupado());
            EstadoCombinacion &e = m_principal.estado();
            if ((condicionada ? opcionCondicionada : opcionReducida)->isChecked())
                botonAjustar->setEnabled(true);
            escribirJuega(e.ArchivoCombinacion, condicionada ? u"cnd" : u"red");

            // A reference and not a copy: adding a column below may change the count, and
            // habilitarSalidas has to get the new one.
            const qint32 &jugadas = condicionada ? e.NumColCnd : e.NumColRed;
            // With BasicaAbierta set the conditioned set skips this check; the reduced set goes
            // through it either way.
            if ((!condicionada || !e.BasicaAbierta) && UnaColumnaEnUltimoBoleto(jugadas)) {
                const auto aleatoria = [&] {
                    if (condicionada)
                        m_principal.AleatoriaCon();
                    else
                        m_principal.AleatoriaRed();
                };
                if (Messages::question(this,
                                       QStringLiteral("Es preciso agregar una columna para "
                                                      "completar el último boleto. ¿Desea "
                                                      "añadirla manualmente?"),
                                       Buttons::YesNo, Answer::Yes) == Answer::Yes) {
                    // Cleared first, so that afterwards it tells whether the manual step added a
                    // column. If it did not, a random one is asked for, so a Yes does not end with
                    // the slip left as it was.
                    e.Anadida = false;
                    m_principal.AnadirColumnasManual();
                    if (!e.Anadida)
                        aleatoria();
                } else {
                    aleatoria();
                }
            }

            if (condicionada) {
                m_principal.PrecioComb();
                opcionReducida->setChecked(false);
                opcionCondicionada->setChecked(true);
            } else {
                mostrarJugadas(e.NumColRed);
            }
            habilitarSalidas(jugadas);
            if (!condicionada) {
                // An empty reduced set shows no price and no count at any level, which is why
                // nullopt is stored and not 0. Otherwise the count goes to the level held in
                // Reduce.
                if (e.NumRegRed <= 0) {
                    e.setPrecio(std::nullopt);
                    for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k)
                        e.setReducidas(k, std::nullopt);
                } else {
                    e.setPrecio(PrecioApuesta() * double(e.NumColRed));
                    e.setReducidas(e.Reduce, e.NumColRed);
                }
            }
            m_principal.Guardar();
        },
        Messages::ErrorIcon::None);
}

void PanelBoletos::habilitarSalidas(qint64 jugadas)
{
    for (QPushButton *b : {botonImprimirCara, botonImprimirDorso, botonArchivoTxt,
                           botonAnadirColumnas, botonEliminarColumnas})
        b->setEnabled(true);
    // The one output that depends on size: 199 columns leave it disabled, 200 enable it.
    // ejecutarAjuste tests the same limit as `jugadas > 199`, so the two have to change together.
    botonArchivoOficial->setEnabled(jugadas >= 200);
}

void PanelBoletos::mostrarJugadas(qint64 n)
{
    etiquetaJugadas->setText(cuenta(n));
}

// ---------------------------------------------------------------- adjustment

bool PanelBoletos::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto != textoAjuste || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objeto, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    // Returning true swallows the key, so nothing is typed into the box while the window is busy.
    if (m_principal.ocupada())
        return true;
    // Enter only moves the focus to Ajustar; a second key press is needed to start the run.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        botonAjustar->setFocus();
        return true;
    }
    return false;
}

void PanelBoletos::detener()
{
    TrabajoLargo::detener(m_principal.estado(), this);
}

void PanelBoletos::ajustar()
{
    // A click during a run would start a second one over the same work file.
    if (m_principal.estado().Generando)
        return;
    ejecutarAjuste();
}

// Goes through the box because ejecutarAjuste reads its number there. The call returns after the
// run has ended, so the box can be cleared at once.
void PanelBoletos::ajustarA(qint64 columnas)
{
    textoAjuste->setText(QString::number(columnas));
    ajustar();
    textoAjuste->clear();
}

// Works in three stages: the checks and questions, the run over the work file, and the refresh and
// save. Counts and file are untouched until the last question is answered, so the early returns
// have nothing to undo.
void PanelBoletos::ejecutarAjuste()
{
    EstadoCombinacion &e = m_principal.estado();
    const auto rechazar = [this](const QString &texto) {
        Messages::information(this, texto);
        textoAjuste->setFocus();
    };
    const std::optional<qint64> escrito = valorDe(textoAjuste->text());
    if (!escrito) {
        rechazar(QStringLiteral("\"%1\" no es un número: en \"Ajustar nº de apuestas a:\" tiene "
                                "que escribir con cifras el número de apuestas.")
                     .arg(textoAjuste->text().trimmed()));
        return;
    }
    const qint64 n = *escrito;
    if (n == 0) {
        rechazar(QStringLiteral(
            "Debe introducir el número de columnas que quiere que tenga la combinación."));
        return;
    }
    // The state holds this count as a double, hence the rounding. A missing one counts as 0, and
    // then `n > base` refuses any growth.
    const qint64 base = qint64(std::nearbyint(e.alDirecto().value_or(0)));
    // This flag also selects the counts, the work file and the random-column method used further
    // down.
    const bool condicionada = opcionCondicionada->isChecked();
    const qint64 actual = condicionada ? e.NumColCnd : e.NumColRed;
    if (n == actual) {
        rechazar(QStringLiteral("Ya está ajustada la combinación a ") +
                 formatNumber(double(actual), u"#,##0") + QStringLiteral(" ") +
                 QStringLiteral(" apuestas."));
        return;
    }
    if (UnaColumnaEnUltimoBoleto(n)) {
        rechazar(QStringLiteral("No es posible ajustar la combinación a ") + textoAjuste->text() +
                 QStringLiteral(" apuestas porque el último boleto tendría una sola columna. "
                                "Modifique el número de apuestas que desea."));
        return;
    }
    // Growing and shrinking ask different questions; shrinking asks none while BasicaAbierta is
    // set.
    const bool crecer = n > actual;
    if (crecer) {
        if (n > base) {
            rechazar(QStringLiteral("Ese número de columnas es mayor que las que tiene la Quiniela "
                                    "Base. Modifique primero la Quiniela Base."));
            return;
        }
        const double anadir = double(n - actual);
        const double hueco = double(base - actual);
        // Asks when less than 20 % of the base is still free, or when more than 80 % of the free
        // columns are wanted. With a base of 1,000 and 700 played, 300 are free: adding 200 goes
        // ahead, adding 250 asks. With 850 played only 150 are free, under the limit of 200, and
        // any growth asks.
        if ((0.2 * double(base) > hueco || anadir > 0.8 * hueco) &&
            Messages::question(this,
                               QStringLiteral("La combinación está muy ajustada a la Quiniela "
                                              "Base, por lo que podría ser un proceso muy largo "
                                              "añadir las columnas indicadas. ¿Desea continuar?"),
                               Buttons::YesNo, Answer::No) != Answer::Yes) {
            textoAjuste->setFocus();
            return;
        }
    } else if (!e.BasicaAbierta &&
               Messages::show(this,
                              {QStringLiteral("Va a ajustar las apuestas a %1, un número inferior "
                                              "de las existentes inicialmente. Ello supone que "
                                              "se va a eliminar un número de columnas de la "
                                              "combinación. ¿Está seguro de que desea continuar?")
                                   .arg(formatNumber(double(n), u"#,##0")),
                               Icon::Question, Buttons::YesNo, Answer::No, AyudaReducirPregunta}) !=
                   Answer::Yes) {
        return;
    }

    // References into the state, so the counts written during the run are there at once for
    // whatever else reads them.
    qint32 &registros = condicionada ? e.NumRegCnd : e.NumRegRed;
    qint32 &jugadas = condicionada ? e.NumColCnd : e.NumColRed;
    ConjuntoAjuste conjunto{
        joinPath(RutaTrabajo(), QLatin1String(condicionada ? "Cmb.tmp" : "Red.tmp")), registros,
        jugadas};
    bool detenido = false;
    QString error;
    botonDetener->show();
    {
        // The block bounds the life of `trabajo`: it is destroyed before Detener is hidden, an
        // error is reported or the result is saved.
        TrabajoLargo trabajo(m_principal, this, botonDetener);
        try {
            trabajo.dejarPasar();
            // Brings the counts of the run into the state at every call, but repaints the label
            // only when toca() allows it, and hands the answer of pasar() back to the run.
            const auto avance = [&](qint32 alcanzadas) {
                registros = conjunto.registros;
                jugadas = conjunto.jugadas;
                if (trabajo.toca())
                    mostrarJugadas(alcanzadas);
                return trabajo.pasar();
            };
            // Both calls take a difference and not the target: 700 to 950 passes 250, 700 to 600
            // passes 100. The checks above keep it positive.
            if (crecer)
                detenido = CrecerConjunto(conjunto, qint32(n - actual), m_principal.base().marcas(),
                                          PlenoRegistro(e.Pleno15Base), e.Azar, avance);
            else
                detenido = ReducirConjunto(conjunto, qint32(actual - n), e.Azar, avance);
            // Taken once more after the run, so the final counts do not depend on when `avance`
            // was last called.
            registros = conjunto.registros;
            jugadas = conjunto.jugadas;

            // The target was already checked for a lone last column, but a stop can end at any
            // count, so the check is repeated for stopped runs.
            if (detenido && UnaColumnaEnUltimoBoleto(jugadas) &&
                Messages::question(this,
                                   QStringLiteral("Es preciso agregar una columna para completar "
                                                  "el último boleto. ¿Desea que el programa añada "
                                                  "una generada aleatoriamente?"),
                                   Buttons::YesNo, Answer::Yes) == Answer::Yes) {
                if (condicionada)
                    m_principal.AleatoriaCon();
                else
                    m_principal.AleatoriaRed();
            }

            // Comes after the possible extra column; `jugadas` refers to the state and so shows a
            // count changed there.
            mostrarJugadas(jugadas);
            if (condicionada) {
                e.setCondicionadas(jugadas);
                m_principal.PrecioComb();
            } else {
                // Only the first level that shows a count gets the new number; levels without one
                // stay without.
                for (int k = 0; k < EstadoCombinacion::NumNiveles; ++k) {
                    if (e.reducidas(k)) {
                        e.setReducidas(k, jugadas);
                        break;
                    }
                }
                e.setPrecio(registros < 1 ? std::nullopt
                                          : std::optional<double>(PrecioApuesta() * jugadas));
            }
            botonArchivoOficial->setEnabled(jugadas > 199);
        } catch (...) {
            // The description is taken here, while the exception is still being handled; the
            // report waits until `trabajo` is gone. The counts are copied because a run that
            // failed halfway may already have changed the file.
            error = currentErrorDescription();
            registros = conjunto.registros;
            jugadas = conjunto.jugadas;
            // The count shown may have run ahead of what reached the file.
            mostrarJugadas(jugadas);
        }
    }
    botonDetener->hide();
    if (!error.isEmpty()) {
        // The work file keeps what the run changed, which the saved files do not hold.
        e.setGuardada(false);
        reportError(this, error, Messages::ErrorIcon::Information);
        return;
    }
    // A stopped run is saved like a finished one, and Parar is raised only afterwards.
    m_principal.Guardar();
    if (detenido)
        e.Parar = true;
}

// ---------------------------------------------------------------- state

void PanelBoletos::vaciar()
{
    // Clearing the marks from code does not run elegido. Emptying the box leaves Ajustar enabled
    // or disabled as it was, since the textChanged handler ignores an empty text.
    opcionCondicionada->setChecked(false);
    opcionReducida->setChecked(false);
    etiquetaJugadas->clear();
    textoAjuste->clear();
}

void PanelBoletos::deshabilitarSalidas()
{
    // Covers the official file too, which habilitarSalidas treats apart from the other five.
    for (QPushButton *b : salidas())
        b->setEnabled(false);
}

void PanelBoletos::setArchivoOficialHabilitado(bool habilitado)
{
    botonArchivoOficial->setEnabled(habilitado);
}

void PanelBoletos::setCondicionadaHabilitada(bool habilitada)
{
    opcionCondicionada->setEnabled(habilitada);
}

void PanelBoletos::setReducidaHabilitada(bool habilitada)
{
    opcionReducida->setEnabled(habilitada);
}

bool PanelBoletos::condicionadaHabilitada() const
{
    return opcionCondicionada->isEnabled();
}

bool PanelBoletos::reducidaHabilitada() const
{
    return opcionReducida->isEnabled();
}

bool PanelBoletos::condicionadaElegida() const
{
    return opcionCondicionada->isChecked();
}

bool PanelBoletos::reducidaElegida() const
{
    return opcionReducida->isChecked();
}

// A new output button has to be added here to be disabled with the rest; habilitarSalidas keeps a
// list of its own.
std::array<QPushButton *, 6> PanelBoletos::salidas() const
{
    return {botonImprimirCara,  botonArchivoTxt,     botonArchivoOficial,
            botonImprimirDorso, botonAnadirColumnas, botonEliminarColumnas};
}
