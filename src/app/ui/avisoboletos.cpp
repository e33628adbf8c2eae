#include "avisoboletos.h"

#include "platform/settings.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AvisoBoletos::AvisoBoletos(QWidget *parent) : QFrame(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form30"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFixedSize(twipsToPixels(4005), twipsToPixels(2565));

    auto *caja = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("Ya puede generar los boletos (último botón verde), "
                                            "pero debe guardar antes la combinación"),
                             this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(QStringLiteral("color: #000080;"));
    caja->addWidget(texto);
    Check1 = new QCheckBox(QStringLiteral("No ver más esta ventana"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    caja->addWidget(Check1);
    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    caja->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &AvisoBoletos::aceptar);
    // Enter and Escape answer the notice as soon as it shows.
    Command1->setFocus();

    keepCenteredOnScreen(this);
}

void AvisoBoletos::aceptar()
{
    if (Check1->isChecked())
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                       QStringLiteral("NO"));
    close();
}
