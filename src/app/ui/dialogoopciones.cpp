/*
 * Lets the player choose what is shown during generating and reducing, and the price of a bet. The
 * constructor builds the controls, wires them and only then loads the stored settings into them.
 * Nothing typed or ticked reaches the settings or the shared combination state until aceptar has
 * validated the price; it then saves, copies the ticks into the state and closes. The m_ocupado
 * flag shuts out accepting and cancelling while the loading runs.
 */
#include "dialogoopciones.h"

#include "common/combinacion.h"
#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/textbox.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "season/registros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Opciones = QStringLiteral("Opciones");
constexpr int AyudaOpciones = 300;
constexpr int AyudaPestanaVer = 301;
constexpr int AyudaPestanaTemporada = 302;
// Shown when no price has been saved yet; written with a decimal comma, the form precioValido
// gives.
const char *const PrecioInicial = "0,75";

QLabel *caja(QWidget *padre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white;"));
    return l;
}

QCheckBox *marca(QWidget *padre, ControlName<QCheckBox> nombre, const char *texto)
{
    auto *c = new QCheckBox(QString::fromUtf8(texto), padre);
    setControlName(c, nombre);
    return c;
}

} // namespace

DialogoOpciones::DialogoOpciones(EstadoCombinacion &estado, const QString &carpetaTemporada,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_estado(estado)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, AyudaOpciones);
    setWindowTitle(QStringLiteral("Corvanta [Opciones]"));
    setFixedSize(twipsToPixels(6120), twipsToPixels(4875));

    pestanas = new QTabWidget(this);
    setControlName(pestanas, Controles::pestanas);

    auto *ver = new QWidget(pestanas);
    auto *cajaVer = new QVBoxLayout(ver);
    auto *marcoGenerar = new QGroupBox(QStringLiteral("Generando Apuestas"), ver);
    setControlName(marcoGenerar, Controles::marcoGenerar);
    auto *f1 = new QVBoxLayout(marcoGenerar);
    casillaVerGeneradas =
        marca(marcoGenerar, Controles::casillaVerGeneradas, "Ver Nº de Apuestas seleccionadas");
    casillaBarraGenerar =
        marca(marcoGenerar, Controles::casillaBarraGenerar, "Ver Barra de Progreso");
    f1->addWidget(casillaVerGeneradas);
    f1->addWidget(casillaBarraGenerar);
    auto *marcoReducir = new QGroupBox(QStringLiteral("Reduciendo Apuestas"), ver);
    setControlName(marcoReducir, Controles::marcoReducir);
    auto *f2 = new QVBoxLayout(marcoReducir);
    casillaVerReducidas =
        marca(marcoReducir, Controles::casillaVerReducidas, "Ver Nº de Apuestas reducidas");
    casillaBarraReducir =
        marca(marcoReducir, Controles::casillaBarraReducir, "Ver Barra de progreso");
    f2->addWidget(casillaVerReducidas);
    f2->addWidget(casillaBarraReducir);
    cajaVer->addWidget(marcoGenerar);
    cajaVer->addWidget(marcoReducir);
    cajaVer->addStretch();

    auto *temporada = new QWidget(pestanas);
    auto *rejilla = new QGridLayout(temporada);
    rejilla->addWidget(new QLabel(QStringLiteral("Temporada actual"), temporada), 0, 0);
    etiquetaTemporada = caja(temporada, QString());
    setControlName(etiquetaTemporada, Controles::etiquetaTemporada);
    rejilla->addWidget(etiquetaTemporada, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Moneda"), temporada), 1, 0);
    rejilla->addWidget(caja(temporada, QStringLiteral("Euros")), 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Precio de la Apuesta"), temporada), 2, 0);
    textoPrecio = new QLineEdit(temporada);
    setControlName(textoPrecio, Controles::textoPrecio);
    textoPrecio->setMaxLength(4);
    // Sends the box's key presses through eventFilter, which handles Enter.
    textoPrecio->installEventFilter(this);
    setBoxRule(*textoPrecio, BoxKind::Amount);
    rejilla->addWidget(textoPrecio, 2, 1);
    rejilla->setRowStretch(3, 1);

    pestanas->addTab(ver, QStringLiteral("Ver"));
    pestanas->addTab(temporada, QStringLiteral("Temporada"));
    setHelpContext(ver, AyudaPestanaVer);
    setHelpContext(temporada, AyudaPestanaTemporada);
    // The dialog opens on "Temporada", the tab with the price, not on the first one.
    pestanas->setCurrentIndex(1);

    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    botonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    setControlName(botonCancelar, Controles::botonCancelar);
    setKeyRole(botonCancelar, KeyRole::Escape);
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonAyuda, KeyRole::Help);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in another control
    // could then press one of them.
    for (QPushButton *b : {botonAceptar, botonCancelar, botonAyuda})
        b->setAutoDefault(false);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(pestanas);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonAceptar);
    botones->addWidget(botonCancelar);
    botones->addWidget(botonAyuda);
    principal->addLayout(botones);

    // A failed save throws, and an exception must not leave a Qt slot; the guard catches it and
    // the dialog stays open with the player's entries.
    connect(botonAceptar, &QPushButton::clicked, this,
            [this] { runGuarded(this, [this] { aceptar(); }); });
    connect(botonCancelar, &QPushButton::clicked, this, [this] {
        if (!m_ocupado)
            close();
    });
    // The tab shown is the part of the options the player is in: "Ayuda" opens its part.
    const auto ayudaDeLaPestana = [this] {
        // Copies the help context of the visible page to the button, where the click handler reads
        // it.
        setHelpContext(botonAyuda, helpContext(pestanas->currentWidget()));
    };
    connect(pestanas, &QTabWidget::currentChanged, this, ayudaDeLaPestana);
    // The current tab was set before the signal was connected, so the first context has to be
    // copied by hand.
    ayudaDeLaPestana();
    connect(botonAyuda, &QPushButton::clicked, this,
            [this] { showHelp(this, helpContext(botonAyuda)); });

    centerOnScreen(this);
    // Comes last because it writes to controls created above.
    cargar(carpetaTemporada);
}

