#pragma once

#include "estadoprincipal.h"

class QDialog;

// How the main window places the windows it opens and shows them open.
class ServiciosVentanas : public virtual EstadoPrincipal
{
public:
    // Places a data window beside the main window, over the step buttons, and shows it modal.
    virtual void MostrarVentanaDatos(QDialog *ventana) = 0;
    // Toolbar buttons 11 to 14 stay pressed while their window is open; the window releases
    // its own button when it closes.
    virtual void SoltarBotonBarra(int indice) = 0;
};
