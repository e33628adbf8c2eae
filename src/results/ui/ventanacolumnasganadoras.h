#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <QImage>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Form17": the winning column of every jornada of one season, listed and printed.
class VentanaColumnasGanadoras : public QDialog
{
    Q_OBJECT
public:
    VentanaColumnasGanadoras(const QString &rutaTemporada, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaColumnasGanadoras> ventana{"Form17"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetaTemporada{"Label2"};
        static constexpr ControlName<QComboBox> comboTemporada{"Combo1"};
        static constexpr ControlName<Grid> rejillaColumnas{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonImprimir{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };

private:
    void mostrarTemporada();
    void imprimir();

    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaTemporada = nullptr;
    QComboBox *comboTemporada = nullptr;
    Grid *rejillaColumnas = nullptr;
    QPushButton *botonImprimir = nullptr;
    QPushButton *botonSalir = nullptr;
    // The program icon the print places in its heading.
    QImage iconoCabecera;

    QString m_ruta;
    BusyState m_ocupada;
};
