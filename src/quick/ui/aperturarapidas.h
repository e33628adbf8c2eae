#pragma once

class PasosPrincipal;
class QWidget;

// The quick-combination windows as the main window opens them.

// The main window's quick button indice: 0 the basic wizard (Form55), 1 the very reduced one
// (Form20), 2 the percentages one (Form56); not yet shown.
QWidget *CrearVentanaRapida(int indice, PasosPrincipal &principal);
// Form20.Fijar on `ventana` when it is the very reduced window (the main window's open one, or
// none).
void FijarMuyReducida(QWidget *ventana);
// Form57 for "&Tabla", not yet shown.
QWidget *CrearTablaReducciones(QWidget *principal);
