#pragma once

#include "forecast/pronosticoautomatico.h"

#include <QTabWidget>
#include <array>
#include <functional>

class CuadroBase;
class GraficoPuestos;
class Grid;
class OperacionesPrincipal;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// SSTab1, the base forecast tab set: "Manualmente" with the two-team information panel,
// "Automáticamente" and "Quiniela Rápida".
class PestanasBase : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int PestanaRapida = 2;

    PestanasBase(OperacionesPrincipal &principal, CuadroBase &cuadro, QWidget *parent = nullptr);

    // "Manualmente"
    QLabel *Label15_0 = nullptr; // the page's text
    Grid *MSFlexGrid9 = nullptr; // league standings of the two teams
    GraficoPuestos *grafico = nullptr;
    QLabel *Label37 = nullptr;        // legend: home club
    QLabel *Label38 = nullptr;        // legend: away club
    QLabel *Label39_4 = nullptr;      // "Ultimos partidos jugados"
    Grid *MSFlexGrid10 = nullptr;     // the two teams' last four rounds
    Grid *MSFlexGrid12 = nullptr;     // the two teams' meetings
    QPushButton *Command56 = nullptr; // "Histórico"

    // "Automáticamente"
    QGroupBox *Frame2 = nullptr;
    QPushButton *Command2 = nullptr;
    std::array<QRadioButton *, 2> Option4{};
    std::array<QComboBox *, 2> Combo15{};
    QComboBox *Combo16 = nullptr;
    std::array<QLabel *, 3> Label58{};
    QCheckBox *Check3 = nullptr;
    QPushButton *Command46 = nullptr;
    QPushButton *Command22 = nullptr; // help of "Automáticamente"
    // "Quiniela Rápida": the three quick combinations and their help buttons.
    std::array<QPushButton *, 3> Command3{};
    std::array<QPushButton *, 3> Command24{};

    // The start-up layout of the information panel's grids.
    void disponer();

    // The two-team information panel for the clicked match row of `division`; names are
    // empty for a row without teams. Throws Error, leaving the panel empty, when a season file
    // can't be read.
    void Info(const QString &local, const QString &visitante, int division);

    // Command2: the automatic base forecast.
    void Command2_Click();
    void Option4_Click();
    void Combo15_Click(int indice);
    // Command56: the meetings of the two clubs of the base grid's current row.
    void Command56_Click();

    // Draws 0, 1 or 2 for a match without división; one generator seeded once.
    std::function<int()> sorteo;

signals:
    // Command3(indice) clicked: 0 basic, 1 very reduced, 2 by percentages.
    void rapidaPulsada(int indice);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void crearPaginaManual(QWidget *pagina);
    void crearPaginaAutomatica(QWidget *pagina);
    void crearPaginaRapida(QWidget *pagina);
    void vaciarPanel();
    // Runs the weighting window; the weights of the matches it stored.
    void ponderar(Ponderaciones &local, Ponderaciones &visitante);

    OperacionesPrincipal &m_principal;
    CuadroBase &m_cuadro;
};
