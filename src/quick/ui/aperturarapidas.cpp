/*
 * Builds the quick-combination windows for the main window, which gets them back as plain QWidget
 * pointers and so need not know their classes.
 */
#include "aperturarapidas.h"

#include "common/pasosprincipal.h"
#include "ventanamuyreducida.h"
#include "ventanaquinielabasica.h"
#include "ventanaquinielaporcentajes.h"
#include "ventanatablareducciones.h"

QWidget *CrearVentanaRapida(int indice, PasosPrincipal &principal)
{
    // Gives null when the object behind the interface is no widget; the window is then made
    // without a parent.
    QWidget *padre = dynamic_cast<QWidget *>(&principal);
    switch (indice) {
    case 0:
        return new VentanaQuinielaBasica(principal, padre);
    case 1:
        return new VentanaMuyReducida(principal, padre);
    case 2:
        return new VentanaQuinielaPorcentajes(principal, padre);
    default:
        return nullptr;
    }
}

void FijarMuyReducida(QWidget *ventana)
{
    if (auto *v = qobject_cast<VentanaMuyReducida *>(ventana))
        v->Fijar();
}

QWidget *CrearTablaReducciones(QWidget *principal)
{
    return new VentanaTablaReducciones(principal);
}
