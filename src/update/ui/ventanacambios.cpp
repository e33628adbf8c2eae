#include "ventanacambios.h"

#include "platform/settings.h"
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
    setObjectName(QStringLiteral("Form43"));
    setWindowTitle(QStringLiteral("Corvanta [Información sobre cambios]"));
    resize(twipsToPixels(7200), twipsToPixels(5400));

    auto *caja = new QVBoxLayout(this);
    textoCambios = new QPlainTextEdit(cambios, this);
    textoCambios->setObjectName(QStringLiteral("Text1"));
    textoCambios->setReadOnly(true);
    textoCambios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caja->addWidget(textoCambios);

    auto *opciones = new QHBoxLayout;
    opcionInstalar = new QRadioButton(QStringLiteral("Instalar"), this);
    opcionInstalar->setObjectName(QStringLiteral("Option1"));
    opcionInstalar->setChecked(true);
    opcionNoInstalar = new QRadioButton(QStringLiteral("No instalar"), this);
    opcionNoInstalar->setObjectName(QStringLiteral("Option2"));
    casillaNoAvisar = new QCheckBox(QStringLiteral("No recibir más avisos de esta versión"), this);
    casillaNoAvisar->setObjectName(QStringLiteral("Check1"));
    casillaNoAvisar->setEnabled(false);
    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    botonAceptar->setObjectName(QStringLiteral("Command1"));
    setKeyRole(botonAceptar, KeyRole::Escape);
    opciones->addWidget(opcionInstalar);
    opciones->addWidget(opcionNoInstalar);
    opciones->addWidget(casillaNoAvisar);
    opciones->addStretch();
    opciones->addWidget(botonAceptar);
    caja->addLayout(opciones);

    connect(opcionInstalar, &QRadioButton::clicked, this, [this] {
        casillaNoAvisar->setChecked(false);
        casillaNoAvisar->setEnabled(false);
    });
    connect(opcionNoInstalar, &QRadioButton::clicked, this,
            [this] { casillaNoAvisar->setEnabled(true); });
    connect(botonAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void VentanaCambios::done(int resultado)
{
    guardarEleccion();
    QDialog::done(resultado);
}

void VentanaCambios::guardarEleccion()
{
    if (m_descargada)
        return;
    m_descargada = true;
    Cargar = opcionInstalar->isChecked();
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("NoActualizar"),
                   casillaNoAvisar->isChecked() ? m_nvers : QString());
}
