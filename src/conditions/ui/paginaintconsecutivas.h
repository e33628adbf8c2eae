#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class QComboBox;
class QPushButton;

// "Int. consecutivas": the range MinIntC..MaxIntC of the longest stretch of consecutive sign
// changes, chosen in Combo14(0) ("Mínimo") and Combo14(1) ("Máximo").
class PaginaIntConsecutivas : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaIntConsecutivas(PestanasCondiciones &pestanas);

    std::array<QComboBox *, 2> Combo14{};
    QPushButton *Command54 = nullptr;

    // A list shows its limit when it differs from the default or it showed a choice already.
    void mostrar() override;
    void Combo14_Click(int i);
    void ReiniciarIntConsecutivas();
};
