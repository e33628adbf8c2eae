/*
 * Lets the player give the shares of 1, X and 2 for 14 matches and a number of columns, and turns
 * them into a saved combination. The constructor wires the boxes and buttons first and then loads
 * the grid from the base and the shared state. A key on the grid goes from eventFilter to
 * teclaRejilla, which edits the cell, and on to sumaCien, which adjusts the row and stores the
 * shares in the state. The columns and price boxes rewrite each other, with m_importeTecleado
 * breaking the loop. generar checks the input and runs the steps of the main window, while
 * m_corriendo holds off grid edits and a second run.
 */
#include "ventanaquinielaporcentajes.h"

#include "common/combinacion.h"
#include "common/pasosprincipal.h"
#include "common/precioapuesta.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "ventanasrapidas.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <cmath>

namespace {

QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto, QRect r)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

// Digits only.
void soloNumeros(QLineEdit *caja)
{
    setBoxRule(*caja, BoxKind::Digits);
    caja->setAlignment(Qt::AlignRight);
}

} // namespace

// principal is kept by reference and used by later clicks and keys, so it has to outlive the
// window.
VentanaQuinielaPorcentajes::VentanaQuinielaPorcentajes(PasosPrincipal &principal, QWidget *parent)
    : QWidget(parent), sorteo(SorteoDelReloj()), m_principal(principal)
{
    setHelpContext(this, 510);
    setControlName(this, Controles::ventana);
    PrepararAsistente(*this);

    QLabel *titulo =
        etiqueta(this, Controles::etiquetaTitulo, QStringLiteral("Quiniela por Porcentajes"),
                 rectTwips(240, 120, 6030, 495));
    ResaltarTitulo(*titulo);
    etiqueta(this, Controles::etiquetaExplicacion,
             QStringLiteral("Introduzca los porcentajes de 1, X y 2 para cada partido"),
             rectTwips(240, 700, 6030, 300));
    const std::pair<ControlName<QLabel>, const char *> cabeceras[] = {
        {Controles::etiquetaPorcentaje1, "%1"},
        {Controles::etiquetaPorcentajeX, "%X"},
        {Controles::etiquetaPorcentaje2, "%2"}};
    // The headings start at 900, 1700 and 2500 twips, close to the left edges of the grid's three
    // share columns (240 + 640 = 880, then 817 more for each).
    for (int s = 0; s < 3; ++s) {
        QLabel *l = etiqueta(this, cabeceras[s].first, QString::fromLatin1(cabeceras[s].second),
                             rectTwips(900 + 800 * s, 1050, 700, 255));
        QFont b = l->font();
        b.setBold(true);
        l->setFont(b);
        l->setStyleSheet(QStringLiteral("color: blue"));
    }

    rejillaPorcentajes = new Grid(this);
    setControlName(rejillaPorcentajes, Controles::rejillaPorcentajes);
    rejillaPorcentajes->setGeometry(rectTwips(240, 1320, 3100, 5000));
    rejillaPorcentajes->setCols(4);
    rejillaPorcentajes->setRows(14);
    rejillaPorcentajes->setFixedCols(1);
    rejillaPorcentajes->setColWidth(0, 640);
    // The fixed column takes 640 of the 3100 twips; the rest is split in three: 2450 / 3 rounds to
    // 817, and 640 + 3 * 817 = 3091 still fits the width.
    for (int c = 1; c <= 3; ++c)
        rejillaPorcentajes->setColWidth(c, int(std::lround((3100 - 650) / 3.0)));
    rejillaPorcentajes->installEventFilter(this);

    etiqueta(this, Controles::etiquetaColumnas,
             QString::fromUtf8("Nº de columnas y precio que debe tener la combinación:"),
             rectTwips(3600, 1320, 2700, 600));
    textoColumnas = new QLineEdit(this);
    setControlName(textoColumnas, Controles::textoColumnas);
    textoColumnas->setGeometry(rectTwips(3600, 2000, 2400, 330));
    soloNumeros(textoColumnas);
    textoImporte = new QLineEdit(this);
    setControlName(textoImporte, Controles::textoImporte);
    textoImporte->setGeometry(rectTwips(3600, 2450, 2400, 330));
    // While the player types an amount, the columns follow it; the box itself becomes the price
    // of those whole columns once the player leaves it.
    PrepararCajaImporte(*textoImporte, [this](std::optional<qint64> n) { columnasDelImporte(n); });
    // Connected after PrepararCajaImporte on purpose: slots run in the order of connection, so the
    // typed amount is checked and turned into columns before the price of those columns replaces
    // it.
    connect(textoImporte, &QLineEdit::editingFinished, this,
            &VentanaQuinielaPorcentajes::precioDeLasColumnas);
    // textChanged, unlike textEdited, also fires when code sets the box, so columns that come from
    // an amount or from the saved state pass through the same limits as typed ones.
    connect(textoColumnas, &QLineEdit::textChanged, this,
            &VentanaQuinielaPorcentajes::columnasCambiadas);
    // Enter only moves the focus to the button. The lambda reads botonGenerar when it runs, so the
    // button may be created further down.
    connect(textoColumnas, &QLineEdit::returnPressed, this, [this] { botonGenerar->setFocus(); });
    connect(textoImporte, &QLineEdit::returnPressed, this, [this] { botonGenerar->setFocus(); });

    etiquetaEspera =
        etiqueta(this, Controles::etiquetaEspera, QStringLiteral("Espere, por favor . . . "),
                 rectTwips(3600, 3000, 2400, 300));
    etiquetaEspera->setStyleSheet(QStringLiteral("color: darkblue; font-style: italic"));
    etiquetaEspera->hide();

    CrearBotonesAsistente(
        *this, {&botonGenerar, &botonEstadisticas, &botonAyuda, &botonSalir},
        [](int i) { return rectTwips(3900, 3700 + 600 * i, 1800, 420); }, m_principal, m_corriendo,
        true, 510);
    connect(botonGenerar, &QPushButton::clicked, this, &VentanaQuinielaPorcentajes::generar);

    // A failure while loading is told to the player and the window stays open with whatever was
    // filled in before it.
    try {
        {
            const EstadoCombinacion &e = m_principal.estado();
            const auto &marcas = m_principal.base().marcas();
            for (int m = 0; m < 14; ++m) {
                // Matches 1-4 and 9-11 get the darker shade, 5-8 and 12-14 the lighter one, so the
                // blocks can be told apart.
                const bool banda = (m < 4) || (m >= 8 && m < 11);
                rejillaPorcentajes->setText(m, 0, QStringLiteral("%1 ").arg(m + 1));
                rejillaPorcentajes->setCellBackColor(m, 0,
                                                     colorFromBgr(banda ? 0x0080FF : 0x80C0FF));
                const int marcados = int(marcas[m][0]) + int(marcas[m][1]) + int(marcas[m][2]);
                for (int s = 0; s < 3; ++s) {
                    // A sign the base doesn't mark is greyed and left without text, which
                    // leerRejilla reads as 0; teclaRejilla refuses digits there.
                    if (!marcas[m][s]) {
                        rejillaPorcentajes->setCellBackColor(m, s + 1, colorFromBgr(0x808080));
                        continue;
                    }
                    rejillaPorcentajes->setCellBackColor(m, s + 1,
                                                         colorFromBgr(banda ? 0xFDCAC1 : 0xFEE8DC));
                    // A match with one marked sign can only be 100. The others show the saved
                    // shares when the state holds a percentages combination, and otherwise stay
                    // empty for the player to fill.
                    if (marcados == 1)
                        rejillaPorcentajes->setText(m, s + 1, QStringLiteral("100"));
                    else if (e.CombPorcentajes == 1)
                        rejillaPorcentajes->setText(
                            m, s + 1, QString::number(e.PorcentajesQP[size_t(m + 14 * s)]));
                }
            }
            // Setting the columns fires columnasCambiadas, which also fills the price box; this
            // works because the signals were connected above.
            if (e.CombPorcentajes == 1)
                textoColumnas->setText(QString::number(e.NumColPorcentajes));
        }
    } catch (...) {
        // The load's error box has always had no blank after the colon.
        Message m;
        m.text = QStringLiteral("Error:") + currentErrorDescription();
        m.icon = Icon::None;
        Messages::show(this, m);
    }
    rejillaPorcentajes->setCurrentCell(0, 1);
}

