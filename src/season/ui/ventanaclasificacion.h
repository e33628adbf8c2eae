#pragma once

#include "platform/ui/controlname.h"
#include "season/ui/paneldatos.h"

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// Form10: the league table of one división as the standings counters of "Nomeq.rar" hold it,
// with the zones coloured, and the full recount of those counters.
class VentanaClasificacion : public PanelResultados
{
    Q_OBJECT
public:
    explicit VentanaClasificacion(const QString &rutaTemporada, QWidget *parent = nullptr);
    ~VentanaClasificacion() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaClasificacion> ventana{"Form10"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<Grid> rejillaClasificacion{"MSFlexGrid1"};
        static constexpr ControlName<QLabel> etiquetaDivision{"Label2"};
        static constexpr ControlName<QComboBox> listaDivisiones{"Combo1"};
        static constexpr ControlName<QPushButton> botonRecalcular{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
    };

private:
    // Rebuilds the table for the chosen división.
    void FFlex();
    void cambiarDivision();
    void recalcular();
    void rellenar();
    // 1 or 2 for the división chosen or typed whole, 0 for a text that names none.
    int divisionElegida() const;

    QComboBox *listaDivisiones = nullptr;
    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaDivision = nullptr;
    Grid *rejillaClasificacion = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonRecalcular = nullptr;

    QString m_rutaTemporada;
};
