#include "dialogoimpresora.h"

#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/impresora.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QString leerEleccion()
{
    return Settings::get(
        QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(kSeccionImpresora),
        QString::fromLatin1(kClaveImpresora), QString::fromLatin1(kPredeterminada));
}

} // namespace

DialogoImpresora::DialogoImpresora(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Corvanta [Seleccionar Impresora]"));
    setFixedSize(twipsToPixels(5520), twipsToPixels(2760));

    Label1 =
        new QLabel(QStringLiteral("Seleccione la impresora que va a utilizar con Corvanta"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rectTwips(240, 180, 5040, 300));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(rectTwips(240, 540, 5040, 330));
    Combo1->addItems(printerList().names());
    Combo1->addItem(QString::fromLatin1(kPredeterminada));
    Combo1->setCurrentIndex(-1);

    Label2 = new QLabel(QStringLiteral("Impresora seleccionada actualmente:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rectTwips(240, 1080, 5040, 270));

    Label3 = new QLabel(leerEleccion(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(rectTwips(240, 1380, 5040, 270));
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);

    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectTwips(2040, 1920, 1440, 420));
    Command1->setDefault(true);

    connect(Combo1, &QComboBox::activated, this, &DialogoImpresora::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    centerOnScreen(this);
}

void DialogoImpresora::Combo1_Click(int indice)
{
    if (indice < 0)
        return;
    const QString nombre = Combo1->itemText(indice);
    runGuarded(this, [this, &nombre] {
        Settings::save(QString::fromLatin1(Settings::kMainApp),
                       QString::fromLatin1(kSeccionImpresora), QString::fromLatin1(kClaveImpresora),
                       nombre);
        Label3->setText(nombre);
    });
}

DialogoImpresora *DialogoImpresora::mostrarSinEsperar()
{
    static QPointer<DialogoImpresora> abierto;
    if (!abierto) {
        abierto = new DialogoImpresora;
        abierto->setAttribute(Qt::WA_DeleteOnClose);
    }
    abierto->show();
    abierto->raise();
    abierto->activateWindow();
    return abierto;
}
