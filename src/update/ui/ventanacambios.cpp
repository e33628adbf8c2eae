#include "ventanacambios.h"

#include "platform/settings.h"
#include "platform/ui/twips.h"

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
    Text1 = new QPlainTextEdit(cambios, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caja->addWidget(Text1);

    auto *opciones = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Instalar"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("No instalar"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Check1 = new QCheckBox(QStringLiteral("No recibir más avisos de esta versión"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setEnabled(false);
    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    opciones->addWidget(Check1);
    opciones->addStretch();
    opciones->addWidget(Command1);
    caja->addLayout(opciones);

    connect(Option1, &QRadioButton::clicked, this, [this] {
        Check1->setChecked(false);
        Check1->setEnabled(false);
    });
    connect(Option2, &QRadioButton::clicked, this, [this] { Check1->setEnabled(true); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void VentanaCambios::done(int resultado)
{
    Form_QueryUnload();
    QDialog::done(resultado);
}

void VentanaCambios::Form_QueryUnload()
{
    if (m_descargada)
        return;
    m_descargada = true;
    Cargar = Option1->isChecked();
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("NoActualizar"),
                   Check1->isChecked() ? m_nvers : QString());
}
