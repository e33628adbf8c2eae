/*
 * Lets the user pick the printer and stores the choice at once, so accepting the dialog saves
 * nothing more. The constructor fills the list, shows the stored printer in a label and wires the
 * list to elegirImpresora, which saves the name and then updates that label. A modal caller builds
 * its own instance, while mostrarSinEsperar keeps a single shared one that is deleted on closing.
 */
#include "dialogoimpresora.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QString leerEleccion()
{
    return Settings::get(QString::fromLatin1(Settings::kMainApp),
                         QString::fromLatin1(kPrinterSection), QString::fromLatin1(kPrinterKey),
                         QString::fromLatin1(kSystemDefaultPrinter));
}

} // namespace

DialogoImpresora::DialogoImpresora(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setHelpContext(this, 1502);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Seleccionar Impresora]"));
    setFixedSize(twipsToPixels(5520), twipsToPixels(2760));

    etiquetaInstrucciones =
        new QLabel(QStringLiteral("Seleccione la impresora que va a utilizar con Corvanta"), this);
    setControlName(etiquetaInstrucciones, Controles::etiquetaInstrucciones);
    etiquetaInstrucciones->setGeometry(rectTwips(240, 180, 5040, 300));

    listaImpresoras = new QComboBox(this);
    setControlName(listaImpresoras, Controles::listaImpresoras);
    listaImpresoras->setEditable(false);
    listaImpresoras->setGeometry(rectTwips(240, 540, 5040, 330));
    // A failure to list the printers is kept for later instead of leaving the constructor, so the
    // dialog still opens with the default entry.
    QString fallo;
    try {
        listaImpresoras->addItems(installedPrinterNames());
    } catch (const Error &e) {
        fallo = e.description();
    }
    listaImpresoras->addItem(QString::fromLatin1(kSystemDefaultPrinter));
    listaImpresoras->setCurrentIndex(-1);

    etiquetaSeleccionada = new QLabel(QStringLiteral("Impresora seleccionada actualmente:"), this);
    setControlName(etiquetaSeleccionada, Controles::etiquetaSeleccionada);
    etiquetaSeleccionada->setGeometry(rectTwips(240, 1080, 5040, 270));

    etiquetaImpresora = new QLabel(leerEleccion(), this);
    setControlName(etiquetaImpresora, Controles::etiquetaImpresora);
    etiquetaImpresora->setGeometry(rectTwips(240, 1380, 5040, 270));
    QFont negrita = etiquetaImpresora->font();
    negrita.setBold(true);
    etiquetaImpresora->setFont(negrita);

    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    botonAceptar->setGeometry(rectTwips(2040, 1920, 1440, 420));
    botonAceptar->setDefault(true);
    // Aceptar also takes the Escape role: a choice already saved leaves nothing to cancel.
    setKeyRole(botonAceptar, KeyRole::Escape);

    // activated fires only when the user picks an entry, even the same one again; filling the list
    // or setting its index saves nothing.
    connect(listaImpresoras, &QComboBox::activated, this, &DialogoImpresora::elegirImpresora);
    connect(botonAceptar, &QPushButton::clicked, this, &QDialog::accept);

    centerOnScreen(this);
    // Said once the dialog shows: its list offers the system's default all the same.
    if (!fallo.isEmpty())
        QTimer::singleShot(0, this, [this, fallo] { Messages::error(this, fallo); });
}

void DialogoImpresora::elegirImpresora(int indice)
{
    if (indice < 0)
        return;
    const QString nombre = listaImpresoras->itemText(indice);
    // nombre is captured by reference, so the lambda has to run before this method returns. The
    // label changes after the save, so a save that throws leaves the old name showing.
    runGuarded(this, [this, &nombre] {
        Settings::save(QString::fromLatin1(Settings::kMainApp),
                       QString::fromLatin1(kPrinterSection), QString::fromLatin1(kPrinterKey),
                       nombre);
        etiquetaImpresora->setText(nombre);
    });
}

DialogoImpresora *DialogoImpresora::mostrarSinEsperar()
{
    // QPointer turns null once the closed dialog is deleted, so the next call builds a new one
    // instead of touching a dead object.
    static QPointer<DialogoImpresora> abierto;
    if (!abierto) {
        abierto = new DialogoImpresora;
        // Set here and not in the constructor, since a modal instance on the stack must not be
        // deleted by Qt.
        abierto->setAttribute(Qt::WA_DeleteOnClose);
    }
    abierto->show();
    abierto->raise();
    abierto->activateWindow();
    return abierto;
}
