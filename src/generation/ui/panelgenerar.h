#pragma once

#include <QFrame>
#include <array>

class OperacionesBoletos;
class QLabel;
class QProgressBar;
class QPushButton;

// The generation panel.
class PanelGenerar : public QFrame
{
    Q_OBJECT
public:
    explicit PanelGenerar(OperacionesBoletos &principal, QWidget *parent = nullptr);

    QPushButton *botonGenerar = nullptr;
    QPushButton *botonInfo = nullptr;

    // The counts of the base forecast; the selected bets are emptied for the generation to fill.
    void mostrarBase(int dobles, int triples, double posibles);
    void mostrarCondiciones(int condiciones);

    // Every column of the base through the conditions into "Cmb.tmp". Returns when the run has
    // ended, been stopped or failed; a click while a job runs starts nothing.
    void generar();
    // Asks the running job to stop; no busy check.
    void detener();

signals:
    // The conditioned set is being replaced: the reduced one can no longer be played.
    void generacionEmpezada();
    // "&INFO": the rejected-columns window, which belongs to the main window.
    void infoRechazos();

private:
    OperacionesBoletos &m_principal;
    std::array<QLabel *, 3> etiquetasCuentas{};  // doubles, triples, active conditions
    std::array<QLabel *, 2> etiquetasApuestas{}; // possible bets, selected bets
    QPushButton *botonDetener = nullptr;
    QPushButton *botonAyudaGenerar = nullptr;
    QProgressBar *barraAvance = nullptr;
};
