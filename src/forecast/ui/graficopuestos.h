#pragma once

#include "forecast/infoequipos.h"

#include <QWidget>

// "Puesto en la Liga por Jornadas": the league position of the two clubs after each round, the
// home club's line blue and the away club's red, drawn in the twips of its frame.
class GraficoPuestos : public QWidget
{
    Q_OBJECT
public:
    // The frame's twips start this far above the widget's top edge.
    static constexpr int OrigenY = 1300;

    explicit GraficoPuestos(QWidget *parent = nullptr);

    InfoEquipos::Linea local{};     // Line14
    InfoEquipos::Linea visitante{}; // Line11

protected:
    void paintEvent(QPaintEvent *event) override;
};
