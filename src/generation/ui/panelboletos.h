#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Picture4, the slips panel: which set is played and the output buttons.
class PanelBoletos : public QFrame
{
    Q_OBJECT
public:
    explicit PanelBoletos(QWidget *parent = nullptr);

    QRadioButton *Option2 = nullptr; // "Condicionada"
    QRadioButton *Option3 = nullptr; // "Reducida"
    QLabel *Label46 = nullptr;       // bets played in total
    QLineEdit *Text5 = nullptr;      // bets to adjust to
    QPushButton *Command36 = nullptr;
    QPushButton *Command37 = nullptr;
    QPushButton *Command38 = nullptr;
    QPushButton *Command21 = nullptr;
    QPushButton *Command52 = nullptr;
    QPushButton *Command13 = nullptr;

    // The played-set choices, run by a click and by the "Boletos" step.
    void Option2_Click();
    void Option3_Click();

    // Neither set chosen, nothing shown.
    void vaciar();
    void deshabilitarSalidas();

signals:
    void condicionadaElegida();
    void reducidaElegida();

private:
    std::array<QPushButton *, 6> salidas() const;
};
