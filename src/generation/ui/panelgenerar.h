#pragma once

#include <QFrame>
#include <array>

class OperacionesBoletos;
class QLabel;
class QProgressBar;
class QPushButton;

// Picture2, the generation panel.
class PanelGenerar : public QFrame
{
    Q_OBJECT
public:
    explicit PanelGenerar(OperacionesBoletos &principal, QWidget *parent = nullptr);

    std::array<QLabel *, 3> Label21{}; // doubles, triples, active conditions
    std::array<QLabel *, 2> Label23{}; // possible bets, selected bets
    QPushButton *Command4 = nullptr;   // "&Generar"
    QPushButton *Command5 = nullptr;   // "&Detener"
    QPushButton *Command42 = nullptr;  // "&INFO"
    QPushButton *Command43 = nullptr;  // "&Ayuda"
    QProgressBar *ProgressBar1 = nullptr;

    // The counts of the base forecast; the selected bets are emptied for the generation to fill.
    void mostrarBase(int dobles, int triples, double posibles);
    void mostrarCondiciones(int condiciones);

    // "&Generar": every column of the base through the conditions into "Cmb.tmp". Returns when
    // the run has ended, been stopped or failed; a click while a job runs starts nothing.
    void Command4_Click();
    // "&Detener": no busy check.
    void Command5_Click();

signals:
    // The conditioned set is being replaced: the reduced one can no longer be played.
    void generacionEmpezada();
    // "&INFO": the rejected-columns window, which belongs to the main window.
    void infoRechazos();

private:
    OperacionesBoletos &m_principal;
};
