#pragma once

#include "platform/ui/busy.h"

#include <QDialog>
#include <array>
#include <functional>

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Form44": league results of past seasons and of the current one, by team, by pair of teams
// or by round.
class VentanaHistorico : public QDialog
{
    Q_OBJECT
public:
    // temporadaActual gives the current season ("aa/aa") at every query.
    VentanaHistorico(const QString &rutaTrabajo, const QString &rutaTemporada,
                     std::function<QString()> temporadaActual, QWidget *parent = nullptr);

    // The fixed lists.
    static const QStringList &Equipos();
    static QStringList Temporadas();

    QLabel *Label1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr; // "Equipos"
    QRadioButton *Option2 = nullptr; // "Partidos"
    QRadioButton *Option3 = nullptr; // "Jornadas"
    std::array<QComboBox *, 3> Combo1{};
    QComboBox *Combo4 = nullptr; // season
    QComboBox *Combo5 = nullptr; // división
    QComboBox *Combo6 = nullptr; // round
    Grid *MSFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr; // "&Ver"
    QPushButton *Command2 = nullptr; // "Ay&uda"
    QPushButton *Command3 = nullptr; // "&Cancelar"

    void Command1_Click();

private:
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();

    QString m_rutaTrabajo;
    QString m_rutaTemporada;
    std::function<QString()> m_temporadaActual;
    BusyState m_ocupada;
};
