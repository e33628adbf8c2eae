#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

// Form19, the splash window shown while the start-up sets up the data folder; the main window's
// timer closes it.
class VentanaPresentacion : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaPresentacion(QWidget *parent = nullptr);

    // Its lasting name, which the window inspection lists and tests find it by.
    struct Controles
    {
        static constexpr ControlName<VentanaPresentacion> ventana{"Form19"};
    };

    // The data folder, the version setting and the document type; false when the data folder
    // can't be created and the program must end.
    bool Cargar();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
