#pragma once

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

    // Rebuilds the table for the chosen división.
    void FFlex();

private:
    void cambiarDivision();
    void recalcular();
    void rellenar();

    QComboBox *listaDivisiones = nullptr;
    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaDivision = nullptr;
    Grid *rejillaClasificacion = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonRecalcular = nullptr;

    QString m_rutaTemporada;
};
