#include "panelreducir.h"

#include "common/bandas.h"
#include "common/numberformat.h"
#include "generation/ui/etiquetavalor.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int Partidos = 14;

} // namespace

PanelReducir::PanelReducir(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);

    auto *titulo = new QLabel(QStringLiteral("Reducción de Apuestas"), this);
    titulo->setGeometry(rectTwips(300, 200, 3000, 300));
    const char *const textos[] = {"Total Apuestas", "Apuestas reducidas", "Nº Condiciones"};
    for (int i = 0; i < 3; ++i) {
        (new QLabel(QString::fromUtf8(textos[i]), this))
            ->setGeometry(rectTwips(300, 700 + 450 * i, 1900, 300));
        Label34[i] = etiquetaValor(this, QStringLiteral("Label34_%1").arg(i),
                                   QRect(2200, 680 + 450 * i, 1300, 330));
    }
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QStringLiteral(" Reducir al %1").arg(13 - i), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(rectTwips(300, 2200 + 380 * i, 2200, 330));
    }
    Option1[2]->setChecked(true);
    Command11 = new QPushButton(QStringLiteral("&Reducir"), this);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command11->setGeometry(rectTwips(300, 3900, 1500, 420));
    Command44 = new QPushButton(QStringLiteral("&INFO"), this);
    Command44->setObjectName(QStringLiteral("Command44"));
    Command44->setGeometry(rectTwips(1950, 3900, 1500, 420));
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(rectTwips(300, 4600, 3150, 300));
    ProgressBar2->setValue(0);

    Label18 = new QLabel(
        QStringLiteral("Si lo desea seleccione los partidos a incluir en la reducción"), this);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setWordWrap(true);
    Label18->setGeometry(rectTwips(3800, 300, 2500, 600));
    MSFlexGrid13 = new Grid(this);
    MSFlexGrid13->setObjectName(QStringLiteral("MSFlexGrid13"));
    MSFlexGrid13->setRows(Partidos);
    MSFlexGrid13->setCols(2);
    MSFlexGrid13->setFixedRows(0);
    MSFlexGrid13->setFixedCols(1);
    MSFlexGrid13->setFont(QFont(QStringLiteral("Arial"), 8));
    MSFlexGrid13->setDefaultRowHeightTwips(240);
    MSFlexGrid13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid13->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid13->setGeometry(rectTwips(3800, 950, 1500, Partidos * 240 + 60));
    Command25 = new QPushButton(QStringLiteral("&Tabla"), this);
    Command25->setObjectName(QStringLiteral("Command25"));
    Command25->setGeometry(rectTwips(3800, 4700, 1500, 420));
}

void PanelReducir::disponer()
{
    Grid &g = *MSFlexGrid13;
    g.setColWidth(0, pixelsToTwips(g.width()) - 505);
    g.setColWidth(1, 500);
    for (int fila = 0; fila < Partidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        g.setCellBackColor(fila, 1, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    g.setColAlignment(1, Qt::AlignCenter);
}

void PanelReducir::mostrarCuentas(qint64 condicionadas, qint64 reducidas)
{
    Label34[0]->setText(QLatin1Char(' ') + formatNumber(double(condicionadas), u"#,##0"));
    Label34[1]->setText(QLatin1Char(' ') + formatNumber(double(reducidas), u"#,##0"));
}

void PanelReducir::mostrarCondiciones(int condiciones)
{
    Label34[2]->setText(QLatin1Char(' ') + QString::number(condiciones));
}

void PanelReducir::vaciarSeleccion()
{
    for (int fila = 0; fila < Partidos; ++fila)
        MSFlexGrid13->setText(fila, 1, QString());
}

void PanelReducir::setSeleccionHabilitada(bool habilitada)
{
    MSFlexGrid13->setEnabled(habilitada);
    Label18->setEnabled(habilitada);
    Command25->setEnabled(habilitada);
}
