#pragma once

#include <QGroupBox>
#include <array>

class EstadoCombinacion;
class QLabel;

// The status frame "Estado de la Combinación" (Frame1): shows the model, never stores.
class MarcoEstado : public QGroupBox
{
    Q_OBJECT
public:
    MarcoEstado(EstadoCombinacion &estado, QWidget *parent = nullptr);

    QLabel *Label4 = nullptr;          // name
    QLabel *Label6 = nullptr;          // saved: "SI" / "NO"
    QLabel *Label7 = nullptr;          // bets of the base forecast
    QLabel *Label9 = nullptr;          // conditioned columns
    std::array<QLabel *, 4> Label12{}; // reduced al 13 .. al 10
    std::array<QLabel *, 2> Label55{}; // doubles, triples
    QLabel *Label53 = nullptr;         // price

signals:
    void pulsado();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void mostrar();

    EstadoCombinacion &m_estado;
};
