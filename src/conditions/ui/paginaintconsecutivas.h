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
    explicit PaginaIntConsecutivas(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QComboBox> listasLimites{"Combo14"}; // Combo14_0 .. Combo14_1
        static constexpr ControlName<QPushButton> botonReiniciarIntConsecutivas{"Command54"};
    };

    // A list shows its limit when it differs from the default or it showed a choice already.
    void mostrar() override;
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarIntConsecutivas();

private:
    std::array<QComboBox *, 2> listasLimites{};
    QPushButton *botonReiniciarIntConsecutivas = nullptr;
};
