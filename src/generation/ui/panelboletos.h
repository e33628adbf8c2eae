#pragma once

#include "platform/ui/controlname.h"

#include <QFrame>
#include <array>

class OperacionesBoletos;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The slips panel: which set is played, its count, the adjustment to a number of bets
// and the output buttons.
class PanelBoletos : public QFrame
{
    Q_OBJECT
public:
    explicit PanelBoletos(OperacionesBoletos &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QRadioButton> opcionCondicionada{"Option2"};
        static constexpr ControlName<QRadioButton> opcionReducida{"Option3"};
        static constexpr ControlName<QPushButton> botonAyudaJugada{"Command39"};
        static constexpr ControlName<QLabel> etiquetaJugadas{"Label46"};
        static constexpr ControlName<QLineEdit> textoAjuste{"Text5"};
        static constexpr ControlName<QPushButton> botonAjustar{"Command15"};
        static constexpr ControlName<QPushButton> botonDetener{"Command19"};
        static constexpr ControlName<QPushButton> botonAyudaAjuste{"Command41"};
        static constexpr ControlName<QPushButton> botonImprimirCara{"Command36"};
        static constexpr ControlName<QPushButton> botonArchivoTxt{"Command37"};
        static constexpr ControlName<QPushButton> botonArchivoOficial{"Command38"};
        static constexpr ControlName<QPushButton> botonImprimirDorso{"Command21"};
        static constexpr ControlName<QPushButton> botonAnadirColumnas{"Command52"};
        static constexpr ControlName<QPushButton> botonEliminarColumnas{"Command13"};
        static constexpr ControlName<QPushButton> botonAyudaSalidas{"Command35"};
    };

    // Which sets can be played, as the main window's steps and documents have them.
    void setCondicionadaHabilitada(bool habilitada);
    void setReducidaHabilitada(bool habilitada);
    bool condicionadaHabilitada() const;
    bool reducidaHabilitada() const;
    // The option selected, i.e. the set played.
    bool condicionadaElegida() const;
    bool reducidaElegida() const;

    // Selects the option and runs its click; the main window calls them for the "Boletos" step
    // and the quick windows' steps. Choosing the conditioned set asks first when that drops a
    // reduced set; No leaves the option unselected.
    void elegirCondicionada();
    void elegirReducida();

    // The adjustment to `columnas` bets as if typed into textoAjuste, which is left empty: the
    // quick windows' adjustment. Returns when the run has ended, been stopped or failed.
    void ajustarA(qint64 columnas);
    // Asks the running adjustment to stop; no busy check.
    void detener();

    // The played count as etiquetaJugadas shows it.
    void mostrarJugadas(qint64 n);

    // Neither set chosen, nothing shown.
    void vaciar();
    void deshabilitarSalidas();
    // "Generar archivo &Oficial" after the played set was edited by hand: 200 bets at least.
    void setArchivoOficialHabilitado(bool habilitado);

signals:
    // The buttons whose windows belong to the main window.
    void imprimirCara();
    void imprimirDorso();
    void eliminarManual();
    void archivoTxt();
    void archivoOficial();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // The played-set choice as its click runs it: the option is already selected or not.
    void elegido(bool condicionada);
    bool dejarReducida();
    // Brings the played set to the number in textoAjuste. Returns when the run has ended, been
    // stopped or failed; a click while a long job runs starts nothing.
    void ajustar();
    void habilitarSalidas(qint64 jugadas);
    void ejecutarAjuste();
    std::array<QPushButton *, 6> salidas() const;

    OperacionesBoletos &m_principal;
    QRadioButton *opcionCondicionada = nullptr;
    QRadioButton *opcionReducida = nullptr;
    QLabel *etiquetaJugadas = nullptr; // bets played in total
    QLineEdit *textoAjuste = nullptr;  // bets to adjust to
    QPushButton *botonImprimirCara = nullptr;
    QPushButton *botonArchivoOficial = nullptr;
    QPushButton *botonAjustar = nullptr;
    QPushButton *botonDetener = nullptr; // shown while an adjustment runs
    QPushButton *botonArchivoTxt = nullptr;
    QPushButton *botonImprimirDorso = nullptr;
    QPushButton *botonAnadirColumnas = nullptr;
    QPushButton *botonEliminarColumnas = nullptr;
    QPushButton *botonAyudaSalidas = nullptr;
    QPushButton *botonAyudaJugada = nullptr;
    QPushButton *botonAyudaAjuste = nullptr;
};
