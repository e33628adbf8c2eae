#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Form33, the end-user agreement a program update asks the user to accept. Closing it any way
// but "&Continuar" with "Acepto" chosen declines.
class VentanaLicencia : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaLicencia(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaLicencia> ventana{"Form33"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QPlainTextEdit> textoAcuerdo{"Text1"};
        static constexpr ControlName<QRadioButton> opcionAcepto{"Option1"};
        static constexpr ControlName<QRadioButton> opcionNoAcepto{"Option2"};
        static constexpr ControlName<QPushButton> botonContinuar{"Command1"};
    };

    // Which window asked; "F42" is the update window.
    QString Origen;
    // Form42.Aceptar as left by "&Continuar".
    bool Aceptar = false;

    // The agreement's text (from the program's resources).
    static QString TextoLicencia();

private:
    QLabel *etiquetaTitulo = nullptr;
    QPlainTextEdit *textoAcuerdo = nullptr;
    QRadioButton *opcionAcepto = nullptr;
    QRadioButton *opcionNoAcepto = nullptr;
    QPushButton *botonContinuar = nullptr;
};
