#pragma once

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
