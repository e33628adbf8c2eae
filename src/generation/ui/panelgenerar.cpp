#include "panelgenerar.h"

#include "common/numberformat.h"
#include "generation/ui/etiquetavalor.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString cuenta(double n)
{
    return QLatin1Char(' ') + formatNumber(n, u"#,##0");
}

} // namespace

PanelGenerar::PanelGenerar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    auto *titulo = new QLabel(QStringLiteral("Generación de Apuestas"), this);
    titulo->setGeometry(rectTwips(300, 200, 5000, 300));
    const std::pair<const char *, int> filas[] = {{"Dobles", 800},
                                                  {"Triples", 1250},
                                                  {"Apuestas posibles", 1700},
                                                  {"Número de Condiciones", 2150},
                                                  {"Apuestas seleccionadas", 2600}};
    for (const auto &[texto, y] : filas)
        (new QLabel(QString::fromUtf8(texto), this))->setGeometry(rectTwips(300, y, 2600, 300));
    Label21[0] = etiquetaValor(this, QStringLiteral("Label21_0"), QRect(3000, 780, 2000, 330));
    Label21[1] = etiquetaValor(this, QStringLiteral("Label21_1"), QRect(3000, 1230, 2000, 330));
    Label23[0] = etiquetaValor(this, QStringLiteral("Label23_0"), QRect(3000, 1680, 2000, 330));
    Label21[2] = etiquetaValor(this, QStringLiteral("Label21_2"), QRect(3000, 2130, 2000, 330));
    Label23[1] = etiquetaValor(this, QStringLiteral("Label23_1"), QRect(3000, 2580, 2000, 330));

    Command4 = new QPushButton(QStringLiteral("&Generar"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(rectTwips(1200, 3400, 1600, 420));
    Command42 = new QPushButton(QStringLiteral("&INFO"), this);
    Command42->setObjectName(QStringLiteral("Command42"));
    Command42->setGeometry(rectTwips(3200, 3400, 1600, 420));
    Command42->setEnabled(false);
}

void PanelGenerar::mostrarBase(int dobles, int triples, double posibles)
{
    Label21[0]->setText(cuenta(dobles));
    Label21[1]->setText(cuenta(triples));
    Label23[0]->setText(cuenta(posibles));
    Label23[1]->clear();
}

void PanelGenerar::mostrarCondiciones(int condiciones)
{
    Label21[2]->setText(QLatin1Char(' ') + QString::number(condiciones));
}
