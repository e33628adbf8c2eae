#pragma once

#include "platform/ui/busy.h"

#include <QDialog>

// The season data windows are captionless panels beside the main window: they close only
// through their own exit button (which Escape presses, see WindowKeys), never by the dialog's
// own Escape, which would skip that button's checks.
class PanelDatos : public QDialog
{
    Q_OBJECT
public:
    explicit PanelDatos(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The results and standings windows show a toolbar button of the main window pressed while they
// are open. They close only when no job of theirs is running, and release that button then.
class PanelResultados : public PanelDatos
{
    Q_OBJECT
public:
    PanelResultados(int boton, QWidget *parent);

signals:
    // The main window's toolbar button that was shown pressed while the window is open.
    void soltarBoton(int indice);

protected:
    void salir();

    BusyState m_ocupada;

private:
    int m_boton;
};
