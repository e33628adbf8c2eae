/*
 * Draws the axes, their labels and the position lines of the two clubs from segments computed
 * beforehand. Painting only reads `local` and `visitante`, which are plain public members, so
 * whoever changes them has to ask for a repaint.
 */
#include "graficopuestos.h"

#include "platform/ui/twips.h"

#include <QPainter>

namespace {

QPoint punto(int x, int y)
{
    // Only the vertical axis is shifted, and before the conversion to pixels: y = 1680 lies 380
    // twips below the widget's top.
    return {twipsToPixels(x), twipsToPixels(y - GraficoPuestos::OrigenY)};
}

} // namespace

GraficoPuestos::GraficoPuestos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraficoPuestos"));
}

void GraficoPuestos::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setPointSize(8);
    p.setFont(f);

    QFont titulo = f;
    titulo.setBold(true);
    p.setFont(titulo);
    p.drawText(QRect(punto(480, OrigenY + 30), punto(6105, 1650)), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Puesto en la Liga por Jornadas"));
    p.setFont(f);

    p.drawLine(punto(480, 1680), punto(480, 3240));
    p.drawLine(punto(480, 3240), punto(6105, 3240));
    p.drawLine(punto(420, 1800), punto(480, 1800));
    p.drawText(QRect(punto(100, 1700), punto(400, 1900)), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("1"));
    for (int k = 0; k < 4; ++k) {
        const int x = 1800 + 1320 * k;
        p.drawLine(punto(x, 3240), punto(x, 3300));
        p.drawText(QRect(punto(x - 300, 3300), punto(x + 300, 3300 + 220)), Qt::AlignCenter,
                   QString::number(10 * (k + 1)));
    }
    p.drawText(QRect(punto(480, 3500), punto(6105, 3500 + 240)), Qt::AlignCenter,
               QStringLiteral("Jornadas"));

    // Smoothing is switched on only now, so it affects the clubs' lines and not the axes drawn
    // above.
    p.setRenderHint(QPainter::Antialiasing);
    const std::pair<const InfoEquipos::Linea *, QColor> lineas[] = {{&local, Qt::blue},
                                                                    {&visitante, Qt::red}};
    // The away line is drawn second, so red covers blue wherever both clubs held the same
    // positions.
    for (const auto &[linea, color] : lineas) {
        p.setPen(QPen(color, 2));
        for (int k = 0; k < InfoEquipos::Segmentos; ++k) {
            const InfoEquipos::Segmento &s = (*linea)[k];
            if (s.visible)
                p.drawLine(punto(s.x1(k), s.y1), punto(s.x2(k), s.y2));
        }
    }
}
