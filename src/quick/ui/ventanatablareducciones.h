#pragma once

#include "platform/ui/controlname.h"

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaTablaReducciones> ventana{"Form57"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<Grid> rejillaReducciones{"VSFG1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };

private:
    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaReducciones = nullptr;
    QPushButton *botonSalir = nullptr;
};
