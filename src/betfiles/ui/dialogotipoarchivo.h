#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// "Form16": the layout of a text file of columns. Opens on "Texto en columna" every time.
class DialogoTipoArchivo : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoTipoArchivo(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<DialogoTipoArchivo> ventana{"Form16"};
        static constexpr ControlName<QLabel> etiquetaIndicacion{"Label1"};
        static constexpr ControlName<QRadioButton> opcionColumna{"Option2"};
        static constexpr ControlName<QRadioButton> opcionSeparadores{"Option1"};
        static constexpr ControlName<QRadioButton> opcionContinuo{"Option3"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
    };

    // Shows the dialog modally and returns Tipo as its buttons set it: 1, 2 or 3 after
    // "&Aceptar", 0 after "&Cancelar", -1 when the window was closed.
    static int Elegir(QWidget *parent);

    // Tipo as the buttons set it; -1 while neither was pressed.
    int tipo() const { return m_tipo; }

private:
    QLabel *etiquetaIndicacion;
    QRadioButton *opcionColumna;
    QRadioButton *opcionSeparadores;
    QRadioButton *opcionContinuo;
    QPushButton *botonAceptar;
    QPushButton *botonCancelar;
    QPushButton *botonAyuda;
    int m_tipo = -1;
};
