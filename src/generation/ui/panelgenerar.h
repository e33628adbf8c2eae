#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QPushButton;

// Picture2, the generation panel.
class PanelGenerar : public QFrame
{
    Q_OBJECT
public:
    explicit PanelGenerar(QWidget *parent = nullptr);

    std::array<QLabel *, 3> Label21{}; // doubles, triples, active conditions
    std::array<QLabel *, 2> Label23{}; // possible bets, selected bets
    QPushButton *Command4 = nullptr;   // "&Generar"
    QPushButton *Command42 = nullptr;  // "&INFO"

    // The counts of the base forecast; the selected bets are emptied for the generation to fill.
    void mostrarBase(int dobles, int triples, double posibles);
    void mostrarCondiciones(int condiciones);
};
