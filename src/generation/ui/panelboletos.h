#pragma once

#include <QFrame>
#include <array>

class OperacionesBoletos;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Picture4, the slips panel: which set is played, its count, the adjustment to a number of bets
// and the output buttons.
class PanelBoletos : public QFrame
{
    Q_OBJECT
public:
    explicit PanelBoletos(OperacionesBoletos &principal, QWidget *parent = nullptr);

    QRadioButton *Option2 = nullptr;  // "Condicionada"
    QRadioButton *Option3 = nullptr;  // "Reducida"
    QLabel *Label46 = nullptr;        // bets played in total
    QLineEdit *Text5 = nullptr;       // bets to adjust to
    QPushButton *Command15 = nullptr; // "Ajustar"
    QPushButton *Command19 = nullptr; // "Detener", shown while an adjustment runs
    QPushButton *Command36 = nullptr;
    QPushButton *Command37 = nullptr;
    QPushButton *Command38 = nullptr;
    QPushButton *Command21 = nullptr;
    QPushButton *Command52 = nullptr;
    QPushButton *Command13 = nullptr;
    QPushButton *Command35 = nullptr; // help 220
    QPushButton *Command39 = nullptr; // help 160
    QPushButton *Command41 = nullptr; // help 170

    // The played-set choices as their clicks run them: the option is already selected or not.
    void Option2_Click();
    void Option3_Click();
    // Selects the option and runs its click, as the "Boletos" step and the quick windows do.
    // Choosing the conditioned set asks first when that drops a reduced set; No leaves the
    // option unselected.
    void elegirCondicionada();
    void elegirReducida();

    // "Ajustar": brings the played set to the number in Text5. Returns when the run has ended,
    // been stopped or failed; a click while a long job runs starts nothing.
    void Command15_Click();
    // "Detener": no busy check.
    void Command19_Click();

    // The played count as Label46 shows it.
    void mostrarJugadas(qint64 n);

    // Neither set chosen, nothing shown.
    void vaciar();
    void deshabilitarSalidas();

signals:
    // The buttons whose windows belong to the main window.
    void imprimirDorso();  // Command21
    void eliminarManual(); // Command13
    void archivoTxt();     // Command37
    void archivoOficial(); // Command38

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void elegido(bool condicionada);
    bool dejarReducida();
    void habilitarSalidas(qint64 jugadas);
    void ajustar();
    std::array<QPushButton *, 6> salidas() const;

    OperacionesBoletos &m_principal;
};
