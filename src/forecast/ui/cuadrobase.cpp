#include "cuadrobase.h"

#include "common/bandas.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int Filas = 15;
constexpr int FilaPleno = 14;
const char *const Signos[] = {"1", "x", "2"};
} // namespace

CuadroBase::CuadroBase(QWidget *parent) : QWidget(parent)
{
    auto *etiqueta = new QLabel(QStringLiteral("Jornada"), this);
    etiqueta->setGeometry(0, twipsToPixels(40), twipsToPixels(800), twipsToPixels(240));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsToPixels(820), 0, twipsToPixels(900), twipsToPixels(315));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setGeometry(twipsToPixels(1900), 0, twipsToPixels(1100), twipsToPixels(315));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(Filas);
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 8));
    MSFlexGrid1->setDefaultRowHeightTwips(240);
    MSFlexGrid1->setGeometry(0, twipsToPixels(400), width(), twipsToPixels(3600));
}

void CuadroBase::disponer()
{
    Grid &g = *MSFlexGrid1;
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.resize(width(), twipsToPixels(Filas * g.rowHeightTwips(0) + 15) + 2 * g.frameWidth());
    resize(width(), g.geometry().bottom() + 1);
    const int w = pixelsToTwips(g.width());
    const int anchos[] = {325, w - 1160, 275, 275, 275, 0};
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, anchos[c]);
    ConfigFlex1();
    for (int c = 2; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
}

void CuadroBase::ConfigFlex1()
{
    Grid &g = *MSFlexGrid1;
    g.hide();
    for (int fila = 0; fila < Filas; ++fila) {
        g.setText(fila, 0, QString::number(fila + 1));
        if (fila == FilaPleno) {
            for (int c = 0; c < 6; ++c) {
                g.setCellBackColor(fila, c, QColor(QRgb(0xFFC0C0)));
                g.setCellBold(fila, c, false);
            }
            for (int c : {2, 4}) {
                g.setText(fila, c, QString());
                g.setCellBackColor(fila, c, QColor(QRgb(0xFFFF80)));
                g.setCellBold(fila, c, true);
            }
            g.setText(fila, 3, QString());
            continue;
        }
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c < 6; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
        for (int s = 0; s < 3; ++s) {
            g.setText(fila, s + 2, QString::fromLatin1(Signos[s]));
            g.setCellForeColor(fila, s + 2, QColor(QRgb(Bandas::TextoSigno)));
            g.setCellBold(fila, s + 2, false);
        }
    }
    g.show();
}

void CuadroBase::setJornadas(const QStringList &jornadas)
{
    Combo1->clear();
    Combo1->addItems(jornadas);
    Combo1->setCurrentIndex(-1);
}

void CuadroBase::setEditable(bool editable)
{
    Combo1->setEnabled(editable);
    MSFlexGrid1->setEnabled(editable);
}

int CuadroBase::signosMarcados(int fila) const
{
    int marcados = 0;
    for (int c = 2; c <= 4; ++c) {
        if (MSFlexGrid1->text(fila, c) == QLatin1String("X"))
            ++marcados;
    }
    return marcados;
}

int CuadroBase::inferiorRejilla() const
{
    return MSFlexGrid1->geometry().bottom() + 1;
}
