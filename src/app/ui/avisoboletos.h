#pragma once

#include "platform/ui/controlname.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;

// Form30, the notice after a generation or a reduction: save before making the slips. It has no
// title bar; only "&Aceptar" closes it. Made for the main window, it stays above it until then,
// however the player goes on in the main window.
class AvisoBoletos : public QFrame
{
    Q_OBJECT
public:
    explicit AvisoBoletos(QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<AvisoBoletos> ventana{"Form30"};
        static constexpr ControlName<QLabel> etiquetaAviso{"Label1"};
        static constexpr ControlName<QCheckBox> casillaNoVerMas{"Check1"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
    };

private:
    void aceptar();

    QCheckBox *casillaNoVerMas = nullptr;
    QPushButton *botonAceptar = nullptr;
};
