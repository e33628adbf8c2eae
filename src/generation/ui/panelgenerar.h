#pragma once

#include "platform/ui/controlname.h"

#include <QFrame>
#include <array>
#include <optional>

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

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QLabel> etiquetasCuentas{"Label21"};  // Label21_0 .. Label21_2
        static constexpr ControlName<QLabel> etiquetasApuestas{"Label23"}; // Label23_0 .. Label23_1
        static constexpr ControlName<QPushButton> botonGenerar{"Command4"};
        static constexpr ControlName<QPushButton> botonDetener{"Command5"};
        static constexpr ControlName<QPushButton> botonInfo{"Command42"};
        static constexpr ControlName<QPushButton> botonAyudaGenerar{"Command43"};
        static constexpr ControlName<QProgressBar> barraAvance{"ProgressBar1"};
    };

    // The main window enables "&Generar" and "&INFO" as the base and the generation stand.
    void setGenerarHabilitado(bool habilitado);
    void setInfoHabilitado(bool habilitado);

    // The counts of the base forecast. The selected bets are the conditioned columns the status
    // frame shows (a document opened, a generation done), empty for the generation to fill.
    void mostrarBase(int dobles, int triples, double posibles, std::optional<qint64> seleccionadas);
    void mostrarSeleccionadas(std::optional<qint64> seleccionadas);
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
    QPushButton *botonGenerar = nullptr;
    QPushButton *botonInfo = nullptr;
    QPushButton *botonDetener = nullptr;
    QPushButton *botonAyudaGenerar = nullptr;
    QProgressBar *barraAvance = nullptr;
};
