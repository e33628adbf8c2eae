#pragma once

#include <QObject>
#include <array>

class EstadoCombinacion;
class QPushButton;
class QWidget;

// The five step buttons Command1(0..4); their enabled state and colour follow the model.
class BotonesPaso : public QObject
{
    Q_OBJECT
public:
    static constexpr int ColorNormal = 0x00C000;
    static constexpr int ColorActual = 0x00FF00;

    BotonesPaso(EstadoCombinacion &estado, QWidget *contenedor);

    std::array<QPushButton *, 5> Command1{};

    static int color(const QPushButton *boton);

signals:
    void pulsado(int indice);

private:
    void mostrar();

    EstadoCombinacion &m_estado;
};