// Rows are matches and the second index is the sign, one less than the grid column. Empty or
// unreadable cells count as 0, so the result always has a number for each sign.
PorcentajesQuiniela VentanaQuinielaPorcentajes::leerRejilla() const
{
    PorcentajesQuiniela p{};
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            p[m][s] = rejillaPorcentajes->text(m, s + 1).trimmed().toInt();
    return p;
}

// Balances the row of the current cell after an edit. SumaCien works on a copy, with the edited
// sign as col - 1 because column 0 holds the match number, and only the cells whose number changed
// are written back: an empty cell whose share stays 0 remains empty.
void VentanaQuinielaPorcentajes::sumaCien()
{
    const int fila = rejillaPorcentajes->currentRow(), col = rejillaPorcentajes->currentColumn();
    if (fila < 0 || col < 1)
        return;
    const PorcentajesQuiniela antes = leerRejilla();
    PorcentajesQuiniela p = antes;
    SumaCien(p, m_principal.base().marcas(), fila, col - 1);
    for (int s = 0; s < 3; ++s)
        if (p[fila][s] != antes[fila][s])
            rejillaPorcentajes->setText(fila, s + 1, QString::number(p[fila][s]));
    EstadoCombinacion &e = m_principal.estado();
    // The state keeps the shares in one flat array, the 14 of "1" first, then those of X and of 2:
    // the "2" of match 3 is at 2 + 14 * 2 = 30. The constructor reads them with the same index, so
    // both must change together.
    for (int m = 0; m < 14; ++m)
        for (int s = 0; s < 3; ++s)
            e.PorcentajesQP[size_t(m + 14 * s)] = quint8(p[m][s]);
}

