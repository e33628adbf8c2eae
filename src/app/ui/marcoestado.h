#pragma once

#include <QGroupBox>
#include <array>

class EstadoCombinacion;
class QLabel;

// The status frame "Estado de la Combinación": shows the model, never stores.
class MarcoEstado : public QGroupBox
{
    Q_OBJECT
public:
    MarcoEstado(EstadoCombinacion &estado, QWidget *parent = nullptr);

signals:
    void pulsado();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void mostrar();

    QLabel *etiquetaNombre = nullptr;
    QLabel *etiquetaGuardada = nullptr;               // "SI" / "NO"
    QLabel *etiquetaAlDirecto = nullptr;              // bets of the base forecast
    QLabel *etiquetaCondicionadas = nullptr;          // conditioned columns
    std::array<QLabel *, 4> etiquetasReducidas{};     // al 13 .. al 10
    std::array<QLabel *, 2> etiquetasDoblesTriples{}; // doubles, triples
    QLabel *etiquetaPrecio = nullptr;
    EstadoCombinacion &m_estado;
};
