#include "ventanalicencia.h"

#include "platform/ui/twips.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

static void cargarRecursosActualizacion()
{
    Q_INIT_RESOURCE(actualizacion);
}

QString VentanaLicencia::TextoLicencia()
{
    cargarRecursosActualizacion();
    QFile archivo(QStringLiteral(":/actualizacion/licencia.txt"));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll());
}

VentanaLicencia::VentanaLicencia(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(QStringLiteral("Corvanta [Licencia]"));
    resize(twipsToPixels(7200), twipsToPixels(6000));

    auto *caja = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Licencia de Software"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fuente = Label1->font();
    fuente.setBold(true);
    Label1->setFont(fuente);
    caja->addWidget(Label1);
    Text1 = new QPlainTextEdit(TextoLicencia(), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caja->addWidget(Text1);

    auto *fila = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Acepto"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("No acepto"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Command1 = new QPushButton(QStringLiteral("&Continuar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    fila->addWidget(Option1);
    fila->addWidget(Option2);
    fila->addStretch();
    fila->addWidget(Command1);
    caja->addLayout(fila);

    connect(Option1, &QRadioButton::clicked, Command1, [this] { Command1->setEnabled(true); });
    connect(Option2, &QRadioButton::clicked, Command1, [this] { Command1->setEnabled(true); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (Option1->isChecked() && Origen == QLatin1String("F42"))
            Aceptar = true;
        accept();
    });
}
