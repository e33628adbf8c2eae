#include "dialogorangoimpresion.h"

#include "common/conversiones.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "printing/impresionporrango.h"
#include "season/ui/teclas.h"
#include "teclasajuste.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString AvisoLimites = QStringLiteral("Tiene que indicar los dos límites de impresión.");
const QString AvisoOrden =
    QStringLiteral("El segundo límite de impresión tiene que ser mayor o igual que el primero.");

template <class T> T *control(const char *nombre, const QRect &sitio, T *w)
{
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(sitio);
    return w;
}

} // namespace

DialogoRangoImpresion::DialogoRangoImpresion(ImpresionPorRango &origen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_origen(origen)
{
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Corvanta [Impresión]"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(3240));

    Label1 = control("Label1", rectTwips(240, 120, 4200, 420),
                     new QLabel(QStringLiteral("Selección de Impresión"), this));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14.25);
    titulo.setBold(true);
    titulo.setUnderline(true);
    Label1->setFont(titulo);

    Label2 = control("Label2", rectTwips(240, 720, 1200, 285),
                     new QLabel(QStringLiteral("Imprimir:"), this));
    QFont negrita = Label2->font();
    negrita.setBold(true);
    Label2->setFont(negrita);

    Option1 = control("Option1", rectTwips(480, 1080, 2400, 300),
                      new QRadioButton(QStringLiteral("Todos los boletos"), this));
    Option2 = control("Option2", rectTwips(480, 1500, 1500, 300),
                      new QRadioButton(QStringLiteral("Desde boleto"), this));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(Option1);
    grupo->addButton(Option2);
    Text1 = control("Text1", rectTwips(2040, 1470, 780, 330), new QLineEdit(this));
    Label3 = control("Label3", rectTwips(2940, 1500, 600, 285),
                     new QLabel(QStringLiteral("hasta"), this));
    Text2 = control("Text2", rectTwips(3600, 1470, 780, 330), new QLineEdit(this));
    for (QLineEdit *caja : {Text1, Text2}) {
        sinMenuContextual(caja);
        caja->installEventFilter(this);
    }

    Command1 = control("Command1", rectTwips(720, 2400, 1440, 420),
                       new QPushButton(QStringLiteral("&Aceptar"), this));
    Command2 = control("Command2", rectTwips(2520, 2400, 1440, 420),
                       new QPushButton(QStringLiteral("&Cancelar"), this));

    Option1->setChecked(true);
    pintarCajas(false);

    connect(Option1, &QRadioButton::clicked, this, &DialogoRangoImpresion::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &DialogoRangoImpresion::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &DialogoRangoImpresion::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoRangoImpresion::pintarCajas(bool habilitadas)
{
    for (QLineEdit *caja : {Text1, Text2}) {
        caja->setEnabled(habilitadas);
        QPalette p = caja->palette();
        const QColor fondo = habilitadas ? QColor(Qt::white) : palette().color(QPalette::Button);
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(grupo, QPalette::Base, fondo);
        caja->setPalette(p);
    }
}

void DialogoRangoImpresion::Option1_Click()
{
    Text1->clear();
    Text2->clear();
    pintarCajas(false);
}

void DialogoRangoImpresion::Option2_Click()
{
    pintarCajas(true);
    Text1->setFocus();
}

bool DialogoRangoImpresion::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (esTeclaEnter(tecla)) {
            if (Option2->isChecked()) {
                if (watched == Text1)
                    Text2->setFocus();
                else
                    Command1->setFocus();
            }
            return true;
        }
        if (teclaNoNumerica(tecla))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogoRangoImpresion::Command1_Click()
{
    const int boletos = m_origen.numeroBoletos();
    int lim1 = 1;
    int lim2 = boletos;
    if (Option2->isChecked()) {
        for (QLineEdit *caja : {Text1, Text2}) {
            if (caja->text().isEmpty()) {
                Messages::information(this, AvisoLimites);
                caja->setFocus();
                return;
            }
        }
        for (QLineEdit *caja : {Text1, Text2}) {
            if (valorNumerico(caja->text()) > boletos)
                caja->setText(QString::number(boletos));
        }
        const double desde = valorNumerico(Text1->text());
        const double hasta = valorNumerico(Text2->text());
        if (hasta < desde) {
            Messages::information(this, AvisoOrden);
            Text1->setFocus();
            return;
        }
        lim1 = int(desde);
        lim2 = int(hasta);
    }
    m_origen.imprimirRango(lim1, lim2);
    accept();
}
