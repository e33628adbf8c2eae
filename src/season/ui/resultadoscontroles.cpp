#include "season/ui/resultadoscontroles.h"

#include "platform/ui/twips.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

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

QTableWidget *cuadricula(QWidget *padre, const char *nombre, int filas, int columnas)
{
    auto *grid = new QTableWidget(filas, columnas, padre);
    grid->setObjectName(QLatin1String(nombre));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

QTableWidgetItem *celda(QTableWidget *grid, int fila, int columna)
{
    QTableWidgetItem *item = grid->item(fila, columna);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(fila, columna, item);
    }
    return item;
}

void estiloResultado(QTableWidgetItem *item)
{
    item->setForeground(QColor(0, 0, 255));
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    item->setTextAlignment(Qt::AlignCenter);
}

} // namespace resultadoscontroles
