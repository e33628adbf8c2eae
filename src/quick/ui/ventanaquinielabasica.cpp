/*
 * Asks for a number of columns and optional limits, then has the main window generate a
 * combination and adjust it to that number. The columns box and the price box feed each other:
 * columns typed set the price, and the price box hands its columns back through a callback. Each
 * limit row joins a tick box with a minimum and a maximum list; the constructor loads them from
 * the shared conditions, and generar writes them back before the run. While generar works,
 * m_corriendo blocks typing, changes to the limits, a second run and closing.
 */
#include "ventanaquinielabasica.h"

#include "common/combinacion.h"
#include "common/pasosprincipal.h"
#include "common/precioapuesta.h"
#include "conditions/estadocondiciones.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "ventanasrapidas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Indexed by row, in the same order as Mensajes and CamposFila. Moving a row means moving it in
// all three, and also in the code that tests rows by number.
const char *const Rotulos[VentanaQuinielaBasica::NumFilas] = {"Nº de Equis",
                                                              "Nº de Doses",
                                                              "Nº de Variantes",
                                                              "Nº de Interrupciones",
                                                              "Nº de Interrupciones consecutivas",
                                                              "Nº de Unos seguidos",
                                                              "Nº de Equis seguidas",
                                                              "Nº de Doses seguidos"};

// The row names without "Nº de", to fit after "El número máximo de" in the message of generar.
const char *const Mensajes[VentanaQuinielaBasica::NumFilas] = {"Equis",
                                                               "Doses",
                                                               "Variantes",
                                                               "Interrupciones",
                                                               "Interrupciones consecutivas",
                                                               "Unos seguidos",
                                                               "Equis seguidas",
                                                               "Doses seguidos"};

// The limits a row stands for, where they are plain bytes: the range the base allows and the one
// chosen here. The two interruption rows (3 and 4) have none.
struct Campos
{
    // Pointers to members, applied to a conditions object as c.*k.min, so that one piece of code
    // serves all the rows that have them.
    quint8 EstadoCondiciones::*min, EstadoCondiciones::*max;
    quint8 EstadoCondiciones::*minElegido, EstadoCondiciones::*maxElegido;
};
using C = EstadoCondiciones;
// The two empty entries hold null member pointers, which must not be applied: code that uses this
// table has to set rows 3 and 4 apart first.
const Campos CamposFila[VentanaQuinielaBasica::NumFilas] = {
    {&C::MinX, &C::MaxX, &C::MinXF, &C::MaxXF},
    {&C::Min2, &C::Max2, &C::Min2F, &C::Max2F},
    {&C::MinV, &C::MaxV, &C::MinVF, &C::MaxVF},
    {},
    {},
    {&C::Min1S, &C::Max1S, &C::Min1SF, &C::Max1SF},
    {&C::MinXS, &C::MaxXS, &C::MinXSF, &C::MaxXSF},
    {&C::Min2S, &C::Max2S, &C::Min2SF, &C::Max2SF}};

bool esInterrupcion(int r)
{
    return r == 3 || r == 4;
}

// Gives -1 when nothing is chosen, which keeps an open limit apart from a chosen 0. Callers test
// for >= 0.
int valor(const QComboBox *c)
{
    return c->currentIndex() < 0 ? -1 : c->currentText().toInt();
}

} // namespace

