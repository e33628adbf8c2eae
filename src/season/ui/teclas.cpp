/*
 * Sorts key presses into a few classes, decides on that basis what a date box takes, and switches
 * such a box between its grey placeholder and ordinary text.
 */
#include "teclas.h"

#include "platform/ui/twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

ClaseTecla claseTecla(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ClaseTecla::Enter;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return ClaseTecla::Borrar;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return ClaseTecla::Navegacion;
    default:
        // For the remaining keys the text decides: arrows and bare modifiers carry none. Tab and
        // Escape are caught above because they can carry a control character as text.
        return event->text().isEmpty() ? ClaseTecla::Navegacion : ClaseTecla::Caracter;
    }
}

QChar caracterTecla(const QKeyEvent *event)
{
    return event->text().isEmpty() ? QChar() : event->text().at(0);
}

void sinMenuContextual(QLineEdit *box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

void mostrarMarcadorFecha(QLineEdit *box)
{
    box->setText(MarcadorFecha);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colorFromBgr(0x808080));
    box->setPalette(p);
}

void vaciarFecha(QLineEdit *box)
{
    box->clear();
    // The default palette drops the grey set by mostrarMarcadorFecha, along with any other colour
    // given to the box.
    box->setPalette(QPalette());
}

void quitarMarcadorFecha(QLineEdit *box)
{
    if (box->text() == MarcadorFecha)
        vaciarFecha(box);
}

TeclaFecha teclaFecha(const QKeyEvent *event)
{
    switch (claseTecla(event)) {
    case ClaseTecla::Enter:
        return TeclaFecha::Enter;
    case ClaseTecla::Borrar:
        return TeclaFecha::Aceptada;
    case ClaseTecla::Navegacion:
        return TeclaFecha::Libre;
    case ClaseTecla::Caracter:
        break;
    }
    const QChar c = caracterTecla(event);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/')
               ? TeclaFecha::Aceptada
               : TeclaFecha::Rechazada;
}
