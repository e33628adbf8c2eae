/*
 * Makes the buttons, labels and boxes of the syndicate windows, each a child of the widget passed
 * in, which therefore deletes it. The overloads build on one another: the plain form creates and
 * styles the control, and the named and indexed forms only add the control name, so a change of
 * look belongs in the plain form.
 */
#pragma once

#include "platform/ui/controlname.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The syndicate windows' controls, named for the tests and the reports that find them.

inline QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    // In a dialog a push button is auto-default, and Enter could press it from another control.
    b->setAutoDefault(false);
    return b;
}

inline QLabel *etiqueta(QWidget *padre, const QString &texto)
{
    return new QLabel(texto, padre);
}

inline QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto)
{
    QLabel *l = etiqueta(padre, texto);
    setControlName(l, nombre);
    return l;
}

// Element `indice` of the label array `nombre`.
inline QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, int indice,
                        const QString &texto)
{
    QLabel *l = etiqueta(padre, texto);
    setControlName(l, nombre, indice);
    return l;
}

// A right-aligned label framed like a read-only box.
inline QLabel *casilla(QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

inline QLabel *casilla(QWidget *padre, ControlName<QLabel> nombre)
{
    QLabel *l = casilla(padre);
    setControlName(l, nombre);
    return l;
}

inline QLabel *casilla(QWidget *padre, ControlName<QLabel> nombre, int indice)
{
    QLabel *l = casilla(padre);
    setControlName(l, nombre, indice);
    return l;
}

inline QLineEdit *caja(QWidget *padre, int ancho)
{
    auto *c = new QLineEdit(padre);
    // A width of 0 or less sets no limit and leaves the line edit's own default maximum length.
    if (ancho > 0)
        c->setMaxLength(ancho);
    return c;
}

inline QLineEdit *caja(QWidget *padre, ControlName<QLineEdit> nombre, int ancho)
{
    QLineEdit *c = caja(padre, ancho);
    setControlName(c, nombre);
    return c;
}

// Element `indice` of the box array `nombre`.
inline QLineEdit *caja(QWidget *padre, ControlName<QLineEdit> nombre, int indice, int ancho)
{
    QLineEdit *c = caja(padre, ancho);
    setControlName(c, nombre, indice);
    return c;
}