void VentanaQuinielaPorcentajes::teclaRejilla(int tecla, const QString &texto)
{
    if (m_corriendo)
        return;
    const int fila = rejillaPorcentajes->currentRow(), col = rejillaPorcentajes->currentColumn();
    if (fila < 0 || col < 1)
        return;
    const auto &marcas = m_principal.base().marcas();
    const int marcados = int(marcas[fila][0]) + int(marcas[fila][1]) + int(marcas[fila][2]);
    const QString celda = rejillaPorcentajes->text(fila, col);
    if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
        // The only marked sign of a match keeps its 100; there is no other sign to take the share.
        if (marcados == 1)
            return;
        if (tecla == Qt::Key_Delete) {
            rejillaPorcentajes->setText(fila, col, QStringLiteral("0"));
        } else {
            if (celda.isEmpty())
                return;
            // Backspace drops the last digit and never leaves the cell empty: "45" becomes "4",
            // and "4" becomes "0".
            QString t = celda.trimmed();
            t.chop(1);
            rejillaPorcentajes->setText(fila, col, t.isEmpty() ? QStringLiteral("0") : t);
        }
        sumaCien();
        return;
    }
    if (texto.size() == 1 && isAsciiDigit(texto.at(0))) {
        if (!marcas[fila][col - 1])
            return;
        // A digit replaces a lone 0 and otherwise goes after a single digit: "0" and 5 give "5",
        // "4" and 5 give "45". On two digits it starts the number again, "45" and 7 give "7",
        // except that "10" and 0 give "100". A cell at 100 takes no more digits, so typing can't
        // go past 100.
        if (celda.size() < 2)
            rejillaPorcentajes->setText(fila, col,
                                        celda == QStringLiteral("0") ? texto : celda + texto);
        else if (celda.size() == 2)
            rejillaPorcentajes->setText(fila, col,
                                        celda == QStringLiteral("10") &&
                                                texto == QStringLiteral("0")
                                            ? QStringLiteral("100")
                                            : texto);
    }
    sumaCien();
}

VentanaQuinielaPorcentajes::~VentanaQuinielaPorcentajes()
{
    // Destroying the window while it shows takes the focus from the price box once this class
    // is gone from it: the box's checks and price must not run on what is left, nor tell the
    // player about a box that goes with the window.
    textoImporte->blockSignals(true);
}

