#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// Form24, "Corvanta [Reducción]": how much the last reduction shrank the conditioned set and
// what chance of the 14 hits the reduced set keeps. Computed once from the counts given (the
// conditioned and reduced record counts the reduction panel shows). Modeless.
class VentanaReduccion : public QDialog
{
    Q_OBJECT
public:
    VentanaReduccion(qint64 condicionadas, qint64 reducidas, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaReduccion> ventana{"Form24"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetasConcepto{"Label2"}; // Label2_0 .. Label2_1
        static constexpr ControlName<QLabel> etiquetasCifra{"Label3"};    // Label3_0 .. Label3_1
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };

private:
    QLabel *etiquetaTitulo = nullptr;
    std::array<QLabel *, 2> etiquetasConcepto{};
    std::array<QLabel *, 2> etiquetasCifra{}; // 0 the reduction, 1 the probability
    QPushButton *botonSalir = nullptr;
};