VentanaQuinielaBasica::VentanaQuinielaBasica(PasosPrincipal &principal, QWidget *parent)
    : QWidget(parent), m_principal(principal)
{
    setHelpContext(this, 500);
    setControlName(this, Controles::ventana);
    PrepararAsistente(*this);

    auto *titulo = new QLabel(QString::fromUtf8("Quiniela rápida Básica"), this);
    setControlName(titulo, Controles::etiquetaTitulo);
    ResaltarTitulo(*titulo);
    titulo->setGeometry(rectTwips(240, 120, 6030, 495));
    auto *l1 = new QLabel(
        QString::fromUtf8("Nº de columnas y precio que debe tener la combinación:"), this);
    setControlName(l1, Controles::etiquetaColumnas);
    l1->setGeometry(rectTwips(240, 700, 6030, 300));
    textoColumnas = new QLineEdit(this);
    setControlName(textoColumnas, Controles::textoColumnas);
    textoColumnas->setAlignment(Qt::AlignRight);
    setBoxRule(*textoColumnas, BoxKind::Digits);
    textoColumnas->setGeometry(rectTwips(600, 1050, 2400, 330));
    textoImporte = new QLineEdit(this);
    setControlName(textoImporte, Controles::textoImporte);
    PrepararCajaImporte(*textoImporte, [this](std::optional<qint64> n) { columnasDelImporte(n); });
    textoImporte->setStyleSheet(QStringLiteral("color: red"));
    textoImporte->setGeometry(rectTwips(3300, 1050, 2400, 330));
    textoColumnas->installEventFilter(this);
    textoImporte->installEventFilter(this);
    connect(textoColumnas, &QLineEdit::returnPressed, this, [this] { botonGenerar->setFocus(); });
    // However the columns arrive, the price follows them.
    connect(textoColumnas, &QLineEdit::textEdited, this, [this] { columnasTecleadas(); });
    for (QLineEdit *caja : {textoColumnas, textoImporte})
        setBoxLock(
            *caja, [this] { return m_corriendo; }, QString());
    connect(textoImporte, &QLineEdit::returnPressed, this, [this] { botonGenerar->setFocus(); });

    auto *l3 = new QLabel(QStringLiteral("Condiciones (opcionales)"), this);
    setControlName(l3, Controles::etiquetaCondiciones);
    l3->setGeometry(rectTwips(240, 1550, 3000, 300));
    auto *l5 = new QLabel(QString::fromUtf8("Mín"), this);
    setControlName(l5, Controles::etiquetaMinimo);
    l5->setGeometry(rectTwips(4150, 1850, 700, 255));
    auto *l6 = new QLabel(QString::fromUtf8("Máx"), this);
    setControlName(l6, Controles::etiquetaMaximo);
    l6->setGeometry(rectTwips(5150, 1850, 700, 255));

    for (int r = 0; r < NumFilas; ++r) {
        const int y = 2150 + 360 * r;
        casillasLimite[size_t(r)] = new QCheckBox(QString::fromUtf8(Rotulos[r]), this);
        setControlName(casillasLimite[size_t(r)], Controles::casillasLimite, r);
        casillasLimite[size_t(r)]->setGeometry(rectTwips(240, y, 3800, 300));
        combosMinimo[size_t(r)] = new QComboBox(this);
        setControlName(combosMinimo[size_t(r)], Controles::combosMinimo, r);
        combosMinimo[size_t(r)]->setGeometry(rectTwips(4150, y, 850, 300));
        combosMaximo[size_t(r)] = new QComboBox(this);
        setControlName(combosMaximo[size_t(r)], Controles::combosMaximo, r);
        combosMaximo[size_t(r)]->setGeometry(rectTwips(5150, y, 850, 300));
        // The lists hold just what the row allows: a range of 2 to 6 gives five entries, with 2 at
        // index 0. An index is therefore not a value, which is why valor reads the text and poner
        // searches by it.
        const Limites p = posibles(r);
        for (int v = p.min; v <= p.max; ++v) {
            combosMinimo[size_t(r)]->addItem(QString::number(v));
            combosMaximo[size_t(r)]->addItem(QString::number(v));
        }
        // Adding the first entry to an empty list selects it, so both lists are put back to
        // nothing chosen.
        combosMinimo[size_t(r)]->setCurrentIndex(-1);
        combosMaximo[size_t(r)]->setCurrentIndex(-1);
        connect(casillasLimite[size_t(r)], &QCheckBox::clicked, this,
                [this, r] { limiteMarcado(r); });
        // activated comes from the player's choice and not from setCurrentIndex, so loading the
        // stored limits below does not call elegido.
        connect(combosMinimo[size_t(r)], &QComboBox::activated, this, [this, r] { elegido(r); });
        connect(combosMaximo[size_t(r)], &QComboBox::activated, this, [this, r] { elegido(r); });
    }

    etiquetaEspera = new QLabel(QStringLiteral("Espere, por favor . . . "), this);
    setControlName(etiquetaEspera, Controles::etiquetaEspera);
    etiquetaEspera->setStyleSheet(QStringLiteral("color: darkblue; font-style: italic"));
    etiquetaEspera->setGeometry(rectTwips(240, 5100, 3000, 300));
    etiquetaEspera->hide();

    CrearBotonesAsistente(
        *this, {&botonGenerar, &botonEstadisticas, &botonAyuda, &botonSalir},
        [](int i) { return rectTwips(240 + 1550 * i, 6500, 1400, 420); }, m_principal, m_corriendo,
        false, 500);
    connect(botonGenerar, &QPushButton::clicked, this, &VentanaQuinielaBasica::generar);

    // Only the chosen limits that narrow the possible range show.
    const EstadoCondiciones &c = m_principal.condiciones();
    // Ticks the row only when the value is in its list; a stored limit outside the range the base
    // now allows leaves the row as it was.
    const auto poner = [this](int r, QComboBox *combo, int v) {
        const int i = combo->findText(QString::number(v));
        if (i >= 0) {
            combo->setCurrentIndex(i);
            casillasLimite[size_t(r)]->setChecked(true);
        }
    };
    // The two ends are shown independently, so a row can be ticked with only one of them filled.
    const auto mostrar = [&](int r, int min, bool verMin, int max, bool verMax) {
        if (verMin)
            poner(r, combosMinimo[size_t(r)], min);
        if (verMax)
            poner(r, combosMaximo[size_t(r)], max);
    };
    for (int r = 0; r < NumFilas; ++r) {
        // Here a minimum of 0 and a maximum of 13 or more limit nothing. The 14 that sinSeleccion
        // gives for "no maximum" therefore leaves the list blank when the window is opened again.
        if (r == 3) {
            mostrar(r, c.MinInt, c.MinInt != 0, c.MaxInt, c.MaxInt < 13);
        } else if (r == 4) {
            mostrar(r, c.MinIntC, c.MinIntC > 0, c.MaxIntC, c.MaxIntC < 13);
        } else {
            const Campos &k = CamposFila[r];
            const int pmin = c.*k.min, pmax = c.*k.max;
            const int cmin = c.*k.minElegido, cmax = c.*k.maxElegido;
            // Compared with the range of the base: with 0 to 8 possible and 2 to 8 chosen, the
            // minimum shows 2 and the maximum stays blank, as 8 < 8 fails. A stored 0 counts as no
            // limit.
            mostrar(r, cmin, pmin < cmin && cmin != 0, cmax, cmax < pmax && cmax != 0);
        }
    }
    // Until this point limiteMarcado returns without doing anything.
    m_cargando = false;
    m_principal.estado().BasicaAbierta = true;
}

