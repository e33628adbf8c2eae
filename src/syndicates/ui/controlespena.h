#pragma once

#include "season/ui/teclas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The syndicate windows' controls, named for the tests and the reports that find them.

inline QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

inline QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// A right-aligned label framed like a read-only box.
inline QLabel *casilla(QWidget *padre, const QString &nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

inline QLineEdit *caja(QWidget *padre, const QString &nombre, int ancho)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(nombre);
    if (ancho > 0)
        c->setMaxLength(ancho);
    sinMenuContextual(c);
    return c;
}
