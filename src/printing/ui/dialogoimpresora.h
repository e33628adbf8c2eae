#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Form31, "Corvanta [Seleccionar Impresora]": the printer every print uses. A choice is stored
// at once in the setting "Impresora"; the printer step of the next print makes it current.
// The slip windows' "S&eleccionar Impresora" shows one modally: DialogoImpresora d(this);
// runModal(d).
class DialogoImpresora : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoImpresora(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<DialogoImpresora> ventana{"Form31"};
        static constexpr ControlName<QLabel> etiquetaInstrucciones{"Label1"};
        static constexpr ControlName<QComboBox> listaImpresoras{"Combo1"};
        static constexpr ControlName<QLabel> etiquetaSeleccionada{"Label2"};
        static constexpr ControlName<QLabel> etiquetaImpresora{"Label3"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
    };

    // The main window's "&Seleccionar Impresora": shows the dialog without waiting, or brings
    // forward the one already open.
    static DialogoImpresora *mostrarSinEsperar();

private:
    QLabel *etiquetaInstrucciones = nullptr;
    QComboBox *listaImpresoras = nullptr;
    QLabel *etiquetaSeleccionada = nullptr;
    QLabel *etiquetaImpresora = nullptr;
    QPushButton *botonAceptar = nullptr;

    void elegirImpresora(int indice);
};
