#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>

class EstadoPrincipal;
class Grid;
class QLabel;
class QPushButton;

// Form26, "Corvanta [Rechazadas]": how many columns each condition rejected in the last
// generation, built once when the window opens. Modeless.
class VentanaRechazadas : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaRechazadas(EstadoPrincipal &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaRechazadas> ventana{"Form26"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<Grid> rejillaRechazos{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
    };

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaRechazos = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonAceptar = nullptr;
    BusyState m_busy;
};
