#pragma once

#include "syndicates/ui/ventanapena.h"

class BusyState;
class QAction;

// The main window's menu "&Peñas". The main window passes what its handlers need.
struct MenuPenas
{
    DatosPrincipal principal;
    BusyState *ocupada = nullptr; // the main window's
    QAction *separadorUltimaPena = nullptr;
    QAction *accionUltimaPena = nullptr;
};

// The menu opening: makes sure the data folder holds "Peñas".
void AbrirMenuPenas(const MenuPenas &menu);
// "&Crear nueva Peña...": the current season's folder, then the header dialog.
void CrearNuevaPena(const MenuPenas &menu);
// "&Abrir Peña...": a header file chosen in a dialog, remembered as the last syndicate.
void AbrirPena(const MenuPenas &menu);
// The last-syndicate item: the header file remembered in "UPeña".
void AbrirUltimaPena(const MenuPenas &menu);