VentanaQuinielaBasica::~VentanaQuinielaBasica()
{
    // Destroying the window while it shows takes the focus from the price box once this class
    // is gone from it: the box's checks must not run on what is left, nor tell the player about
    // a box that goes with the window.
    textoImporte->blockSignals(true);
    // After a close the flag is already cleared, and the main window is not touched again.
    if (!m_cerrada)
        m_principal.estado().BasicaAbierta = false;
}

// The values a row's lists offer. The interruption rows have no entry in CamposFila and take a
// fixed range; the others read the range of the base from the conditions each time.
VentanaQuinielaBasica::Limites VentanaQuinielaBasica::posibles(int r) const
{
    if (esInterrupcion(r))
        return {0, 13};
    const EstadoCondiciones &c = m_principal.condiciones();
    return {c.*CamposFila[r].min, c.*CamposFila[r].max};
}

// The limits to store for an end left open. For the rows in CamposFila they are the base's own
// range, so writing them narrows nothing.
VentanaQuinielaBasica::Limites VentanaQuinielaBasica::sinSeleccion(int r) const
{
    // No maximum on the interruption rows is one more than any column can have.
    return esInterrupcion(r) ? Limites{0, 14} : posibles(r);
}

// Stores both ends of a row as its chosen limits. The values come from the lists or from
// sinSeleccion, and so from quint8 fields or from 0 to 14; the casts to quint8 lose nothing.
void VentanaQuinielaBasica::escribir(int r, int min, int max)
{
    EstadoCondiciones &c = m_principal.condiciones();
    const quint8 a = quint8(min), b = quint8(max);
    if (r == 3) {
        c.MinInt = a, c.MaxInt = max;
    } else if (r == 4) {
        c.MinIntC = min, c.MaxIntC = b;
    } else {
        c.*CamposFila[r].minElegido = a;
        c.*CamposFila[r].maxElegido = b;
    }
}

void VentanaQuinielaBasica::elegido(int r)
{
    if (m_corriendo)
        return;
    // setChecked does not emit clicked, so limiteMarcado is not called from here.
    casillasLimite[size_t(r)]->setChecked(true);
}

