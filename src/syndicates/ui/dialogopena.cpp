/*
 * Shows the one window that creates a syndicate or edits the header of an existing one. The two
 * static show functions share a single instance, and the accept button's text records which of the
 * two modes it is in. The ten boxes are numbered from 1 and feed a zero-based array of header
 * texts in the same order. Accepting tidies the two names, checks them, works out the path stem,
 * and writes through the pena functions, closing only after a successful write.
 */
#include "syndicates/ui/dialogopena.h"

#include "platform/ui/boxrule.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "syndicates/pena.h"
#include "syndicates/ui/teclaspena.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int AyudaCrearPena = 1540;

// The window deletes itself on closing; the QPointer then turns null by itself, so the next call
// to show it builds a new one.
QPointer<DialogoPena> &instancia()
{
    static QPointer<DialogoPena> dialogo;
    return dialogo;
}

// One row of the form: the box's number from 1 to 10, its control name, its caption in UTF-8 and
// the most characters it takes.
struct Caja
{
    int indice;
    ControlName<QLineEdit> nombre;
    const char *etiqueta;
    int ancho;
};

} // namespace

DialogoPena *DialogoPena::abierto()
{
    return instancia().data();
}

// When the window is already open it is only brought to the front: its texts and mode stay, and
// the arguments are not used.
DialogoPena *DialogoPena::mostrarCrear(const QString &rutaTrabajo, const QString &etiquetaTemporada,
                                       QWidget *principal)
{
    if (!instancia())
        instancia() = new DialogoPena(rutaTrabajo, etiquetaTemporada, principal);
    DialogoPena *d = instancia();
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

DialogoPena *DialogoPena::mostrarModificar(const QString &rutaTrabajo,
                                           const QString &etiquetaTemporada, QWidget *principal,
                                           const QString &nom, const RegPena &cabecera)
{
    if (!instancia())
        instancia() = new DialogoPena(rutaTrabajo, etiquetaTemporada, principal);
    DialogoPena *d = instancia();
    const pena::TextosCabecera textos = pena::TextosDe(cabecera);
    // Box 1 takes textos[0] and box 10 takes textos[9]; aceptar makes the same shift in the other
    // direction.
    for (int i = 1; i <= 10; ++i)
        d->textosPena[i]->setText(textos[i - 1]);
    // The short name is the name of the files, so it cannot change here; the box is disabled and
    // takes the button colour as its background to look so.
    QPalette boton = d->textosPena[2]->palette();
    boton.setColor(QPalette::Base, boton.color(QPalette::Button));
    d->textosPena[2]->setPalette(boton);
    d->textosPena[2]->setEnabled(false);
    d->etiquetaTemporadaPena->setText(QStringLiteral("Temporada ") + cabecera.Temporada.text());
    // The stem that aceptar writes to, used as given, so a header opened from another folder is
    // saved where it lies.
    d->Nom = nom;
    // This text is also the mode flag that modificando() compares, ampersand included; changing it
    // in one place only would make aceptar create instead of modify.
    d->botonAceptar->setText(QStringLiteral("&Modificar"));
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

DialogoPena::DialogoPena(const QString &rutaTrabajo, const QString &etiquetaTemporada,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_rutaTrabajo(rutaTrabajo)
{
    setHelpContext(this, AyudaCrearPena);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Crear Peña]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    etiquetaTemporadaPena = new QLabel(this);
    setControlName(etiquetaTemporadaPena, Controles::etiquetaTemporadaPena);
    QFont grande = etiquetaTemporadaPena->font();
    grande.setPointSize(14);
    grande.setBold(true);
    etiquetaTemporadaPena->setFont(grande);
    etiquetaTemporadaPena->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // aceptar reads this label back: its whole text is the season folder's name and its last five
    // characters are the season, as in "Temporada 14-15".
    etiquetaTemporadaPena->setText(QStringLiteral("Temporada ") +
                                   pena::TemporadaDeEtiqueta(etiquetaTemporada));

    const Caja obligatorias[] = {
        {1, Controles::textoNombre, "Nombre de la Peña", 50},
        {2, Controles::textoNombreReducido, "Nombre reducido (máximo 15 caracteres y sin espacios)",
         15},
    };
    const Caja opcionales[] = {
        {3, Controles::textoDireccion, "Dirección", 35},
        {4, Controles::textoCodigoPostal, "C.P.", 5},
        {5, Controles::textoCiudad, "Ciudad", 35},
        {6, Controles::textoProvincia, "Provincia", 25},
        {7, Controles::textoTelefono, "Teléfono", 9},
        {8, Controles::textoTitular, "Titular de la Peña o persona de contacto", 40},
        {9, Controles::textoEmail, "Dirección e-mail", 50},
        {10, Controles::textoWeb, "Dirección web", 50},
    };
    // Builds one group's rows and stores each box under its number in textosPena, which the key
    // filter, the loading of texts and aceptar all index. Slot 0 is left unused.
    auto llenar = [this](QGroupBox *marco, const auto &cajas) {
        auto *rejilla = new QGridLayout(marco);
        int fila = 0;
        for (const Caja &c : cajas) {
            auto *caja = new QLineEdit(marco);
            setControlName(caja, c.nombre);
            caja->setMaxLength(c.ancho);
            caja->installEventFilter(this);
            setBoxRule(*caja, c.indice == 2   ? BoxKind::ShortName
                              : c.indice == 4 ? BoxKind::PostalCode
                              : c.indice == 7 ? BoxKind::Telephone
                                              : BoxKind::Name);
            // The lock's condition looks at m_ocupado, the flag that aceptar holds while it
            // writes.
            setBoxLock(
                *caja, [this] { return m_ocupado.isBusy(); }, QString());
            textosPena[c.indice] = caja;
            rejilla->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), marco), fila, 0);
            rejilla->addWidget(caja, fila, 1);
            ++fila;
        }
        rejilla->setColumnStretch(1, 1);
    };
    auto *marcoObligatorios = new QGroupBox(QStringLiteral("Datos obligatorios"), this);
    setControlName(marcoObligatorios, Controles::marcoObligatorios);
    llenar(marcoObligatorios, obligatorias);
    auto *marcoOpcionales = new QGroupBox(QStringLiteral("Datos opcionales"), this);
    setControlName(marcoOpcionales, Controles::marcoOpcionales);
    llenar(marcoOpcionales, opcionales);

    botonAceptar = new QPushButton(QStringLiteral("&Crear"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    botonCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    setControlName(botonCancelar, Controles::botonCancelar);
    botonAyuda = new QPushButton(QStringLiteral("Ay&uda"), this);
    setControlName(botonAyuda, Controles::botonAyuda);
    setKeyRole(botonCancelar, KeyRole::Escape);
    setKeyRole(botonAyuda, KeyRole::Help);
    for (QPushButton *b : {botonAceptar, botonCancelar, botonAyuda})
        b->setAutoDefault(false);

    auto *principalLayout = new QVBoxLayout(this);
    principalLayout->addWidget(etiquetaTemporadaPena);
    principalLayout->addWidget(marcoObligatorios);
    principalLayout->addWidget(marcoOpcionales);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonAceptar);
    botones->addWidget(botonCancelar);
    botones->addWidget(botonAyuda);
    principalLayout->addLayout(botones);
    setFixedWidth(twipsToPixels(8400));
    // Taken after the layout is filled, because the size hint is worked out from its rows.
    setFixedHeight(sizeHint().height());

    connect(botonAceptar, &QPushButton::clicked, this, &DialogoPena::aceptar);
    connect(botonCancelar, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            close();
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, AyudaCrearPena); });

    centerOnScreen(this);
}

