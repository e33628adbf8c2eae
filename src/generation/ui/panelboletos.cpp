#include "panelboletos.h"

#include "platform/ui/twips.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

} // namespace

PanelBoletos::PanelBoletos(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture4"));
    setFrameShape(QFrame::StyledPanel);

    auto *titulo = new QLabel(QStringLiteral("Generación de Boletos"), this);
    titulo->setGeometry(rectTwips(300, 200, 4000, 300));
    Option2 = new QRadioButton(QStringLiteral("Condicionada"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(rectTwips(300, 700, 2000, 330));
    Option3 = new QRadioButton(QStringLiteral("Reducida"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setGeometry(rectTwips(2500, 700, 2000, 330));
    auto *grupo = new QButtonGroup(this);
    grupo->setExclusive(false);
    grupo->addButton(Option2);
    grupo->addButton(Option3);
    connect(Option2, &QRadioButton::clicked, this, &PanelBoletos::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &PanelBoletos::Option3_Click);

    (new QLabel(QStringLiteral("Apuestas que se juegan en total "), this))
        ->setGeometry(rectTwips(300, 1250, 3000, 300));
    Label46 = new QLabel(this);
    Label46->setObjectName(QStringLiteral("Label46"));
    Label46->setFrameShape(QFrame::Panel);
    Label46->setFrameShadow(QFrame::Sunken);
    Label46->setGeometry(rectTwips(3300, 1230, 1500, 330));
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setGeometry(rectTwips(3300, 1700, 1500, 330));

    const std::tuple<QPushButton **, const char *, const char *> botones[] = {
        {&Command36, "Command36", "Imp. en &cara de Boletos"},
        {&Command37, "Command37", "Generar archivo txt"},
        {&Command38, "Command38", "Generar archivo &Oficial"},
        {&Command21, "Command21", "Imp. &dorso Boletos o papel"},
        {&Command52, "Command52", "Añadir columnas manual."},
        {&Command13, "Command13", "Eliminar columnas manual."}};
    int i = 0;
    for (const auto &[miembro, nombre, caption] : botones) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(rectTwips(300 + 3100 * (i % 2), 2600 + 550 * (i / 2), 2900, 420));
        b->setEnabled(false);
        *miembro = b;
        ++i;
    }
}

void PanelBoletos::Option2_Click()
{
    Option3->setChecked(false);
    Option2->setChecked(true);
    emit condicionadaElegida();
}

void PanelBoletos::Option3_Click()
{
    Option2->setChecked(false);
    Option3->setChecked(true);
    emit reducidaElegida();
}

void PanelBoletos::vaciar()
{
    Option2->setChecked(false);
    Option3->setChecked(false);
    Label46->clear();
    Text5->clear();
}

void PanelBoletos::deshabilitarSalidas()
{
    for (QPushButton *b : salidas())
        b->setEnabled(false);
}

std::array<QPushButton *, 6> PanelBoletos::salidas() const
{
    return {Command36, Command37, Command38, Command21, Command52, Command13};
}
