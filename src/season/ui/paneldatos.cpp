/*
 * Keeps Escape away from QDialog's own handling, and lets a results panel close through salir only
 * while it is not busy.
 */
#include "paneldatos.h"

#include <QKeyEvent>

PanelDatos::PanelDatos(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void PanelDatos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

PanelResultados::PanelResultados(int boton, QWidget *parent) : PanelDatos(parent), m_boton(boton) {}

void PanelResultados::salir()
{
    if (m_ocupada.isBusy())
        return;
    emit soltarBoton(m_boton);
    accept();
}
