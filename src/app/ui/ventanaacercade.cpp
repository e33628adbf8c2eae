/*
 * Builds a small fixed-size window with the program's name, version and rights notice, and opens
 * the maker's mail and web addresses when their labels are clicked. The two links are plain labels
 * painted to look like links, so their clicks arrive through an event filter that the constructor
 * installs on both. The filter recognises the label and calls the matching method, which shows a
 * message if the system can't open the address and then gives the focus back to the accept button.
 */
#include "ventanaacercade.h"

#include "common/fabricante.h"
#include "platform/ui/help.h"
#include "platform/ui/links.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives a label the look of a link and nothing more: the caller must still add it to a layout and
// install the event filter, or clicking it does nothing. The label belongs to padre, which deletes
// it.
QLabel *enlace(QWidget *padre, ControlName<QLabel> nombre, const QString &texto,
               Qt::Alignment alineado)
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    QFont fuente(QStringLiteral("Arial"), 9);
    fuente.setUnderline(true);
    l->setFont(fuente);
    l->setStyleSheet(QStringLiteral("color: #0000C0;"));
    l->setAlignment(alineado);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

VentanaAcercaDe::VentanaAcercaDe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1061);
    setWindowTitle(QStringLiteral("Corvanta [Acerca de]"));
    // At 15 twips per pixel this is 361 by 274 pixels. The size is fixed, so longer texts have to
    // fit by wrapping.
    setFixedSize(twipsToPixels(5415), twipsToPixels(4110));

    auto *caja = new QVBoxLayout(this);
    // Created without a parent; addLayout below hands it over to caja.
    auto *titulo = new QHBoxLayout;
    auto *nombre = new QLabel(QStringLiteral("Corvanta"), this);
    setControlName(nombre, Controles::etiquetaNombre);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(15.75);
    fuente.setBold(true);
    fuente.setUnderline(true);
    nombre->setFont(fuente);
    nombre->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));
    auto *registrada = new QLabel(QStringLiteral("®"), this);
    setControlName(registrada, Controles::etiquetaRegistrada);
    registrada->setStyleSheet(QStringLiteral("color: #0000FF;"));
    registrada->setAlignment(Qt::AlignTop);
    // Equal stretches on both sides keep the name and its mark together in the middle of the row.
    titulo->addStretch();
    titulo->addWidget(nombre);
    titulo->addWidget(registrada);
    titulo->addStretch();
    caja->addLayout(titulo);

    // Each call appends its label to caja, so the order of the calls is the order of the lines in
    // the window. The label is returned for callers that change it further, as the rights notice
    // does with its smaller font.
    auto centrada = [this, caja](ControlName<QLabel> nombreControl, const QString &texto) {
        auto *l = new QLabel(texto, this);
        setControlName(l, nombreControl);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        caja->addWidget(l);
        return l;
    };
    centrada(Controles::etiquetaFabricante,
             QStringLiteral("Es un programa de %1").arg(QString::fromUtf8(Fabricante::Nombre)));
    centrada(Controles::etiquetaVersion, QStringLiteral("Versión %1 - Temporada %2")
                                             .arg(QString::fromLatin1(Fabricante::VersionTexto),
                                                  QString::fromLatin1(Fabricante::Temporada)));
    QLabel *derechos =
        centrada(Controles::etiquetaDerechos,
                 QStringLiteral("Este programa está protegido por las leyes de propiedad "
                                "intelectual. Consulte las condiciones de uso en la Ayuda del "
                                "programa."));
    QFont pequena(QStringLiteral("Arial"));
    // The QFont constructor takes whole points only, so a size of 8.25 has to be set afterwards.
    pequena.setPointSizeF(8.25);
    derechos->setFont(pequena);

    enlaceCorreo =
        enlace(this, Controles::enlaceCorreo, QString::fromLatin1(Fabricante::CorreoContacto),
               Qt::AlignLeft | Qt::AlignVCenter);
    enlaceWeb = enlace(this, Controles::enlaceWeb, QString::fromLatin1(Fabricante::Web),
                       Qt::AlignRight | Qt::AlignVCenter);
    caja->addWidget(enlaceCorreo);
    caja->addWidget(enlaceWeb);
    // QLabel has no clicked signal, so this filter is what makes the two links work.
    enlaceCorreo->installEventFilter(this);
    enlaceWeb->installEventFilter(this);

    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    setKeyRole(botonAceptar, KeyRole::Escape);
    caja->addWidget(botonAceptar, 0, Qt::AlignHCenter);
    connect(botonAceptar, &QPushButton::clicked, this, &QWidget::close);

    centerOnScreen(this);
}

void VentanaAcercaDe::escribirCorreo()
{
    if (!openMailLink(QString::fromLatin1(Fabricante::CorreoContacto)))
        Messages::error(this, QStringLiteral("No se pudo abrir el programa de correo."),
                        Messages::ErrorIcon::None);
    // Runs whether or not the mail program opened, so the keyboard is back on the button in both
    // cases.
    botonAceptar->setFocus();
}

void VentanaAcercaDe::abrirWeb()
{
    if (!openWebPage(QString::fromLatin1(Fabricante::Web)))
        Messages::show(this, Message{QStringLiteral("Error. No se pudo abrir la página web."),
                                     Icon::Information, Buttons::Ok, Answer::Ok, 0});
    botonAceptar->setFocus();
}

// Acts on the release of the mouse, without asking which button it was. True stops the event
// before it reaches the label; all other events go on to QDialog.
bool VentanaAcercaDe::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (objeto == enlaceCorreo) {
            escribirCorreo();
            return true;
        }
        if (objeto == enlaceWeb) {
            abrirWeb();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}
