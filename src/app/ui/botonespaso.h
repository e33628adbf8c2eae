#pragma once

#include "platform/ui/controlname.h"

#include <QObject>
#include <array>

class EstadoCombinacion;
class QPushButton;
class QWidget;

// The five step buttons, one a step; their enabled state and colour follow the model.
class BotonesPaso : public QObject
{
    Q_OBJECT
public:
    static constexpr int ColorNormal = 0x00C000;
    static constexpr int ColorActual = 0x00FF00;

    BotonesPaso(EstadoCombinacion &estado, QWidget *contenedor);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QPushButton> botones{"Command1"}; // Command1_0 .. Command1_4
    };

    static int color(const QPushButton *boton);

signals:
    void pulsado(int indice);

private:
    void mostrar();

    EstadoCombinacion &m_estado;
    std::array<QPushButton *, 5> botones{};
};
