#include "dialogotipoarchivo.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DialogoTipoArchivo::DialogoTipoArchivo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Corvanta [Tipo de archivo]"));
    keepCentredOnScreen(this);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    Label1 = new QLabel(
        QStringLiteral("Seleccione la configuración del archivo de texto que desee generar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto opcion = [this](const char *nombre, const QString &texto) {
        auto *o = new QRadioButton(texto, this);
        o->setObjectName(QLatin1String(nombre));
        return o;
    };
    Option2 = opcion("Option2", QStringLiteral("Texto en columna"));
    Option1 = opcion("Option1", QStringLiteral("Texto con separadores"));
    Option3 = opcion("Option3", QStringLiteral("Texto continuo"));
    Option2->setChecked(true);
    auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("&Aceptar"));
    Command2 = boton("Command2", QStringLiteral("&Cancelar"));
    Command3 = boton("Command3", QStringLiteral("Ay&uda"));
    Command1->setDefault(true);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label1);
    capa->addWidget(Option2);
    capa->addWidget(Option1);
    capa->addWidget(Option3);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command3);
    capa->addLayout(botones);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] {
        m_tipo = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 3;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        m_tipo = 0;
        reject();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, 170); });
}

int DialogoTipoArchivo::Elegir(QWidget *parent)
{
    DialogoTipoArchivo dialogo(parent);
    runModal(dialogo);
    return dialogo.tipo();
}
