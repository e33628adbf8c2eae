#pragma once

#include "platform/ui/busy.h"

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
