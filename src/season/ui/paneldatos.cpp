#include "paneldatos.h"

#include <QKeyEvent>

PanelDatos::PanelDatos(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void PanelDatos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}
