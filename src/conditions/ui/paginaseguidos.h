#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class QComboBox;
class QPushButton;

// "Seguidos": the chosen least and most longest run of "1", "X", "2" and V, in lists 2k
// (least) and 2k + 1 (most), which offer what the base can reach.
class PaginaSeguidos : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaSeguidos(PestanasCondiciones &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QComboBox> listasSeguidos{"Combo3"}; // Combo3_0 .. Combo3_7
        static constexpr ControlName<QPushButton> botonReiniciarSeguidos{"Command20"};
    };

    std::array<QComboBox *, 8> listasSeguidos{};
    QPushButton *botonReiniciarSeguidos = nullptr;

    // The lists offer the possible range of their sign; a list shows its chosen limit when it
    // differs from the possible one or when it showed a choice already.
    void mostrar() override;
    void ReiniciarSeguidos();
};