bool VentanaQuinielaPorcentajes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == rejillaPorcentajes && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Keys that carry text are taken from the grid even when teclaRejilla ignores them. Arrows
        // carry none and still move the current cell; Tab and Enter are passed on too.
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace || !k->text().isEmpty()) {
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Return &&
                k->key() != Qt::Key_Enter) {
                teclaRejilla(k->key(), k->text());
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Puts the columns an amount pays for in their box, or empties it without a value. setText runs
// columnasCambiadas before it returns, so the flag has to be up around it: otherwise the price
// would overwrite the amount while the player is still typing it.
void VentanaQuinielaPorcentajes::columnasDelImporte(std::optional<qint64> n)
{
    m_importeTecleado = true;
    textoColumnas->setText(n ? QString::number(*n) : QString());
    m_importeTecleado = false;
}

void VentanaQuinielaPorcentajes::columnasCambiadas()
{
    // Removes one leading zero per pass. setText calls this method again, so "007" goes to "07"
    // and then "7", and the innermost call does the rest of the work; a lone "0" ends as an empty
    // box.
    if (textoColumnas->text().startsWith(u'0')) {
        textoColumnas->setText(textoColumnas->text().mid(1));
        return;
    }
    // Setting the box again comes back here.
    if (LimitarColumnas(*textoColumnas))
        return;
    if (!m_importeTecleado)
        precioDeLasColumnas();
}

// setText doesn't emit textEdited, so writing the price here doesn't send it back through the
// price box to the columns. If a bet cost 0.75, 6 columns would show as "4,50 €".
void VentanaQuinielaPorcentajes::precioDeLasColumnas()
{
    if (const std::optional<int> n = readNumber(textoColumnas->text()))
        textoImporte->setText(TextoPrecio(double(*n) * PrecioApuesta()));
    else
        textoImporte->clear();
}

void VentanaQuinielaPorcentajes::generar()
{
    if (m_corriendo)
        return;
    // Comes before the columns are read because the check can rewrite or empty their box. When it
    // has told the player something, the run stops here.
    if (!RevisarCajaImporte(*textoImporte,
                            [this](std::optional<qint64> n) { columnasDelImporte(n); }))
        return;
    const auto foco = [this] { textoColumnas->setFocus(); };
    if (textoColumnas->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que indicar el número de columnas que "
                                                   "debe tener la combinación"));
        return foco();
    }
    const std::optional<int> leido = readNumber(textoColumnas->text());
    if (!leido) {
        Messages::information(this, AvisoColumnas.arg(textoColumnas->text()));
        return foco();
    }
    const int n = *leido;
    // A slip takes eight columns, so a remainder of 1 leaves a last slip with a single one: 17 is
    // refused, while 16 and 18 pass. A single column is refused as well.
    if (n % 8 == 1) {
        Messages::information(
            this, QStringLiteral("No se pueden generar %1 columnas porque el último boleto tendría "
                                 "una sola, lo que no es correcto. Debe al menos fijar una columna "
                                 "más o menos.")
                      .arg(textoColumnas->text()));
        return foco();
    }
    // Both limits are parts of the figure alDirecto gives. With 10,000, more than 1,500 columns
    // are refused, 1,001 to 1,500 need a yes, and up to 1,000 go on without asking. Without a
    // figure d is 0 and any positive number is refused.
    const double d = m_principal.estado().alDirecto().value_or(0);
    if (n > 0.15 * d) {
        Messages::information(
            this, QStringLiteral("El número de columnas solicitado es muy elevado para que con los "
                                 "porcentajes fijados se puedan encontrar en la combinación."));
        return foco();
    }
    if (n > 0.10 * d &&
        Messages::question(
            this,
            QStringLiteral("El número de columnas solicitado puede ser excesivo para "
                           "que con los porcentajes fijados se puedan encontrar en "
                           "la combinación. ¿Desea no obstante continuar?"),
            Buttons::YesNo, Answer::No) != Answer::Yes)
        return foco();
    const PorcentajesQuiniela p = leerRejilla();
    // Stops at the first match that doesn't add up to 100, counting empty cells as 0. The focus
    // isn't sent to the columns box, since what has to be corrected is in the grid.
    for (int m = 0; m < 14; ++m)
        if (p[m][0] + p[m][1] + p[m][2] != 100) {
            Messages::information(
                this, QStringLiteral("Los porcentajes del partido %1 no suman 100").arg(m + 1));
            return;
        }

    m_corriendo = true;
    // Runs on each way out from here on, so a failed run leaves the window usable again with the
    // waiting label hidden.
    const auto fin = qScopeGuard([this] {
        m_corriendo = false;
        etiquetaEspera->hide();
    });
    // Becomes true only at the very end of the guarded work, so after an error or a failed step
    // the window stays open with the player's input.
    bool hecho = false;
    runGuarded(
        this,
        [&] {
            BusyGuard reloj(m_ocupado);
            etiquetaEspera->show();
            EstadoCombinacion &e = m_principal.estado();
            const int obtenidas =
                EjecutarPorcentajes(e, m_principal.condiciones(), m_principal.base(), p, n, sorteo);
            // A shortfall doesn't stop the run: the player is told and the steps go on with the
            // columns obtained.
            if (obtenidas < n)
                Messages::information(
                    this, QStringLiteral("Sólo se pudieron generar %1 columnas con los requisitos "
                                         "pedidos")
                              .arg(obtenidas));
            // The order matters: the conditioned set is chosen after step 4 and saved last, so a
            // failed choice returns without saving.
            m_principal.PulsarPaso(4);
            if (m_principal.ElegirCondicionada() == ResultadoPaso::Fallido)
                return;
            m_principal.Guardar();
            hecho = true;
        },
        Messages::ErrorIcon::None);
    // Done outside the guarded block, once the busy guard is gone. Closing deletes the window
    // later, from the event loop, so the scope guard can still use its members when this method
    // returns.
    if (hecho)
        TerminarAsistente(*this, *etiquetaEspera, m_corriendo);
}