// Fills the season label from the first team record and the other controls from the settings. An
// error is caught by the guard inside, so the constructor still finishes and the dialog can be
// shown.
void DialogoOpciones::cargar(const QString &carpetaTemporada)
{
    m_ocupado = true;
    runGuarded(
        this,
        [&] {
            const QString equipos =
                joinPath(joinPath(RutaTrabajo(), carpetaTemporada), QStringLiteral("Nomeq.rar"));
            RecordFile archivo(equipos, RegEquipo::Longitud);
            // An empty team file has no record to read, and the label then stays blank.
            if (archivo.count() > 0)
                etiquetaTemporada->setText(
                    decodeRecord<RegEquipo>(archivo.read(1)).Temporada.text());
            const std::pair<QCheckBox *, const char *> marcas[] = {
                {casillaVerGeneradas, "VerAp1"},
                {casillaBarraGenerar, "VerBar1"},
                {casillaVerReducidas, "VerR"},
                {casillaBarraReducir, "VerBar2"}};
            for (const auto &[box, clave] : marcas) {
                // An option never saved counts as "1" and is ticked. Any number other than 0 ticks
                // the box; text that is no number converts to 0 and clears it.
                const QString valor = Settings::get(
                    Settings::kMainApp, Opciones, QString::fromLatin1(clave), QStringLiteral("1"));
                box->setChecked(valor.toInt() != 0);
            }
            // A plain setText would cut a stored price longer than the 4 characters the box
            // accepts.
            setTextUncut(*textoPrecio,
                         Settings::get(Settings::kMainApp, Opciones, QStringLiteral("PrecioApu15"),
                                       QString::fromLatin1(PrecioInicial)));
        },
        Messages::ErrorIcon::None);
    // Reached after a failed load too, since the guard has swallowed the error; otherwise both
    // buttons would stay dead.
    m_ocupado = false;
}

// Works in whole cents, so no rounding can creep in, and builds the text from the quotient and the
// remainder by 100. For 75 cents that is "0" and ",75"; for 200 the remainder is 0 and the result
// is just "2".
std::optional<QString> DialogoOpciones::precioValido(const QString &texto)
{
    const std::optional<qint64> centimos = LeerImporteSimple(texto).centimos;
    if (!centimos || *centimos <= 0)
        return std::nullopt;
    // Stored as the program has always stored it: "2", "1,5", "0,75".
    QString guardado = QString::number(*centimos / 100);
    const qint64 resto = *centimos % 100;
    // The cents are padded to two digits: 205 leaves 5 and gives "2,05", where an unpadded "2,5"
    // would mean 250 cents.
    if (resto % 10 != 0)
        guardado += QStringLiteral(",%1").arg(resto, 2, 10, QLatin1Char('0'));
    else if (resto != 0)
        guardado += QStringLiteral(",%1").arg(resto / 10);
    return guardado;
}

// Validates, saves, applies and closes, in that order. A refused price returns before anything is
// written, and an error from the save skips both the applying and the closing.
void DialogoOpciones::aceptar()
{
    if (m_ocupado)
        return;
    const std::optional<QString> precio = precioValido(textoPrecio->text());
    if (!precio) {
        // What is no amount is told as every price box tells it; an amount of 0 or none at all
        // is this box's own refusal.
        const QString aviso = LeerImporteSimple(textoPrecio->text()).aviso;
        Messages::information(this, !aviso.isEmpty()
                                        ? aviso
                                        : QStringLiteral("El precio de la apuesta tiene que ser "
                                                         "un número mayor que 0, con dos "
                                                         "decimales como máximo."));
        // The dialog stays open with the cursor back in the box to be corrected.
        textoPrecio->setFocus();
        return;
    }
    // Ties each box to its settings key and to the state member it governs, so that saving and
    // applying go through the same rows. The keys must match those in cargar, or a saved option
    // would not be read back.
    const std::tuple<QCheckBox *, const char *, bool *> marcas[] = {
        {casillaVerGeneradas, "VerAp1", &m_estado.VerAp1},
        {casillaBarraGenerar, "VerBar1", &m_estado.VerBar1},
        {casillaVerReducidas, "VerR", &m_estado.VerR},
        {casillaBarraReducir, "VerBar2", &m_estado.VerBar2}};
    // Saved together: a save that fails leaves every option as it was.
    QList<std::pair<QString, QString>> valores;
    for (const auto &[box, clave, miembro] : marcas)
        valores.append({QString::fromLatin1(clave), box->checkState() != Qt::Unchecked
                                                        ? QStringLiteral("1")
                                                        : QStringLiteral("0")});
    // The currency has no control to choose it, so the same fixed text is written each time.
    valores.append({QStringLiteral("Moneda"), QStringLiteral("Euros")});
    valores.append({QStringLiteral("PrecioApu15"), *precio});
    Settings::save(Settings::kMainApp, Opciones, valores);
    // Taken only once saved: options that failed to save don't rule this session either.
    for (const auto &[box, clave, miembro] : marcas)
        *miembro = box->checkState() != Qt::Unchecked;
    close();
}

// Enter in the price box, on the main keys or the keypad, moves the focus to "Aceptar" without
// pressing it. Returning true ends the key press there; everything else goes on to QDialog.
bool DialogoOpciones::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == textoPrecio && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type has just been checked.
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            botonAceptar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}
