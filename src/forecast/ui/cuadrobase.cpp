#include "cuadrobase.h"

#include "common/bandas.h"
#include "common/pronosticobase.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int Filas = PronosticoBase::Filas;
constexpr int FilaPleno = PronosticoBase::FilaPleno;
const char *const Signos[] = {"1", "x", "2"};
const QColor Rosa = QColor(QRgb(0xFFC0C0));
const QColor Amarillo = QColor(QRgb(0xFFFF80));
} // namespace

CuadroBase::CuadroBase(PronosticoBase &base, QWidget *parent) : QWidget(parent), m_base(base)
{
    auto *etiqueta = new QLabel(QStringLiteral("Jornada"), this);
    etiqueta->setGeometry(0, twipsToPixels(40), twipsToPixels(800), twipsToPixels(240));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsToPixels(820), 0, twipsToPixels(900), twipsToPixels(315));
    Combo1->installEventFilter(this);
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
    MSFlexGrid1->installEventFilter(this);

    connect(Combo1, &QComboBox::activated, this, &CuadroBase::jornadaActivada);
    connect(MSFlexGrid1, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (fila < 0 || columna < 0)
                    return;
                // Every button acts on the pressed cell, so it becomes the current one.
                if (boton != Qt::LeftButton) {
                    MSFlexGrid1->setCurrentRow(fila);
                    MSFlexGrid1->setCurrentCol(columna);
                }
                emit presion(fila, columna);
                emit clic(fila, columna);
            });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila >= 0 && columna >= 0)
            emit celdaCambiada(fila, columna);
    });
    connect(&m_base, &PronosticoBase::cambiado, this, &CuadroBase::mostrar);
    mostrar();
}

bool CuadroBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == Combo1 && event->type() == QEvent::FocusIn) {
        emit jornadaConFoco();
    } else if (objeto == MSFlexGrid1 && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(event)->text();
        // Keys giving a character go to the Pleno al 15; Tab and the arrows move as usual.
        if (!texto.isEmpty() && texto != QLatin1String("\t")) {
            emit tecla(texto);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, event);
}

void CuadroBase::disponer()
{
    Grid &g = *MSFlexGrid1;
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.resize(width(), twipsToPixels(Filas * g.rowHeightTwips(0) + 15) + 2 * g.frameWidth());
    resize(width(), g.geometry().bottom() + 1);
    // The columns share the room inside the grid's border.
    const int w = pixelsToTwips(g.width() - 2 * g.frameWidth());
    const int anchos[] = {325, w - 1160, 275, 275, 275, 0};
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, anchos[c]);
    for (int c = 2; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    mostrar();
}

void CuadroBase::ConfigFlex1()
{
    m_base.quitarMarcas();
}

void CuadroBase::mostrar()
{
    Grid &g = *MSFlexGrid1;
    const QColor texto = palette().color(QPalette::WindowText);
    const bool visible = g.isVisible();
    g.setUpdatesEnabled(false);
    for (int fila = 0; fila < Filas; ++fila) {
        g.setText(fila, 0, QString::number(fila + 1));
        const auto &partido = m_base.partido(fila);
        g.setText(fila, ColEquipos,
                  partido ? partido->local + QStringLiteral(" - ") + partido->visitante
                          : QString());
        g.setText(fila, ColDivision, partido ? QString::number(partido->division) : QString());
        if (fila == FilaPleno) {
            for (int c = 0; c < 6; ++c) {
                g.setCellBackColor(fila, c, Rosa);
                g.setCellBold(fila, c, false);
            }
            for (int lado = 0; lado < 2; ++lado) {
                const int c = ColPrimerSigno + 2 * lado;
                const QChar gol = m_base.gol(lado);
                g.setText(fila, c, gol.isNull() ? QString() : QString(gol));
                g.setCellBackColor(fila, c, Amarillo);
                g.setCellForeColor(fila, c, texto);
                g.setCellBold(fila, c, true);
            }
            g.setText(fila, ColPrimerSigno + 1, QString());
            continue;
        }
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c < 6; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
        for (int s = 0; s < 3; ++s) {
            const int c = ColPrimerSigno + s;
            const bool marcado = m_base.marcado(fila, s);
            g.setText(fila, c, marcado ? QStringLiteral("X") : QString::fromLatin1(Signos[s]));
            g.setCellForeColor(fila, c, marcado ? texto : QColor(QRgb(Bandas::TextoSigno)));
            g.setCellBold(fila, c, marcado);
        }
    }
    g.setUpdatesEnabled(true);
    if (visible)
        g.update();
}

void CuadroBase::setJornadas(const QStringList &jornadas)
{
    const QSignalBlocker sinSenales(Combo1);
    Combo1->clear();
    Combo1->addItems(jornadas);
    Combo1->setCurrentIndex(-1);
}

void CuadroBase::mostrarJornada(const QString &jornada)
{
    const QSignalBlocker sinSenales(Combo1);
    Combo1->setCurrentIndex(jornada.isEmpty() ? -1 : Combo1->findText(jornada));
}

void CuadroBase::setEditable(bool editable)
{
    Combo1->setEnabled(editable);
    MSFlexGrid1->setEnabled(editable);
}

int CuadroBase::inferiorRejilla() const
{
    return MSFlexGrid1->geometry().bottom() + 1;
}
