#pragma once

#include <QWidget>

class Grid;
class QLabel;
class QPushButton;

// Form57 "Tabla de reducciones": the table of reduced systems, modeless.
class VentanaTablaReducciones : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaTablaReducciones(QWidget *parent = nullptr);

private:
    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaReducciones = nullptr;
    QPushButton *botonSalir = nullptr;
};
