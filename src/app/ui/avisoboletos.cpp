#include "avisoboletos.h"

#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A dialog window is its owner's (WM_TRANSIENT_FOR), which window managers keep above the owner;
// a plain window would go behind the main window at the player's first click there.
AvisoBoletos::AvisoBoletos(QWidget *parent) : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 160);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFixedSize(twipsToPixels(4005), twipsToPixels(2565));

    auto *caja = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("Ya puede generar los boletos (último botón verde), "
                                            "pero debe guardar antes la combinación"),
                             this);
    setControlName(texto, Controles::etiquetaAviso);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(QStringLiteral("color: #000080;"));
    caja->addWidget(texto);
    casillaNoVerMas = new QCheckBox(QStringLiteral("No ver más esta ventana"), this);
    setControlName(casillaNoVerMas, Controles::casillaNoVerMas);
    caja->addWidget(casillaNoVerMas);
    botonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    setControlName(botonAceptar, Controles::botonAceptar);
    setKeyRole(botonAceptar, KeyRole::Escape);
    caja->addWidget(botonAceptar, 0, Qt::AlignHCenter);
    connect(botonAceptar, &QPushButton::clicked, this, &AvisoBoletos::aceptar);
    // Enter and Escape answer the notice as soon as it shows.
    botonAceptar->setFocus();

    keepCenteredOnScreen(this);
}

void AvisoBoletos::aceptar()
{
    if (casillaNoVerMas->isChecked())
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                       QStringLiteral("NO"));
    close();
}
