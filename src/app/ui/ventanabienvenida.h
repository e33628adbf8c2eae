#pragma once

#include "platform/ui/controlname.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// Form25, the welcome screen shown on the main window's first resize until the user asks not
// to see it again.
class VentanaBienvenida : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaBienvenida(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaBienvenida> ventana{"Form25"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetaPrograma{"Label2"};
        static constexpr ControlName<QLabel> etiquetaCuestiones{"Label3"};
        static constexpr ControlName<QLabel> etiquetaActualizar{"Label4"};
        static constexpr ControlName<QLabel> etiquetaJornada{"Label5"};
        static constexpr ControlName<QLabel> etiquetaQuinielaBase{"Label6"};
        static constexpr ControlName<QLabel> etiquetaCondiciones{"Label7"};
        static constexpr ControlName<QLabel> etiquetaGenerar{"Label8"};
        static constexpr ControlName<QLabel> etiquetaReducir{"Label9"};
        static constexpr ControlName<QLabel> etiquetaGuardar{"Label10"};
        static constexpr ControlName<QLabel> etiquetaSuerte{"Label11"};
        static constexpr ControlName<QCheckBox> casillaNoVerMas{"Check1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *casillaNoVerMas = nullptr;
    QPushButton *botonSalir = nullptr;
};
