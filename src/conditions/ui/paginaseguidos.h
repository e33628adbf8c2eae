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
    explicit PaginaSeguidos(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        static constexpr ControlName<QComboBox> listasSeguidos{"Combo3"}; // Combo3_0 .. Combo3_7
        static constexpr ControlName<QPushButton> botonReiniciarSeguidos{"Command20"};
    };

    // The lists offer the possible range of their sign; a list shows its chosen limit when it
    // differs from the possible one or when it showed a choice already.
    void mostrar() override;
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarSeguidos();

    // The whole numbers above 0 the lists show, 0 for the others.
    std::array<int, 8> limitesMostrados() const;
    // Each list offers the possible range of its sign and shows textos[i], nothing for -1.
    void ofrecerPosibles(const std::array<int, 8> &textos);

private:
    std::array<QComboBox *, 8> listasSeguidos{};
    QPushButton *botonReiniciarSeguidos = nullptr;
};
