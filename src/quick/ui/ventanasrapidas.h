#pragma once

class Grid;
class OperacionesPrincipal;
class QWidget;

// The quick-combination windows as the main window opens them.

// Command3(indice): 0 the basic wizard (Form55), 1 the very reduced one (Form20), 2 the
// percentages one (Form56); not yet shown.
QWidget *CrearVentanaRapida(int indice, OperacionesPrincipal &principal);
// Form20.Fijar on the open very reduced window, if any.
void FijarMuyReducida(OperacionesPrincipal &principal);
// Form57 for "&Tabla", not yet shown.
QWidget *CrearTablaReducciones(QWidget *principal);

// The table of reduced systems into grid (Form57 and Form20): header rows, 73 rows, bold marks.
// Column 0 holds the check boxes of Form20; Form57 hides it.
void LlenarTablaReducciones(Grid &grid, bool conCasillas);

// A wizard panel: captionless, 6510 x 7215 twips, kept above the others without taking the focus.
void PrepararAsistente(QWidget &ventana);

// The price of n bets in the Spanish currency format ("4,50 €").
QString TextoPrecio(double euros);
