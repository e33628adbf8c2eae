#pragma once

#include "platform/ui/controlname.h"

#include <QToolBar>
#include <array>

// The main window's toolbar: 17 buttons numbered from 1 as they always were, four of them
// separators.
class BarraHerramientas : public QToolBar
{
    Q_OBJECT
public:
    static constexpr int NumBotones = 17;

    explicit BarraHerramientas(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<BarraHerramientas> barraHerramientas{"Toolbar1"};
        static constexpr ControlName<QAction> botones{"Toolbar1"}; // Toolbar1_1 .. Toolbar1_17
    };

    static bool esSeparador(int indice);

    // The pressed look is only shown: a click on the button never toggles it.
    void setPulsado(int indice, bool pulsado);

signals:
    void botonPulsado(int indice);

private:
    // The action of button indice (1..17); separators are separator actions.
    QAction *boton(int indice) const { return m_botones.at(indice - 1); }

    std::array<QAction *, NumBotones> m_botones{};
};
