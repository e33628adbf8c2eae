/*
 * Shows the changes of a release and takes the player's decision on it. The two options govern
 * whether the box for silencing this version can be ticked. On closing, done() has
 * guardarEleccion() put the decision into Cargar and the settings, and the caller reads Cargar
 * afterwards.
 */
#include "ventanacambios.h"

#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VentanaCambios::VentanaCambios(const QString &cambios, const QString &nvers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_nvers(nvers)
{
    setHelpContext(this, 1550);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Información sobre cambios]"));
    resize(twipsToPixels(7200), twipsToPixels(5400));

    auto *caja = new QVBoxLayout(this);
    textoCambios = new QPlainTextEdit(cambios, this);
    setControlName(textoCambios, Controles::textoCambios);
    textoCambios->setReadOnly(true);
    textoCambios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caja->addWidget(textoCambios);

    auto *opciones = new QHBoxLayout;
    opcionInstalar = new QRadioButton(QStringLiteral("Instalar"), this);
    setControlName(opcionInstalar, Controles::opcionInstalar);
    opcionInstalar->setChecked(true);
    opcionNoInstalar = new QRadioButton(QStringLiteral("No instalar"), this);
    setControlName(opcionNoInstalar, Controles::opcionNoInstalar);
    casillaNoAvisar = new QCheckBox(QStringLiteral("No recibir más avisos de esta versión"), this);
    setControlName(casillaNoAvisar, Controles::casillaNoAvisar);
    casillaNoAvisar->setEnabled(false);
    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    setKeyRole(botonAceptar, KeyRole::Escape);
    opciones->addWidget(opcionInstalar);
    opciones->addWidget(opcionNoInstalar);
    opciones->addWidget(casillaNoAvisar);
    opciones->addStretch();
    opciones->addWidget(botonAceptar);
    caja->addLayout(opciones);

    connect(opcionInstalar, &QRadioButton::clicked, this, [this] {
        // Unticked as well as disabled, because a disabled box keeps its tick and
        // guardarEleccion() looks only at the tick.
        casillaNoAvisar->setChecked(false);
        casillaNoAvisar->setEnabled(false);
    });
    connect(opcionNoInstalar, &QRadioButton::clicked, this,
            [this] { casillaNoAvisar->setEnabled(true); });
    connect(botonAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

// accept() and reject() both end here, so the choice is saved however the window is closed;
// resultado plays no part in it.
void VentanaCambios::done(int resultado)
{
    guardarEleccion();
    QDialog::done(resultado);
}

void VentanaCambios::guardarEleccion()
{
    // The choice is saved once per window; a later call changes neither Cargar nor the setting.
    if (m_descargada)
        return;
    m_descargada = true;
    Cargar = opcionInstalar->isChecked();
    // With the box ticked for version 42 the setting becomes "42", and the periodic check stays
    // silent about 42 but still offers 43. Unticked, it overwrites a number saved earlier.
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("NoActualizar"),
                   casillaNoAvisar->isChecked() ? m_nvers : QString());
}
