#pragma once

#include <QTabWidget>

class Grid;
class QPushButton;

// SSTab1, the base forecast tab set: "Manualmente" with the two-team information panel,
// "Automáticamente" and "Quiniela Rápida".
class PestanasBase : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int PestanaRapida = 2;

    explicit PestanasBase(QWidget *parent = nullptr);

    Grid *MSFlexGrid9 = nullptr;  // league standings of the two teams
    Grid *MSFlexGrid10 = nullptr; // four-row comparison of the two teams
    Grid *MSFlexGrid12 = nullptr; // one team's league matches
    QPushButton *Command2 = nullptr;
    QPushButton *Command46 = nullptr;

    // The start-up layout of the information panel's grids.
    void disponer();
};
