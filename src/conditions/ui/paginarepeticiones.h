#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class QComboBox;
class QPushButton;

// "Repeticiones": for "1", "X", "2" and V the run length (list k, "2" to "6") and the most runs
// of exactly that length a column may hold (list k + 4).
class PaginaRepeticiones : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaRepeticiones(ContenedorPaginas &pestanas);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : PaginaCondicion::Controles
    {
        // Combo13_0 .. Combo13_7
        static constexpr ControlName<QComboBox> listasRepeticiones{"Combo13"};
        static constexpr ControlName<QPushButton> botonReiniciarRepeticiones{"Command50"};
    };

    void mostrar() override;
    // No busy guard: it clears the page also while the window is busy.
    // "&Reiniciar"; PestanasCondiciones also calls it for the main window's resets.
    void ReiniciarRepeticiones();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The focus entering maximum list i (4..7): it offers what the length shown allows.
    void ofrecerMaximos(int i);
    // A length chosen: the kind is no longer limited (its maximum 0, its list empty).
    void elegirLista(int i);

    std::array<QComboBox *, 8> listasRepeticiones{};
    QPushButton *botonReiniciarRepeticiones = nullptr;
};