// clicked arrives once the box has changed, so isChecked gives the new state. A tick on a row with
// both lists blank is taken back, since it would limit nothing; with one end chosen it stands.
void VentanaQuinielaBasica::limiteMarcado(int r)
{
    if (m_corriendo || m_cargando)
        return;
    if (casillasLimite[size_t(r)]->isChecked()) {
        if (combosMinimo[size_t(r)]->currentIndex() < 0 &&
            combosMaximo[size_t(r)]->currentIndex() < 0)
            casillasLimite[size_t(r)]->setChecked(false);
        return;
    }
    combosMinimo[size_t(r)]->setCurrentIndex(-1);
    combosMaximo[size_t(r)]->setCurrentIndex(-1);
    // Removing the tick opens the row in the shared conditions at once, without waiting for
    // generar.
    const Limites l = sinSeleccion(r);
    escribir(r, l.min, l.max);
}

bool VentanaQuinielaBasica::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter sits on the columns and price boxes. Returning true drops the key, so typing
    // cannot change the number while generar is working with it.
    if (m_corriendo && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void VentanaQuinielaBasica::columnasDelImporte(std::optional<qint64> n)
{
    // setText does not emit textEdited, so columnasTecleadas does not run and the price just
    // entered is not rewritten. Without a number the box is emptied, and generar then asks for
    // one.
    textoColumnas->setText(n ? QString::number(*n) : QString());
}

void VentanaQuinielaBasica::columnasTecleadas()
{
    // No count of columns starts with a zero: typed or pasted, however many, they all go.
    const QString tecleado = textoColumnas->text();
    // "0012" has two leading zeros and becomes "12"; "000" leaves the box empty.
    qsizetype ceros = 0;
    while (ceros < tecleado.size() && tecleado[ceros] == u'0')
        ++ceros;
    if (ceros > 0)
        textoColumnas->setText(tecleado.mid(ceros));
    // Comes before the number is read, so that the price matches the text the box ends up with.
    LimitarColumnas(*textoColumnas);
    if (const std::optional<int> n = readNumber(textoColumnas->text()))
        textoImporte->setText(TextoPrecio(double(*n) * PrecioApuesta()));
}

// Checks the boxes and the limits first, each failure giving a message and no run; the conditions
// are written only after all the checks have passed. The run then goes through the main window's
// steps and stops at the first that fails.
void VentanaQuinielaBasica::generar()
{
    if (m_corriendo)
        return;
    // Must come first: its callback can rewrite the columns box, which the checks below read.
    if (!RevisarCajaImporte(*textoImporte,
                            [this](std::optional<qint64> n) { columnasDelImporte(n); }))
        return;
    if (textoColumnas->text().isEmpty()) {
        Messages::information(
            this, QString::fromUtf8("Debe introducir el número de columnas que desea generar"));
        textoColumnas->setFocus();
        return;
    }
    const std::optional<int> leido = readNumber(textoColumnas->text());
    if (!leido) {
        Messages::information(this, AvisoColumnas.arg(textoColumnas->text()));
        textoColumnas->setFocus();
        return;
    }
    const int n = *leido;
    EstadoCombinacion &e = m_principal.estado();
    // An unset size of the base counts as 0, so any positive number is refused.
    if (n > e.alDirecto().value_or(0)) {
        Messages::information(
            this, QString::fromUtf8("El número de columnas a generar no puede ser mayor que el "
                                    "número de columnas posibles (al Directo), de acuerdo con la "
                                    "Quiniela Base que se juega"));
        textoColumnas->setFocus();
        return;
    }
    // A slip takes eight columns, so a remainder of 1 leaves one alone on the last: 17 = 2 * 8 + 1
    // is refused, while 16 and 18 pass.
    if (n % 8 == 1) {
        Messages::information(
            this, QString::fromUtf8("No es posible ajustar la combinación a %1 apuestas porque el "
                                    "último boleto tendría una sola columna. Modifique el número "
                                    "de apuestas que desea.")
                      .arg(textoColumnas->text()));
        textoColumnas->setFocus();
        return;
    }
    for (int r = 0; r < NumFilas; ++r) {
        // Only a row with both ends chosen can contradict itself; -1 marks an open end. Equal
        // ends, such as 3 and 3, are accepted.
        const int a = valor(combosMinimo[size_t(r)]), b = valor(combosMaximo[size_t(r)]);
        if (a >= 0 && b >= 0 && a > b) {
            Messages::information(
                this, QString::fromUtf8("El número máximo de %1 no puede ser menor que el mínimo "
                                        "de %1")
                          .arg(QString::fromUtf8(Mensajes[r])));
            combosMinimo[size_t(r)]->setFocus();
            return;
        }
    }

    // Set only after the checks, so their early returns have nothing to undo.
    m_corriendo = true;
    etiquetaEspera->show();
    const auto fin = qScopeGuard([this] {
        m_corriendo = false;
        etiquetaEspera->hide();
    });
    bool hecho = false;
    // This window has always shown its errors as "error: ", in lower case, with no icon.
    const auto guardado = [this](const std::function<void()> &cuerpo) {
        try {
            cuerpo();
        } catch (...) {
            // Taken inside the handler, while the exception it describes is still the current one.
            const QString descripcion = currentErrorDescription();
            // Hidden by hand because the guard acts only when generar returns, which is after the
            // message.
            etiquetaEspera->hide();
            Message m;
            m.text = QStringLiteral("error: ") + descripcion;
            m.icon = Icon::None;
            Messages::show(this, m);
        }
    };
    guardado([&] {
        PasosPrincipal &p = m_principal;
        // Goes before the loop: run after it, the reset could undo the limits just written.
        p.ReiniciarCondiciones(Reinicio::GruposMostrados);
        BusyGuard reloj(m_ocupado);
        for (int r = 0; r < NumFilas; ++r) {
            const Limites l = sinSeleccion(r);
            const int a = valor(combosMinimo[size_t(r)]), b = valor(combosMaximo[size_t(r)]);
            // An open end takes the widest value: with 0 to 8 possible and only a minimum of 2
            // chosen, 2 and 8 are written. An interruption row with only a maximum of 5 gets 0 and
            // 5.
            escribir(r, a >= 0 ? a : l.min, b >= 0 ? b : l.max);
        }
        const auto marcada = [this](int r) { return casillasLimite[size_t(r)]->isChecked(); };
        EstadoCondiciones &c = p.condiciones();
        // Rows 0 to 2 share one condition and rows 5 to 7 another; a single tick among them turns
        // the shared one on.
        const bool generales = marcada(0) || marcada(1) || marcada(2);
        const bool seguidos = marcada(5) || marcada(6) || marcada(7);
        c.activas[CondGenerales] = generales;
        c.activas[CondSeguidos] = seguidos;
        c.activas[CondInterrupciones] = marcada(3);
        c.activas[CondIntConsecutivas] = marcada(4);
        p.RefrescarCondiciones();
        p.PulsarPaso(2);
        // Counts conditions, not rows: with rows 0, 1 and 3 ticked it is 1 + 1 = 2.
        c.NCond = int(generales) + int(marcada(3)) + int(marcada(4)) + int(seguidos);
        if (p.Generar() == ResultadoPaso::Fallido)
            return;
        // Too few columns is a question and not a failure: with 60 obtained for n = 100 the player
        // may go on, and Ajustar has to make up the rest. The menu is saved only when there are
        // enough. Refusing leaves the window open with the limits as they were.
        if (p.estado().condicionadas().value_or(0) < n) {
            if (Messages::question(
                    this,
                    QStringLiteral("Con las condiciones que ha puesto se obtienen "
                                   "menos de %1 apuestas. ¿Desea no obstante generar "
                                   "esas columnas?")
                        .arg(textoColumnas->text()),
                    Buttons::YesNo, Answer::Yes) != Answer::Yes) {
                textoColumnas->setFocus();
                return;
            }
            // The adjustment grows the played set, and an empty set cannot be played.
            if (p.estado().condicionadas().value_or(0) <= 0) {
                Messages::information(
                    this, QStringLiteral("Con las condiciones que ha puesto no se obtiene ninguna "
                                         "apuesta, por lo que no se puede completar la "
                                         "combinación. Modifique las condiciones."));
                textoColumnas->setFocus();
                return;
            }
        } else if (p.GuardarMenu() == ResultadoPaso::Fallido) {
            return;
        }
        p.PulsarPaso(4);
        // The conditioned set has to be the played one before Ajustar brings it to n columns.
        if (p.ElegirCondicionada() == ResultadoPaso::Fallido)
            return;
        if (p.Ajustar(n) == ResultadoPaso::Fallido)
            return;
        // Reached only when each step has succeeded; a refusal, a Fallido or an exception leaves
        // it false, and the window stays open.
        hecho = true;
    });
    // The guard has not run yet, so m_corriendo is still true here, and closeEvent refuses until
    // it is cleared.
    if (hecho)
        TerminarAsistente(*this, *etiquetaEspera, m_corriendo);
}

void VentanaQuinielaBasica::closeEvent(QCloseEvent *event)
{
    // Keeps the window alive while generar is still on the stack.
    if (m_corriendo) {
        event->ignore();
        return;
    }
    m_principal.estado().BasicaAbierta = false;
    // Tells the destructor that the flag has been dealt with.
    m_cerrada = true;
    QWidget::closeEvent(event);
}
