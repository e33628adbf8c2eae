#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class QComboBox;
class QPushButton;

// "Int. consecutivas": the range MinIntC..MaxIntC of the longest stretch of consecutive sign
// changes, chosen in the lists "Mínimo" and "Máximo".
class PaginaIntConsecutivas : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaIntConsecutivas(PestanasCondiciones &pestanas);

    std::array<QComboBox *, 2> listasLimites{};
    QPushButton *botonReiniciarIntConsecutivas = nullptr;

    // A list shows its limit when it differs from the default or it showed a choice already.
    void mostrar() override;
    void ReiniciarIntConsecutivas();
};
