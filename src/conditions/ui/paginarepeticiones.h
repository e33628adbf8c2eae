#pragma once

#include "conditions/ui/paginacondicion.h"

#include <array>

class QComboBox;
class QPushButton;

// "Repeticiones": for "1", "X", "2" and V the run length (Combo13(k), "2" to "6") and the most
// runs of exactly that length a column may hold (Combo13(k + 4)).
class PaginaRepeticiones : public PaginaCondicion
{
    Q_OBJECT
public:
    explicit PaginaRepeticiones(PestanasCondiciones &pestanas);

    std::array<QComboBox *, 8> Combo13{};
    QPushButton *Command50 = nullptr;

    void mostrar() override;
    // A length chosen: the kind is no longer limited (its maximum 0, its list empty).
    void Combo13_Click(int i);
    // The focus entering maximum list i (4..7): it offers what the length shown allows.
    void Combo13_GotFocus(int i);
    // No busy guard: it clears the page also while the window is busy.
    void ReiniciarRepeticiones();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
