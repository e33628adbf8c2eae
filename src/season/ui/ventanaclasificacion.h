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

    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    // Rebuilds the table for the división in Combo1.
    void FFlex();

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

private:
    void rellenar();

    QString m_rutaTemporada;
};
