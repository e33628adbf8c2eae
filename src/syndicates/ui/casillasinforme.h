/*
 * Dresses labels for the report windows and moves their colours between the palette and BGR
 * numbers, so that what one colorTexto sets the other can read back.
 */
#pragma once

#include "platform/ui/twips.h"
#include "syndicates/ui/controlespena.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

// The report windows' value boxes: white, framed, Arial 9, right-aligned.
inline QLabel *casillaInforme(QWidget *padre, ControlName<QLabel> nombre, int indice)
{
    QLabel *l = casilla(padre, nombre, indice);
    // Without its own fill the label would show its parent's background instead of the white set
    // below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setFont(QFont(QStringLiteral("Arial"), 9));
    return l;
}

inline void colorTexto(QLabel *l, quint32 bgr)
{
    // palette() is read-only, so a copy is changed and set back.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(bgr));
    l->setPalette(p);
}

inline quint32 colorTexto(const QWidget *w, QPalette::ColorRole rol = QPalette::WindowText)
{
    return colorToBgr(w->palette().color(rol));
}

inline QFont fuenteInforme(const char *familia, double puntos, bool negrita, bool subrayada)
{
    QFont f(QString::fromLatin1(familia));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setUnderline(subrayada);
    return f;
}
