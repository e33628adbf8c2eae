/*
 * Creates a step panel's help button and ties its click to the help of the panel's window;
 * `ocupada` is asked afresh at each click, not when the button is made.
 */
#include "generation/ui/botonayuda.h"

#include "platform/ui/help.h"

#include <QPushButton>

QPushButton *botonAyuda(QWidget *panel, ControlName<QPushButton> nombre, const QString &caption,
                        int contexto, std::function<bool()> ocupada)
{
    auto *b = new QPushButton(caption, panel);
    setControlName(b, nombre);
    b->setProperty("contextoAyuda", contexto);
    QObject::connect(b, &QPushButton::clicked, panel, [panel, contexto, ocupada] {
        if (ocupada && ocupada())
            return;
        showHelp(panel->window(), contexto);
    });
    return b;
}
