#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Form22, the about box with the links to the maker's mail and web site.
class VentanaAcercaDe : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaAcercaDe(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaAcercaDe> ventana{"Form22"};
        static constexpr ControlName<QLabel> etiquetaNombre{"Label1"};
        static constexpr ControlName<QLabel> etiquetaRegistrada{"Label6"};
        static constexpr ControlName<QLabel> etiquetaFabricante{"Label4"};
        static constexpr ControlName<QLabel> etiquetaVersion{"Label2"};
        static constexpr ControlName<QLabel> etiquetaDerechos{"Label5"};
        static constexpr ControlName<QLabel> enlaceCorreo{"Text1"};
        static constexpr ControlName<QLabel> enlaceWeb{"Text2"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
    };

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void escribirCorreo();
    void abrirWeb();

    QLabel *enlaceCorreo = nullptr;
    QLabel *enlaceWeb = nullptr;
    QPushButton *botonAceptar = nullptr;
};
