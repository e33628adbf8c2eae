#include "season/ui/resultadoscontroles.h"

#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace resultadoscontroles {

QRect twips(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

QFont letra(const QString &familia, double puntos, bool negrita, bool subrayada)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setUnderline(subrayada);
    return f;
}

void prepararPanel(QDialog *panel, const char *nombre, int ancho, int alto)
{
    panel->setObjectName(QLatin1String(nombre));
    panel->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    panel->setFixedSize(twipsToPixels(ancho), twipsToPixels(alto));
    panel->setAutoFillBackground(true);
    QPalette fondo = panel->palette();
    fondo.setColor(QPalette::Window, colorFromBgr(0xCAD7EC));
    panel->setPalette(fondo);
}

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, const QRect &lugar,
                 const QFont &letra, const QColor &color, Qt::Alignment alineacion)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(lugar);
    l->setFont(letra);
    l->setAlignment(alineacion);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QRect &lugar)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(lugar);
    b->setFont(letra(QStringLiteral("Arial"), 9, false));
    // Enter in a grid must never press a button of the panel.
    b->setAutoDefault(false);
    return b;
}

void ponerResultado(Grid *grid, int fila, int columna, const QString &texto)
{
    grid->setText(fila, columna, texto);
    grid->setCellForeColor(fila, columna, QColor(0, 0, 255));
    grid->setCellBold(fila, columna, true);
    grid->setCellAlignment(fila, columna, Qt::AlignCenter);
}

} // namespace resultadoscontroles
