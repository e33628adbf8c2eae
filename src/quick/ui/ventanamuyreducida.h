#pragma once

#include "platform/ui/busy.h"

#include <QWidget>
#include <array>

class Grid;
class PasosPrincipal;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// Form20 "Quiniela muy reducida": the table of reduced systems with the row of the base
// ticked, and "&Generar" driving the main window's generation, reduction, save and played set.
class VentanaMuyReducida : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaMuyReducida(PasosPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaMuyReducida() override;

    // Ticks the row of the base's triples and doubles; "&Generar" is enabled only then.
    void Fijar();
    void generar();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void acoplar();
    void terminar();

    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaReducciones = nullptr;
    std::array<QRadioButton *, 3> opcionesNivel{}; // al 13, al 12, al 11
    QPushButton *botonGenerar = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;
    QTimer *temporizadorAcople = nullptr;

    PasosPrincipal &m_principal;
    bool m_corriendo = false;
    // Once closed, the window may be deleted later than its owner: it no longer touches it.
    bool m_cerrada = false;
    BusyState m_ocupado;
};
