/*
 * Asks which text layout to produce and returns the answer as a number. The constructor builds the
 * radio buttons and wires the push buttons, whose handlers store the result before they end the
 * dialog. The static entry point runs a temporary dialog modally and reads that result afterwards,
 * so callers need no instance of their own.
 */
#include "dialogotipoarchivo.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DialogoTipoArchivo::DialogoTipoArchivo(QWidget *parent) : QDialog(parent)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1051);
    setWindowTitle(QStringLiteral("Corvanta [Tipo de archivo]"));
    keepCenteredOnScreen(this);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    etiquetaIndicacion = new QLabel(
        QStringLiteral("Seleccione la configuración del archivo de texto que desee generar"), this);
    setControlName(etiquetaIndicacion, Controles::etiquetaIndicacion);
    // The options share this dialog as parent, which makes Qt treat them as one exclusive group.
    auto opcion = [this](ControlName<QRadioButton> nombre, const QString &texto) {
        auto *o = new QRadioButton(texto, this);
        setControlName(o, nombre);
        return o;
    };
    opcionColumna = opcion(Controles::opcionColumna, QStringLiteral("Texto en columna"));
    opcionSeparadores =
        opcion(Controles::opcionSeparadores, QStringLiteral("Texto con separadores"));
    opcionContinuo = opcion(Controles::opcionContinuo, QStringLiteral("Texto continuo"));
    // One option is checked from the start, and a click can only move the mark, so Aceptar always
    // finds a choice.
    opcionColumna->setChecked(true);
    auto boton = [this](ControlName<QPushButton> nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        return b;
    };
    botonAceptar = boton(Controles::botonAceptar, QStringLiteral("&Aceptar"));
    botonCancelar = boton(Controles::botonCancelar, QStringLiteral("&Cancelar"));
    setKeyRole(botonCancelar, KeyRole::Escape);
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"));
    setKeyRole(botonAyuda, KeyRole::Help);
    // Enter pressed on a radio button goes to the dialog, which then presses Aceptar.
    botonAceptar->setDefault(true);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(etiquetaIndicacion);
    capa->addWidget(opcionColumna);
    capa->addWidget(opcionSeparadores);
    capa->addWidget(opcionContinuo);
    auto *botones = new QHBoxLayout;
    botones->addWidget(botonAceptar);
    botones->addWidget(botonCancelar);
    botones->addWidget(botonAyuda);
    capa->addLayout(botones);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(botonAceptar, &QPushButton::clicked, this, [this] {
        // The numbers do not follow the order on screen: separators give 1, the first option, in
        // column, gives 2, and continuous text is what remains, 3. Callers depend on these values,
        // so moving an option must not renumber them.
        m_tipo = opcionSeparadores->isChecked() ? 1 : opcionColumna->isChecked() ? 2 : 3;
        accept();
    });
    connect(botonCancelar, &QPushButton::clicked, this, [this] {
        // Set here and not in reject(), so that a window closed by other means keeps its -1 and
        // can be told from a cancel.
        m_tipo = 0;
        reject();
    });
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 1051); });
}

int DialogoTipoArchivo::Elegir(QWidget *parent)
{
    // The dialog lives on the stack and takes its child widgets with it; the number is copied out
    // before that. Callers must treat both 0 and -1 as no choice.
    DialogoTipoArchivo dialogo(parent);
    runModal(dialogo);
    return dialogo.tipo();
}
