#pragma once

#include "platform/ui/controlname.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

// A step panel's help button: opens the help at `contexto` (kept in the button's property
// "contextoAyuda"); with `ocupada` given, a click while it holds does nothing.
QPushButton *botonAyuda(QWidget *panel, ControlName<QPushButton> nombre, const QString &caption,
                        int contexto, std::function<bool()> ocupada = {});
