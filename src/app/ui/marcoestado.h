#pragma once

#include "platform/ui/controlname.h"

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<MarcoEstado> marcoEstado{"Frame1"};
        static constexpr ControlName<QLabel> etiquetaNombre{"Label4"};
        static constexpr ControlName<QLabel> etiquetaGuardada{"Label6"};
        static constexpr ControlName<QLabel> etiquetaAlDirecto{"Label7"};
        static constexpr ControlName<QLabel> etiquetaCondicionadas{"Label9"};
        // Label12_0 .. Label12_3
        static constexpr ControlName<QLabel> etiquetasReducidas{"Label12"};
        // Label55_0 .. Label55_1
        static constexpr ControlName<QLabel> etiquetasDoblesTriples{"Label55"};
        static constexpr ControlName<QLabel> etiquetaPrecio{"Label53"};
    };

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