bool DialogoPena::modificando() const
{
    return botonAceptar->text() == QLatin1String("&Modificar");
}

// Makes Enter in a box move on to the next one, and from box 10 to the accept button. Returning
// true consumes the key; any other key returns false and reaches the box as usual.
bool DialogoPena::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    for (int i = 1; i <= 10; ++i) {
        if (watched != textosPena[i])
            continue;
        if (esEnter(tecla)) {
            if (i == 10)
                botonAceptar->setFocus();
            else if (i == 1 && modificando())
                textosPena[3]->setFocus();
            else
                textosPena[i + 1]->setFocus();
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters: names are trimmed and cased first, so that a box of blanks counts as empty
// and the checks see exactly what will be stored. The form of the short name is checked before the
// path made from it is looked up on disk. Each refusal returns with the window open and the texts
// kept.
void DialogoPena::aceptar()
{
    if (m_ocupado.isBusy())
        return;
    textosPena[1]->setText(pena::SinBlancos(textosPena[1]->text()).toUpper());
    textosPena[2]->setText(pena::SinBlancos(textosPena[2]->text()).toLower());
    if (textosPena[1]->text().isEmpty() || textosPena[2]->text().isEmpty()) {
        Messages::information(
            this, QStringLiteral("Tiene que introducir Nombres normal y reducido de la Peña."));
        return;
    }
    const bool modificar = modificando();
    // The short name names the files: a pasted one may hold anything.
    if (!modificar && !pena::NombreReducidoValido(textosPena[2]->text())) {
        Messages::information(this, pena::AvisoNombreReducido);
        return;
    }
    // A new syndicate "abc" of 14-15 gets the stem "Peñas/Temporada 14-15/abc" in the data folder;
    // an existing one keeps the stem it was opened with.
    const QString raiz = modificar
                             ? Nom
                             : pena::CarpetaPenas(m_rutaTrabajo) + u'/' +
                                   etiquetaTemporadaPena->text() + u'/' + textosPena[2]->text();
    // Asked only when creating, since a syndicate being modified would always find itself.
    if (!modificar && pena::ExistePena(raiz)) {
        Messages::information(
            this,
            QStringLiteral("Ya existe otra Peña con este mismo nombre reducido. Debe poner otro."));
        return;
    }
    pena::TextosCabecera textos;
    for (int i = 1; i <= 10; ++i)
        textos[i - 1] = textosPena[i]->text();
    const RegPena cabecera = pena::CabeceraDe(textos, etiquetaTemporadaPena->text().right(5));
    const bool hecho = runGuarded(
        this,
        [&] {
            // Held inside the lambda so that it ends with the write, also when an Error leaves it,
            // and a failed save does not keep the window busy.
            const BusyGuard ocupado(m_ocupado);
            if (modificar)
                pena::EscribirCabecera(raiz, cabecera);
            else
                pena::CrearPena(raiz, cabecera);
        },
        Messages::ErrorIcon::None);
    // After a failure the window stays open with what was typed, ready for another try.
    if (hecho)
        close();
}
